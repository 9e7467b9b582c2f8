// The warning screen: black, the maker's logo and three messages typed in red straight on
// the screen; then the show's picture is copied back.
#pragma once

#include "platform/types.h"

void runWarning(HDC screen);
