// The stock objects: permanent, uncounted, never deleted, made on first use.
#pragma once

#include "platform/types.h"

namespace platform::gdi {

// The stock object of a GetStockObject index, or 0 for an unknown index.
HGDIOBJ stockObject(int index);

// The 1 x 1 monochrome bitmap a fresh memory context holds; any number of contexts may hold it.
HBITMAP defaultBitmap();

} // namespace platform::gdi
