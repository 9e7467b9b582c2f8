// The system's own icons, LoadIcon with no instance: 32 x 32 pictures in the sixteen colours
// of the period's displays, drawn here a character a pixel.
#include "user/icons.h"

#include <array>
#include <map>
#include <string_view>

namespace platform::user {
namespace {

// Turns pictures written as text into icons and hands them out by number. Each picture is 32
// strings of 32 characters; systemIcon picks one, pictureOf translates it character by character
// through pixelOf, and makeIcon gives the handle, which is kept for later calls. The compiler
// checks neither the length of a row nor its letters, so an edit to a picture must keep every row
// at 32 characters.
constexpr int iconSize = 32;
using IconArt = std::array<std::string_view, iconSize>;

// 0xAARRGGBB; '.' is clear and lets what is under the icon show.
std::uint32_t pixelOf(char c)
{
    // Case matters: 'R' is bright red and 'r' dark red. 'B' is the dark blue and 'L' the bright
    // one.
    switch (c) {
    // Alpha 0, the only value here that is not opaque.
    case '.': return 0;
    case 'W': return 0xFFFFFFFF;
    case 'G': return 0xFFC0C0C0;
    case 'D': return 0xFF808080;
    case 'R': return 0xFFFF0000;
    case 'r': return 0xFF800000;
    case 'Y': return 0xFFFFFF00;
    case 'o': return 0xFF808000;
    case 'B': return 0xFF000080;
    case 'L': return 0xFF0000FF;
    case 'C': return 0xFF008080;
    }
    // Opaque black. The pictures write it as 'K', which has no case of its own, so any other
    // letter not listed above also comes out black.
    return 0xFF000000;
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

// Lays the rows end to end, top row first, so the pixel at column x of row y is entry y * 32 + x.
// In the application picture row 3 begins ".K", which makes entry 96 clear and entry 97 black.
IconPicture pictureOf(const IconArt& art)
{
    IconPicture picture{iconSize, iconSize, {}};
    // 32 * 32 = 1024 entries, reserved at once so that the vector does not grow while it is
    // filled.
    picture.argb.reserve(std::size_t{iconSize} * iconSize);
    // Nothing marks the end of a row in the result: a row one character short would pull every
    // later pixel one place forward and leave 1023 entries for a picture declared as 32 x 32.
    for (std::string_view line : art)
        for (char c : line)
            picture.argb.push_back(pixelOf(c));
    return picture;
}

} // namespace

// Draws an icon at the first request for its number and returns the same handle from then on. A
// number without a picture gives an empty handle.
HICON systemIcon(WORD id)
{
    // Lives as long as the program and is not emptied in this function. Callers asking for one
    // number share one icon, so it belongs to no single caller.
    static std::map<WORD, HICON> made;
    const IconArt* art = nullptr;
    // The order here is not that of the pictures above: 32514 is the question mark and 32515 the
    // exclamation mark. A new picture needs its own case, or its number ends in the empty handle.
    switch (id) {
    case 32512: art = &applicationArt; break;
    case 32513: art = &handArt; break;
    case 32514: art = &questionArt; break;
    case 32515: art = &exclamationArt; break;
    case 32516: art = &informationArt; break;
    }
    // Tested before the table is searched, so unknown numbers neither reach makeIcon nor leave an
    // entry behind.
    if (!art)
        return HICON();
    // A second request for 32513, say, ends here with the handle made by the first, and the 1024
    // pixels are not translated again.
    auto found = made.find(id);
    if (found != made.end())
        return found->second;
    // The picture is only a temporary for this call; the handle is what is kept.
    HICON icon = makeIcon(pictureOf(*art));
    // Stored under the number asked for, not the picture, so two numbers given the same picture
    // would still have an icon each.
    made.emplace(id, icon);
    return icon;
}

} // namespace platform::user
