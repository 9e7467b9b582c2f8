// Registered window classes, found by name without regard to case.
#pragma once

#include "platform/user.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform::user {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int classExtraBytes = 0;
    int windowExtraBytes = 0;
    HINSTANCE instance{};
    HICON icon{};
    HCURSOR cursor{};
    HBRUSH background{};
};

std::shared_ptr<const WindowClass> findClass(std::string_view name);
void forgetClasses();

// Case folding of the ASCII letters, for names of classes and registered messages.
std::string foldedName(std::string_view name);

} // namespace platform::user
