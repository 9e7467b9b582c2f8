// The 8-bit display's system palette and its realisation of logical palettes.
#include "gdi/system_palette.h"

#include <algorithm>

namespace platform::gdi {

namespace {

// The colours every palette display reserves for itself.
constexpr std::array<PALETTEENTRY, SystemPalette::staticCount> staticColours = {{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

// Leaves peFlags out: a logical palette's entry may carry flags, while system entries are stored
// with 0.
bool sameColour(const PALETTEENTRY& a, const PALETTEENTRY& b)
{
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

} // namespace

void SystemPalette::reset()
{
    entries_.fill(PALETTEENTRY{0, 0, 0, 0});
    std::copy(staticColours.begin(), staticColours.end(), entries_.begin());
    used_ = staticCount;
}

bool SystemPalette::holds(const PALETTEENTRY& colour, std::size_t count) const
{
    return std::any_of(entries_.begin(), entries_.begin() + count,
                       [&](const PALETTEENTRY& entry) { return sameColour(entry, colour); });
}

std::size_t SystemPalette::realise(std::span<const PALETTEENTRY> colours, bool foreground)
{
    // The new state is built in a copy, so that the old entries are still there to be compared at
    // the end.
    SystemPalette next = *this;
    if (foreground)
        next.reset();
    for (const PALETTEENTRY& colour : colours) {
        // Once the 256 entries are taken, the remaining colours get none.
        if (next.used_ == size)
            break;
        // The searched range grows with each entry added, so a colour that occurs twice in the
        // logical palette takes one entry.
        if (!next.holds(colour, next.used_))
            next.entries_[next.used_++] = PALETTEENTRY{colour.peRed, colour.peGreen, colour.peBlue, 0};
    }
    std::size_t changed = 0;
    // Runs to the longer of the two states, so freed entries count as changed too. If 25 entries
    // were in use and a foreground palette brings back only the first 3 realised colours, entries
    // 23 and 24 count and the result is 2.
    for (std::size_t i = staticCount; i < std::max(used_, next.used_); ++i) {
        bool usedInBoth = i < used_ && i < next.used_;
        changed += !usedInBoth || !sameColour(entries_[i], next.entries_[i]);
    }
    *this = next;
    return changed;
}

SystemPalette& systemPalette()
{
    static SystemPalette palette;
    return palette;
}

} // namespace platform::gdi
