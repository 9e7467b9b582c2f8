// The forearm laid along the view: twin rods, rotation piston, wrist socket.
#include "common.inc"
#include "robot.inc"
#declare Part = object { Forearm() translate <0,4,0> rotate 90*z }
#switch (View)
  #case (0) object { Part rotate <-10,0,0> } #break
  #case (1) object { Part rotate <-35,20,0> } #break
  #else     object { Part rotate <-70,-15,0> }
#end
StillCamera(48)
