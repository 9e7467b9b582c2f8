// The configuration mode: the dialog with the sound, teletype and password options.
#pragma once

#include "platform/types.h"

#include <cstdint>

std::int16_t runConfiguration(HINSTANCE instance, bool ownedByActiveWindow);
