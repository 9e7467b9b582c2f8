// The show director: what comes after a phase ends — a warning screen, a general sweep, or
// the next body part in the shuffled order.
#pragma once

#include "platform/types.h"

void choosePart(HDC screen);
