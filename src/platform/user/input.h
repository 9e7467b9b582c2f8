// Input from the host turned into the program's messages: keys to the focus (or the active
// window), mouse messages to the window under the cursor, activation when the host window
// gains or loses the focus, the close request, a full repaint, and the end of the program.
#pragma once

#include "host/host.h"
#include "platform/user.h"

namespace platform::user {

void deliverInput(const host::InputEvent& event);
bool keyIsDown(int vk);
void forgetInputState();

} // namespace platform::user
