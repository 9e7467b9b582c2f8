// The leg laid along the view, hip at the left, flexed at the hip by H and at the knee by K
// degrees; orthographic fixed camera with the window given by the generator.
#include "common.inc"
#include "robot.inc"
#ifndef (H) #declare H = 0; #end
#ifndef (K) #declare K = 0; #end
#ifndef (CamX) #declare CamX = 11; #end
#ifndef (CamY) #declare CamY = 1; #end
#ifndef (CamW) #declare CamW = 30; #end
#ifndef (CamH) #declare CamH = 14; #end
union {
  object { Thigh() rotate -10*y }
  union {
    object { Calf() rotate -10*y }
    object { Foot(10 + K * 0.3) rotate -10*y rotate -35*z translate <0,-9.5,0> }
    rotate K*z translate <0,-10,0> }
  rotate (90 + H)*z
}
camera { orthographic location <CamX,CamY,-60> look_at <CamX,CamY,0> right x*CamW up y*CamH }
