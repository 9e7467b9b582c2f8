#include "settings/configuration.h"

// The configuration dialog is not part of the program yet, so it cannot be started.
std::int16_t runConfiguration(HINSTANCE, bool) { return 0; }
