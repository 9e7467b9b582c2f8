// An X server of a test's own: Xvfb on a display number it picks itself, ended by its id.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace hosttest {

class VirtualDisplay {
public:
    // Options are the server's own, such as {"-extension", "MIT-SHM"} to go without one.
    VirtualDisplay(int width, int height, const std::vector<std::string>& options = {});
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False when Xvfb is not installed or did not start.
    bool started() const { return !name_.empty(); }
    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

private:
    pid_t server_ = -1;
    std::string name_;
};

} // namespace hosttest
