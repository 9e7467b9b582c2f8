// The binary forms of each statement kind: string-table blocks, dialog templates with the
// controls' default styles, bitmaps, icons and user types, and names and keywords in any case.
#include "platform/support/case_name.h"
#include "rc_fixture.h"

#include <regex>

namespace rc {
namespace {

std::string bytesOf(const Bytes& data) { return std::string(data.begin(), data.end()); }

// A minimal 2 x 2 one-bit DIB file; `colours` entries in the table (0: as many as the depth gives).
std::string bitmapFile(std::uint32_t used = 0, int tableEntries = 2)
{
    // Writes the low n bytes of v, lowest first: le(40, 4) gives 28 00 00 00.
    auto le = [](std::uint64_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += char((v >> (8 * i)) & 0xFF);
        return s;
    };
    // The fields add up to the 40 bytes that the first one states: size, width, height, planes,
    // depth, compression, image size, resolution, colours used and colours that matter.
    std::string info =
        le(40, 4) + le(2, 4) + le(2, 4) + le(1, 2) + le(1, 2) + le(0, 4) + le(8, 4) + le(0, 8) + le(used, 4) + le(0, 4);
    std::string table(4 * tableEntries, '\x11');
    // Rows are padded to four bytes, so two rows of two one-bit pixels take 8 bytes.
    std::string pixels = std::string("\x80\0\0\0\x40\0\0\0", 8);
    // With two colours the pixels start at 14 + 40 + 8 = 62 and the file has 70 bytes. The offset
    // follows tableEntries and not used, so a caller can make the two disagree.
    std::uint32_t offset = 14 + 40 + table.size();
    return "BM" + le(offset + pixels.size(), 4) + le(0, 4) + le(offset, 4) + info + table + pixels;
}

TEST_F(RcTest, StringTableBlocksHoldSixteenCountedStrings)
{
    // String 17 belongs to block 17 / 16 + 1 = 2, slot 1. The comma after an id may be left out.
    // An explicit empty string 15 gives the same single zero byte as a slot that is not mentioned.
    Compilation c = compile("stringtable\nbegin\n  0, \"zero\"\n  17 \"seventeen\"\n  15 \"\"\nend\n");
    const CompiledResource* first = find(c, id(6), id(1));
    const CompiledResource* second = find(c, id(6), id(2));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(bytesOf(first->data), std::string("\4zero") + std::string(15, '\0'));
    // Octal 11 is the length 9. The block is one empty slot, the counted string and 14 more empty
    // slots, which makes 16.
    EXPECT_EQ(bytesOf(second->data), std::string("\0\11seventeen", 11) + std::string(14, '\0'));
}

// The expected bytes are a std::string so that they can hold a zero byte, as the \0z case needs.
struct EscapeCase {
    const char* literal;
    std::string bytes;
};

// The raw literals show the text just as the script has it, quotes included. A quote can be
// written as \" or doubled. Octal 101 is A and octal 60 is the digit 0. The last row expects bytes
// above 0x7F to pass through unchanged.
const EscapeCase escapeCases[] = {
    {R"("a\nb")", "a\nb"},
    {R"("\t\\")", "\t\\"},
    {R"("say \"hi\"")", "say \"hi\""},
    {R"("say ""hi""")", "say \"hi\""},
    {R"("\101\60x")", "A0x"},
    {R"("\x41\x7e\xE9")", "A~\xE9"},
    {R"("\0z")", std::string("\0z", 2)},
    {"\"caf\xE9 \x93quoted\x94\"", "caf\xE9 \x93quoted\x94"},
};

class Escapes : public RcTest, public ::testing::WithParamInterface<EscapeCase> { };

TEST_P(Escapes, KeepTheBytesTheyName)
{
    // String 3 sits in block 1 behind three empty slots of one byte each, so its length is at
    // index 3 and its text starts at 4.
    Compilation c = compile(std::string("STRINGTABLE { 3 ") + GetParam().literal + " }\n");
    const CompiledResource* block = find(c, id(6), id(1));
    ASSERT_TRUE(block);
    const std::string& want = GetParam().bytes;
    EXPECT_EQ(block->data[3], want.size());
    EXPECT_EQ(bytesOf(block->data).substr(4, want.size()), want);
}

// Named by the literal between its quotes.
INSTANTIATE_TEST_SUITE_P(Table, Escapes, ::testing::ValuesIn(escapeCases), [](const auto& info) {
    std::string_view literal = info.param.literal;
    return casename::spelled(literal.substr(1, literal.size() - 2));
});

TEST_F(RcTest, DialogTemplateHasTheWin16Layout)
{
    Compilation c = compile("About DIALOG 7, 16, 189, 121\n"
                            "STYLE WS_POPUP | DS_MODALFRAME\nCAPTION \"Hi\"\nFONT 8, \"Helv\"\n"
                            "BEGIN\n  CONTROL \"Go\", 5, \"Gauge\", 0x21, 1, 2, 3, 4\nEND\n");
    const CompiledResource* d = find(c, id(5), named("ABOUT"));
    ASSERT_TRUE(d);
    // FONT adds DS_SETFONT, 0x40, to the script's 0x80000080, hence the bytes C0 00 00 80. Then
    // come the item count in one byte, the rectangle in words, an empty menu and class, the
    // caption, the point size and the typeface. In the item the rectangle comes before the id,
    // though the statement has the id first. Its style 0x21 gains child and visible, and a zero
    // byte ends it.
    std::string want = std::string("\xC0\0\0\x80", 4) + "\1" + std::string("\7\0\20\0\xBD\0\x79\0", 8) +
                       std::string("\0\0Hi\0\10\0Helv\0", 12) + std::string("\1\0\2\0\3\0\4\0\5\0", 10) +
                       std::string("\x21\0\0\x50", 4) + std::string("Gauge\0Go\0\0", 10);
    EXPECT_EQ(bytesOf(d->data), want);
}

struct ControlCase {
    const char* statement;
    std::uint8_t classCode;
    std::uint32_t style;
};

// WS_CHILD with WS_VISIBLE, which controls get unless a NOT takes a bit away.
constexpr std::uint32_t childVisible = 0x50000000;

// Class codes 0x80, 0x81 and 0x82 are button, edit and static. The keyword forms add WS_TABSTOP,
// 0x10000, or WS_GROUP, 0x20000, where they apply, and CONTROL adds neither. Given styles join the
// defaults: EDITTEXT starts with 0x00810000, ES_PASSWORD adds 0x20 and NOT WS_TABSTOP removes
// 0x10000, which leaves 0x00800020.
const ControlCase controlCases[] = {
    {"PUSHBUTTON \"t\", 9, 1, 2, 3, 4", 0x80, childVisible | 0x00010000},
    {"DEFPUSHBUTTON \"t\", 9, 1, 2, 3, 4", 0x80, childVisible | 0x00010001},
    {"CHECKBOX \"t\", 9, 1, 2, 3, 4", 0x80, childVisible | 0x00010002},
    {"AUTOCHECKBOX \"t\", 9, 1, 2, 3, 4", 0x80, childVisible | 0x00010003},
    {"RADIOBUTTON \"t\", 9, 1, 2, 3, 4", 0x80, childVisible | 0x00010004},
    {"AUTORADIOBUTTON \"t\", 9, 1, 2, 3, 4", 0x80, childVisible | 0x00010009},
    {"GROUPBOX \"t\", 9, 1, 2, 3, 4", 0x80, childVisible | 0x7},
    {"LTEXT \"t\", 9, 1, 2, 3, 4", 0x82, childVisible | 0x00020000},
    {"CTEXT \"t\", 9, 1, 2, 3, 4", 0x82, childVisible | 0x00020001},
    {"RTEXT \"t\", 9, 1, 2, 3, 4", 0x82, childVisible | 0x00020002},
    {"EDITTEXT 9, 1, 2, 3, 4", 0x81, childVisible | 0x00810000},
    {"EDITTEXT 9, 1, 2, 3, 4, ES_PASSWORD | NOT WS_TABSTOP", 0x81, childVisible | 0x00800020},
    {"PUSHBUTTON \"t\", 9, 1, 2, 3, 4, BS_OWNERDRAW | NOT WS_VISIBLE", 0x80, 0x4001000B},
    {"ICON \"KardaxMain\", 9, 1, 2", 0x82, childVisible | 0x3},
    {"CONTROL \"t\", 9, edit, ES_PASSWORD | WS_BORDER, 1, 2, 3, 4", 0x81, childVisible | 0x00800020},
    {"CONTROL \"t\", 9, \"Button\", BS_AUTORADIOBUTTON, 1, 2, 3, 4", 0x80, childVisible | 0x9},
};

class Controls : public RcTest, public ::testing::WithParamInterface<ControlCase> { };

TEST_P(Controls, GetTheirClassAndDefaultStyle)
{
    Compilation c = compile(std::string("1 DIALOG 0, 0, 9, 9\nBEGIN\n ") + GetParam().statement + "\nEND\n");
    const CompiledResource* d = find(c, id(5), id(1));
    ASSERT_TRUE(d);
    const Bytes& data = d->data;
    ASSERT_EQ(data[4], 1);            // one item
    // This comes to 16 and holds because the script has no FONT, which would put a size and a
    // typeface before the first item. Within the item, 8 bytes of rectangle and 2 of id put the
    // style at 10 and the class at 14.
    std::size_t item = 4 + 1 + 8 + 3; // style, count, rectangle, empty menu, class and caption
    EXPECT_EQ(data[item + 8], 9);     // id
    EXPECT_EQ(dwordAt(data, item + 10), GetParam().style);
    EXPECT_EQ(data[item + 14], GetParam().classCode);
}

// Named by the statement's words without the caption "t" and the numbers every case shares.
INSTANTIATE_TEST_SUITE_P(Table, Controls, ::testing::ValuesIn(controlCases), [](const auto& info) {
    // The quoted t has to come before the lone quote in the pattern, or the quotes would go and
    // the letter would stay in the name.
    return casename::spelled(std::regex_replace(info.param.statement, std::regex(R"("t"|"|\b[0-9]+\b)"), ""));
});

TEST_F(RcTest, IconControlNamesItsIconUpperCased)
{
    Compilation c = compile("1 DIALOG 0, 0, 9, 9 BEGIN ICON KardaxMain, 3, 1, 2 END");
    const Bytes& data = find(c, id(5), id(1))->data;
    // The first item starts at 16, and its rectangle, id, style and class code take 15 bytes. The
    // name follows with its end mark, then the zero byte that closes the item.
    EXPECT_EQ(bytesOf(data).substr(4 + 1 + 8 + 3 + 15), std::string("KARDAXMAIN\0\0", 12));
}

TEST_F(RcTest, DialogWithoutStyleGetsThePopupDefaults)
{
    Compilation c = compile("1 DIALOG 0, 0, 9, 9\nBEGIN\nEND\n");
    // The value is WS_POPUP, 0x80000000, with WS_BORDER, 0x00800000, and WS_SYSMENU, 0x00080000.
    EXPECT_EQ(dwordAt(find(c, id(5), id(1))->data, 0), 0x80880000u);
}

TEST_F(RcTest, BitmapLosesOnlyItsFileHeader)
{
    std::string file = bitmapFile();
    writeFile("pic.bmp", file);
    Compilation c = compile("skull00 BITMAP \"pic.bmp\"\n");
    const CompiledResource* r = find(c, id(2), named("SKULL00"));
    ASSERT_TRUE(r);
    // The file header is 14 bytes, so 56 of the 70 remain, beginning with the info header.
    EXPECT_EQ(bytesOf(r->data), file.substr(14));
}

struct BadBitmap {
    const char* what;
    std::string file;
};

// Takes the file by value, so each case damages its own copy. The position must lie within the
// file.
std::string withByte(std::string file, std::size_t at, char value)
{
    file[at] = value;
    return file;
}

// Each row breaks one thing in a file of 70 bytes. The size field's low byte goes from 70 to 127.
// Cutting at 40 leaves 26 bytes of the 40-byte info header. An offset of 0x70, or 112, lies past
// the end of the file. In the last row one colour would put the pixels at 58, but the offset says
// 62.
const BadBitmap badBitmaps[] = {
    {"wrong magic", withByte(bitmapFile(), 1, 'X')},
    {"size field", withByte(bitmapFile(), 2, 0x7F)},
    {"truncated", bitmapFile().substr(0, 40)},
    {"header size", withByte(bitmapFile(), 14, 64)},
    {"offset beyond the table", withByte(bitmapFile(), 10, 0x70)},
    {"colour count and table disagree", bitmapFile(1, 2)},
};

class BadBitmaps : public RcTest, public ::testing::WithParamInterface<BadBitmap> { };

TEST_P(BadBitmaps, AreRefused)
{
    writeFile("pic.bmp", GetParam().file);
    // Another kind of exception would fail the test too: the refusal has to be a CompileError.
    EXPECT_THROW(compile("\nX BITMAP \"pic.bmp\"\n"), CompileError) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Table, BadBitmaps, ::testing::ValuesIn(badBitmaps),
                         [](const auto& info) { return casename::spelled(info.param.what); });

TEST_F(RcTest, IconSplitsIntoGroupAndImages)
{
    // A 32 x 32 icon of 16 colours: a 40-byte header, 16 colours of 4 bytes, 32 rows of 16 bytes
    // and a one-bit mask of 32 rows of 4 bytes, together 744 bytes.
    std::string image(40 + 16 * 4 + 32 * 16 + 32 * 4, '\x5A');
    // The height is given as 64 because an icon's header counts the picture and its mask together.
    image.replace(0, 16, std::string("\x28\0\0\0\x20\0\0\0\x40\0\0\0\1\0\4\0", 16));
    // The directory leaves planes and depth at 0. The size 0x2E8 is 744, and the image starts at
    // 0x16, or 22, after 6 bytes of header and 16 of entry.
    std::string dir = std::string("\0\0\1\0\1\0", 6) + std::string("\x20\x20\x10\0\0\0\0\0", 8) +
                      std::string("\xE8\2\0\0\x16\0\0\0", 8);
    writeFile("app.ico", dir + image);
    Compilation c = compile("KardaxMAIN ICON \"app.ico\"\n");
    const CompiledResource* group = find(c, id(14), named("KARDAXMAIN"));
    const CompiledResource* picture = find(c, id(3), id(1));
    ASSERT_TRUE(group && picture);
    EXPECT_EQ(bytesOf(picture->data), image);
    // Planes 1 and depth 4 have to come from the image's own header, as the directory has zeros
    // there. The four-byte file offset gives way to a two-byte id, 1, under which the picture is
    // stored, so the entry shrinks from 16 bytes to 14.
    EXPECT_EQ(bytesOf(group->data), std::string("\0\0\1\0\1\0\x20\x20\x10\0\1\0\4\0\xE8\2\0\0\1\0", 20));
}

// A raster font keeps its file's bytes under its ordinal, type 8, as the platform finds fonts.
TEST_F(RcTest, FontKeepsItsFileUnderItsNumber)
{
    // The typeface name follows a header of 148 bytes. With its end mark it takes 5, which gives
    // the 153 in the size field, and the field at 105 points to the name at 148.
    std::string file(148, '\0');
    file += std::string("Sans", 5);
    file[1] = 3;         // version 3.0
    file[2] = char(153); // the size
    file[105] = char(148);
    writeFile("sans.fnt", file);
    Compilation c = compile("7 FONT DISCARDABLE \"sans.fnt\"\n");
    const CompiledResource* font = find(c, id(8), id(7));
    ASSERT_TRUE(font);
    EXPECT_EQ(bytesOf(font->data), file);
    // The font must come alone, with no font directory resource added beside it.
    EXPECT_EQ(c.resources.size(), 1u);
}

TEST_F(RcTest, UserTypesKeepTheFileBytesAndNamesMatchAnyCase)
{
    writeFile("s.wav", std::string("RIFF\4\0\0\0WAVE", 12));
    // A statement has the name first and then the type, and either may be a number: the second
    // line is resource 300 of type 42. The word discardable must be accepted and leave no mark on
    // the data.
    Compilation c = compile("Sound00 Wave \"s.wav\"\n300 42 discardable \"s.wav\"\n");
    const CompiledResource* named00 = find(c, named("WAVE"), named("SOUND00"));
    const CompiledResource* numbered = find(c, id(42), id(300));
    ASSERT_TRUE(named00 && numbered);
    EXPECT_EQ(bytesOf(named00->data), std::string("RIFF\4\0\0\0WAVE", 12));
    EXPECT_EQ(numbered->data, named00->data);
}

} // namespace
} // namespace rc
