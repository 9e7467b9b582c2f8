// The message-filter hooks, most recently installed first.
#pragma once

namespace platform::user {

void forgetHooks();

} // namespace platform::user
