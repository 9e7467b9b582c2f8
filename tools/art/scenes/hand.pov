// The hand: bolted palm frame, four jointed fingers and an opposed thumb.
#include "common.inc"
#include "robot.inc"
#declare Part = object { Hand(18) translate <0,2.2,0> rotate 90*z }
#switch (View)
  #case (0) object { Part rotate <-20,0,0> } #break
  #case (1) object { Part rotate <-55,-20,0> } #break
  #else     object { Part rotate <25,25,0> }
#end
StillCamera(36)
