// The about box end to end, opened from the configuration dialog: its place and size, the
// picture button's two faces while pressed and released, and the three ways to close it.
#include "support/program_run.h"

#include <gtest/gtest.h>

namespace {

using dialogtest::dialogField;
using dialogtest::dialogsIn;
using dialogtest::ProgramRun;

const std::string aboutButton = dialogtest::at({14, 32}, 70, 97, 49, 16);
// The picture button on the screen: the box's client area starts at 110, 36.
constexpr RECT pictureButton = {110 + 62, 36 + 224, 110 + 62 + 80, 36 + 224 + 28};
const std::string onPictureButton = "212 274";

// Whether two captures show the same pixels inside the rectangle.
bool samePixels(const hosttest::Picture& a, const hosttest::Picture& b, RECT area)
{
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (a.at(x, y) != b.at(x, y))
                return false;
    return true;
}

// A drag across its top, where a caption would be, leaves it where it stands.
TEST(AboutBox, ABorderlessPictureOverTheConfigurationThatCannotBeMoved)
{
    ProgramRun program("about-place");
    program.run("/c", {"2 click " + aboutButton, "3 move 200 40", "3 down left", "4 move 300 140", "5 up left"}, 7);
    for (int step : {3, 6}) {
        const std::string windows = program.windowsAt(step);
        EXPECT_EQ(dialogsIn(windows), (std::vector<std::string>{"2003", "ABOUT*"})) << step;
        EXPECT_EQ(dialogField(windows, "ABOUT", "caption"), "\"\"");
        EXPECT_EQ(windows.substr(windows.find("\"rect\"", windows.find("ABOUT")), 26), "\"rect\": [110,36,310,300], ")
            << step;
    }
}

TEST(AboutBox, EnterEscapeOrAReleaseOverTheButtonCloseIt)
{
    for (const char* closing : {"key 13", "key 27", "button left"}) {
        ProgramRun program("about-close");
        program.run("/c", {"2 click " + aboutButton, "3 move " + onPictureButton, std::string("4 ") + closing}, 6);
        EXPECT_EQ(dialogsIn(program.windowsAt(3)).back(), "ABOUT*") << closing;
        EXPECT_EQ(dialogsIn(program.windowsAt(5)), std::vector<std::string>{"2003*"}) << closing;
    }
}

// Held down over the button, the face is the pressed one; moved off, the released one again,
// and a release away from the button leaves the box open.
TEST(AboutBox, ThePressedFaceShowsWhileTheButtonIsHeldDown)
{
    ProgramRun program("about-faces");
    program.run("/c",
                {"2 click " + aboutButton, "3 move " + onPictureButton, "4 down left", "5 move 150 100", "6 up left"},
                8, program.captureAt("3,4,5,7"));
    const auto released = hosttest::readPng(program.capture(3));
    const auto pressed = hosttest::readPng(program.capture(4));
    const auto movedOff = hosttest::readPng(program.capture(5));
    ASSERT_TRUE(released && pressed && movedOff);
    EXPECT_FALSE(samePixels(*released, *pressed, pictureButton));
    EXPECT_TRUE(samePixels(*released, *movedOff, pictureButton));
    EXPECT_TRUE(samePixels(*released, *pressed, {110, 36, 310, 36 + 224})) << "the picture above stays";
    EXPECT_EQ(dialogsIn(program.windowsAt(7)).back(), "ABOUT*");
}

} // namespace
