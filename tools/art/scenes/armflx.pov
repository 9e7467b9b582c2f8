// The arm seen from the side, raised at the shoulder by S degrees and bent at the elbow by
// E degrees; the camera is orthographic and fixed, its window given by the generator.
#include "common.inc"
#include "robot.inc"
#ifndef (S) #declare S = 0; #end
#ifndef (E) #declare E = 0; #end
#ifndef (Curl) #declare Curl = 15; #end
#ifndef (CamX) #declare CamX = 8; #end
#ifndef (CamY) #declare CamY = -9; #end
#ifndef (CamW) #declare CamW = 34; #end
#ifndef (CamH) #declare CamH = 28; #end
union {
  object { UpperArm() rotate -8*y }
  union {
    object { Forearm() rotate -8*y }
    object { Hand(Curl) rotate -15*y translate <0,-8.1,0> }
    rotate E*z translate <0,-8,0> }
  rotate S*z
}
camera { orthographic location <CamX,CamY,-60> look_at <CamX,CamY,0> right x*CamW up y*CamH }
