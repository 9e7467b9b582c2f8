// The system's own icons, LoadIcon with no instance: 32 x 32 pictures in the sixteen colours
// of the period's displays, drawn here a character a pixel, and DrawIcon that paints one.
#include "core/handle_table.h"
#include "user/control_painter.h"

#include <array>
#include <map>
#include <memory>
#include <string_view>

namespace platform::user {
namespace {

constexpr int iconSize = 32;
using IconArt = std::array<std::string_view, iconSize>;

// '.' lets what is under the icon show.
COLORREF colourOf(char c)
{
    switch (c) {
    case 'K': return RGB(0, 0, 0);
    case 'W': return RGB(255, 255, 255);
    case 'G': return RGB(192, 192, 192);
    case 'D': return RGB(128, 128, 128);
    case 'R': return RGB(255, 0, 0);
    case 'r': return RGB(128, 0, 0);
    case 'Y': return RGB(255, 255, 0);
    case 'o': return RGB(128, 128, 0);
    case 'B': return RGB(0, 0, 128);
    case 'L': return RGB(0, 0, 255);
    case 'C': return RGB(0, 128, 128);
    }
    return RGB(0, 0, 0);
}

// A window with its caption and window-menu box, a picture and lines of text in it.
constexpr IconArt applicationArt = {
    "................................", "................................", "................................",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.", ".KGGGGGGKBBBBBBBBBBBBBBBBBBBBBK.", ".KGGGGGGKBBBBBBBBBBBBBBBBBBBBBK.",
    ".KGWWWWGKBBBWWBWWBWWBWWBWWBBBBK.", ".KGDDDDDKBBBBBBBBBBBBBBBBBBBBBK.", ".KGGGGGGKBBBBBBBBBBBBBBBBBBBBBK.",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.", ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.", ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWKKKKKKKKKKWWWWWWWWWWWWWWWWK.", ".KWWKCCCCCCCCKWWDDDDDDDDDDWWWWK.", ".KWWKCCCCCCCCKWWWWWWWWWWWWWWWWK.",
    ".KWWKCCCCCCCCKWWWWWWWWWWWWWWWWK.", ".KWWKCCCCCCCCKWWDDDDDDDDWWWWWWK.", ".KWWKCCCCCCCCKWWWWWWWWWWWWWWWWK.",
    ".KWWKCCCCCCCCKWWWWWWWWWWWWWWWWK.", ".KWWKCCCCCCCCKWWDDDDDDDDDDWWWWK.", ".KWWKCCCCCCCCKWWWWWWWWWWWWWWWWK.",
    ".KWWKCCCCCCCCKWWWWWWWWWWWWWWWWK.", ".KWWKCCCCCCCCKWWDDDDDDDDWWWWWWK.", ".KWWKCCCCCCCCKWWWWWWWWWWWWWWWWK.",
    ".KWWKCCCCCCCCKWWWWWWWWWWWWWWWWK.", ".KWWKKKKKKKKKKWWWWWWWWWWWWWWWWK.", ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.", ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKK.", "................................",
    "................................", "................................",
};

// A raised hand on a red octagon: stop.
constexpr IconArt handArt = {
    "................................", "..........KKKKKKKKKKKK..........", ".........KrrrrrrrrrrrrK.........",
    "........KrRRRRRRRRRRRRrK........", ".......KrRRRRRRRRRRRRRRrK.......", "......KrRRRRRRRRRRRRRRRRrK......",
    ".....KrRRRRRRRKKRRKKRRRRRrK.....", "....KrRRRRRKKKWWKKWWKRRRRRrK....", "...KrRRRRRKWWKWWKKWWKKKRRRRrK...",
    "..KrRRRRRRKWWKWWKKWWKWWKRRRRrK..", ".KrRRRRRRRKWWKWWKKWWKWWKRRRRRrK.", ".KrRRRRRRRKWWKWWKKWWKWWKRRRRRrK.",
    ".KrRRRRRRRKWWKWWKKWWKWWKRRRRRrK.", ".KrRRRRRRRKWWWWWWWWWWWWKRRRRRrK.", ".KrRRRRRKKKWWWWWWWWWWWWKRRRRRrK.",
    ".KrRRRRKWWKWWWWWWWWWWWWKRRRRRrK.", ".KrRRRRKWWWWWWWWWWWWWWWKRRRRRrK.", ".KrRRRRRKWWWWWWWWWWWWWWKRRRRRrK.",
    ".KrRRRRRRKWWWWWWWWWWWWWKRRRRRrK.", ".KrRRRRRRRKWWWWWWWWWWWKRRRRRRrK.", ".KrRRRRRRRRKWWWWWWWWWWKRRRRRRrK.",
    ".KrRRRRRRRRRKWWWWWWWWKRRRRRRRrK.", "..KrRRRRRRRRKWWWWWWWWKRRRRRRrK..", "...KrRRRRRRRRKKKKKKKKRRRRRRrK...",
    "....KrRRRRRRRRRRRRRRRRRRRRrK....", ".....KrRRRRRRRRRRRRRRRRRRrK.....", "......KrRRRRRRRRRRRRRRRRrK......",
    ".......KrRRRRRRRRRRRRRRrK.......", "........KrRRRRRRRRRRRRrK........", ".........KrrrrrrrrrrrrK.........",
    "..........KKKKKKKKKKKK..........", "................................",
};

// An exclamation mark on a yellow disc, lit from the top left.
constexpr IconArt exclamationArt = {
    "................................", "..............KKKK..............", "..........KKKKKKKKKKKK..........",
    "........KKKYYYYYYYYYYKKK........", ".......KKYYYYYYYYYYYYYYKK.......", "......KKYYYYYYYYYYYYYYYYKK......",
    ".....KYYWWWYYYKKKKYYYYYYYYK.....", "....KKYWWWWWYYKKKKYYYYYYYYKK....", "...KKYWWWWWWWYKKKKYYYYYYYYYKK...",
    "...KYYWWWWWWWYKKKKYYYYYYYYYYK...", "..KKYYWWWWWWYYKKKKYYYYYYYYYYKK..", "..KYYYYWWWWWYYKKKKYYYYYYYYYYYK..",
    "..KYYYYYWWYYYYKKKKYYYYYYYYYYYK..", "..KYYYYYYYYYYYKKKKYYYYYYYYYYYK..", ".KKYYYYYYYYYYYKKKKYYYYYYYYYYYKK.",
    ".KKYYYYYYYYYYYKKKKYYYYYYYYYYYKK.", ".KKYYYYYYYYYYYYKKYYYYYYYYYYYYKK.", ".KKYYYYYYYYYYYYKKYYYYYYYYYYYoKK.",
    "..KYYYYYYYYYYYYKKYYYYYYYYYYooK..", "..KYYYYYYYYYYYYKKYYYYYYYYYoooK..", "..KYYYYYYYYYYYYYYYYYYYYYYooooK..",
    "..KKYYYYYYYYYYYYYYYYYYYYooooKK..", "...KYYYYYYYYYYYKKYYYYYYoooooK...", "...KKYYYYYYYYYKKKKYYYYoooooKK...",
    "....KKYYYYYYYYKKKKYYYoooooKK....", ".....KYYYYYYYYYKKYYYooooooK.....", "......KKYYYYYYYYYYYoooooKK......",
    ".......KKYYYYYYYYYoooooKK.......", "........KKKYYYYYYooooKKK........", "..........KKKKKKKKKKKK..........",
    "..............KKKK..............", "................................",
};

// A question mark on a white disc.
constexpr IconArt questionArt = {
    "................................", "..............KKKK..............", "..........KKKKKKKKKKKK..........",
    "........KKKWWWWWWWWWWKKK........", ".......KKWWWWWWWWWWWWWWKK.......", "......KKWWWWWWWWWWWWWWWWKK......",
    ".....KWWWWWWWWWWWWWWWWWWWWK.....", "....KKWWWWWWWWWWWWWWWWWWWWKK....", "...KKWWWWWWWWWKKKKWWWWWWWWWKK...",
    "...KWWWWWWWWWKKKKKKWWWWWWWWWK...", "..KKWWWWWWWWKKKWWKKKWWWWWWWWKK..", "..KWWWWWWWWWKKWWWWKKWWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWKKWWWWWWWWWK..", "..KWWWWWWWWWWWWWWKKKWWWWWWWWWK..", ".KKWWWWWWWWWWWWWKKKWWWWWWWWWWKK.",
    ".KKWWWWWWWWWWWWKKKWWWWWWWWWWWKK.", ".KKWWWWWWWWWWWWKKWWWWWWWWWWWWKK.", ".KKWWWWWWWWWWWWKKWWWWWWWWWWWGKK.",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWGGK..", "..KWWWWWWWWWWWWKKWWWWWWWWWGGGK..", "..KWWWWWWWWWWWKKKKWWWWWWWGGGGK..",
    "..KKWWWWWWWWWWWKKWWWWWWWGGGGKK..", "...KWWWWWWWWWWWWWWWWWWWGGGGGK...", "...KKWWWWWWWWWWWWWWWWWGGGGGKK...",
    "....KKWWWWWWWWWWWWWWWGGGGGKK....", ".....KWWWWWWWWWWWWWWGGGGGGK.....", "......KKWWWWWWWWWWWGGGGGKK......",
    ".......KKWWWWWWWWWGGGGGKK.......", "........KKKWWWWWWGGGGKKK........", "..........KKKKKKKKKKKK..........",
    "..............KKKK..............", "................................",
};

// A small "i" on a blue disc: information.
constexpr IconArt informationArt = {
    "................................", "..............KKKK..............", "..........KKKKKKKKKKKK..........",
    "........KKKLLLLLLLLLLKKK........", ".......KKLLLLLLLLLLLLLLKK.......", "......KKLLLLLLLLLLLLLLLLKK......",
    ".....KLLWWWLLLLLLLLLLLLLLLK.....", "....KKLWWWWWLLLLLLLLLLLLLLKK....", "...KKLWWWWWWWLLWWLLLLLLLLLLKK...",
    "...KLLWWWWWWWLWWWWLLLLLLLLLLK...", "..KKLLWWWWWWLLLWWLLLLLLLLLLLKK..", "..KLLLLWWWWWLLLLLLLLLLLLLLLLLK..",
    "..KLLLLLWWLLLLWWWWLLLLLLLLLLLK..", "..KLLLLLLLLLLLLWWWLLLLLLLLLLLK..", ".KKLLLLLLLLLLLLWWWLLLLLLLLLLLKK.",
    ".KKLLLLLLLLLLLLWWWLLLLLLLLLLLKK.", ".KKLLLLLLLLLLLLWWWLLLLLLLLLLLKK.", ".KKLLLLLLLLLLLLWWWLLLLLLLLLLBKK.",
    "..KLLLLLLLLLLLLWWWLLLLLLLLLBBK..", "..KLLLLLLLLLLLWWWWWLLLLLLLBBBK..", "..KLLLLLLLLLLLLLLLLLLLLLLBBBBK..",
    "..KKLLLLLLLLLLLLLLLLLLLLBBBBKK..", "...KLLLLLLLLLLLLLLLLLLLBBBBBK...", "...KKLLLLLLLLLLLLLLLLLBBBBBKK...",
    "....KKLLLLLLLLLLLLLLLBBBBBKK....", ".....KLLLLLLLLLLLLLLBBBBBBK.....", "......KKLLLLLLLLLLLBBBBBKK......",
    ".......KKLLLLLLLLLBBBBBKK.......", "........KKKLLLLLLBBBBKKK........", "..........KKKKKKKKKKKK..........",
    "..............KKKK..............", "................................",
};

struct IconObject : Object {
    explicit IconObject(const IconArt& pixels) : art(pixels) { }
    const IconArt& art;
};

HICON systemIcon(WORD id)
{
    static std::map<WORD, HICON> made;
    const IconArt* art = nullptr;
    switch (id) {
    case 32512: art = &applicationArt; break;
    case 32513: art = &handArt; break;
    case 32514: art = &questionArt; break;
    case 32515: art = &exclamationArt; break;
    case 32516: art = &informationArt; break;
    }
    if (!art)
        return HICON();
    auto found = made.find(id);
    if (found != made.end())
        return found->second;
    HICON icon(handles().addPermanent(ObjectKind::Icon, std::make_unique<IconObject>(*art)));
    made.emplace(id, icon);
    return icon;
}

// Runs of one colour along each row, so that a row costs a few fills.
void paintArt(HDC dc, int x, int y, const IconArt& art)
{
    for (int row = 0; row < iconSize; ++row) {
        std::string_view line = art[static_cast<std::size_t>(row)];
        for (int start = 0; start < iconSize;) {
            int end = start + 1;
            while (end < iconSize && line[end] == line[start])
                ++end;
            if (line[start] != '.')
                painter::fill(dc,
                              RECT{std::int16_t(x + start), std::int16_t(y + row), std::int16_t(x + end),
                                   std::int16_t(y + row + 1)},
                              colourOf(line[start]));
            start = end;
        }
    }
}

} // namespace
} // namespace platform::user

using namespace platform::user;

HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
    // The program's own icon resources are not drawn by the layer; only the system's are.
    if (instance || !IS_INTRESOURCE(name))
        return HICON();
    return systemIcon(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)));
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    const auto* object = platform::handles().get<IconObject>(icon.value(), platform::ObjectKind::Icon);
    if (!object)
        return FALSE;
    paintArt(dc, x, y, object->art);
    return TRUE;
}
