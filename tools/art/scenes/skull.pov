// The head: cranial casing, visor with twin optics, jaw on pistons, neck stubs.
#include "common.inc"
#include "robot.inc"
#declare Part = union {
  difference {
    superellipsoid { <0.45,0.45> scale <2.6,3.0,3.0> texture { Chrome } }
    box { <-3,-3.5,-3.5>, <3,-1.0,-1.2> }
    box { <-1.9,-0.2,-3.5>, <1.9,0.9,-1.5> }
  }
  box { <-1.95,-0.25,-2.3>, <1.95,0.95,-1.6> texture { DarkSteel } }
  box { <-1.8,0.12,-2.32>, <1.8,0.55,-2.2> texture { BlueGlow } }
  #local I = -1;
  #while (I <= 1)
    cylinder { <I*0.9,0.34,-2.5>, <I*0.9,0.34,-2.2>, 0.2 texture { Chrome } }
    sphere { <I*0.9,0.34,-2.45>, 0.12 texture { Sensor } }
    #local I = I + 1;
  #end
  // crest fin
  box { <-0.25,2.2,-2.0>, <0.25,3.35,2.4> texture { Gunmetal } }
  box { <-2.2,1.15,-3.0>, <2.2,1.55,-1.6> texture { Gunmetal } }
  // jaw
  union {
    box { <-1.7,-1.2,-2.6>, <1.7,-0.6,0.5> }
    box { <-1.5,-2.1,-2.4>, <1.5,-1.2,-0.2> }
    texture { DarkSteel } translate <0,-1.0,0> }
  #local I = -3;
  #while (I <= 3)
    box { <-0.17,-0.45,-0.15>, <0.17,0.2,0.15> texture { Chrome } translate <I*0.42,-1.3,-2.45> }
    #local I = I + 1;
  #end
  Piston(<-2.1,0.0,-0.4>, <-1.6,-2.6,-1.4>, 0.2, 0.5)
  Piston(< 2.1,0.0,-0.4>, < 1.6,-2.6,-1.4>, 0.2, 0.5)
  Hinge(<0,-1.7,0.6>, 0.45, 4.1)
  object { Bolt(0.2) rotate -90*y translate <-2.62,0.8,0> }
  object { Bolt(0.2) rotate 90*y translate < 2.62,0.8,0> }
  // neck
  cylinder { <-0.7,-2.2,1.0>, <-0.7,-5.2,1.2>, 0.38 texture { Chrome } }
  cylinder { < 0.7,-2.2,1.0>, < 0.7,-5.2,1.2>, 0.38 texture { Chrome } }
  cylinder { <0,-3.0,1.1>, <0,-3.6,1.1>, 1.1 texture { DarkSteel } }
  cylinder { <0,-4.4,1.15>, <0,-4.9,1.15>, 0.95 texture { Gunmetal } }
  Cable(<-1.2,-0.5,2.4>, <-0.6,-5.0,2.0>, <0,0,-0.8>, 0.17, Rubber)
  Cable(< 1.2,-0.5,2.4>, < 0.6,-5.0,2.0>, <0,0,-0.8>, 0.17, Rubber)
  Cable(<0,0.5,2.9>, <0,-4.8,2.2>, <0,0,-1.0>, 0.2, Rubber)
  translate <0,1.1,0>
}
#switch (View)
  #case (0) object { Part rotate <-4,0,0> } #break
  #case (1) object { Part rotate <-8,-38,0> } #break
  #else     object { Part rotate <-6,-85,0> }
#end
StillCamera(40)
