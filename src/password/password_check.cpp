#include "shell/saver_shell.h"

// The password prompt is not part of the program yet: the saver may always close.
std::int16_t checkPasswordOnExit(HWND) { return 1; }
