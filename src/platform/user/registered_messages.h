// Message numbers registered by name.
#pragma once

namespace platform::user {

void forgetRegisteredMessages();

} // namespace platform::user
