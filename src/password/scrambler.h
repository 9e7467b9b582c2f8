// Passwords in their stored form: upper-cased and mixed in place, length kept. The stored
// form is only ever compared with another text scrambled the same way, never turned back.
#pragma once

#include "platform/types.h"

#include <cstdint>

// Upper-cases the text in place and scrambles it; the one entry the password dialogs use.
void scramblePassword(LPSTR text);
// The two passes over the text, in place.
void scrambleText(LPSTR text);
// working ^= the low 8 bits of value, unless the result would be a refused byte; 1 when the
// working byte took the result, 0 when it was kept.
std::int16_t mixStep(BYTE& working, WORD value);
