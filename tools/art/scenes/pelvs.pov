// The pelvis: central hub on the spine base, two hip plates with ball sockets.
#include "common.inc"
#include "robot.inc"
#declare Part = union {
  superellipsoid { <0.4,0.4> scale <1.3,1.5,1.1> texture { DarkSteel } translate <0,0.8,0> }
  cylinder { <0,2.0,0>, <0,3.8,0>, 0.7 texture { Chrome } }
  cylinder { <0,2.5,0>, <0,2.9,0>, 1.1 texture { Gunmetal } }
  cylinder { <0,3.3,0>, <0,3.6,0>, 0.95 texture { Gunmetal } }
  #local S = -1;
  #while (S <= 1)
    union {
      difference {
        superellipsoid { <0.6,0.3> scale <1.6,1.6,0.5> }
        cylinder { <0,0,-1>, <0,0,1>, 0.6 translate <0.3,0.2,0> }
        texture { Chrome } rotate -20*z translate <2.0,1.1,0> }
      box { <1.2,-1.3,-0.8>, <3.3,-0.6,0.8> texture { DarkSteel } }
      sphere { <2.6,-1.4,0>, 0.95 texture { Gunmetal } }
      torus { 0.9, 0.18 translate <2.6,-1.2,0> texture { Chrome } }
      sphere { <2.6,-1.95,0>, 0.7 texture { Chrome } }
      Piston(<0.9,0.2,-0.6>, <2.3,-1.0,-0.8>, 0.18, 0.5)
      object { Bolt(0.18) translate <1.7,1.3,-0.5> }
      object { Bolt(0.18) translate <2.4,0.4,-0.5> }
      scale <S,1,1> }
    #local S = S + 2;
  #end
  box { <-1.1,-0.9,-1.15>, <1.1,-0.3,1.15> texture { Gunmetal } }
  Cable(<-0.6,2.2,-0.9>, <-2.0,-0.6,-0.9>, <0,0.3,0.3>, 0.13, Rubber)
  Cable(< 0.6,2.2,-0.9>, < 2.0,-0.6,-0.9>, <0,0.3,0.3>, 0.13, Rubber)
  translate <0,-0.6,0>
}
#switch (View)
  #case (0) object { Part rotate <-10,0,0> } #break
  #case (1) object { Part rotate <-15,-30,0> } #break
  #else     object { Part rotate <-20,-55,0> }
#end
StillCamera(40)
