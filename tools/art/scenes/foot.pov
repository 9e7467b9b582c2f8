// The foot: ankle hinge, braced sole plate, three toe rollers, heel spur.
#include "common.inc"
#include "robot.inc"
#declare Part = object { Foot(12) translate <0,1.4,0> }
#switch (View)
  #case (0) object { Part rotate <-5,-15,0> } #break
  #case (1) object { Part rotate <-20,-40,0> } #break
  #else     object { Part rotate <-35,-65,0> }
#end
StillCamera(36)
