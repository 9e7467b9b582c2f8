// The lower leg laid along the view: shin girder with its main actuator.
#include "common.inc"
#include "robot.inc"
#declare Part = union { object { Calf() } Hinge(<0,0,0>, 1.05, 1.7) translate <0,4.75,0> rotate 90*z }
#switch (View)
  #case (0) object { Part rotate <-10,0,0> } #break
  #case (1) object { Part rotate <-40,25,0> } #break
  #else     object { Part rotate <-75,-10,0> }
#end
StillCamera(50)
