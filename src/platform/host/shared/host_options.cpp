// Host options: one table that the parser and --help both read.
#include "host/shared/host_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>

namespace platform::host {
namespace {

// Ignored: an option of xscreensaver's common hack set that means nothing here; it is accepted
// (with its value) and noted on standard error, as other hacks do.
enum class Scope { Any, Headless, Sdl, Ignored };

using Apply = std::function<std::optional<std::string>(HostOptions&, std::string_view)>;

// One row of the option table. A row with an argument makes the parser take a value, and one
// without refuses "NAME=VALUE". The scope is checked only once all options are read, except
// Ignored, which the parser handles on the spot.
struct OptionSpec {
    std::string_view name;
    std::string_view argument; // empty: a flag
    Scope scope;
    std::string_view description; // for an ignored option: why it means nothing here
    // Stores the value in the options and returns no text on success, or the message of the
    // refusal. It is null in the Ignored rows, so it must not be called for them.
    Apply apply;
    // The spellings with one dash that xscreensaver hands its hacks.
    std::array<std::string_view, 2> hackSpellings{};
};

// Reads a whole number that must fill the text and lie from low to high, both included. Empty
// text, "12x", a leading blank or plus sign, and a number too large for T all give nullopt, and so
// does a minus sign when T is unsigned.
template <class T>
std::optional<T> parseNumber(std::string_view text, T low, T high, int base = 10)
{
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// X window ids are 32-bit: a larger number names no window, and cut short it would name another.
std::optional<unsigned long> parseWindowId(std::string_view text)
{
    constexpr unsigned long largest = std::numeric_limits<std::uint32_t>::max();
    // from_chars takes no "0x" even in base 16, so the prefix is cut off first. "0x1f" gives 31,
    // while "0x" alone leaves empty text and is refused, as is 0 in either base.
    if (text.starts_with("0x") || text.starts_with("0X"))
        return parseNumber<unsigned long>(text.substr(2), 1, largest, 16);
    return parseNumber<unsigned long>(text, 1, largest);
}

// Splits at the first 'x', which must be lower case. "800x600x2" is refused, because its second
// part "600x2" is not wholly a number. Both sides are parsed before either is stored, so a refusal
// leaves the size as it was.
std::optional<std::string> parseSize(HeadlessOptions& options, std::string_view text)
{
    auto cross = text.find('x');
    if (cross == std::string_view::npos)
        return "--size wants WIDTHxHEIGHT";
    auto width = parseNumber<int>(text.substr(0, cross), 1, 8192);
    auto height = parseNumber<int>(text.substr(cross + 1), 1, 8192);
    if (!width || !height)
        return "--size wants WIDTHxHEIGHT, each 1 to 8192";
    options.width = *width;
    options.height = *height;
    return std::nullopt;
}

// Appends to the list, so a repeated --capture-at adds its ticks to the earlier ones. They stay in
// the order given, duplicates included. An empty item, as in "5,,7", is refused as no number.
std::optional<std::string> parseTickList(std::vector<std::int64_t>& ticks, std::string_view text)
{
    while (!text.empty()) {
        auto comma = text.find(',');
        // Without a comma the position is npos, and substr then takes all the text that is left.
        auto tick = parseNumber<std::int64_t>(text.substr(0, comma), 1, std::numeric_limits<std::int64_t>::max());
        if (!tick)
            return "--capture-at wants tick numbers (from 1) separated by commas";
        ticks.push_back(*tick);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // After "5," the rest is empty and the loop would end as if the list were complete, so the
        // trailing comma has to be caught here.
        if (comma != std::string_view::npos && text.empty())
            return "--capture-at ends in a comma";
    }
    if (ticks.empty())
        return "--capture-at wants at least one tick";
    return std::nullopt;
}

// Makes the apply function of a plain switch: it sets the chosen member to true and cannot fail.
// Giving the option twice changes nothing.
Apply flag(bool HostOptions::*member)
{
    return [member](HostOptions& o, std::string_view) {
        o.*member = true;
        return std::optional<std::string>();
    };
}

Apply sdlFlag(bool SdlOptions::*member)
{
    return [member](HostOptions& o, std::string_view) {
        o.sdlOptions.*member = true;
        return std::optional<std::string>();
    };
}

// A file or folder the run reads or writes; an empty one is refused, as no path names nothing.
Apply path(std::string HeadlessOptions::*member, const char* refusal)
{
    // The text is stored before the check. That does no harm, since parseHostOptions drops its
    // options when an error comes back.
    return [member, refusal](HostOptions& o, std::string_view v) {
        o.headlessOptions.*member = std::string(v);
        return v.empty() ? std::optional<std::string>(refusal) : std::nullopt;
    };
}

// Built at the first call and unchanged afterwards. The parser keeps pointers to its rows, so they
// must stay where they are for the whole parse.
const std::vector<OptionSpec>& optionTable()
{
    using R = std::optional<std::string>;
    static const std::vector<OptionSpec> table = {
        {"--help", "", Scope::Any, "list the host options and exit", flag(&HostOptions::help), {"-help", "-h"}},
        {"--version", "", Scope::Any, "print the version and exit", flag(&HostOptions::version)},
        {"--headless", "", Scope::Any, "run on the headless host (virtual clock, no display)",
         flag(&HostOptions::headless)},
        {"--depth", "24|8|4", Scope::Any, "display depth in bits per pixel (default 24)",
         [](HostOptions& o, std::string_view v) -> R {
             // The range from 4 to 24 only narrows the number; the test below leaves the three
             // depths, so 16 passes the first and fails the second.
             auto depth = parseNumber<int>(v, 4, 24);
             if (!depth || (*depth != 24 && *depth != 8 && *depth != 4))
                 return "--depth wants 24, 8 or 4";
             o.depth = *depth;
             return std::nullopt;
         }},
        {"--profile-dir", "DIR", Scope::Any, "folder of control.ini (default $XDG_CONFIG_HOME/ossivant)",
         [](HostOptions& o, std::string_view v) -> R {
             if (v.empty())
                 return "--profile-dir wants a folder";
             o.profileDir = std::string(v);
             return std::nullopt;
         }},
        {"--window",
         "",
         Scope::Sdl,
         "run the saver in an ordinary window of 640x480 times the zoom",
         sdlFlag(&SdlOptions::window),
         {"-window"}},
        {"--zoom", "N", Scope::Any,
         "integer pixel zoom (default: the largest that fits 640x480 on the display; headless: 1)",
         [](HostOptions& o, std::string_view v) -> R {
             // A refused number leaves the zoom unset, which otherwise means "not given", so the
             // message has to be returned as well.
             o.zoom = parseNumber<int>(v, 1, 64);
             return o.zoom ? R() : R("--zoom wants a whole number from 1 to 64");
         }},
        {"--root",
         "",
         Scope::Sdl,
         "run the saver in the window xscreensaver gives, else full screen",
         sdlFlag(&SdlOptions::root),
         {"-root"}},
        {"--window-id",
         "ID",
         Scope::Sdl,
         "run the saver in this X11 window (decimal or 0x hex)",
         [](HostOptions& o, std::string_view v) -> R {
             o.sdlOptions.foreignWindow = parseWindowId(v);
             return o.sdlOptions.foreignWindow ? R() : R("--window-id wants a window id");
         },
         {"-window-id"}},
        {"--fps",
         "",
         Scope::Sdl,
         "show the ticks per second and the CPU use in a corner",
         sdlFlag(&SdlOptions::fps),
         {"-fps"}},
        {"--display",
         "DISPLAY",
         Scope::Sdl,
         "the X display to run on, in place of $DISPLAY",
         [](HostOptions& o, std::string_view v) -> R {
             if (v.empty())
                 return "--display wants a display name";
             o.sdlOptions.display = std::string(v);
             return std::nullopt;
         },
         {"-display"}},
        {"--install", "", Scope::Ignored, "the picture needs no colormap of its own", nullptr, {"-install"}},
        {"--visual", "VISUAL", Scope::Ignored, "the saver draws in the visual of its window", nullptr, {"-visual"}},
        {"--geometry",
         "GEOMETRY",
         Scope::Ignored,
         "a window is 640x480 times the zoom; --zoom sets it",
         nullptr,
         {"-geometry"}},
        {"--delay", "USECS", Scope::Ignored, "the show keeps its own pace of ten ticks a second", nullptr, {"-delay"}},
        {"--sound", "full|limited|none", Scope::Any, "sound for this run, in place of control.ini's",
         [](HostOptions& o, std::string_view v) -> R {
             static constexpr std::pair<std::string_view, int> modes[] = {{"none", 0}, {"limited", 1}, {"full", 2}};
             auto mode = std::find_if(std::begin(modes), std::end(modes), [&](const auto& m) { return m.first == v; });
             if (mode == std::end(modes))
                 return "--sound wants full, limited or none";
             // The setting stays unset unless the option is given, so that "none", stored as 0,
             // differs from no choice at all. A later --sound replaces an earlier one.
             o.settings.soundMode = mode->second;
             return std::nullopt;
         }},
        {"--teletype", "", Scope::Any, "the typing click on for this run, in place of control.ini's",
         [](HostOptions& o, std::string_view) -> R {
             // Writes the same optional as --no-teletype, so the last of the two on the command
             // line wins.
             o.settings.teletype = true;
             return std::nullopt;
         }},
        {"--no-teletype", "", Scope::Any, "the typing click off for this run",
         [](HostOptions& o, std::string_view) -> R {
             o.settings.teletype = false;
             return std::nullopt;
         }},
        {"--size", "WxH", Scope::Headless, "virtual screen size (default 640x480)",
         [](HostOptions& o, std::string_view v) { return parseSize(o.headlessOptions, v); }},
        {"--seed", "N", Scope::Headless, "the millisecond clock's value at start (default 0)",
         [](HostOptions& o, std::string_view v) -> R {
             // The largest value is the whole range of DWORD. "-1" is refused rather than wrapped
             // round to 4294967295, as from_chars reads no sign into an unsigned type.
             auto seed = parseNumber<DWORD>(v, 0, std::numeric_limits<DWORD>::max());
             if (!seed)
                 return "--seed wants a whole number from 0 to 4294967295";
             o.headlessOptions.seed = *seed;
             return std::nullopt;
         }},
        {"--ticks", "N", Scope::Headless, "after N timer messages (configuration: N steps of 100 ms), end the run",
         [](HostOptions& o, std::string_view v) -> R {
             o.headlessOptions.ticks = parseNumber<std::int64_t>(v, 1, std::numeric_limits<std::int64_t>::max());
             return o.headlessOptions.ticks ? R() : R("--ticks wants a whole number from 1");
         }},
        {"--input", "FILE", Scope::Headless, "scripted input, one 'TICK event' a line",
         path(&HeadlessOptions::inputFile, "--input wants a file")},
        {"--capture", "DIR", Scope::Headless, "folder for the PNG captures of --capture-at",
         path(&HeadlessOptions::captureDir, "--capture wants a folder")},
        {"--capture-at", "T1,T2,...", Scope::Headless, "capture the screen after these ticks (tick-000123.png)",
         [](HostOptions& o, std::string_view v) { return parseTickList(o.headlessOptions.captureAt, v); }},
        {"--trace", "FILE", Scope::Headless, "one JSON line per tick, and one at exit",
         path(&HeadlessOptions::traceFile, "--trace wants a file")},
        {"--no-audio", "", Scope::Headless, "offer no wave device",
         [](HostOptions& o, std::string_view) -> R {
             o.headlessOptions.noAudio = true;
             return std::nullopt;
         }},
        {"--audio-out", "FILE", Scope::Headless, "write what was played as a WAV file, in time",
         path(&HeadlessOptions::audioOut, "--audio-out wants a file")},
        {"--record", "FILE.gif", Scope::Headless,
         "write the show as an animated GIF, 10 cs a tick (a tick that changed nothing lengthens a frame)",
         path(&HeadlessOptions::recordGif, "--record wants a file")},
        {"--hide-resource", "NAME", Scope::Headless, "make this resource absent (repeatable)",
         [](HostOptions& o, std::string_view v) -> R {
             if (v.empty())
                 return "--hide-resource wants a resource name";
             o.hiddenResources.emplace_back(v);
             return std::nullopt;
         }},
        {"--fail-create", "KIND:N", Scope::Headless, "make the Nth creation of this object kind fail (repeatable)",
         [](HostOptions& o, std::string_view v) -> R {
             o.failCreations.emplace_back(v);
             return std::nullopt;
         }},
        {"--count-creations", "FILE", Scope::Headless,
         "write how many objects of each kind were made (for fault sweeps)",
         path(&HeadlessOptions::creationCounts, "--count-creations wants a file")},
    };
    return table;
}

// Looks a word up by its main name or by a one-dash spelling and returns its row, or null. The
// match is exact and case counts; a "=VALUE" part must be cut off before.
const OptionSpec* findOption(std::string_view name)
{
    const auto& table = optionTable();
    auto found = std::find_if(table.begin(), table.end(), [&](const OptionSpec& spec) {
        return spec.name == name ||
               std::find(spec.hackSpellings.begin(), spec.hackSpellings.end(), name) != spec.hackSpellings.end();
    });
    // Unused spelling slots hold empty text, so an empty word would match the first row that has
    // one, --version. It must count as not found.
    return name.empty() || found == table.end() ? nullptr : &*found;
}

// Where the program's own command line may start: a word without a dash ("/s", "s"), or a dash
// and one letter ("-s", "-c", "-c:1234"). Any other word with a dash is an option we do not know.
bool startsProgramCommandLine(std::string_view word)
{
    // An empty word passes here too, and so starts the program's command line.
    if (!word.starts_with('-'))
        return true;
    // "-c" and "-c:1234" pass. "-cx", "-1" and a lone "-" do not, so a mistyped host option is
    // reported instead of being handed to the program.
    return word.size() >= 2 && std::isalpha(static_cast<unsigned char>(word[1])) &&
           (word.size() == 2 || word[2] == ':');
}

// Puts one blank between words and adds no quotes, so a word that holds blanks itself can no
// longer be told apart in the result.
std::string joined(std::span<const std::string_view> words)
{
    std::string out;
    for (auto word : words) {
        if (!out.empty())
            out += ' ';
        out += word;
    }
    return out;
}

// Checks what can be judged only once all options are read, so that "--ticks 5 --headless" is as
// good as the other order. The first conflict found is returned, and the given options are checked
// in the order they were typed.
std::optional<std::string> checkCombination(const HostOptions& options, const std::vector<const OptionSpec*>& given)
{
    for (const OptionSpec* spec : given) {
        if (spec->scope == Scope::Headless && !options.headless)
            return std::string(spec->name) + " needs --headless";
        if (spec->scope == Scope::Sdl && options.headless)
            return std::string(spec->name) + " cannot be used with --headless";
    }
    const HeadlessOptions& headless = options.headlessOptions;
    // The two tests differ exactly when one option was given and the other was not.
    if (headless.captureDir.empty() != headless.captureAt.empty())
        return "--capture and --capture-at go together";
    constexpr int largestPicture = 8192;
    // Only an explicit zoom is checked. At 640x480 a zoom of 12 makes 7680 columns and passes,
    // while 13 makes 8320 and is refused. The product fits an int, since a side is at most 8192
    // and the zoom at most 64.
    if (options.headless && options.zoom && std::max(headless.width, headless.height) * *options.zoom > largestPicture)
        return "--zoom " + std::to_string(*options.zoom) + " makes pictures of " +
               std::to_string(headless.width * *options.zoom) + "x" + std::to_string(headless.height * *options.zoom) +
               ", more than " + std::to_string(largestPicture) + " a side";
    // A capture at the last tick itself is allowed, and without --ticks there is no upper limit.
    for (std::int64_t tick : headless.captureAt)
        if (headless.ticks && tick > *headless.ticks)
            return "--capture-at " + std::to_string(tick) + " is beyond --ticks " + std::to_string(*headless.ticks);
    const SdlOptions& sdl = options.sdlOptions;
    // The settings preview passes --window-id after the --root of the hack's command.
    if (sdl.window && (sdl.root || sdl.foreignWindow))
        return "choose one of --window, --root and --window-id";
    return std::nullopt;
}

// xscreensaver names the window to draw in through the environment; an explicit placement wins.
void applyScreensaverEnvironment(HostOptions& options, std::optional<std::string_view> xscreensaverWindow)
{
    SdlOptions& sdl = options.sdlOptions;
    // --root does not stop the search, since it is the option that asks for the window named here.
    // --window and --window-id do, and a headless run has no use for one.
    if (options.headless || !xscreensaverWindow || sdl.window || sdl.foreignWindow)
        return;
    // A value that is no window id is passed over without an error and leaves the options as they
    // were, so --root alone then stands without a window.
    sdl.foreignWindow = parseWindowId(*xscreensaverWindow);
    if (sdl.foreignWindow)
        sdl.root = true;
}

} // namespace

// Reads host options from the left until "--", or the first word that can start the program's
// command line, and joins the rest into commandLine. Each option is applied as it is met; then
// come the check of combinations, the environment's window and the default command line, in that
// order. The first error ends the parse and is returned in place of the options. --help and
// --version only set their flags, so a later bad word is still an error.
std::variant<HostOptions, OptionError> parseHostOptions(std::span<const std::string_view> args,
                                                        std::optional<std::string_view> xscreensaverWindow)
{
    HostOptions options;
    // The applied options in typed order, for checkCombination. Ignored ones are left out, as they
    // cannot conflict.
    std::vector<const OptionSpec*> given;
    // After a placement of xscreensaver's the saver runs with no command line of the program's:
    // every word is a host option.
    std::string_view placement;
    // Declared outside the loop because its final value marks the first word of the program's
    // command line.
    std::size_t next = 0;
    for (; next < args.size(); ++next) {
        std::string_view arg = args[next];
        // After a placement "--" is no separator: it falls through to the lookup, is not found and
        // is refused like other unknown words.
        if (arg == "--" && placement.empty()) {
            ++next;
            break;
        }
        // NAME=VALUE for every option, so that "-window-id=abc" is refused, not taken as the program's.
        auto equals = arg.starts_with("-") ? arg.find('=') : std::string_view::npos;
        // Without an equals sign this is the whole word. Words without a dash are never split, so
        // "/c=1" reaches the program intact.
        std::string_view spelling = arg.substr(0, equals);
        const OptionSpec* spec = findOption(spelling);
        if (!spec) {
            if (!placement.empty())
                return OptionError{
                    "after " + std::string(placement) + " every word is a host option, not " + std::string(arg), true};
            if (!startsProgramCommandLine(arg))
                return OptionError{"unknown option " + std::string(arg), true};
            break; // the program's command line starts here
        }
        std::string_view value;
        // The next word is taken as the value whatever it looks like: "--seed --headless" tries
        // "--headless" as the number and fails. With "--seed=" the value is empty, and the
        // option's own check judges it.
        if (!spec->argument.empty()) {
            if (equals != std::string_view::npos)
                value = arg.substr(equals + 1);
            else if (next + 1 < args.size())
                value = args[++next];
            else
                return OptionError{std::string(spelling) + " wants " + std::string(spec->argument)};
        } else if (equals != std::string_view::npos) {
            return OptionError{std::string(spelling) + " takes no value"};
        }
        // This comes after the value is taken, so that in "-delay 5000" the 5000 is not left over
        // as the start of the program's command line. It comes before apply, which is null in
        // these rows.
        if (spec->scope == Scope::Ignored) {
            options.notes.push_back(std::string(spelling) + " is ignored: " + std::string(spec->description));
            continue;
        }
        if (auto error = spec->apply(options, value))
            return OptionError{*error};
        // Keeps the spelling as typed for the error message above. It is a view into the caller's
        // argument, not a copy.
        if (spec->name == "--root" || spec->name == "--window" || spec->name == "--window-id")
            placement = spelling;
        given.push_back(spec);
    }
    // Runs before the environment is applied, so it judges only what was typed.
    if (auto error = checkCombination(options, given))
        return OptionError{*error};
    applyScreensaverEnvironment(options, xscreensaverWindow);
    // When the loop used every word, the span is empty and so is the command line.
    options.commandLine = joined(args.subspan(next));
    const SdlOptions& sdl = options.sdlOptions;
    // "-root -fps" therefore runs the saver, and so does a valid window from the environment
    // alone. "--fps /c" keeps its "/c", since the default fills only an empty command line.
    if ((sdl.root || sdl.foreignWindow || sdl.window || sdl.fps) && options.commandLine.empty())
        options.commandLine = "/s";
    return options;
}

// Builds the text from the same rows the parser uses, in table order, so a new row appears here by
// itself.
std::string hostOptionsHelp()
{
    std::string out = "Usage: ossivant [HOST OPTION]... [--] [PROGRAM COMMAND LINE]\n"
                      "The program's command line: /s runs the saver, /c or nothing opens the configuration.\n\n"
                      "Host options:\n";
    for (const OptionSpec& spec : optionTable()) {
        // Shared by the main name and the one-dash spellings, so that both show the same argument
        // and the same tag.
        auto line = [&](std::string_view name, std::string_view description) {
            std::string left = "  " + std::string(name);
            if (!spec.argument.empty())
                left += " " + std::string(spec.argument);
            // Descriptions start at column 30: "  --sound full|limited|none" has 27 characters and
            // gets three blanks. A left part of 30 or more still gets one blank, so it never runs
            // into its description.
            left.resize(std::max<std::size_t>(left.size() + 1, 30), ' ');
            out += left + std::string(description);
            if (spec.scope == Scope::Headless)
                out += " [headless]";
            if (spec.scope == Scope::Ignored)
                out += " [ignored]";
            out += '\n';
        };
        line(spec.name, spec.description);
        for (std::string_view spelling : spec.hackSpellings)
            if (!spelling.empty())
                line(spelling, "the same, as xscreensaver spells it");
    }
    out += "\nXSCREENSAVER_WINDOW in the environment names the window to run the saver in.\n";
    return out;
}

} // namespace platform::host
