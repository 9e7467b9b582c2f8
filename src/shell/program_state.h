// The program's start as steps that the entry, the frame tick and the tests share, so that a
// test starts from the state a fresh process has and sets itself up as the program does.
#pragma once

#include "platform/types.h"

// Every subsystem's record back to its state before the program's first message.
void resetProgramState();
// The entry's first steps: the instance that every resource load uses and the name of the
// profile section, which is also the registered help message's.
void startProgram(HINSTANCE instance);
