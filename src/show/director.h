// The show director: what comes after a phase ends — a warning screen, a general sweep, or
// the next body part in the shuffled order.
#pragma once

#include "platform/types.h"

void choosePart(HDC screen);

// A random ordering of the twelve part ids, drawn once when the show starts.
void fillShuffledOrder();
