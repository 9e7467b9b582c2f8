// The headless input script: the events each line makes, their order, and errors by line.
#include "host/headless/input_script.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace platform::host;
using Kind = InputEvent::Kind;

namespace {

// Feeds the text through a string stream, so a test can write its script inline. The result holds
// either the whole event list or one error; std::get on the wrong one throws, so the tests assert
// which it is first.
std::variant<std::vector<ScriptedEvent>, ScriptError> parseText(const std::string& text)
{
    std::istringstream in(text);
    return parseInputScript(in);
}

} // namespace

TEST(InputScript, EachLineBecomesItsEventsOrderedByTick)
{
    // The lines are out of tick order on purpose: the first one, at tick 30, must come out near
    // the end. Lines that share a tick keep their written order, so the move at tick 5 stays
    // before the button and the key at tick 30 before the paint. The comment and the blank line
    // yield nothing.
    auto result = parseText("# comment\n"
                            "30 key 27\n"
                            "\n"
                            "5 move 10 -20\n"
                            "5 button right\n"
                            "  12   syskey 115  \n"
                            "0 focus out\n"
                            "7 focus in\n"
                            "30 paint\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptedEvent>>(result));
    const auto& events = std::get<std::vector<ScriptedEvent>>(result);
    // A row names only what its event should carry. The defaults are compared as well, so a paint
    // that kept the key code of the line before it would fail.
    struct Expected {
        std::int64_t tick;
        Kind kind;
        int vk = 0, x = 0, y = 0;
        MouseButton button = MouseButton::Left;
    };
    // Eight lines with content, one of them a comment, become ten events: a button, key or syskey
    // line gives a press and a release at the same tick. The syskey line ends in a plain KeyUp.
    const Expected expected[] = {
        {0, Kind::FocusOut},
        {5, Kind::MouseMove, 0, 10, -20},
        {5, Kind::ButtonDown, 0, 0, 0, MouseButton::Right},
        {5, Kind::ButtonUp, 0, 0, 0, MouseButton::Right},
        {7, Kind::FocusIn},
        {12, Kind::SysKeyDown, 115},
        {12, Kind::KeyUp, 115},
        {30, Kind::KeyDown, 27},
        {30, Kind::KeyUp, 27},
        {30, Kind::Expose},
    };
    // Must stop the test on a mismatch, because the loop below runs to the size of events and
    // would read past the end of expected.
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].tick, expected[i].tick);
        EXPECT_EQ(events[i].event.kind, expected[i].kind);
        EXPECT_EQ(events[i].event.vk, expected[i].vk);
        EXPECT_EQ(events[i].event.x, expected[i].x);
        EXPECT_EQ(events[i].event.y, expected[i].y);
        EXPECT_EQ(events[i].event.button, expected[i].button);
    }
}

// Ticks are 64-bit on every target: a tick past 2^32 is kept whole, and only one past 2^40
// (decades of ticks) is a mistake.
TEST(InputScript, TicksBeyondThirtyTwoBits)
{
    // The first tick is 2^32 + 1, which would turn into 1 if it were cut to 32 bits. The second is
    // exactly 2^40, the largest tick accepted.
    auto result = parseText("4294967297 paint\n1099511627776 paint\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptedEvent>>(result));
    const auto& events = std::get<std::vector<ScriptedEvent>>(result);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].tick, std::int64_t(4294967297));
    EXPECT_EQ(events[1].tick, std::int64_t(1) << 40);
    EXPECT_TRUE(std::holds_alternative<ScriptError>(parseText("1099511627777 paint\n")));
}

TEST(InputScript, ErrorsNameTheLine)
{
    struct Case {
        std::string text;
        int line;
    };
    // Key codes 0 and 256 are refused just outside the range, and hexadecimal is not read. Blank
    // lines count towards the line number, so the short move after two of them is reported at 3.
    // Too many words are as wrong as too few.
    const Case cases[] = {
        {"key 27\n", 1},
        {"1 key\n", 1},
        {"1 key 0\n", 1},
        {"1 key 256\n", 1},
        {"1 key 0x1b\n", 1},
        {"\n\n1 move 3\n", 3},
        {"1 move 3 4 5\n", 1},
        {"1 button left\n2 button side\n", 2},
        {"1 focus away\n", 1},
        {"1 paint now\n", 1},
        {"1 jump\n", 1},
        {"-1 paint\n", 1},
        {"5\n", 1},
        {"1 keydown\n", 1},
        {"1 keyup 300\n", 1},
        {"1 down\n", 1},
        {"1 up left right\n", 1},
        {"1 click 5\n", 1},
        {"1 type\n", 1},
        {"1 type caf\xE9\n", 1},
    };
    for (const Case& c : cases) {
        auto result = parseText(c.text);
        ASSERT_TRUE(std::holds_alternative<ScriptError>(result)) << c.text;
        EXPECT_EQ(std::get<ScriptError>(result).line, c.line) << c.text;
        EXPECT_FALSE(std::get<ScriptError>(result).message.empty());
    }
}

TEST(InputScript, TheVerbsOfTheDialogs)
{
    // The click becomes a move to 40, 50 and then a left press and release, whose own x and y stay
    // 0. The typed text gives 2 events for a, 4 for B, 2 for each of the two blanks and 4 for the
    // tilde: 14, after the 7 of the lines before.
    auto result = parseText("1 keydown 16\n"
                            "1 keyup 16\n"
                            "2 down left\n"
                            "2 up middle\n"
                            "3 click 40 50\n"
                            "4 type aB  ~\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptedEvent>>(result));
    const auto& events = std::get<std::vector<ScriptedEvent>>(result);
    // Has no tick: this test checks the order and content of the events only.
    struct Expected {
        Kind kind;
        int vk = 0, x = 0, y = 0;
        MouseButton button = MouseButton::Left;
    };
    // Each typed character is its key, with Shift held for the upper case and the shifted signs;
    // the blanks of the text are kept.
    const Expected expected[] = {
        {Kind::KeyDown, 16},
        {Kind::KeyUp, 16},
        {Kind::ButtonDown},
        {Kind::ButtonUp, 0, 0, 0, MouseButton::Middle},
        {Kind::MouseMove, 0, 40, 50},
        {Kind::ButtonDown},
        {Kind::ButtonUp},
        {Kind::KeyDown, 'A'},
        {Kind::KeyUp, 'A'},
        {Kind::KeyDown, 16},
        {Kind::KeyDown, 'B'},
        {Kind::KeyUp, 'B'},
        {Kind::KeyUp, 16},
        {Kind::KeyDown, ' '},
        {Kind::KeyUp, ' '},
        {Kind::KeyDown, ' '},
        {Kind::KeyUp, ' '},
        {Kind::KeyDown, 16},
        {Kind::KeyDown, 0xC0},
        {Kind::KeyUp, 0xC0},
        {Kind::KeyUp, 16},
    };
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].event.kind, expected[i].kind);
        EXPECT_EQ(events[i].event.vk, expected[i].vk);
        EXPECT_EQ(events[i].event.x, expected[i].x);
        EXPECT_EQ(events[i].event.y, expected[i].y);
        EXPECT_EQ(events[i].event.button, expected[i].button);
    }
}
