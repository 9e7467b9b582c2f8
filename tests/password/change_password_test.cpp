// The change-password dialog end to end, opened from the configuration dialog: what each way
// out of it leaves stored, compared as stored forms and never shown.
#include "platform/user.h"
#include "program/resource_ids.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using dialogtest::at;
using dialogtest::ProgramRun;

constexpr POINT configuration = {14, 32};
const std::string setPassword = at(configuration, 116, 16, 66, 16);
constexpr POINT change = {30, 64};
const std::string newField = at(change, 84, 21, 80, 14);
const std::string cancelButton = at(change, 124, 59, 40, 14);

std::string scrambled(std::string text)
{
    scramblePassword(text.data());
    return text;
}

std::string protectedProfile(const char* stored)
{
    std::string profile = "[ScreenSaver.Ossivant]\nPWProtected=1\n";
    if (stored)
        profile += "[ScreenSaver]\nPassword=" + scrambled(stored) + "\n";
    return profile;
}

struct ChangeCase {
    const char* name;
    const char* stored; // none when no password is stored
    std::vector<std::string> typed;
    std::optional<std::string> storedAfter; // none: the key stays as it was
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

const ChangeCase changeCases[] = {
    {"none_stored_new_twice_in_other_case", nullptr, {"type Kardax7", "key 9", "type kARDAX7", "key 13"}, "KARDAX7"},
    {"none_stored_enter_on_an_empty_new_is_cancel", nullptr, {"key 13"}, std::nullopt},
    {"none_stored_new_and_retype_differ",
     nullptr,
     {"type a", "key 9", "type b", "key 13", "key 13", "key 27"},
     std::nullopt},
    {"stored_right_old_then_new_twice", "one", {"type ONE", "key 9", "type two", "key 9", "type two", "key 13"}, "two"},
    {"stored_right_old_and_empty_new_stores_empty", "one", {"type one", "key 13"}, ""},
    {"stored_escape_keeps_it", "one", {"type one", "key 9", "type two", "key 27"}, std::nullopt},
    {"stored_cancel_button_keeps_it", "one", {"type one", "click " + cancelButton}, std::nullopt},
    {"stored_new_field_takes_nothing_until_old_has_text",
     "one",
     {"click " + newField, "type two", "key 9", "type two", "key 9", "type two", "key 13", "key 13", "key 27"},
     std::nullopt},
    {"twenty_characters_at_most",
     nullptr,
     {"type abcdefghijklmnopqrstuvwxyz", "key 9", "type abcdefghijklmnopqrst", "key 13"},
     "abcdefghijklmnopqrst"},
};

class Change : public ::testing::TestWithParam<ChangeCase> { };

// Each case ends the configuration dialog with Esc: the password is written by the change
// dialog alone, whatever the configuration's outcome.
TEST_P(Change, StoresThePasswordTheMomentOkSucceeds)
{
    const ChangeCase& c = GetParam();
    ProgramRun program(std::string("change-") + c.name);
    program.writeProfile(protectedProfile(c.stored));
    std::vector<std::string> input = {"2 click " + setPassword};
    int step = 3;
    for (const std::string& line : c.typed)
        input.push_back(std::to_string(step++) + " " + line);
    input.push_back(std::to_string(step + 1) + " key 27");
    EXPECT_EQ(program.run("/c", input, step + 10), 1);
    EXPECT_LT(program.trace.size(), std::size_t(step + 10)) << "the configuration dialog ended by Esc";
    if (c.storedAfter)
        EXPECT_TRUE(program.storedPasswordIs(*c.storedAfter));
    else if (c.stored)
        EXPECT_TRUE(program.storedPasswordIs(c.stored));
    else
        EXPECT_EQ(program.value("ScreenSaver", "Password"), "<absent>");
    EXPECT_EQ(program.option("PWProtected"), "1") << "Esc in the configuration wrote nothing";
}

INSTANTIATE_TEST_SUITE_P(ChangePassword, Change, ::testing::ValuesIn(changeCases),
                         [](const auto& info) { return std::string(info.param.name); });

using dialogtest::controlField;
using dialogtest::dialogField;
using dialogtest::dialogsIn;

// Opens Set Password at step 2 and runs the lines from step 3 on, one a step; the configuration
// stays open, so every step's windows are in the trace.
ProgramRun& runChange(ProgramRun& program, const char* stored, const std::vector<std::string>& lines,
                      const std::string& options = "")
{
    program.writeProfile(protectedProfile(stored));
    std::vector<std::string> input = {"2 click " + setPassword};
    for (std::size_t i = 0; i < lines.size(); ++i)
        input.push_back(std::to_string(3 + i) + " " + lines[i]);
    program.run("/c", input, int(lines.size()) + 6, options);
    return program;
}

TEST(ChangeWindows, WithNoneStoredOldIsOffAndCancelIsDefaultUntilNewHasText)
{
    ProgramRun program("change-windows-none");
    runChange(program, nullptr, {"type k"});
    const std::string opened = program.windowsAt(2), typed = program.windowsAt(3);
    EXPECT_EQ(dialogsIn(opened).back(), "2000*");
    for (int id : {IDC_OLD_LABEL, IDC_OLD_PASSWORD, IDOK})
        EXPECT_EQ(controlField(opened, "2000", id, "enabled"), "false") << id;
    EXPECT_EQ(dialogField(opened, "2000", "default"), "2");
    EXPECT_EQ(dialogField(opened, "2000", "focus"), "105");
    EXPECT_EQ(controlField(typed, "2000", IDOK, "enabled"), "true");
    EXPECT_EQ(dialogField(typed, "2000", "default"), "1");
    EXPECT_EQ(controlField(typed, "2000", IDC_NEW_PASSWORD, "length"), "1");
}

TEST(ChangeWindows, WithOneStoredNewAndRetypeWaitForOld)
{
    ProgramRun program("change-windows-stored");
    runChange(program, "one", {"type o"});
    const std::string opened = program.windowsAt(2), typed = program.windowsAt(3);
    for (int id : {IDC_NEW_LABEL, IDC_NEW_PASSWORD, IDC_RETYPE_LABEL, IDC_RETYPE_PASSWORD}) {
        EXPECT_EQ(controlField(opened, "2000", id, "enabled"), "false") << id;
        EXPECT_EQ(controlField(typed, "2000", id, "enabled"), "true") << id;
    }
    EXPECT_EQ(dialogField(opened, "2000", "focus"), "104");
    EXPECT_EQ(dialogField(opened, "2000", "default"), "1");
}

TEST(ChangeWindows, AWrongOldPasswordEmptiesAllThreeAndFocusesOld)
{
    ProgramRun program("change-windows-wrong-old");
    runChange(program, "one", {"type uno", "key 9", "type two", "key 9", "type two", "key 13", "key 13"});
    const std::string box = program.windowsAt(8), after = program.windowsAt(9);
    EXPECT_NE(box.find("{\"kind\": \"message box\", \"template\": null, \"caption\": \"Change Password\""),
              std::string::npos);
    EXPECT_NE(box.find("The value for Old Password is not correct."), std::string::npos);
    for (int id : {IDC_OLD_PASSWORD, IDC_NEW_PASSWORD, IDC_RETYPE_PASSWORD})
        EXPECT_EQ(controlField(after, "2000", id, "length"), "0") << id;
    EXPECT_EQ(dialogField(after, "2000", "focus"), "104");
    EXPECT_TRUE(program.storedPasswordIs("one"));
}

TEST(ChangeWindows, DifferingNewAndRetypeEmptyThoseTwoAndFocusNew)
{
    ProgramRun program("change-windows-mismatch");
    runChange(program, "one", {"type one", "key 9", "type two", "key 9", "type three", "key 13", "key 13"});
    const std::string box = program.windowsAt(8), after = program.windowsAt(9);
    EXPECT_NE(box.find("The values for New Password and Retype New Password do not match"), std::string::npos);
    EXPECT_EQ(controlField(after, "2000", IDC_OLD_PASSWORD, "length"), "3");
    EXPECT_EQ(controlField(after, "2000", IDC_NEW_PASSWORD, "length"), "0");
    EXPECT_EQ(controlField(after, "2000", IDC_RETYPE_PASSWORD, "length"), "0");
    EXPECT_EQ(dialogField(after, "2000", "focus"), "105");
    EXPECT_TRUE(program.neverShows("three") && program.neverShows("THREE"));
}

const std::string helpButton = at(change, 64, 59, 40, 14);

// Help opens on the Help button and on F1 over any control of the dialog, and leaving the
// dialog by OK or Cancel closes it.
TEST(ChangeWindows, HelpOpensOnTheButtonOrFOneAndClosesWithTheDialog)
{
    struct HelpCase {
        const char* name;
        std::vector<std::string> lines;
        int opening; // the line that opens help; the last one leaves the dialog
    };
    const std::string okButton = at(change, 4, 59, 40, 14), retypeLabel = at(change, 4, 39, 80, 14);
    const HelpCase cases[] = {
        {"button_then_cancel", {"click " + helpButton, "click " + cancelButton}, 0},
        {"f1_then_ok", {"type one", "key 112", "click " + okButton}, 1},
        {"f1_on_the_new_field_then_escape", {"type one", "key 9", "key 112", "click " + retypeLabel, "key 27"}, 2},
    };
    for (const HelpCase& c : cases) {
        ProgramRun program(std::string("change-help-") + c.name);
        // On a larger desktop the help viewer leaves the dialog in sight, to be clicked.
        runChange(program, "one", c.lines, "--size 1280x800");
        const int opened = 3 + c.opening, closed = 2 + int(c.lines.size());
        EXPECT_NE(program.windowsAt(opened).find("{\"kind\": \"help\", \"template\": \"control.hlp:9000\""),
                  std::string::npos)
            << c.name;
        EXPECT_EQ(dialogsIn(program.windowsAt(closed)), std::vector<std::string>{"2003*"}) << c.name;
        EXPECT_EQ(program.windowsAt(closed).find("\"kind\": \"help\""), std::string::npos) << c.name;
    }
}

TEST(ChangeWindows, HelpThatCannotStartIsReportedAndTheDialogGoesOn)
{
    ProgramRun program("change-help-missing");
    runChange(program, "one", {"key 112", "key 13", "type one", "key 13"}, "--hide-resource CONTROL");
    const std::string box = program.windowsAt(3);
    EXPECT_NE(box.find("{\"kind\": \"message box\", \"template\": null, \"caption\": \"Ossivant\""), std::string::npos);
    EXPECT_NE(box.find("Not enough memory to start help."), std::string::npos);
    EXPECT_EQ(dialogsIn(program.windowsAt(4)).back(), "2000*");
    EXPECT_TRUE(program.storedPasswordIs("")) << "the dialog went on and stored the empty password";
}

// Alt held is the layer's own key state: Alt+R goes to Retype New Password, from a keyboard
// that said nothing of a system key, and types nothing into the field that had the focus.
TEST(ChangeWindows, AltHeldDownMakesALetterAMnemonic)
{
    ProgramRun program("change-alt-held");
    runChange(program, nullptr, {"keydown 18", "key 82", "keyup 18"});
    const std::string windows = program.windowsAt(5);
    EXPECT_EQ(dialogField(windows, "2000", "focus"), "106");
    EXPECT_EQ(controlField(windows, "2000", IDC_NEW_PASSWORD, "length"), "0");
    EXPECT_EQ(controlField(windows, "2000", IDC_RETYPE_PASSWORD, "length"), "0");
}

// A box over the dialog leaves it with the focus where it was: F1 in Retype New Password with
// the help missing, the box closed by Enter.
TEST(ChangeWindows, TheFocusComesBackToTheFieldThatHadItAfterABox)
{
    ProgramRun program("change-focus-after-box");
    runChange(program, nullptr, {"key 9", "key 112", "key 13"}, "--hide-resource CONTROL");
    EXPECT_EQ(dialogField(program.windowsAt(3), "2000", "focus"), "106");
    EXPECT_NE(program.windowsAt(4).find("\"kind\": \"message box\""), std::string::npos);
    EXPECT_EQ(dialogsIn(program.windowsAt(5)).back(), "2000*");
    EXPECT_EQ(dialogField(program.windowsAt(5), "2000", "focus"), "106");
}

// A profile that cannot be written (here a folder stands where control.ini would be) keeps
// the dialog open with a message, instead of closing as if the password were set.
TEST(ChangeWindows, APasswordTheProfileRefusesIsReportedAndTheDialogStays)
{
    ProgramRun program("change-not-stored");
    std::filesystem::remove(program.folder() / "profile" / "control.ini");
    std::filesystem::create_directories(program.folder() / "profile" / "control.ini");
    const std::string protectedBox = at(configuration, 9, 20, 78, 10);
    program.run("/c",
                {"2 click " + protectedBox, "3 click " + setPassword, "4 type abc", "5 key 9", "6 type abc", "7 key 13",
                 "8 key 13"},
                12);
    const std::string box = program.windowsAt(7);
    EXPECT_NE(box.find("{\"kind\": \"message box\", \"template\": null, \"caption\": \"Change Password\""),
              std::string::npos);
    EXPECT_NE(box.find("The new password could not be stored."), std::string::npos);
    EXPECT_EQ(dialogsIn(program.windowsAt(8)).back(), "2000*");
}

} // namespace
