// The readout panel: the column of random digits, the part's detail and general texts, and
// the general-information texts of a sweep without a part.
#pragma once

#include "platform/types.h"

void runReadout(HDC screen);
// Draws all 24 rows of random digits; the context's clip decides what lands.
void fillDigitColumn(HDC dc);
