// Releasing a drawing object the way the whole program does it.
#pragma once

#include "platform/gdi.h"

// Deletes the object, if any, and sets its handle back to 0, so that a second release does nothing.
template <class Handle>
void deleteObject(Handle& handle)
{
    if (handle) {
        DeleteObject(handle);
        handle = Handle{};
    }
}
