// Reading a program's icon: the group resource lists its images by size; an image is a
// bitmap of twice the icon's height, the picture's rows followed by a one-bit mask in which a
// set bit is clear.
#include "user/icons.h"

#include "gdi/dib.h"
#include "platform/kernel.h"

#include <cstring>
#include <span>
#include <vector>

namespace platform::user {
namespace {

constexpr std::size_t groupHeaderSize = 6;
constexpr std::size_t groupEntrySize = 14;
constexpr std::size_t infoHeaderSize = 40;

std::vector<std::uint8_t> resourceBytes(HINSTANCE instance, LPCSTR name, LPCSTR type)
{
    HRSRC found = FindResource(instance, name, type);
    HGLOBAL loaded = found ? LoadResource(instance, found) : HGLOBAL();
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(loaded));
    std::vector<std::uint8_t> copy;
    if (bytes)
        copy.assign(bytes, bytes + SizeofResource(instance, found));
    if (loaded) {
        GlobalUnlock(loaded);
        FreeResource(loaded);
    }
    return copy;
}

WORD wordAt(std::span<const std::uint8_t> bytes, std::size_t at) { return WORD(bytes[at] | bytes[at + 1] << 8); }

// The id of the 32 x 32 image, else of the first.
std::optional<WORD> chosenImage(std::span<const std::uint8_t> group)
{
    if (group.size() < groupHeaderSize || wordAt(group, 2) != 1)
        return std::nullopt;
    std::size_t count = std::min<std::size_t>(wordAt(group, 4), (group.size() - groupHeaderSize) / groupEntrySize);
    std::optional<WORD> chosen;
    for (std::size_t i = 0; i < count; ++i) {
        std::span<const std::uint8_t> entry = group.subspan(groupHeaderSize + i * groupEntrySize, groupEntrySize);
        WORD id = wordAt(entry, 12);
        if (entry[0] == 32 && entry[1] == 32)
            return id;
        if (!chosen)
            chosen = id;
    }
    return chosen;
}

std::optional<IconPicture> pictureOf(std::vector<std::uint8_t> image)
{
    if (image.size() < infoHeaderSize || image[0] != infoHeaderSize)
        return std::nullopt;
    // The header counts the mask's rows too; the picture is the upper half of them.
    std::int32_t doubled;
    std::memcpy(&doubled, image.data() + 8, sizeof doubled);
    std::int32_t height = doubled / 2;
    std::memcpy(image.data() + 8, &height, sizeof height);
    std::optional<gdi::Dib> dib = gdi::readPackedDib(image);
    if (!dib)
        return std::nullopt;
    const gdi::DibLayout& layout = dib->layout;
    std::size_t maskStride = (std::size_t(layout.width) + 31) / 32 * 4;
    std::size_t maskAt = std::size_t(dib->pixels.data() - image.data()) + layout.pixelBytes();
    if (image.size() < maskAt + maskStride * std::size_t(layout.height))
        return std::nullopt;
    Surface colours = gdi::decodeDib(*dib);
    IconPicture picture{layout.width, layout.height, {}};
    picture.argb.reserve(colours.colour.size());
    for (int y = 0; y < layout.height; ++y) {
        // Bottom-up, as the picture's rows.
        const std::uint8_t* mask = image.data() + maskAt + std::size_t(layout.height - 1 - y) * maskStride;
        for (int x = 0; x < layout.width; ++x) {
            bool clear = mask[x / 8] & (0x80 >> (x % 8));
            std::uint32_t colour = colours.colour[std::size_t(y) * std::size_t(layout.width) + std::size_t(x)];
            picture.argb.push_back(clear ? 0 : 0xFF000000 | colour);
        }
    }
    return picture;
}

} // namespace

std::optional<IconPicture> readIconResource(HINSTANCE instance, LPCSTR name)
{
    std::optional<WORD> image = chosenImage(resourceBytes(instance, name, RT_GROUP_ICON));
    if (!image)
        return std::nullopt;
    return pictureOf(resourceBytes(instance, MAKEINTRESOURCE(*image), RT_ICON));
}

} // namespace platform::user
