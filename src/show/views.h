// The view animation: the part's stills or flex frames in the view window, in four passes,
// and the closing of the part that restores the panels and the figure.
#pragma once

#include "platform/types.h"

void runViews(HDC screen);
