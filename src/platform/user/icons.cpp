// LoadIcon, DrawIcon, and the pictures behind icon handles. An icon loaded twice is the same
// handle, as the platform shares a module's icon among all who load it.
#include "user/icons.h"
#include "host/host.h"

#include "core/handle_table.h"
#include "kernel/module_registry.h"
#include "platform/kernel.h"
#include "user/control_painter.h"

#include <map>
#include <memory>
#include <utility>

namespace platform::user {
namespace {

// Turns icon names into handles and draws the pictures behind them. LoadIcon goes to loadedIcon
// for a module's icon and to systemIcon when there is no instance. makeIcon puts a picture into
// the handle table as a permanent object, and iconPicture finds it again for DrawIcon, which
// paints it as solid fills.
struct IconObject : Object {
    explicit IconObject(IconPicture shown) : picture(std::move(shown)) { }
    IconPicture picture;
};

COLORREF colourOfPixel(std::uint32_t argb) { return RGB(BYTE(argb >> 16), BYTE(argb >> 8), BYTE(argb)); }

// Only an alpha of 0 counts as clear; any other value is drawn solid, without blending.
bool clear(std::uint32_t argb) { return (argb >> 24) == 0; }

// Runs of one colour along each row, so that a row costs a few fills.
void paintPicture(HDC dc, int x, int y, const IconPicture& picture)
{
    for (int row = 0; row < picture.height; ++row) {
        const std::uint32_t* line = picture.argb.data() + std::size_t(row) * std::size_t(picture.width);
        for (int start = 0; start < picture.width;) {
            int end = start + 1;
            // Extends the run while pixels are equal. At x = 10, a row of two red pixels and a
            // blue one becomes fills from 10 to 12 and from 12 to 13.
            while (end < picture.width && line[end] == line[start])
                ++end;
            if (!clear(line[start]))
                painter::fill(dc,
                              RECT{std::int16_t(x + start), std::int16_t(y + row), std::int16_t(x + end),
                                   std::int16_t(y + row + 1)},
                              colourOfPixel(line[start]));
            start = end;
        }
    }
}

HICON loadedIcon(HINSTANCE instance, LPCSTR name)
{
    HRSRC resource = FindResource(instance, name, RT_GROUP_ICON);
    if (!resource)
        return HICON();
    static std::map<std::pair<WORD, WORD>, HICON> loaded;
    // Keyed by the resource found and not by the name asked for, so two names that find the same
    // resource share one handle.
    std::pair key{instance.value(), resource.value()};
    if (auto found = loaded.find(key); found != loaded.end())
        return found->second;
    std::optional<IconPicture> picture = readIconResource(instance, name);
    HICON icon = picture ? makeIcon(std::move(*picture)) : HICON();
    // A picture that can't be read is kept as a null handle, so later loads don't try it again.
    loaded.emplace(key, icon);
    return icon;
}

} // namespace

HICON makeIcon(IconPicture picture)
{
    return HICON(handles().addPermanent(ObjectKind::Icon, std::make_unique<IconObject>(std::move(picture))));
}

const IconPicture* iconPicture(HICON icon)
{
    const auto* object = handles().get<IconObject>(icon.value(), ObjectKind::Icon);
    return object ? &object->picture : nullptr;
}

HICON programIcon(HINSTANCE instance)
{
    const ResourceModule* module = moduleOf(instance);
    if (!module)
        return HICON();
    for (std::size_t i = 0; i < module->count; ++i) {
        const ResourceEntry& entry = module->entries[i];
        // A type given by name can't be the numbered group type, so it is passed over; the first
        // group in the module's own order wins.
        if (!entry.type.name && MAKEINTRESOURCE(entry.type.id) == RT_GROUP_ICON)
            return LoadIcon(instance, entry.name.name ? entry.name.name : MAKEINTRESOURCE(entry.name.id));
    }
    return HICON();
}

} // namespace platform::user

namespace platform {

const IconPicture* programIconPicture(HINSTANCE instance) { return user::iconPicture(user::programIcon(instance)); }

} // namespace platform

using namespace platform::user;

HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
    if (instance)
        return loadedIcon(instance, name);
    // System icons go by number, so a string name without an instance finds none.
    if (!IS_INTRESOURCE(name))
        return HICON();
    return systemIcon(platform::numberOfPointer(name));
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    const platform::IconPicture* picture = iconPicture(icon);
    if (!picture)
        return FALSE;
    paintPicture(dc, x, y, *picture);
    return TRUE;
}
