// What the entry sets up for the whole program: its instance, which every part that loads a
// resource uses, the name of its profile section and the registered help message.
#pragma once

#include "platform/types.h"

extern HINSTANCE appInstance;
extern char saverSection[40];
extern UINT helpMessage;
