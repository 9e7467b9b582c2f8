// The configuration dialog end to end: the headless host runs the program in configuration
// mode with an input script, and the profile shows what OK, Cancel and the dialog's buttons
// wrote.
#include "program/resource_ids.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

namespace {

using dialogtest::at;
using dialogtest::ProgramRun;

// Where the configuration dialog's controls are on the 640 x 480 desktop.
constexpr POINT configuration = {14, 32};
// at() gives the text that follows "click" in an input line. The case arrays below join these
// strings while they are initialized, so the strings must stay defined above them in this file.
const std::string protectedBox = at(configuration, 9, 20, 78, 10);
const std::string setPassword = at(configuration, 116, 16, 66, 16);
const std::string noSound = at(configuration, 137, 54, 45, 12);
const std::string limitedSound = at(configuration, 67, 54, 57, 12);
const std::string teletypeBox = at(configuration, 7, 78, 126, 12);
const std::string cancelButton = at(configuration, 131, 97, 49, 16);

// All three options differ from the defaults 0, 2 and 1, so a dialog that ignored the profile
// would be noticed. The comment, the other section and the byte C4 are there for the byte-for-byte
// comparison in Unchanged. X is no hex digit, so the escape ends after C4.
const char* const fullProfile = "; the user's own\n[ScreenSaver.Ossivant]\nPWProtected=1\nSoundWanted=1\nTeleType=0\n"
                                "[ScreenSaver]\nPassword=\xC4X\n";

// The profile before the run, the input, and the three option texts expected afterwards. An input
// line starts with the step it is played at: "3 key 32" presses Space at step 3.
struct OptionsCase {
    const char* name;
    const char* profile;
    std::vector<std::string> input;
    const char* passwordProtected;
    const char* soundWanted;
    const char* teleType;
};

// GoogleTest finds this overload through the argument's namespace and shows the name where it
// would otherwise dump the struct.
void PrintTo(const OptionsCase& c, std::ostream* out) { *out << c.name; }

// With no profile the dialog starts from 0, 2 and 1. In the clicks case the box turns 0 into 1, No
// Sound turns 2 into 0 and the teletype box turns 1 into 0, and Enter (key 13) then presses OK. In
// the keyboard case one right arrow (key 39) moves from Full Sound, 2, to Limited Sound, 1.
const OptionsCase optionsCases[] = {
    {"ok_with_no_profile_writes_the_defaults", "", {"2 key 13"}, "0", "2", "1"},
    {"ok_writes_every_key_even_unchanged", fullProfile, {"2 key 13"}, "1", "1", "0"},
    {"ok_after_clicks_writes_what_the_buttons_show",
     "",
     {"2 click " + protectedBox, "3 click " + noSound, "4 click " + teletypeBox, "5 key 13"},
     "1",
     "0",
     "0"},
    {"protection_clicked_twice_is_off_again",
     "",
     {"2 click " + protectedBox, "3 click " + protectedBox, "4 click " + limitedSound, "5 key 13"},
     "0",
     "1",
     "1"},
    // Tab from OK passes About and Cancel and skips the disabled Set Password; Space checks the
    // box; Tab reaches Full Sound, and an arrow moves the check within the group.
    {"keyboard_tab_space_and_arrows",
     "",
     {"2 key 9", "2 key 9", "2 key 9", "3 key 32", "4 key 9", "5 key 39", "6 key 13"},
     "1",
     "1",
     "1"},
    {"mnemonic_of_password_protected", "", {"2 syskey 80", "3 key 13"}, "1", "2", "1"},
    // A hand-edited value other than 0 or 1 protects and shows checked; one click clears it.
    {"protection_of_two_is_cleared_by_one_click",
     "[ScreenSaver.Ossivant]\nPWProtected=2\n",
     {"2 click " + protectedBox, "3 key 13"},
     "0",
     "2",
     "1"},
    {"a_sound_mode_outside_the_buttons_is_written_back",
     "[ScreenSaver.Ossivant]\nSoundWanted=7\n",
     {"2 key 13"},
     "0",
     "7",
     "1"},
};

class Options : public ::testing::TestWithParam<OptionsCase> { };

TEST_P(Options, OkWritesTheThreeKeysAsDecimalTexts)
{
    // The expected values are compared as texts, so a number written in another form, such as "02"
    // for "2", would fail.
    const OptionsCase& c = GetParam();
    ProgramRun program(std::string("configuration-") + c.name);
    program.writeProfile(c.profile);
    EXPECT_EQ(program.run("/c", c.input, 40), 1);
    EXPECT_EQ(program.option("PWProtected"), c.passwordProtected);
    EXPECT_EQ(program.option("SoundWanted"), c.soundWanted);
    EXPECT_EQ(program.option("TeleType"), c.teleType);
    // The same 40 is the limit given to run(), so a shorter trace shows that the program ended by
    // itself and was not stopped at the limit.
    EXPECT_LT(program.trace.size(), 40u) << "OK ends the program at once";
}

// GoogleTest accepts letters, digits and underscores in these names and refuses duplicates, so a
// new case needs a name of that form that no other case in its array has.
INSTANTIATE_TEST_SUITE_P(Configuration, Options, ::testing::ValuesIn(optionsCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnchangedCase {
    const char* name;
    std::vector<std::string> input;
};

void PrintTo(const UnchangedCase& c, std::ostream* out) { *out << c.name; }

// Each case first changes a control away from fullProfile, so a write on leaving would show: the
// protection click would turn 1 into 0. The last case has no Escape or Cancel in its input, so the
// dialog stays open until the run reaches its limit.
const UnchangedCase unchangedCases[] = {
    {"escape", {"2 click " + protectedBox, "3 click " + noSound, "4 key 27"}},
    {"cancel_button", {"2 click " + teletypeBox, "3 click " + cancelButton}},
    {"closing_the_window", {"2 click " + protectedBox}},
};

class Unchanged : public ::testing::TestWithParam<UnchangedCase> { };

TEST_P(Unchanged, LeavingWithoutOkLeavesTheProfileAsItWas)
{
    ProgramRun program(std::string("configuration-") + GetParam().name);
    program.writeProfile(fullProfile);
    EXPECT_EQ(program.run("/c", GetParam().input, 20), 1);
    // The whole text is compared, not the three options alone, so the comment, the other section
    // and the order of the lines must survive too.
    EXPECT_TRUE(program.profileText() == fullProfile);
}

INSTANTIATE_TEST_SUITE_P(Configuration, Unchanged, ::testing::ValuesIn(unchangedCases),
                         [](const auto& info) { return std::string(info.param.name); });

using dialogtest::controlField;
using dialogtest::dialogField;
using dialogtest::dialogsIn;

// No profile is written first. The states expected here are the ones that OK writes as 0, 2 and 1
// in ok_with_no_profile_writes_the_defaults, so a changed default has to be changed in both
// places.
TEST(ConfigurationWindows, FreshDialogShowsTheDefaultsWithTheFocusOnOk)
{
    ProgramRun program("configuration-fresh");
    program.run("/c", {}, 3);
    const std::string windows = program.windowsAt(2);
    EXPECT_EQ(dialogsIn(windows), std::vector<std::string>{"2003*"});
    // Controls are given by their number as text; 1 is IDOK.
    EXPECT_EQ(dialogField(windows, "2003", "focus"), "1");
    EXPECT_EQ(dialogField(windows, "2003", "default"), "1");
    EXPECT_EQ(controlField(windows, "2003", IDC_PASSWORD_PROTECTED, "checked"), "0");
    EXPECT_EQ(controlField(windows, "2003", IDC_SET_PASSWORD, "enabled"), "false");
    EXPECT_EQ(controlField(windows, "2003", IDC_FULL_SOUND, "checked"), "1");
    EXPECT_EQ(controlField(windows, "2003", IDC_LIMITED_SOUND, "checked"), "0");
    EXPECT_EQ(controlField(windows, "2003", IDC_NO_SOUND, "checked"), "0");
    EXPECT_EQ(controlField(windows, "2003", IDC_TELETYPE_SOUND, "checked"), "1");
}

// The windows of a step already show the effect of that step's input: the click at step 2 is seen
// in windowsAt(2), and the one at step 3 undoes it in windowsAt(3).
TEST(ConfigurationWindows, PasswordProtectedEnablesSetPasswordAndClickedAgainDisablesIt)
{
    ProgramRun program("configuration-set-password-button");
    program.run("/c", {"2 click " + protectedBox, "3 click " + protectedBox}, 4);
    EXPECT_EQ(controlField(program.windowsAt(2), "2003", IDC_PASSWORD_PROTECTED, "checked"), "1");
    EXPECT_EQ(controlField(program.windowsAt(2), "2003", IDC_SET_PASSWORD, "enabled"), "true");
    EXPECT_EQ(controlField(program.windowsAt(3), "2003", IDC_PASSWORD_PROTECTED, "checked"), "0");
    EXPECT_EQ(controlField(program.windowsAt(3), "2003", IDC_SET_PASSWORD, "enabled"), "false");
}

// The buttons stand for 0, 1 and 2, so 3 is the first value past them. Set Password has to be
// enabled from the start here, by the stored protection value and without a click.
TEST(ConfigurationWindows, ASoundModeOutsideTheButtonsChecksNone)
{
    ProgramRun program("configuration-no-radio");
    program.writeProfile("[ScreenSaver.Ossivant]\nSoundWanted=3\nPWProtected=1\n");
    program.run("/c", {}, 3);
    for (int id : {IDC_NO_SOUND, IDC_LIMITED_SOUND, IDC_FULL_SOUND})
        EXPECT_EQ(controlField(program.windowsAt(2), "2003", id, "checked"), "0") << id;
    EXPECT_EQ(controlField(program.windowsAt(2), "2003", IDC_SET_PASSWORD, "enabled"), "true");
}

// In Win32 a check state of 2 means indeterminate, so the stored 2 must reach the box as 1. If it
// were passed on as it is, the box would look grayed.
TEST(ConfigurationWindows, AProtectionValueOfTwoShowsAsPlainlyChecked)
{
    ProgramRun program("configuration-protection-two");
    program.writeProfile("[ScreenSaver.Ossivant]\nPWProtected=2\n");
    program.run("/c", {}, 3);
    EXPECT_EQ(controlField(program.windowsAt(2), "2003", IDC_PASSWORD_PROTECTED, "checked"), "1");
    EXPECT_EQ(controlField(program.windowsAt(2), "2003", IDC_SET_PASSWORD, "enabled"), "true");
}

// The dialog keyboard on the configuration dialog, from the focus on OK: the sound buttons are
// one tab stop at the checked one, and arrows pass over the group boxes.
struct FocusCase {
    const char* name;
    const char* profile;
    // The test puts "2 " before each of these, so they are all played in order within step 2.
    std::vector<std::string> keys; // input lines without their step
    const char* focus;             // the control with the focus afterwards
    int checkedRadio;              // the sound button checked afterwards
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

// Limited Sound is neither the default nor at the end of the group, so a focus that went to the
// default button or to the group's first one would be told apart.
const char* const limitedProfile = "[ScreenSaver.Ossivant]\nSoundWanted=1\n";
// The four stops from OK are About, Cancel, the protection box and the checked sound button. Set
// Password is not among them, because without protection it is disabled; a profile that sets
// PWProtected would change the count.
const std::vector<std::string> tabToTheSounds = {"key 9", "key 9", "key 9", "key 9"};

// The first list is taken by value, so appending to it leaves tabToTheSounds as it was. The second
// operand has to name its type at the call, since a bare braced list cannot stand after an
// operator.
std::vector<std::string> operator+(std::vector<std::string> first, const std::vector<std::string>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Traced for the arrow case: four Tabs reach 208, the right arrow checks 207, Tab leaves the
// group, and Shift+Tab comes back to 207 and not to 208. Keys 16 down and up hold Shift around a
// Tab. The last two cases have no profile, so Full Sound, 209, stays checked.
const FocusCase focusCases[] = {
    {"tab_enters_the_sound_group_at_its_checked_button", limitedProfile, tabToTheSounds, "208", 208},
    {"one_tab_leaves_the_sound_group", limitedProfile, tabToTheSounds + std::vector<std::string>{"key 9"}, "205", 208},
    {"shift_tab_from_the_checked_button_leaves_the_group", limitedProfile,
     tabToTheSounds + std::vector<std::string>{"keydown 16", "key 9", "keyup 16"}, "201", 208},
    {"an_arrow_takes_the_tab_stop_to_the_button_it_checks", limitedProfile,
     tabToTheSounds + std::vector<std::string>{"key 39", "key 9", "keydown 16", "key 9", "keyup 16"}, "207", 207},
    {"right_from_cancel_passes_the_group_box", "", {"key 9", "key 9", "key 39"}, "201", 209},
    {"left_from_ok_passes_the_group_box_wrapping_round", "", {"key 37"}, "201", 209},
};

class Focus : public ::testing::TestWithParam<FocusCase> { };

TEST_P(Focus, KeysMoveTheFocusAsTheDialogManagerDid)
{
    const FocusCase& c = GetParam();
    ProgramRun program(std::string("configuration-focus-") + c.name);
    program.writeProfile(c.profile);
    std::vector<std::string> input;
    for (const std::string& key : c.keys)
        input.push_back("2 " + key);
    program.run("/c", input, 4);
    // Step 3 comes after all the keys, so this is the settled state.
    const std::string windows = program.windowsAt(3);
    EXPECT_EQ(dialogField(windows, "2003", "focus"), c.focus);
    // All three buttons are looked at, so a move that checks the new button without clearing the
    // old one fails too.
    for (int radio : {IDC_NO_SOUND, IDC_LIMITED_SOUND, IDC_FULL_SOUND})
        EXPECT_EQ(controlField(windows, "2003", radio, "checked"), radio == c.checkedRadio ? "1" : "0") << radio;
}

INSTANTIATE_TEST_SUITE_P(Configuration, Focus, ::testing::ValuesIn(focusCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigurationWindows, FOneInTheConfigurationDoesNothing)
{
    ProgramRun program("configuration-f1");
    // Key 112 is F1. It is pressed once with the focus on OK and, after a Tab, once more on About.
    program.run("/c", {"2 key 112", "3 key 9", "4 key 112"}, 6);
    EXPECT_EQ(dialogsIn(program.windowsAt(5)), std::vector<std::string>{"2003*"});
}

// The focus is moved to About (Tab from OK) or Set Password (Shift+Tab from the box) and the
// button pressed with Space; when the child closes, the focus is on OK.
TEST(ConfigurationWindows, TheFocusReturnsToOkAfterAChildDialog)
{
    struct Child {
        const char* name;
        const char* dialog;
        std::vector<std::string> input;
    };
    // Both scripts have the child open at step 4 and closed by step 7, the two steps the loop
    // looks at. Set Password needs the click at step 2 first, because a disabled button is passed
    // over by Shift+Tab.
    const Child children[] = {
        {"about", "ABOUT", {"2 key 9", "3 key 32", "5 key 27"}},
        {"set_password",
         "2000",
         {"2 click " + protectedBox, "3 keydown 16", "3 key 9", "3 keyup 16", "4 key 32", "6 key 27"}},
    };
    for (const Child& child : children) {
        ProgramRun program(std::string("configuration-focus-") + child.name);
        program.run("/c", child.input, 8);
        EXPECT_EQ(dialogsIn(program.windowsAt(4)).back(), std::string(child.dialog) + "*") << child.name;
        EXPECT_EQ(dialogsIn(program.windowsAt(7)), std::vector<std::string>{"2003*"}) << child.name;
        EXPECT_EQ(dialogField(program.windowsAt(7), "2003", "focus"), "1") << child.name;
    }
}

// The whole file is compared, so the section line, the order of the keys and the absence of
// anything else are checked together.
TEST(ConfigurationMode, OkOnAFreshProfileWritesTheKeysInTheirOrder)
{
    ProgramRun program("configuration-order");
    program.run("/c", {"2 key 13"}, 10);
    EXPECT_EQ(program.profileText(), "[ScreenSaver.Ossivant]\nPWProtected=0\nSoundWanted=2\nTeleType=1\n");
}

TEST(ConfigurationMode, EveryCommandLineButTheSaversOpensTheDialogAndExitsWithOne)
{
    // The fifth and sixth texts are near misses: an option with something after its letter, and
    // the saver's letter followed by a backslash and a blank.
    for (const char* commandLine : {"/c", "-C", "c", "", "/c:1234", "/s\\ ", "/p"}) {
        ProgramRun program("configuration-command-line");
        // The quotes keep the empty text and the trailing blank as one argument, and the backslash
        // as it is.
        EXPECT_EQ(program.run(std::string("'") + commandLine + "'", {"2 key 13"}, 20), 1) << commandLine;
        // Enter on OK is what writes this default, so its presence shows that the dialog really
        // opened.
        EXPECT_EQ(program.option("SoundWanted"), "2") << commandLine;
    }
}

TEST(ConfigurationMode, ADialogThatCannotBeMadeExitsWithZero)
{
    ProgramRun program("configuration-hidden");
    // Hiding the dialog's resource makes its creation fail. The quotes are needed because a shell
    // takes a word starting with # as a comment.
    EXPECT_EQ(program.run("/c", {"2 key 13"}, 20, "--hide-resource '#2003'"), 0);
    EXPECT_EQ(program.option("SoundWanted"), "<absent>");
}

} // namespace
