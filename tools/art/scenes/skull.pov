// The head: a polished cranial dome over a dark brow plate, lens turrets in deep sockets,
// cheek struts to the jaw hinge, a slatted mandible on two pistons, the neck column.
#include "common.inc"
#include "robot.inc"
#declare Socket = difference {
  sphere { 0, 0.95 }
  sphere { <0,0,-0.9>, 0.8 }
}
#declare Lens = union {
  cylinder { <0,0,0>, <0,0,-0.35>, 0.52 texture { DarkSteel } }
  torus { 0.5, 0.08 rotate 90*x translate <0,0,-0.36> texture { Chrome } }
  sphere { <0,0,-0.3>, 0.34 scale <1,1,0.6> texture { BlueGlow } }
  sphere { <0.12,0.12,-0.5>, 0.08 texture { Sensor } }
}
#declare Part = union {
  // cranium
  difference {
    sphere { 0, 1 scale <2.45,2.55,2.8> }
    box { <-3,-3,-3>, <3,-0.2,3> }
    texture { Chrome } translate <0,0.6,0.2> }
  // raised ribs over the dome
  intersection {
    union {
      #local I = -2;
      #while (I <= 2)
        box { <-0.07,0,-3>, <0.07,3,3> rotate I*16*z }
        #local I = I + 1;
      #end
    }
    sphere { 0, 1 scale <2.55,2.65,2.9> }
    box { <-3,0.1,-1.2>, <3,3,3> }
    texture { Gunmetal } translate <0,0.6,0.2> }
  // brow and face plate
  box { <-2.3,0.1,-2.3>, <2.3,0.75,1.0> texture { DarkSteel } }
  box { <-2.35,0.55,-2.45>, <2.35,0.85,-1.9> texture { Gunmetal } }
  object { Socket scale <1,0.85,1> translate <-0.95,-0.25,-1.9> texture { DarkSteel } }
  object { Socket scale <1,0.85,1> translate < 0.95,-0.25,-1.9> texture { DarkSteel } }
  object { Lens translate <-0.95,-0.25,-2.0> }
  object { Lens translate < 0.95,-0.25,-2.0> }
  // cheek plates and nose vent
  box { <-2.1,-1.3,-1.6>, <2.1,0.1,1.0> texture { DarkSteel } }
  prism { -2.4, -1.9, 4, <-0.3,-0.6>, <0.3,-0.6>, <0,0>, <-0.3,-0.6> rotate -90*x texture { Rubber } }
  Strut(<-2.2,0.2>, <-1.7,-1.9>, 0.32, 0.6, Chrome)
  Strut(< 2.2,0.2>, < 1.7,-1.9>, 0.32, 0.6, Chrome)
  // speaker grille below the nose vent, and a slatted mandible guard
  #local I = 0;
  #while (I < 3)
    box { <-1.2,-1.05-I*0.22,-1.72>, <1.2,-0.95-I*0.22,-1.6> texture { Chrome } }
    #local I = I + 1;
  #end
  union {
    difference {
      box { <-1.75,-0.7,-1.95>, <1.75,0,0.4> }
      box { <-1.45,-0.5,-1.7>, <1.45,0.2,0.6> }
      texture { Gunmetal } }
    #local I = 0;
    #while (I < 3)
      box { <-1.5,-0.62+I*0.2,-2.02>, <1.5,-0.52+I*0.2,-1.9> texture { Chrome } }
      #local I = I + 1;
    #end
    translate <0,-1.85,0> }
  Hinge(<-1.95,-1.6,0.3>, 0.42, 0.5)
  Hinge(< 1.95,-1.6,0.3>, 0.42, 0.5)
  Piston(<-2.05,0.3,-0.6>, <-1.6,-2.3,-1.2>, 0.16, 0.5)
  Piston(< 2.05,0.3,-0.6>, < 1.6,-2.3,-1.2>, 0.16, 0.5)
  object { Bolt(0.2) rotate -90*y translate <-2.3,0.4,0> }
  object { Bolt(0.2) rotate 90*y translate < 2.3,0.4,0> }
  // neck column
  #local I = 0;
  #while (I < 4)
    cylinder { <0,-1.6-I*0.75,0.9>, <0,-1.95-I*0.75,0.9>, 0.75 texture { Gunmetal } }
    cylinder { <0,-1.95-I*0.75,0.9>, <0,-2.35-I*0.75,0.9>, 0.45 texture { Rubber } }
    #local I = I + 1;
  #end
  cylinder { <-0.9,-1.4,1.0>, <-0.9,-4.6,1.1>, 0.22 texture { Chrome } }
  cylinder { < 0.9,-1.4,1.0>, < 0.9,-4.6,1.1>, 0.22 texture { Chrome } }
  Cable(<-1.3,-0.6,2.3>, <-0.5,-4.5,1.8>, <0,0,-0.7>, 0.15, Rubber)
  Cable(< 1.3,-0.6,2.3>, < 0.5,-4.5,1.8>, <0,0,-0.7>, 0.15, Rubber)
  translate <0,1.0,0>
}
#switch (View)
  #case (0) object { Part rotate <-4,0,0> } #break
  #case (1) object { Part rotate <-8,-38,0> } #break
  #else     object { Part rotate <-6,-82,0> }
#end
StillCamera(40)
