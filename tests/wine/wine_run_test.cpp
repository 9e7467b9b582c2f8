// The Windows build's screen saver run whole under Wine on an X server of the test's own: what
// it shows full screen, what ends it, what its configuration writes, the preview's life inside
// another program's window, the password prompt, and the installer with its uninstaller. The
// tests share one Wine prefix (build/windows/wine) and take turns at it.
#include "password/scrambler.h"
#include "platform/support/run_support.h"
#include "platform/support/test_process.h"
#include "platform/support/virtual_display.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace hosttest;
namespace fs = std::filesystem;

namespace {

// Drives the Windows programs from outside, as a user would: the tests start them on a private X
// display, send keys and pointer moves through xdotool, and judge by screenshots, exit codes, the
// profile file or the registry. The fixture sets the order the tests rely on: skip checks,
// display, lock on the shared prefix, emptied profile folder, then a grab of the bare screen that
// windowUp later compares against. Teardown stops the Wine server while the lock is still held.
// Two tests also run the headless Linux program and take its pictures or its profile as the
// expected result.
const fs::path source = OSSIVANT_SOURCE_DIR;
const fs::path windowsBuild = source / "build" / "windows";
const fs::path winePrefix = windowsBuild / "wine";
const std::string wineRun = (source / "scripts" / "wine-run").string();

// Looks the name up by user id rather than in the environment, so a changed USER variable does not
// move the paths below. An id without an entry falls back to root.
std::string userName()
{
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? entry->pw_name : "root";
}

// Where Wine keeps the user's folders, as the saver's %APPDATA% and %LOCALAPPDATA% see them.
const fs::path userFolder = winePrefix / "drive_c" / "users" / userName();
// These paths are built from one another during static initialisation, so they must stay in this
// order within the file. SetUp deletes this folder whole; nothing worth keeping belongs in it.
const fs::path profileFolder = userFolder / "AppData" / "Roaming" / "Ossivant";

// One test at a time in the prefix: Wine's desktop follows the display of its first program.
class PrefixTurn {
public:
    // Blocks until any other holder of the lock file, in this process or another, has let go.
    PrefixTurn()
    {
        // O_CREAT makes the file but not its folder.
        fs::create_directories(windowsBuild);
        // The lock belongs to the open file, not to the process. Without O_CLOEXEC a Wine program
        // left running would inherit the descriptor and keep the prefix locked after this object
        // is gone.
        fd_ = ::open((windowsBuild / "wine.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    // Closing the only descriptor gives the lock up. The lock file itself stays for the next
    // holder.
    ~PrefixTurn()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time and release the lock too early.
    PrefixTurn(const PrefixTurn&) = delete;
    PrefixTurn& operator=(const PrefixTurn&) = delete;

private:
    int fd_ = -1;
};

class WineRun : public testing::Test {
protected:
    // The skip checks come before the lock, so a machine without the tools does not queue for it.
    // GTEST_SKIP and ASSERT_TRUE return from this method, so the steps after them do not run.
    void SetUp() override
    {
        if (!fs::exists(windowsBuild / "ossivant.scr"))
            GTEST_SKIP() << "the Windows build is not made (scripts/setup windows)";
        for (const char* tool : {"wine", "Xvfb", "xwd", "xdotool"})
            if (!haveTool(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/setup windows installs it)";
        ASSERT_TRUE(display_.started()) << "Xvfb did not start";
        turn_ = std::make_unique<PrefixTurn>();
        // The prefix is shared, so the profile may be cleared only once the lock is held. Each
        // test then starts without a control.ini unless it writes one.
        fs::remove_all(profileFolder);
        // Must precede the first program, as this is the empty screen that windowUp measures
        // change against.
        root_ = grab();
    }

    void TearDown() override
    {
        // The process objects go first, before the server that their programs depend on is killed.
        processes_.clear();
        // Nothing of this test lives on into the next, whose Wine starts on a display of its own.
        wine({"wineserver", "-k"});
        // Killing only asks the server to go. Waiting for its end keeps the next test from meeting
        // a server that is still shutting down on the old display.
        wine({"wineserver", "-w"});
    }

    // A Windows program of the build under Wine, on the test's display.
    Process& start(const std::string& program, const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv{wineRun, (windowsBuild / program).string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        // The vector holds pointers, so the returned reference stays valid when a later start
        // makes it grow; the preview test keeps two of them at once.
        processes_.push_back(std::make_unique<Process>(
            argv, std::vector<std::string>{"DISPLAY=" + display_.name(), "OSSIVANT_WINE_DISPLAY=1"},
            (scratch_ / "wine.err").string()));
        return *processes_.back();
    }

    // A Wine tool run to its end in the prefix, with its standard output; its code is returned.
    int wine(const std::vector<std::string>& command, std::string* output = nullptr)
    {
        // Disabling mscoree and mshtml keeps Wine from offering to install Mono and Gecko when it
        // sets up the prefix, a dialog that nobody would answer.
        std::string line = "WINEPREFIX=" + winePrefix.string() + " WINEDLLOVERRIDES='mscoree,mshtml=' WINEDEBUG=-all";
        // Single quotes carry the backslashes and spaces of registry keys through the shell
        // unchanged. A word must therefore hold no single quote of its own.
        for (const std::string& word : command)
            line += " '" + word + "'";
        // The output file is truncated on each call, so a caller reads only its own command's
        // text. Input from /dev/null gives a prompt an end of file instead of a wait.
        line += " >" + (scratch_ / "wine.out").string() + " 2>/dev/null </dev/null";
        int code = run(line);
        if (output)
            *output = readText(scratch_ / "wine.out");
        return code;
    }

    // The arguments are one string that the shell splits into words. The result is dropped, so
    // input that was not delivered shows only in what the test expects next.
    void input(const std::string& xdotoolArguments)
    {
        run("DISPLAY=" + display_.name() + " xdotool " + xdotoolArguments + " 2>/dev/null");
    }

    // Reuses one file for each shot and returns nothing when xwd fails, which the callers must
    // allow for.
    std::optional<Picture> grab()
    {
        fs::path shot = scratch_ / "screen.xwd";
        if (run("xwd -root -silent -display " + display_.name() + " -out " + shot.string() + " 2>/dev/null") != 0)
            return std::nullopt;
        return readXwd(shot);
    }

    // Waits until the program's window shows on the screen: the root window's pattern, grabbed
    // as the test began, is gone.
    bool windowUp(Process& program)
    {
        // The one-second wait for an exit is also the pause between grabs, so this gives up after
        // some 40 seconds, or at once when the program has ended.
        for (int attempt = 0; attempt < 40; ++attempt) {
            // A failed grab counts as not up yet. One differing pixel is enough, so true means
            // that something was drawn, not that the window is complete or has the keyboard.
            if (auto picture = grab(); picture && root_ && picture->pixels != root_->pixels)
                return true;
            if (program.waitForExit(std::chrono::seconds(1)))
                return false;
        }
        return false;
    }

    // To be called before start, so that the program finds the file. The temporary stream closes
    // at the end of its statement, which puts the text on disk before this returns.
    void writeProfile(const std::string& text)
    {
        fs::create_directories(profileFolder);
        std::ofstream(profileFolder / "control.ini", std::ios::binary) << text;
    }

    // Members are destroyed in reverse order: the processes, then the lock, then the display, and
    // last this folder, which holds their logs and screenshots.
    ScratchFolder scratch_{"wine"};
    // Twice 640 x 512, the size headlessCaptures draws at zoom 2. The pixel comparison needs the
    // two to agree.
    VirtualDisplay display_{1280, 1024};
    std::unique_ptr<PrefixTurn> turn_;
    // Stays empty when the first grab failed, and windowUp then cannot return true.
    std::optional<Picture> root_;
    std::vector<std::unique_ptr<Process>> processes_;
};

// The headless Linux program's captures of the first ticks, at the zoom the full screen uses.
std::vector<Picture> headlessCaptures(const ScratchFolder& scratch, int ticks)
{
    // Builds the list of ticks to capture: three ticks give "1,2,3".
    std::string list;
    for (int tick = 1; tick <= ticks; ++tick)
        list += (tick > 1 ? "," : "") + std::to_string(tick);
    fs::create_directories(scratch / "captures");
    std::string command = ossivantBinary()->string() + " --headless --size 640x512 --zoom 2 --ticks " +
                          std::to_string(ticks) + " --profile-dir " + (scratch / "profile").string() + " --capture " +
                          (scratch / "captures").string() + " --capture-at " + list + " /s";
    std::vector<Picture> pictures;
    // A failed run gives an empty list, and an unreadable picture is left out below, so the caller
    // must compare the count with the ticks it asked for.
    if (run(command) != 0)
        return pictures;
    for (int tick = 1; tick <= ticks; ++tick) {
        char name[32];
        // Must match the names the program gives its captures: tick 7 is tick-000007.png.
        std::snprintf(name, sizeof name, "tick-%06d.png", tick);
        if (auto picture = readPng(scratch / "captures" / name))
            pictures.push_back(std::move(*picture));
    }
    return pictures;
}

// While it loads, the show draws the same on every run, whatever its clock: the screen at any
// moment then is one of the headless captures, pixel for pixel.
constexpr int sameOnEveryRun = 50;

TEST_F(WineRun, FullScreenShowsTheHeadlessPictureAtZoomTwo)
{
    // headlessCaptures uses the optional path without testing it, so this check has to come first.
    ASSERT_TRUE(ossivantBinary()) << "the Linux program is not built";
    std::vector<Picture> captures = headlessCaptures(scratch_, sameOnEveryRun);
    ASSERT_EQ(captures.size(), std::size_t(sameOnEveryRun));
    Process& saver = start("ossivant.scr", {"/s"});
    ASSERT_TRUE(windowUp(saver)) << readText(scratch_ / "wine.err");
    int matched = 0;
    // Up to 40 grabs, 50 ms apart, ending early at the third match. The count is of grabs, not of
    // different ticks, so a picture that stays on screen may match three times.
    for (int attempt = 0; attempt < 40 && matched < 3; ++attempt) {
        std::optional<Picture> screen = grab();
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->width, 1280);
        for (const Picture& capture : captures)
            if (capture.pixels == screen->pixels) {
                ++matched;
                // One grab counts once, even if several captures hold the same picture.
                break;
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_GE(matched, 3) << "the screen was never a headless capture of the loading ticks";
}

// One row of the table: an input and whether the saver must exit because of it.
struct Ending {
    const char* name;
    std::string input; // xdotool's words
    bool ends;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Ending.
// Failures then show the row's name rather than its raw bytes.
void PrintTo(const Ending& c, std::ostream* out) { *out << c.name; }

// The two moves bracket the saver's tolerance: 2 pixels must be ignored, 4 must end it. The "--"
// stops xdotool from reading the numbers as options. The names become part of test names, so only
// letters, digits and underscores will do.
const Ending endings[] = {
    {"a_key", "key space", true},
    {"a_button", "click 1", true},
    {"a_move_of_four_pixels", "mousemove_relative -- 4 0", true},
    {"a_move_of_two_pixels", "mousemove_relative -- 2 0", false},
};

class WineEnding : public WineRun, public testing::WithParamInterface<Ending> { };

TEST_P(WineEnding, EndsTheSaverOrNot)
{
    const Ending& c = GetParam();
    // Puts the pointer at the centre of the 1280 x 1024 screen before the saver starts, so this
    // jump is not taken for the user's move and the later one cannot be cut off at an edge.
    input("mousemove 640 512");
    Process& saver = start("ossivant.scr", {"/s"});
    ASSERT_TRUE(windowUp(saver)) << readText(scratch_ / "wine.err");
    std::this_thread::sleep_for(std::chrono::seconds(1)); // the saver settles on where the pointer stands
    input(c.input);
    // Where the saver must end, 15 seconds is a limit and the wait returns sooner. Where it must
    // not, the full 3 seconds are spent watching it.
    std::optional<int> code = saver.waitForExit(std::chrono::seconds(c.ends ? 15 : 3));
    if (c.ends) {
        ASSERT_TRUE(code) << "the saver runs on";
        EXPECT_EQ(*code, 0);
    } else {
        EXPECT_FALSE(code) << "the saver ended";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WineEnding, testing::ValuesIn(endings),
                         [](const auto& info) { return std::string(info.param.name); });

// The Linux program's control.ini after its configuration dialog's OK from the same profile.
std::string linuxProfileAfterOk(const ScratchFolder& scratch, const std::string& start)
{
    // Works in a folder of its own, so the Linux run cannot touch the profile inside the Wine
    // prefix that it is compared with.
    fs::create_directories(scratch / "linux");
    std::ofstream(scratch / "linux" / "control.ini", std::ios::binary) << start;
    std::ofstream(scratch / "ok.txt") << "2 key 13\n";
    run(ossivantBinary()->string() + " --headless --ticks 5 --profile-dir " + (scratch / "linux").string() +
        " --input " + (scratch / "ok.txt").string() + " /c");
    return readText(scratch / "linux" / "control.ini");
}

TEST_F(WineRun, ConfigurationOkWritesTheProfileAsTheLinuxBuildDoes)
{
    ASSERT_TRUE(ossivantBinary()) << "the Linux program is not built";
    // An existing comment line and value make the test cover how both builds treat text already in
    // the file, not only what they write into a new one.
    const std::string before = "; mine\n[ScreenSaver.Ossivant]\nSoundWanted=1\n";
    writeProfile(before);
    Process& dialog = start("ossivant.scr", {"/c"});
    ASSERT_TRUE(windowUp(dialog)) << readText(scratch_ / "wine.err");
    // windowUp sees only changed pixels; the pause gives the dialog time to take the keyboard.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    input("key Return");
    std::optional<int> code = dialog.waitForExit(std::chrono::seconds(15));
    ASSERT_TRUE(code) << "the dialog stayed open";
    // Read after the exit, when the writing is over, and compared as whole text, so line order and
    // spacing count too.
    EXPECT_EQ(readText(profileFolder / "control.ini"), linuxProfileAfterOk(scratch_, before));
}

TEST_F(WineRun, ConfigurationEscapeWritesNothing)
{
    Process& dialog = start("ossivant.scr", {"/c"});
    ASSERT_TRUE(windowUp(dialog)) << readText(scratch_ / "wine.err");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    input("key Escape");
    ASSERT_TRUE(dialog.waitForExit(std::chrono::seconds(15))) << "the dialog stayed open";
    // SetUp removed the folder and this test writes no profile, so a file here could only come
    // from the dialog.
    EXPECT_FALSE(fs::exists(profileFolder / "control.ini"));
}

TEST_F(WineRun, PreviewRunsWhileItsParentLivesAndEndsWithIt)
{
    // Must outlast the preview's start and the 3 seconds it is watched, or the preview would end
    // with its parent while it is still expected to run.
    constexpr int parentSeconds = 8;
    Process& parent = start("preview-parent.exe", {(scratch_ / "handle.txt").string(), std::to_string(parentSeconds)});
    std::string handle;
    // Polls for up to 10 seconds, as the parent writes its window handle to the file only once it
    // runs.
    for (int attempt = 0; attempt < 100 && handle.empty(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        handle = readText(scratch_ / "handle.txt");
    }
    ASSERT_FALSE(handle.empty()) << "the parent window did not open";
    // Strips the line end: "1234\r\n" becomes "1234". If the text is line ends alone, the search
    // gives npos, npos + 1 wraps to 0, and the whole string goes.
    handle.erase(handle.find_last_not_of("\r\n") + 1);
    Process& preview = start("ossivant.scr", {"/p", handle});
    EXPECT_FALSE(preview.waitForExit(std::chrono::seconds(3))) << "the preview ended while its parent lived";
    ASSERT_TRUE(parent.waitForExit(std::chrono::seconds(parentSeconds + 10))) << "the parent did not end";
    std::optional<int> code = preview.waitForExit(std::chrono::seconds(10));
    ASSERT_TRUE(code) << "the preview outlived its parent";
    EXPECT_EQ(*code, 0);
}

TEST_F(WineRun, PasswordPromptAcceptsTheStoredPassword)
{
    // A writable array, because the scrambling happens in place. The profile gets the scrambled
    // form, while the plain word is typed at the prompt below.
    char stored[] = "kardax7";
    scramblePassword(stored);
    writeProfile(std::string("[ScreenSaver.Ossivant]\nPWProtected=1\n[ScreenSaver]\nPassword=") + stored + "\n");
    input("mousemove 640 512");
    Process& saver = start("ossivant.scr", {"/s"});
    ASSERT_TRUE(windowUp(saver)) << readText(scratch_ / "wine.err");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    input("key space");
    // Watches for the full 2 seconds, which also gives the prompt time to open before the typing
    // starts.
    EXPECT_FALSE(saver.waitForExit(std::chrono::seconds(2))) << "a protected saver ended on a key";
    input("type --delay 50 kardax7");
    input("key Return");
    std::optional<int> code = saver.waitForExit(std::chrono::seconds(15));
    ASSERT_TRUE(code) << "the saver did not take its password";
    EXPECT_EQ(*code, 0);
}

TEST_F(WineRun, InstallerPutsWhatItPromisesAndTheUninstallerTakesItAll)
{
    const fs::path installer = windowsBuild / "ossivant-0.1.0-setup.exe";
    if (!fs::exists(installer))
        GTEST_SKIP() << "no installer was made (makensis is not installed)";
    const fs::path installed = userFolder / "AppData" / "Local" / "Programs" / "Ossivant";
    const std::string desktop = "HKCU\\Control Panel\\Desktop";
    // Registers an earlier screen saver, so that the uninstaller has something to put back. Only
    // the registry value matters here.
    wine({"wine", "reg", "add", desktop, "/v", "SCRNSAVE.EXE", "/d", "C:\\windows\\system32\\before.scr", "/f"});
    ASSERT_EQ(wine({"wine", installer.string(), "/S"}), 0);
    // The server ends after its last program, so this also waits for anything the installer left
    // running.
    wine({"wineserver", "-w"});
    for (const char* file : {"ossivant.scr", "README.txt", "uninstall.exe"})
        EXPECT_TRUE(fs::exists(installed / file)) << file;
    std::string value;
    wine({"wine", "reg", "query", desktop, "/v", "SCRNSAVE.EXE"}, &value);
    EXPECT_NE(value.find("Ossivant\\ossivant.scr"), std::string::npos) << value;
    wine({"wine", "reg", "query", desktop, "/v", "ScreenSaveActive"}, &value);
    EXPECT_NE(value.find("1"), std::string::npos) << value;
    std::string uninstallEntry;
    EXPECT_EQ(wine({"wine", "reg", "query", "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ossivant"},
                   &uninstallEntry),
              0);

    // An NSIS uninstaller copies itself to a temporary folder and goes on from there, so the
    // command may return before the work is done. The wait after it is what makes the checks below
    // meaningful.
    wine({"wine", (installed / "uninstall.exe").string(), "/S"});
    wine({"wineserver", "-w"});
    EXPECT_FALSE(fs::exists(installed));
    wine({"wine", "reg", "query", desktop, "/v", "SCRNSAVE.EXE"}, &value);
    EXPECT_NE(value.find("before.scr"), std::string::npos) << "the screen saver before is not back: " << value;
    // reg query returns a nonzero code for a key that does not exist, so here failure is the proof
    // of removal.
    EXPECT_NE(wine({"wine", "reg", "query", "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ossivant"}),
              0);
    EXPECT_NE(wine({"wine", "reg", "query", "HKCU\\Software\\Ossivant"}), 0);
    // The registry outlives the test in the shared prefix and SetUp clears only the profile
    // folder, so the made-up value is taken out by hand.
    wine({"wine", "reg", "delete", desktop, "/v", "SCRNSAVE.EXE", "/f"});
}

} // namespace
