// The backend the layer runs on, chosen by the host at start-up.
#include "host/host.h"

#include <cassert>

namespace platform::host {
namespace {
Backend* current = nullptr;
}

void setBackend(Backend* backend) { current = backend; }

Backend& backend()
{
    assert(current && "the host sets a backend before the layer runs");
    return *current;
}

bool hasBackend() { return current != nullptr; }

} // namespace platform::host
