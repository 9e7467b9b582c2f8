// Host options: what reaches the program, what each option sets, and what is refused.
#include "host/shared/host_options.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace platform::host;

namespace {

// Hands back the variant untouched, so the refusal tests can look into the OptionError. The empty
// default for the window stands for a run that xscreensaver did not start.
std::variant<HostOptions, OptionError> parse(const std::vector<std::string_view>& args,
                                             std::optional<std::string_view> xscreensaverWindow = std::nullopt)
{
    return parseHostOptions(args, xscreensaverWindow);
}

// For command lines that ought to be accepted. A refusal is recorded as a failure with the
// parser's own message, and the caller still gets a HostOptions, so a test can read a field
// straight off the call.
HostOptions parsed(const std::vector<std::string_view>& args,
                   std::optional<std::string_view> xscreensaverWindow = std::nullopt)
{
    auto result = parse(args, xscreensaverWindow);
    // ADD_FAILURE does not leave the function or the test, so a value has to be returned even
    // after an error.
    if (auto* error = std::get_if<OptionError>(&result))
        ADD_FAILURE() << error->message;
    // std::get would throw on the error alternative; default options let the remaining checks of
    // the test run and report as well.
    return std::holds_alternative<HostOptions>(result) ? std::get<HostOptions>(result) : HostOptions{};
}

} // namespace

TEST(HostOptions, ProgramCommandLineIsWhatFollowsTheHostOptionsJoinedByBlanks)
{
    // The views point at string literals, so they stay valid for as long as the table is used.
    struct Case {
        std::vector<std::string_view> args;
        std::string_view commandLine;
    };
    // Host options end at the first word meant for the program: in "/c --zoom 2" the zoom is no
    // longer the host's and is passed on as text. A "--" ends them too and is itself dropped,
    // which lets "--ticks 5" through to the program. An empty argument keeps its place, so "a",
    // "", "b" gives two blanks. A placement (root, window or window id) supplies "/s" by itself,
    // while a mere setting such as "--sound full" leaves the command line empty.
    const Case cases[] = {
        {{"--zoom", "2", "/s"}, "/s"},
        {{"/c", "--zoom", "2"}, "/c --zoom 2"},
        {{"--headless", "-s"}, "-s"},
        {{"--headless", "--", "--ticks", "5"}, "--ticks 5"},
        {{}, ""},
        {{"a", "", "b"}, "a  b"},
        {{"-root"}, "/s"},
        {{"-window"}, "/s"},
        {{"-window-id", "0x2a"}, "/s"},
        {{"-window-id=42"}, "/s"},
        {{"-c:1234"}, "-c:1234"},
        {{"/c", "-fps"}, "/c -fps"},
        {{"--window"}, "/s"},
        {{"--root"}, "/s"},
        {{"--sound", "none", "--root", "--fps", "--no-teletype"}, "/s"},
        {{"--window-id", "0x2a", "--zoom", "1"}, "/s"},
        {{"--sound", "full"}, ""},
    };
    // EXPECT lets the other rows run after a mismatch, and the printed arguments tell which row it
    // was, as these cases have no names.
    for (const Case& c : cases)
        EXPECT_EQ(parsed(c.args).commandLine, c.commandLine) << testing::PrintToString(c.args);
}

TEST(HostOptions, HeadlessOptionsTakeTheirValues)
{
    // One line with many options, so that a value taken by the wrong option shows up. It has to
    // keep the rules that the refusal test checks: --capture and --capture-at come together, and
    // the captured ticks 1, 54 and 55 lie within the 60 of --ticks. The seed is 2^32 - 1, the
    // largest accepted, and is written with "=" while the others take the next word.
    HostOptions options = parsed({"--headless",      "--size",      "800x600",         "--seed=4294967295",
                                  "--ticks",         "60",          "--input",         "in.txt",
                                  "--capture",       "shots",       "--capture-at",    "1,54,55",
                                  "--trace",         "t.jsonl",     "--depth",         "8",
                                  "--profile-dir",   "prof",        "--hide-resource", "skull00",
                                  "--hide-resource", "Sound01",     "--fail-create",   "bitmap:3",
                                  "--no-audio",      "--audio-out", "a.wav",           "/s"});
    // A reference into options, not a copy; options has to stay in scope while h is used.
    const HeadlessOptions& h = options.headlessOptions;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(h.width, 800);
    EXPECT_EQ(h.height, 600);
    EXPECT_EQ(h.seed, 4294967295u);
    EXPECT_EQ(h.ticks, 60);
    EXPECT_EQ(h.inputFile, "in.txt");
    EXPECT_EQ(h.captureDir, "shots");
    // The parentheses around the vector are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(h.captureAt, (std::vector<std::int64_t>{1, 54, 55}));
    EXPECT_EQ(h.traceFile, "t.jsonl");
    EXPECT_EQ(options.depth, 8);
    EXPECT_EQ(options.profileDir, "prof");
    // A repeated option adds to the list instead of replacing the earlier value, and both the
    // order and the letter case are kept.
    EXPECT_EQ(options.hiddenResources, (std::vector<std::string>{"skull00", "Sound01"}));
    EXPECT_EQ(options.failCreations, (std::vector<std::string>{"bitmap:3"}));
    EXPECT_TRUE(h.noAudio);
    EXPECT_EQ(h.audioOut, "a.wav");
    EXPECT_EQ(options.commandLine, "/s");
}

TEST(HostOptions, SdlPlacements)
{
    // Window ids are read as hexadecimal after "0x" and as decimal otherwise.
    EXPECT_EQ(parsed({"-window-id", "0x1A00003"}).sdlOptions.foreignWindow, 0x1A00003ul);
    EXPECT_EQ(parsed({"-window-id", "12345"}).sdlOptions.foreignWindow, 12345ul);
    // The largest id that fits in 32 bits; one more, 4294967296, is among the refused cases.
    EXPECT_EQ(parsed({"-window-id", "4294967295"}).sdlOptions.foreignWindow, 0xFFFFFFFFul);
    EXPECT_EQ(parsed({"--zoom", "3", "/s"}).zoom, 3);
    // Without --zoom the field stays empty, so "not given" can be told from any number.
    EXPECT_FALSE(parsed({"/s"}).zoom.has_value());
    EXPECT_TRUE(parsed({"-window"}).sdlOptions.window);
    EXPECT_TRUE(parsed({"--fps", "--root"}).sdlOptions.fps);

    // Every spelling of the daemon's, with one dash or two, before or after the other options.
    for (auto args : std::vector<std::vector<std::string_view>>{{"--window-id", "0x2a"},
                                                                {"-window-id", "42"},
                                                                {"--root", "--window-id", "42"},
                                                                {"-window-id", "0x2A", "-root"},
                                                                {"--fps", "--window-id=42", "--sound", "none"}}) {
        // 0x2a, 0x2A and 42 are the same id, so one expected value serves all rows. A root option
        // beside the window id is no conflict in either order, unlike --window, which is refused
        // together with an id.
        HostOptions options = parsed(args);
        // Comparing the optional itself with a number is safe when it is empty: that is simply
        // unequal and fails the check, where value() would throw.
        EXPECT_EQ(options.sdlOptions.foreignWindow, 42ul) << testing::PrintToString(args);
        EXPECT_EQ(options.commandLine, "/s") << testing::PrintToString(args);
    }
    EXPECT_TRUE(parsed({"--root"}).sdlOptions.root);
    EXPECT_TRUE(parsed({"-root"}).sdlOptions.root);
    EXPECT_TRUE(parsed({"--window"}).sdlOptions.window);

    // xscreensaver names its window in the environment; an explicit placement wins.
    HostOptions fromEnvironment = parsed({}, "0x400007");
    // With no arguments at all, the window from the environment counts as a placement, hence the
    // "/s" below.
    EXPECT_EQ(fromEnvironment.sdlOptions.foreignWindow, 0x400007ul);
    EXPECT_EQ(fromEnvironment.commandLine, "/s");
    // -root gives way to the window from the environment: id 77 is used although root was asked
    // for.
    EXPECT_EQ(parsed({"-root"}, "77").sdlOptions.foreignWindow, 77ul);
    // --window asks for a window of its own, so the id from the environment is dropped.
    EXPECT_FALSE(parsed({"--window"}, "77").sdlOptions.foreignWindow.has_value());
    EXPECT_FALSE(parsed({"--headless", "/s"}, "77").sdlOptions.foreignWindow.has_value());
    // The environment's value does no harm where no placement is wanted: "junk" neither sets a
    // window nor causes a refusal, which parsed would report as a failure.
    EXPECT_FALSE(parsed({"/c"}, "junk").sdlOptions.foreignWindow.has_value());
}

// xscreensaver's common hack options, in either spelling, alone or after a placement: those that
// mean something here take effect, the others are noted; none opens the configuration dialog.
TEST(HostOptions, XscreensaverHackOptionsInBothSpellings)
{
    // The notes hold only the expected beginnings, so the explanation after the colon can be
    // reworded without touching the table.
    struct Case {
        std::string_view name;
        std::vector<std::string_view> args;
        std::optional<std::string_view> xscreensaverWindow;
        bool fps;
        std::string_view display;
        std::vector<std::string> notes;
    };
    // An ignored option still has to swallow its value: if "-delay" left "20000" behind, that word
    // after a placement would be refused with the usage. Notes come in the order of the command
    // line and repeat the option as it was typed, "-install" with one dash and "--visual" with
    // two. -fps and -display take effect and leave no note.
    const Case cases[] = {
        {"fps alone", {"-fps"}, std::nullopt, true, "", {}},
        {"fps alone, two dashes", {"--fps"}, std::nullopt, true, "", {}},
        {"fps after root", {"--root", "-fps"}, std::nullopt, true, "", {}},
        {"fps in the daemon's window", {"-fps"}, "0x400007", true, "", {}},
        {"display", {"-display", ":3", "-root"}, std::nullopt, false, ":3", {}},
        {"display with two dashes", {"--root", "--display=:0.1"}, std::nullopt, false, ":0.1", {}},
        {"delay", {"--root", "-delay", "20000"}, std::nullopt, false, "", {"-delay is ignored: "}},
        {"install and visual",
         {"-root", "-install", "--visual", "default", "-fps"},
         std::nullopt,
         true,
         "",
         {"-install is ignored: ", "--visual is ignored: "}},
        {"geometry in a window",
         {"-window", "-geometry", "800x600+10+10"},
         std::nullopt,
         false,
         "",
         {"-geometry is ignored: "}},
        {"every one",
         {"-root", "-fps", "-delay", "1", "-install", "-visual", "best", "-display", ":1", "-geometry", "1x1"},
         std::nullopt,
         true,
         ":1",
         {"-delay is ignored: ", "-install is ignored: ", "-visual is ignored: ", "-geometry is ignored: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostOptions options = parsed(c.args, c.xscreensaverWindow);
        // Holds for the rows without a placement as well: -fps alone is enough to start the saver,
        // where "--sound full" alone leaves the command line empty.
        EXPECT_EQ(options.commandLine, "/s");
        EXPECT_EQ(options.sdlOptions.fps, c.fps);
        EXPECT_EQ(options.sdlOptions.display, c.display);
        // ASSERT, because the loop below indexes both lists and must not run when their lengths
        // differ.
        ASSERT_EQ(options.notes.size(), c.notes.size());
        for (std::size_t i = 0; i < c.notes.size(); ++i)
            EXPECT_TRUE(options.notes[i].starts_with(c.notes[i])) << options.notes[i];
    }
    // Help is a successful result with its flag set, not an error, and is still recognised after a
    // placement.
    for (std::string_view help : {"-h", "-help", "--help"})
        EXPECT_TRUE(parsed({"--root", help}).help) << help;
}

// A word that is no option, or any word after a placement, is answered with the usage: the
// daemon's command line is never taken for the program's.
TEST(HostOptions, WordsThatAreNoOptionGiveTheUsage)
{
    struct Case {
        std::string_view name;
        std::vector<std::string_view> args;
        std::string_view mentions;
    };
    // In the row "after window-id", -fps is accepted and only -s is at fault, so the message has
    // to name -s. The same -s after --headless is passed to the program; a placement is what makes
    // it wrong. Nor does "--" open a way to the program there: it is itself the refused word.
    const Case cases[] = {
        {"unknown, two dashes", {"--zom", "2", "/s"}, "--zom"},
        {"unknown, one dash", {"-fpss"}, "-fpss"},
        {"unknown with a value", {"-x=1", "/s"}, "-x=1"},
        {"a lone dash", {"-", "/s"}, "-"},
        {"after root", {"--root", "/s"}, "/s"},
        {"after root, one dash", {"-root", "/c"}, "/c"},
        {"after window", {"--window", "/c"}, "/c"},
        {"after window-id", {"-window-id", "42", "-fps", "-s"}, "-s"},
        {"after root, behind --", {"-root", "--", "/s"}, "--"},
        {"an unknown hack option after root", {"-root", "-mono"}, "-mono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = parse(c.args);
        // Stops the test before std::get, which would throw if the line had been accepted.
        ASSERT_TRUE(std::holds_alternative<OptionError>(result));
        const OptionError& error = std::get<OptionError>(result);
        // The flag separates a word that is not understood from a known option used wrongly; the
        // latter gives a reason and leaves the flag false.
        EXPECT_TRUE(error.usage);
        EXPECT_NE(error.message.find(c.mentions), std::string::npos) << error.message;
    }
}

TEST(HostOptions, SettingOverridesTakeTheLastOneGiven)
{
    // An empty optional means that the option was not given, which differs from sound mode 0 or
    // teletype false.
    struct Case {
        std::vector<std::string_view> args;
        std::optional<int> soundMode;
        std::optional<bool> teletype;
    };
    // The sound words map to numbers: none is 0, limited 1 and full 2. Each setting keeps its own
    // last value, so in the row with --no-teletype the two --sound options end at 2 and leave
    // teletype false.
    const Case cases[] = {
        {{"/s"}, std::nullopt, std::nullopt},
        {{"--sound", "full", "/s"}, 2, std::nullopt},
        {{"--sound", "limited"}, 1, std::nullopt},
        {{"--sound=none", "--root"}, 0, std::nullopt},
        {{"--teletype"}, std::nullopt, true},
        {{"--no-teletype", "--sound", "none", "--sound", "full"}, 2, false},
        {{"--headless", "--no-teletype", "--teletype", "/s"}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        HostOptions options = parsed(c.args);
        EXPECT_EQ(options.settings.soundMode, c.soundMode) << testing::PrintToString(c.args);
        EXPECT_EQ(options.settings.teletype, c.teletype) << testing::PrintToString(c.args);
    }
}

TEST(HostOptions, RefusedWithAReason)
{
    // mentions is the part of the message that tells the user which option to mend; the rest of
    // the wording is free.
    struct Case {
        std::vector<std::string_view> args;
        std::string_view mentions;
    };
    // Many rows sit just past a limit: seed 4294967296 and window id 0x100000000 are both 2^32,
    // one more than 32 bits hold. The size limit applies after zooming, so 4097x8 at zoom 2 is
    // reported as 8194x16. Capture ticks are checked against --ticks whichever comes first, so
    // that check has to wait until the whole line is read. An empty value is refused both as a
    // separate word and after "=", and a flag such as --help or -install takes no value. Options
    // that need --headless name it when it is absent.
    const Case cases[] = {
        {{"--zoom"}, "--zoom"},
        {{"--zoom", "0"}, "--zoom"},
        {{"--zoom", "2x"}, "--zoom"},
        {{"--depth", "16"}, "--depth"},
        {{"--headless", "--size", "640"}, "--size"},
        {{"--headless", "--size", "0x480"}, "--size"},
        {{"--headless", "--size", "640x480x"}, "--size"},
        {{"--headless", "--seed", "-1"}, "--seed"},
        {{"--headless", "--seed", "4294967296"}, "--seed"},
        {{"--headless", "--ticks", "0"}, "--ticks"},
        {{"--headless", "--capture-at", "3,", "--capture", "d"}, "--capture-at"},
        {{"--headless", "--capture-at", "0", "--capture", "d"}, "--capture-at"},
        {{"--headless", "--capture", "d"}, "--capture"},
        {{"--headless", "--capture-at", "4"}, "--capture"},
        {{"--ticks", "5", "/s"}, "--headless"},
        {{"--trace", "t", "/s"}, "--headless"},
        {{"--headless", "--zoom", "13"}, "--zoom 13"},
        {{"--headless", "--size", "4097x8", "--zoom", "2"}, "8194x16"},
        {{"--headless", "-root"}, "--headless"},
        {{"--window", "-window-id", "5"}, "-window-id"},
        {{"-window-id", "zz"}, "-window-id"},
        {{"-window-id", "0x100000000"}, "-window-id"},
        {{"--window-id", "4294967296"}, "--window-id"},
        {{"--help=yes"}, "--help"},
        {{"-window-id=abc"}, "-window-id"},
        {{"-root=1"}, "-root"},
        {{"--profile-dir", ""}, "--profile-dir"},
        {{"--profile-dir="}, "--profile-dir"},
        {{"--headless", "--trace", ""}, "--trace"},
        {{"--headless", "--record="}, "--record"},
        {{"--headless", "--audio-out", ""}, "--audio-out"},
        {{"--headless", "--input", ""}, "--input"},
        {{"--headless", "--capture", "", "--capture-at", "3"}, "--capture"},
        {{"--headless", "--count-creations", ""}, "--count-creations"},
        {{"--headless", "--hide-resource", ""}, "--hide-resource"},
        {{"--headless", "--ticks", "10", "--capture", "d", "--capture-at", "5,11"}, "--capture-at"},
        {{"--headless", "--capture-at", "12", "--capture", "d", "--ticks", "10"}, "--capture-at"},
        {{"--window", "--root"}, "--root"},
        {{"-window", "-window-id", "7"}, "--window-id"},
        {{"--sound", "loud"}, "--sound"},
        {{"--sound"}, "--sound"},
        {{"--teletype=1"}, "--teletype"},
        {{"--headless", "--fps", "/s"}, "--fps"},
        {{"--headless", "-display", ":0", "/s"}, "--display"},
        {{"-display", ""}, "-display"},
        {{"-root", "-delay"}, "-delay"},
        {{"-install=yes"}, "-install"},
    };
    for (const Case& c : cases) {
        auto result = parse(c.args);
        // A line accepted by mistake ends the test here, so the rows after it are not tried until
        // it is mended.
        ASSERT_TRUE(std::holds_alternative<OptionError>(result)) << testing::PrintToString(c.args);
        EXPECT_NE(std::get<OptionError>(result).message.find(c.mentions), std::string::npos)
            << std::get<OptionError>(result).message;
        // These options are known, so the answer is the reason alone and not the usage.
        EXPECT_FALSE(std::get<OptionError>(result).usage) << testing::PrintToString(c.args);
    }
}

TEST(HostOptions, HelpListsEveryOption)
{
    std::string help = hostOptionsHelp();
    // An option added to the parser has to be added here by hand. The blank appended to each name
    // keeps a longer option from standing in for a shorter one: "--capture" would otherwise be
    // found inside "--capture-at". The help text therefore needs a blank right after the name.
    for (std::string_view name : {"--help",
                                  "--version",
                                  "--headless",
                                  "--window",
                                  "--zoom",
                                  "-root",
                                  "-window-id",
                                  "--size",
                                  "--seed",
                                  "--ticks",
                                  "--input",
                                  "--capture",
                                  "--capture-at",
                                  "--trace",
                                  "--depth",
                                  "--profile-dir",
                                  "--hide-resource",
                                  "--fail-create",
                                  "--no-audio",
                                  "--audio-out",
                                  "-window",
                                  "--fps",
                                  "--sound",
                                  "--teletype",
                                  "--no-teletype",
                                  "--count-creations",
                                  "-fps",
                                  "-h",
                                  "-help",
                                  "--display",
                                  "-display",
                                  "-install",
                                  "-visual",
                                  "-geometry",
                                  "-delay"})
        EXPECT_NE(help.find(std::string(name) + " "), std::string::npos) << name;
}
