// The cognition module: a cartridge board with a polished heat spreader, gold edge contacts
// and a status light, shown turning from lying flat to edge on.
#include "common.inc"
#declare Part = union {
  box { <-3,-4,-0.25>, <3,4,0.25> texture { DarkSteel } }
  box { <-2.2,-2.6,-0.7>, <2.2,2.4,-0.25> texture { Chrome } }
  #local I = 0;
  #while (I < 9)
    box { <-2.0,-2.4+I*0.55,-0.9>, <2.0,-2.2+I*0.55,-0.7> texture { Gunmetal } }
    #local I = I + 1;
  #end
  #local I = 0;
  #while (I < 12)
    box { <-2.75+I*0.5,-4.0,-0.27>, <-2.45+I*0.5,-3.3,0.27> texture { Brass } }
    #local I = I + 1;
  #end
  box { <-2.8,2.75,-0.45>, <-1.2,3.7,-0.25> texture { Gunmetal } }
  box { <0.9,2.75,-0.45>, <2.8,3.7,-0.25> texture { Gunmetal } }
  sphere { <0,3.2,-0.3>, 0.28 texture { BlueGlow } }
  object { Bolt(0.2) translate <-2.65,-2.9,-0.25> }
  object { Bolt(0.2) translate < 2.65,-2.9,-0.25> }
  object { Bolt(0.2) translate <-2.65, 2.45,-0.25> }
  object { Bolt(0.2) translate < 2.65, 2.45,-0.25> }
  box { <-3.1,-1,-0.3>, <-2.9,1,0.3> texture { Chrome } }
  box { < 2.9,-1,-0.3>, < 3.1,1,0.3> texture { Chrome } }
}
#switch (View)
  #case (0) object { Part rotate <-62,-18,0> } #break
  #case (1) object { Part rotate <-28,-28,0> } #break
  #case (2) object { Part rotate <-8,-52,0> } #break
  #else     object { Part rotate <-4,-72,0> }
#end
StillCamera(40)
