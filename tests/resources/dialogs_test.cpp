// The dialog resources as the dialog manager decodes them: style, place and caption of each
// dialog, and every control's id, class, text, rectangle and style, in template order.
#include "kernel/dialog_template.h"
#include "resource_bytes.h"

#include <gtest/gtest.h>

namespace {

// The styles are spelled out as numbers, so the expected values do not lean on the header that the
// code under test may share.
constexpr DWORD child = 0x40000000 | 0x10000000; // WS_CHILD | WS_VISIBLE
// `caption` already contains the bit of `border`, 0x00800000, so a dialog with a caption does not
// name the border separately.
constexpr DWORD popup = 0x80000000, visible = 0x10000000, caption = 0x00C00000, sysMenu = 0x00080000;
constexpr DWORD modalFrame = 0x80, group = 0x00020000, tabStop = 0x00010000, border = 0x00800000;
// Button kinds are values in the low bits and not flags to be combined. Their meaning depends on
// the class: 3 is a check box for a button, but an icon for a static control, as in `iconStyle`.
constexpr DWORD pushButton = 0x0, defPushButton = 0x1, autoCheckBox = 0x3, groupBox = 0x7, autoRadio = 0x9;
constexpr DWORD password = 0x20, iconStyle = 0x3;
// The id of labels and group boxes that share one number, so it cannot be used to find a single
// control.
constexpr WORD none = 0xFFFF;

// Position and size are in dialog units, which follow the font, not in pixels.
struct Control {
    WORD id;
    const char* className;
    const char* text;
    std::int16_t x, y, cx, cy;
    DWORD style;
};

// `what` only names the test. `name` may be a string or a number packed by MAKEINTRESOURCE, so it
// must never be read or printed as text.
struct DialogCase {
    const char* what;
    LPCSTR name;
    DWORD style;
    std::int16_t x, y, cx, cy;
    const char* caption;
    std::vector<Control> controls;
};

// The two literals join into one string; the double space after "protected." is part of the
// expected text.
const char* const promptText = "The screen saver you are using is password protected.  You must type in the "
                               "screen saver password to turn off the screen saver.";

// The order of the controls is part of what is checked, as it decides the Tab order and the
// groups. Of the three sound buttons only 209 has `group`, and the next `group`, on 205, ends the
// set, so 209, 208 and 207 exclude one another.
std::vector<DialogCase> dialogCases()
{
    return {
        {"about", "About", popup, 48, 2, 100, 132, "", {}},
        {"configuration",
         MAKEINTRESOURCE(2003),
         popup | visible | caption | sysMenu | modalFrame,
         7,
         16,
         189,
         121,
         "Ossivant",
         {{1, "button", "OK", 8, 97, 49, 16, child | defPushButton | tabStop},
          {3, "button", "About", 70, 97, 49, 16, child | pushButton | tabStop},
          {2, "button", "Cancel", 131, 97, 49, 16, child | pushButton | tabStop},
          {none, "button", "Password Options", 4, 7, 182, 30, child | groupBox},
          {202, "button", "&Set Password...", 116, 16, 66, 16, child | pushButton | tabStop},
          {201, "button", "&Password Protected", 9, 20, 78, 10, child | autoCheckBox | tabStop},
          {none, "button", "Sound Options", 5, 43, 181, 28, child | groupBox},
          {209, "button", "Full Sound", 9, 54, 46, 12, child | autoRadio | group | tabStop},
          {208, "button", "Limited Sound", 67, 54, 57, 12, child | autoRadio | tabStop},
          {207, "button", "No Sound", 137, 54, 45, 12, child | autoRadio | tabStop},
          {205, "button", "Play Teletype Sound", 7, 78, 126, 12, child | autoCheckBox | group | tabStop}}},
        {"password prompt",
         MAKEINTRESOURCE(2001),
         popup | caption | modalFrame,
         250,
         175,
         170,
         96,
         "",
         {{none, "static", promptText, 31, 3, 140, 40, child | group},
          {103, "static", "Password:", 31, 45, 40, 14, child | group},
          {107, "edit", "", 71, 45, 80, 14, child | border | tabStop | password},
          {1, "button", "OK", 31, 66, 40, 14, child | defPushButton | tabStop},
          {2, "button", "Cancel", 111, 66, 40, 14, child | pushButton | tabStop},
          {108, "static", "", 3, 3, 32, 32, child | iconStyle}}},
        {"invalid password",
         MAKEINTRESOURCE(2002),
         popup | caption | sysMenu | modalFrame,
         8,
         16,
         174,
         79,
         "",
         {{108, "static", "", 3, 3, 0, 0, child | iconStyle},
          {none, "static", "Incorrect password;    \n    \nCheck your screen saver password and try again.", 40, 3, 130,
           40, child | group},
          {1, "button", "OK", 70, 50, 40, 14, child | defPushButton | tabStop}}},
        {"change password",
         MAKEINTRESOURCE(2000),
         popup | caption | sysMenu | modalFrame,
         8,
         16,
         174,
         79,
         "Change Password",
         {{100, "static", "&Old Password:", 4, 3, 80, 14, child | group},
          {104, "edit", "", 84, 3, 80, 14, child | border | tabStop | password},
          {101, "static", "&New Password:", 4, 21, 80, 14, child | group},
          {105, "edit", "", 84, 21, 80, 14, child | border | tabStop | password},
          {102, "static", "&Retype New Password:", 4, 39, 80, 14, child | group},
          {106, "edit", "", 84, 39, 80, 14, child | border | tabStop | password},
          {1, "button", "OK", 4, 59, 40, 14, child | defPushButton | tabStop},
          {109, "button", "&Help", 64, 59, 40, 14, child | pushButton | tabStop},
          {2, "button", "Cancel", 124, 59, 40, 14, child | pushButton | tabStop}}},
    };
}

class Dialog : public ::testing::TestWithParam<DialogCase> { };

TEST_P(Dialog, DecodesToItsTemplate)
{
    const DialogCase& c = GetParam();
    auto dialog = platform::decodeDialogTemplate(restest::resourceBytes(c.name, RT_DIALOG));
    ASSERT_TRUE(dialog);
    // The comparison is exact, so a template that brought its own font would fail here by its
    // extra style bit, 0x40.
    EXPECT_EQ(dialog->style, c.style) << "system font: no font in the template";
    EXPECT_EQ(dialog->x, c.x);
    EXPECT_EQ(dialog->y, c.y);
    EXPECT_EQ(dialog->cx, c.cx);
    EXPECT_EQ(dialog->cy, c.cy);
    EXPECT_EQ(dialog->caption, c.caption);
    EXPECT_TRUE(dialog->menu.empty());
    EXPECT_TRUE(dialog->className.empty());
    // Must hold before the loop, which reads both lists with the same index.
    ASSERT_EQ(dialog->items.size(), c.controls.size());
    for (std::size_t i = 0; i < c.controls.size(); ++i) {
        const Control& want = c.controls[i];
        const platform::DialogItem& got = dialog->items[i];
        // The index is given beside the id because several controls share 0xFFFF; the first group
        // box of the configuration dialog is reported as "control 3 (65535)".
        SCOPED_TRACE("control " + std::to_string(i) + " (" + std::to_string(want.id) + ")");
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.className, want.className);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.cx, want.cx);
        EXPECT_EQ(got.cy, want.cy);
        // All bits count, not just the kind of control: a default OK button must come out as
        // 0x50010001, which is child, visible, tab stop and default.
        EXPECT_EQ(got.style, want.style);
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, Dialog, ::testing::ValuesIn(dialogCases()), [](const auto& info) {
    std::string name = info.param.what;
    // Test names may not contain spaces, so "password prompt" becomes "password_prompt".
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

} // namespace
