// Every fault in a script stops the compiler with the file and line where it lies.
#include "rc_fixture.h"

namespace rc {
namespace {

// The line counts from 1 within the script, and the message is a part of the error's text, not the
// whole. The script is a std::string because one case builds its text with a repeated character.
struct ErrorCase {
    const char* what;
    std::string script;
    int line;
    const char* message;
};

const ErrorCase errorCases[] = {
    {"unterminated string", "STRINGTABLE BEGIN\n 1 \"open\nEND\n", 2, "unterminated string"},
    {"unquoted string", "STRINGTABLE\nBEGIN\n 1 \"a\"\n 2 junk\nEND\n", 4, "expected the string in quotes"},
    {"unknown escape", "STRINGTABLE BEGIN\n\n 1 \"a\\qb\"\nEND\n", 3, "unknown escape"},
    {"string too long", "STRINGTABLE BEGIN\n 1 \"" + std::string(256, 'x') + "\"\nEND\n", 2, "longer than 255"},
    {"string id twice", "STRINGTABLE BEGIN\n 1 \"a\"\nEND\nSTRINGTABLE BEGIN\n 1 \"b\"\nEND\n", 5, "defined twice"},
    {"missing END", "STRINGTABLE BEGIN\n 1 \"a\"\n", 2, "expected END"},
    {"unknown style name", "1 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP | WS_NONSENSE\nBEGIN\nEND\n", 2,
     "unknown name 'WS_NONSENSE'"},
    {"unknown control", "1 DIALOG 0, 0, 10, 10\nBEGIN\n  LISTVIEW \"a\", 1, 0, 0, 1, 1\nEND\n", 3,
     "unknown control statement"},
    {"missing comma", "1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\" 1, 0, 0, 1, 1\nEND\n", 3, "expected ','"},
    {"id beyond 16 bits", "1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", 70000, 0, 0, 1, 1\nEND\n", 3, "16 bits"},
    {"missing file", "\n\nPIC BITMAP \"absent.bmp\"\n", 3, "cannot open file"},
    {"missing include", "#include \"absent.h\"\n", 1, "cannot open file"},
    {"device included", "\n#include \"/dev/zero\"\n", 2, "is not a file"},
    {"folder as a sound", "X WAVE \"/tmp\"\n", 1, "is not a file"},
    {"unknown directive", "\n#iff X\n", 2, "unknown directive"},
    {"macro with parameters", "#define F(x) x\n", 1, "parameters"},
    {"else without ifdef", "\n#else\n", 2, "without #ifdef"},
    {"unterminated comment", "\n/* open\n\n", 2, "unterminated comment"},
    {"stray character", "\n\n  @\n", 3, "unexpected character"},
    {"unsupported kind", "X MENU BEGIN END\n", 1, "not supported"},
    {"NOT outside a style", "STRINGTABLE BEGIN\n NOT 1 \"a\"\nEND\n", 2, "NOT is allowed only in a style"},
    {"resource twice", "#define A 7\nA WAVE \"s.wav\"\n7 WAVE \"s.wav\"\n", 3, "defined twice"},
    {"bad number", "STRINGTABLE BEGIN\n 12ab \"a\"\nEND\n", 2, "malformed number"},
    {"not a bitmap", "X BITMAP \"s.wav\"\n", 1, "not a bitmap file"},
    {"not a wave", "\nX WAVE \"junk.wav\"\n", 2, "not a RIFF/WAVE file"},
    {"riff size past the file", "X WAVE \"cut.wav\"\n", 1, "RIFF size runs past the end"},
    {"chunk past the riff data", "X WAVE \"chunk.wav\"\n", 1, "chunk 'data' runs past the RIFF data"},
    {"cut chunk header", "X WAVE \"header.wav\"\n", 1, "ends inside a chunk header"},
    {"font named by a name", "\nSANS FONT \"good.fnt\"\n", 2, "named by a number"},
    {"not a font", "1 FONT \"s.wav\"\n", 1, "not a raster font file"},
    {"font of version 1", "1 FONT \"old.fnt\"\n", 1, "not a raster font file"},
    {"font header cut", "1 FONT \"short.fnt\"\n", 1, "not a raster font file"},
    {"font size not the file's", "1 FONT \"cut.fnt\"\n", 1, "size does not match"},
    {"font face past the file", "1 FONT \"faceless.fnt\"\n", 1, "face name lies outside"},
    {"font face unterminated", "1 FONT \"open.fnt\"\n", 1, "face name lies outside"},
};

// A RIFF/WAVE file of one "data" chunk: `riffSize` and `dataSize` as its header claims, and
// `dataBytes` bytes actually there.
std::string waveFile(std::uint32_t riffSize, std::uint32_t dataSize, std::size_t dataBytes)
{
    // Lowest byte first: 1012 is 0x3F4 and gives F4 03 00 00. The braced list keeps the zero
    // bytes, which a C string would end at.
    auto le32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // The RIFF size leaves out the first 8 bytes, so a consistent file claims its data bytes plus
    // 12: 112 for 100 bytes of data.
    return "RIFF" + le32(riffSize) + "WAVEdata" + le32(dataSize) + std::string(dataBytes, '\x80');
}

// A raster font file's header and face name as its version, declared size and face offset
// say, without glyphs: all the compiler looks at.
std::string fontFile(std::uint16_t version, int sizeChange = 0, std::uint32_t faceOffset = 148, bool terminated = true)
{
    // The header is 148 zero bytes and the name follows at once, so the default face offset points
    // at it. The length of 5 takes in the terminator, giving a file of 153 bytes, or 152 without
    // it.
    std::string file(148, '\0');
    file += terminated ? std::string("Sans", 5) : "Sans";
    auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file[at + i] = char(v >> (8 * i));
    };
    put(0, version, 2);
    // The declared size follows the real one unless sizeChange shifts it, so the other faults can
    // be tested with a size that matches.
    put(2, std::uint32_t(int(file.size()) + sizeChange), 4);
    put(105, faceOffset, 4);
    return file;
}

// GoogleTest finds this by the argument's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.what; }

class ScriptErrors : public RcTest, public ::testing::WithParamInterface<ErrorCase> { };

TEST_P(ScriptErrors, StopWithFileAndLine)
{
    // Cut to 12 bytes, this is a RIFF/WAVE file with no chunks, its size of 4 covering just
    // "WAVE". It is accepted as a sound, so "resource twice" fails only at the duplicate, and it
    // also serves as the file that is neither bitmap nor font.
    writeFile("s.wav", waveFile(4, 0, 0).substr(0, 12));
    writeFile("junk.wav", "RIFX\4\0\0\0WAVE");
    // The two sizes agree with each other, 1000 + 12, but only 100 data bytes are there, so the
    // RIFF size is at fault. In the next file the RIFF size is right and the chunk's claim of 1000
    // is not.
    writeFile("cut.wav", waveFile(1012, 1000, 100));
    writeFile("chunk.wav", waveFile(112, 1000, 100));
    // The cut at 16 bytes leaves the chunk's name without its size. The RIFF size of 8 matches
    // what remains, so the fault is found in the chunk header.
    writeFile("header.wav", waveFile(8, 100, 0).substr(0, 16));
    writeFile("good.fnt", fontFile(0x300));
    writeFile("old.fnt", fontFile(0x100));
    writeFile("short.fnt", fontFile(0x300).substr(0, 120));
    // Declares 154 bytes for a file of 153.
    writeFile("cut.fnt", fontFile(0x300, 1));
    writeFile("faceless.fnt", fontFile(0x300, 0, 4000));
    // The declared size of 152 is right, so the check of the size passes and the missing
    // terminator is what stops the compiler.
    writeFile("open.fnt", fontFile(0x300, 0, 148, false));
    const ErrorCase& c = GetParam();
    try {
        compile(c.script);
        // Reached only when the script compiles; FAIL records that and leaves the test.
        FAIL() << "compiled: " << c.what;
    } catch (const CompileError& error) {
        EXPECT_EQ(error.where().line, c.line) << error.what();
        EXPECT_EQ(std::filesystem::path(error.where().file).filename(), "test.rc") << error.what();
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        // The text must begin with the full path and line, as in "test.rc:2: " after its folder;
        // finding it at position 0 rules out anything before it.
        EXPECT_EQ(std::string(error.what()).find((error.where().file + ":" + std::to_string(c.line) + ": ")), 0u);
    }
}

// The cases are named by index because their descriptions hold spaces and apostrophes, which test
// names do not allow.
INSTANTIATE_TEST_SUITE_P(Table, ScriptErrors, ::testing::ValuesIn(errorCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(RcTest, ErrorInAnIncludedHeaderNamesTheHeader)
{
    // The stray character is in a definition the script never uses, so it must be caught while the
    // header is read and counted in the header's own lines.
    writeFile("ids.h", "#define A 1\n#define B @\n");
    try {
        compile("#include \"ids.h\"\n");
        FAIL();
    } catch (const CompileError& error) {
        EXPECT_EQ(std::filesystem::path(error.where().file).filename(), "ids.h");
        EXPECT_EQ(error.where().line, 2);
    }
}

TEST_F(RcTest, ErrorsFromAnExpandedNameAreReportedWhereItIsUsed)
{
    writeFile("ids.h", "#define STYLE_OF_X WS_CHILD | WS_BOGUS\n");
    try {
        compile("#include \"ids.h\"\n1 DIALOG 0, 0, 1, 1\n\nSTYLE STYLE_OF_X\nBEGIN END\n");
        FAIL();
    } catch (const CompileError& error) {
        EXPECT_EQ(std::filesystem::path(error.where().file).filename(), "test.rc");
        EXPECT_EQ(error.where().line, 4);
    }
}

} // namespace
} // namespace rc
