// The torso: spine column of discs, polished ribs, sternum plate, shoulder yoke and the
// glowing power cell behind the ribs.
#include "common.inc"
#include "robot.inc"
#declare Part = union {
  #local I = 0;
  #while (I < 9)
    cylinder { <0,-4.2+I*0.95,1.2>, <0,-3.75+I*0.95,1.2>, 0.6 texture { Gunmetal } }
    cylinder { <0,-3.75+I*0.95,1.2>, <0,-3.25+I*0.95,1.2>, 0.42 texture { Rubber } }
    box { <-0.2,-4.1+I*0.95,1.6>, <0.2,-3.8+I*0.95,2.2> texture { Chrome } }
    #local I = I + 1;
  #end
  #local I = 0;
  #while (I < 5)
    #local Y = 2.0 - I * 1.05;
    #local R = 3.0 + 0.5 * sin(I * 0.9);
    intersection {
      torus { R, 0.16 scale <1,1,0.8> }
      box { <-5,-1,-5>, <5,1,1.0> }
      rotate 0*x translate <0,Y,0.6> texture { Chrome } }
    #local I = I + 1;
  #end
  box { <-0.5,-2.6,-2.25>, <0.5,2.5,-1.85> texture { Chrome } }
  box { <-0.35,-2.4,-2.4>, <0.35,2.3,-2.2> texture { DarkSteel } }
  sphere { <0,0.1,0>, 1.2 texture { BlueGlow } scale <1,1.2,0.9> }
  torus { 1.25, 0.15 rotate 90*x translate <0,0.1,-0.6> texture { Gunmetal } }
  // shoulder yoke
  Strut(<-4.3,3.0>, <4.3,3.0>, 0.8, 1.4, DarkSteel)
  Strut(<-3.8,3.4>, <-0.4,4.2>, 0.45, 0.9, Chrome)
  Strut(< 3.8,3.4>, < 0.4,4.2>, 0.45, 0.9, Chrome)
  Hinge(<-4.6,3.0,0>, 0.75, 1.6)
  Hinge(< 4.6,3.0,0>, 0.75, 1.6)
  cylinder { <0,3.0,1.2>, <0,4.6,1.2>, 0.5 texture { Chrome } }
  Piston(<-3.6,2.6,-0.4>, <-1.2,-3.2,-0.6>, 0.2, 0.5)
  Piston(< 3.6,2.6,-0.4>, < 1.2,-3.2,-0.6>, 0.2, 0.5)
  Cable(<-1.2,3.0,-1.0>, <-1.5,-3.8,-0.2>, <0.4,0,0.4>, 0.13, Rubber)
  Cable(< 1.2,3.0,-1.0>, < 1.5,-3.8,-0.2>, <-0.4,0,0.4>, 0.13, Rubber)
  translate <0,-0.2,-0.4>
}
#switch (View)
  #case (0) object { Part rotate <-8,0,0> } #break
  #case (1) object { Part rotate <-8,-90,0> } #break
  #else     object { Part rotate <-10,-30,0> }
#end
StillCamera(46)
