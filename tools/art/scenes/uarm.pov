// The upper arm: shoulder ball, ribbed bone with its lift piston and cables, elbow hinge.
#include "common.inc"
#include "robot.inc"
#declare Part = object { UpperArm() translate <0,4,0> }
#switch (View)
  #case (0) object { Part rotate <0,-10,0> } #break
  #case (1) object { Part rotate <0,-40,0> } #break
  #else     object { Part rotate <0,-92,0> }
#end
StillCamera(48)
