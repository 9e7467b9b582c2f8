// The thigh: hip ball, box girder with two pistons, knee hinge.
#include "common.inc"
#include "robot.inc"
#declare Part = object { Thigh() translate <0,5,0> }
#switch (View)
  #case (0) object { Part rotate <0,0,0> } #break
  #case (1) object { Part rotate <0,-45,0> } #break
  #else     object { Part rotate <0,-95,0> }
#end
StillCamera(52)
