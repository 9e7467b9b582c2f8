#include "drawing_canvas.h"

#include "compose/layout.h"
#include "gdi/display.h"
#include "host/host.h"
#include "settings/settings.h"
#include "shell/program_state.h"
#include "show/show_state.h"
#include "sound/sound_effects.h"
#include "text/teletype.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using textshow::black;
using textshow::red;

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
constexpr std::int16_t panelRight = 298 + 318;

// A Canvas with a show font selected, the right panel where the 640 x 480 layout puts it, and
// a fresh dirty region for every call, as the running tick gives one.
class Teletype : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::clearFaults();
        platform::gdi::initDisplay(screenWidth, screenHeight, 24);
        screen = platform::gdi::createWindowDC(0, 0, {RECT{0, 0, screenWidth, screenHeight}});
        canvas = std::make_unique<textshow::Canvas>(screen, screenWidth, screenHeight);
        reference = std::make_unique<textshow::Canvas>(screen, screenWidth, screenHeight);
        font = makeFont(17);
        ASSERT_TRUE(font);
        previousFont = SelectObject(canvas->dc, font);
        referenceFont = SelectObject(reference->dc, font);
        layoutAnchors = LayoutAnchors{};
        layoutAnchors.rightPanel = {298, 106};
        DirtyRegion = CreateRectRgn(0, 0, 0, 0);
        resetProgramState();
    }

    void TearDown() override
    {
        SelectObject(canvas->dc, previousFont);
        SelectObject(reference->dc, referenceFont);
        DeleteObject(font);
        DeleteObject(DirtyRegion);
        DirtyRegion = HRGN();
        canvas.reset();
        reference.reset();
        platform::gdi::releaseWindowDC(screen);
    }

    // One call, in a tick of its own: what it asked of the sound.
    struct Request {
        std::int16_t sound;
        std::int16_t pause;
    };
    Request step(const char* text)
    {
        DeleteObject(DirtyRegion);
        DirtyRegion = CreateRectRgn(0, 0, 0, 0);
        resetSoundEffects();
        teletypeStep(screen, canvas->dc, text, index, lineStart, cursor, RGB(255, 0, 0));
        return {soundRequest.slot, soundRequest.pauseTicks};
    }

    // Calls until the text is finished; the requests of every call.
    std::vector<Request> typeAll(const char* text)
    {
        std::vector<Request> requests;
        do
            requests.push_back(step(text));
        while (std::strlen(text) > std::size_t(index) && requests.size() < 300);
        return requests;
    }

    SIZE extent(const char* text)
    {
        DWORD size = GetTextExtent(reference->dc, text, int(std::strlen(text)));
        return {std::int16_t(LOWORD(size)), std::int16_t(HIWORD(size))};
    }

    // The line drawn whole, opaque on black, at line ROW of the text.
    void referenceLine(const std::string& line, int x, int row)
    {
        SetTextColor(reference->dc, RGB(255, 0, 0));
        SetBkColor(reference->dc, RGB(0, 0, 0));
        SetBkMode(reference->dc, OPAQUE);
        TextOut(reference->dc, x, top + 19 * row, line.c_str(), int(line.size()));
    }

    void referenceBlock(int x, int row)
    {
        SIZE cell = extent("X");
        reference->paint(x, top + 19 * row, x + cell.cx, top + 19 * row + cell.cy, RGB(255, 0, 0));
    }

    int differences() const
    {
        int count = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x)
                count += canvas->at(x, y) != reference->at(x, y);
        return count;
    }

    static constexpr std::int16_t top = 113;

    HDC screen;
    std::unique_ptr<textshow::Canvas> canvas;
    std::unique_ptr<textshow::Canvas> reference;
    HFONT font;
    HFONT previousFont;
    HFONT referenceFont;
    std::int16_t index = 0;
    std::int16_t lineStart = 318;
    POINT cursor{318, top};
};

struct TypedCase {
    const char* name;
    const char* text;
    int calls;                     // calls until the text is finished
    std::vector<std::string> rows; // what stays on each line, "" for a line left empty
    bool blockStays;               // the cursor block after the last character is still shown
};
void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class TypedText : public Teletype, public ::testing::WithParamInterface<TypedCase> { };

TEST_P(TypedText, LeavesTheLinesAsDrawnWholeAndTheBlockOnlyAfterAnOpenLine)
{
    const TypedCase& c = GetParam();
    std::vector<Request> requests = typeAll(c.text);
    EXPECT_EQ(int(requests.size()), c.calls);
    EXPECT_EQ(index, std::int16_t(std::strlen(c.text)));

    for (std::size_t row = 0; row < c.rows.size(); ++row)
        if (!c.rows[row].empty())
            referenceLine(c.rows[row], lineStart, int(row));
    std::size_t lastRow = c.rows.empty() ? 0 : c.rows.size() - 1;
    if (c.blockStays)
        referenceBlock(lineStart + extent(c.rows[lastRow].c_str()).cx, int(lastRow));
    EXPECT_EQ(differences(), 0);

    int rowsDown = 0;
    for (const char* at = c.text; *at; ++at)
        rowsDown += *at == '\n';
    EXPECT_EQ(cursor.y, top + 19 * rowsDown);
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedText,
                         ::testing::Values(TypedCase{"Empty", "", 1, {}, false},
                                           TypedCase{"FinalNewline", "Kardax\n", 7, {"Kardax", ""}, false},
                                           TypedCase{"NoFinalNewline", "Kardax", 6, {"Kardax"}, true},
                                           TypedCase{"TwoLines", "Unit 7\nArm\n", 10, {"Unit 7", "Arm", ""}, false},
                                           TypedCase{"NewlinesInARow", "A\n\n\nB", 2, {"A", "", "", "B"}, true},
                                           TypedCase{"NewlineFirst", "\nAB", 2, {"", "AB"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Teletype, EmptyTextDrawsNothingAndAsksForNothing)
{
    settings.teletypeSound = 1;
    Request request = step("");
    EXPECT_EQ(request.sound, -1);
    EXPECT_EQ(request.pause, 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(canvas->count(black, 0, 0, screenWidth, screenHeight), screenWidth * screenHeight);
    RECT box;
    EXPECT_EQ(GetRgnBox(DirtyRegion, &box), NULLREGION);
}

TEST_F(Teletype, EachNewlineMovesDownOneLineStepAndBackToTheLineStart)
{
    step("AB\n\nC");
    step("AB\n\nC");
    EXPECT_EQ(cursor.x, lineStart + extent("AB").cx);
    step("AB\n\nC");
    EXPECT_EQ(cursor.x, lineStart + extent("C").cx);
    EXPECT_EQ(cursor.y, top + 2 * 19);
}

TEST_F(Teletype, NewlineBeforeAnyCharacterBlanksNothing)
{
    canvas->paint(lineStart, top, lineStart + 20, top + 17, RGB(0, 0, 255));
    step("\nA");
    EXPECT_EQ(canvas->count(textshow::blue, lineStart, top, lineStart + 20, top + 17), 20 * 17);
}

// The blanking of the block at a line's end stops at the right panel's right edge, so a
// block typed past it stays.
TEST_F(Teletype, BlockPastTheRightPanelEdgeIsNotErasedByTheNewline)
{
    SIZE cell = extent("X");
    SIZE word = extent("WW");
    lineStart = std::int16_t(panelRight - word.cx - cell.cx / 2);
    cursor = {lineStart, top};
    typeAll("WW\n");
    const int blockLeft = lineStart + word.cx;
    ASSERT_LT(blockLeft, panelRight);
    ASSERT_GT(blockLeft + cell.cx, panelRight);
    EXPECT_EQ(canvas->count(red, panelRight, top, blockLeft + cell.cx, top + cell.cy),
              (blockLeft + cell.cx - panelRight) * cell.cy);
    EXPECT_EQ(canvas->count(black, blockLeft, top, panelRight, top + cell.cy), (panelRight - blockLeft) * cell.cy);
    EXPECT_EQ(canvas->count(red, blockLeft + cell.cx, top, screenWidth, top + cell.cy), 0);
}

// Only a typed character asks for the click and the one-tick pause, and only with the
// teletype sound on; the call that only ends the line asks for nothing.
TEST_F(Teletype, ClickAndSkippedTickOnlyForTypedCharactersWithTheSoundOn)
{
    for (std::int16_t sound : {0, 1}) {
        settings.teletypeSound = sound;
        index = 0;
        cursor = {lineStart, top};
        std::vector<Request> requests = typeAll("AB\n");
        ASSERT_EQ(requests.size(), 3u);
        for (int call = 0; call < 2; ++call) {
            EXPECT_EQ(requests[call].sound, sound ? 1 : -1) << "teletype sound " << sound;
            EXPECT_EQ(requests[call].pause, sound ? 1 : 0) << "teletype sound " << sound;
        }
        EXPECT_EQ(requests[2].sound, -1);
        EXPECT_EQ(requests[2].pause, 0);
    }
}

// The block's cell is measured in the font of the last typed character, and a newline uses
// it even in another font.
TEST_F(Teletype, CursorCellFollowsTheFontOfTheLastTypedCharacter)
{
    step("A\n");
    SIZE large = extent("X");
    EXPECT_EQ(cursorCell.cx, large.cx);
    EXPECT_EQ(cursorCell.cy, large.cy);
    HFONT small = makeFont(15);
    ASSERT_TRUE(small);
    SelectObject(canvas->dc, small);
    step("A\n");
    EXPECT_EQ(cursorCell.cy, large.cy) << "the newline does not measure";
    SelectObject(canvas->dc, font);
    DeleteObject(small);
}

TEST(MakeFont, CellHeightIsTheHeightAsked)
{
    platform::clearFaults();
    platform::gdi::initDisplay(screenWidth, screenHeight, 24);
    HDC dc = CreateCompatibleDC(HDC());
    for (std::int16_t height : {15, 17}) {
        HFONT font = makeFont(height);
        ASSERT_TRUE(font);
        HFONT previous = SelectObject(dc, font);
        EXPECT_EQ(HIWORD(GetTextExtent(dc, "X", 1)), height);
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    DeleteDC(dc);
}

} // namespace
