// Icons of the layer: the system's, drawn here, and the program's, read from its icon
// resources. Each is kept as its picture behind a permanent handle.
#pragma once

#include "core/icon_picture.h"
#include "platform/types.h"

#include <optional>

namespace platform::user {

// A permanent handle for the picture.
HICON makeIcon(IconPicture picture);
HICON systemIcon(WORD id);
// The icon resource of the module with this name, at 32 x 32 where it has that size; none when
// it is missing or not a picture the layer reads.
std::optional<IconPicture> readIconResource(HINSTANCE instance, LPCSTR name);
// The module's own icon, as a desktop shows it: its first icon group; none when it has none.
HICON programIcon(HINSTANCE instance);
const IconPicture* iconPicture(HICON icon);

} // namespace platform::user
