// Numeric expressions, #define and #include, conditional blocks, and the dependency list.
#include "cpp_output.h"
#include "platform/support/case_name.h"
#include "rc_fixture.h"

namespace rc {
namespace {

// One expression as it is written in a script, with the 32-bit value it must give. Signed results
// wrap, so -1 is expected as 0xFFFFFFFF.
struct ExpressionCase {
    const char* expression;
    std::uint32_t value;
};

// Several rows pin one rule each. 10 - 3 - 2 is 5 because subtraction groups from the left; from
// the right it would be 9. In the last row NOT clears bits gathered so far: 0x80000000 loses
// WS_POPUP and becomes 0, then | 1 gives 1.
const ExpressionCase expressionCases[] = {
    {"1 | 2", 3},
    {"0x10 + 0X0f", 0x1F},
    {"10 - 3 - 2", 5},
    {"~0", 0xFFFFFFFF},
    {"~1 & 0xFF", 0xFE},
    {"-1", 0xFFFFFFFF},
    {"2 | 1 + 4", 7},
    {"(2 | 1) + 4", 7},
    {"(6 | 1) - 4", 3},
    {"8L | 1U", 9},
    {"WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX", 0x50000003},
    {"WS_OVERLAPPEDWINDOW", 0x00CF0000},
    {"WS_POPUPWINDOW | DS_MODALFRAME", 0x80880080},
    {"TWO + TWO", 4},
    {"WS_POPUP | NOT WS_POPUP | 1", 1},
};

class Expressions : public RcTest, public ::testing::WithParamInterface<ExpressionCase> { };

TEST_P(Expressions, EvaluateAsInC)
{
    // The expression goes into STYLE because the style fills the template's first four bytes, so
    // the whole 32-bit result can be read back at offset 0.
    Compilation c =
        compile(std::string("#define TWO 2\n1 DIALOG 0, 0, 9, 9\nSTYLE ") + GetParam().expression + "\nBEGIN\nEND\n");
    EXPECT_EQ(dwordAt(find(c, id(5), id(1))->data, 0), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Table, Expressions, ::testing::ValuesIn(expressionCases),
                         [](const auto& info) { return casename::spelled(info.param.expression); });

TEST_F(RcTest, DefinesFromAnIncludedHeaderNameIdsAndResources)
{
    // The second include must add nothing, the trailing comment must not become part of the value
    // 2003, and the parentheses around 1000 must still give a number.
    writeFile("ids.h", "#ifndef IDS_H\n#define IDS_H\n#define IDD_CONFIG 2003 // config\n"
                       "#define IDS_KEY (1000)\n#pragma once\n#endif\n");
    Compilation c = compile("#include \"ids.h\"\n#include \"ids.h\"\n"
                            "STRINGTABLE BEGIN IDS_KEY \"PWProtected\" END\n"
                            "IDD_CONFIG DIALOG 0, 0, 9, 9 BEGIN END\n");
    EXPECT_NE(find(c, id(5), id(2003)), nullptr);
    // A block holds 16 strings: 1000 / 16 + 1 is block 63, and 1000 % 16 is slot 8. Eight empty
    // strings of one zero byte come first, so the length of PWProtected, 11, is at index 8.
    const CompiledResource* block = find(c, id(6), id(1000 / 16 + 1));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->data[8], 11); // 1000 is the ninth string of its block
}

TEST_F(RcTest, ConditionalBlocksAreDropped)
{
    // no.bmp is never written, so taking either dropped branch would ask for a file that does not
    // exist. A has no value, yet it counts as defined.
    Compilation c = compile("#define A\n#ifdef A\n#ifndef A\n1 BITMAP \"no.bmp\"\n#else\n"
                            "STRINGTABLE { 1 \"kept\" }\n#endif\n#else\n2 BITMAP \"no.bmp\"\n#endif\n");
    ASSERT_EQ(c.resources.size(), 1u);
    EXPECT_EQ(c.resources[0].type, id(6));
}

TEST_F(RcTest, KeywordsMatchAnyCaseButDefinedNamesDoNot)
{
    // The lower-case word is replaced and gives dialog number 5, while LOWER is left alone and
    // becomes a name.
    Compilation c = compile("#define lower 5\nLOWER Dialog 0, 0, 9, 9 style WS_POPUP begin end\n"
                            "lower DIALOG 0, 0, 9, 9 BEGIN END\n");
    EXPECT_NE(find(c, id(5), named("LOWER")), nullptr);
    EXPECT_NE(find(c, id(5), id(5)), nullptr);
}

TEST_F(RcTest, DepfileListsEveryFileRead)
{
    writeFile("ids.h", "#include \"more ids.h\"\n");
    writeFile("more ids.h", "#define X 1\n");
    // The length is passed because the text holds zero bytes, at which a plain literal would end.
    writeFile("s.wav", std::string("RIFF\4\0\0\0WAVE", 12));
    Compilation c = compile("#include \"ids.h\"\nX WAVE \"s.wav\"\n");
    ASSERT_EQ(c.filesRead.size(), 4u);
    std::string dep = depfileText("out/gen.cpp", c.filesRead);
    // Searching backwards from position 0 can match at the very start or not at all, so this is a
    // test for a prefix.
    EXPECT_EQ(dep.rfind("out/gen.cpp:", 0), 0u);
    // The space in the header's name must be escaped with a backslash, as make would otherwise
    // split it into two files.
    for (const char* file : {"test.rc", "ids.h", "more\\ ids.h", "s.wav"})
        EXPECT_NE(dep.find(file), std::string::npos) << file;
}

TEST_F(RcTest, GeneratedCodeDefinesTheSymbolOverEveryResource)
{
    // The RIFF size is octal 22, or 18: 4 for WAVE, 8 for the junk chunk's header and 6 for its
    // data. With the first 8 bytes the file has 26. The six data bytes are ones that are awkward
    // inside a C++ literal.
    writeFile("s.wav", std::string("RIFF\22\0\0\0WAVEjunk\6\0\0\0R\"\\?\0\xFF", 26));
    Compilation c = compile("Sound00 WAVE \"s.wav\"\nSTRINGTABLE { 1 \"a\" }\n");
    std::string cpp = generatedCpp(c, "fixtureResources");
    EXPECT_NE(cpp.find("const platform::ResourceModule& fixtureResources()"), std::string::npos);
    // Three octal digits are the longest such escape, so a digit that follows cannot be read as
    // part of it.
    EXPECT_NE(cpp.find("R\\042\\134\\077\\000\\377\""), std::string::npos) << cpp;
    EXPECT_NE(cpp.find("{{\"WAVE\", 0}, {\"SOUND00\", 0}, data0, 26}"), std::string::npos);
    EXPECT_NE(cpp.find("module{entries, 2}"), std::string::npos);
}

} // namespace
} // namespace rc
