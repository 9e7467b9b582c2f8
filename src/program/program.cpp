/*
 * Defines the globals, zero at first, that the program's start fills.
 */
#include "program/program.h"

HINSTANCE appInstance;
char saverSection[40];
UINT helpMessage;
