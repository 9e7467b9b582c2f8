// ossivant-add-to-xscreensaver on a home of its own: Ossivant goes last in the programs: list,
// every line the file had stays, a second run changes nothing, and without a file the defaults'
// list is the one it starts from.
#include "platform/support/run_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace hosttest;

namespace {

const std::filesystem::path command =
    std::filesystem::path(OSSIVANT_SOURCE_DIR) / "desktop" / "ossivant-add-to-xscreensaver";
const std::filesystem::path systemDefaults = "/etc/X11/app-defaults/XScreenSaver";
const std::string ossivantLine = "  \"Ossivant\"  ossivant --root \\n";

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

int addToList(const ScratchFolder& home)
{
    return run("HOME=" + home.path().string() + " " + command.string() + " >" + (home / "out").string() + " 2>&1");
}

// The lines of the programs: entry, from the one naming it to the one its backslashes end on.
std::vector<std::string> programsEntry(const std::string& text)
{
    std::vector<std::string> entry;
    for (const std::string& line : lines(text)) {
        if (entry.empty() && line.find("programs:") != 0)
            continue;
        entry.push_back(line);
        if (line.empty() || line.back() != '\\')
            break;
    }
    return entry;
}

} // namespace

TEST(XscreensaverList, OssivantGoesLastAndEveryLineStays)
{
    struct Case {
        std::string name;
        std::string file;   // the ~/.xscreensaver before
        bool needsDefaults; // the file has no list of its own
    };
    const Case cases[] = {
        {"entries on continued lines, more after them",
         "mode: one\nselected: 1\nprograms:\t\\\n  maze --root \\n\\\n- GL: xx --root \\n\nlock: False\n", false},
        {"a list that a blank line closes", "programs: \"A\" a --root \\n\\\n\ntimeout: 0:10:00\n", false},
        {"one entry on the line itself", "programs: maze --root\n", false},
        {"no list, no end of line", "mode: random\nlock: False", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsDefaults && !std::filesystem::exists(systemDefaults))
            GTEST_SKIP() << "xscreensaver is not installed (scripts/setup installs it)";
        ScratchFolder home("xscreensaver_list");
        std::ofstream(home / ".xscreensaver") << c.file;
        ASSERT_EQ(addToList(home), 0) << readText(home / "out");
        std::string after = readText(home / ".xscreensaver");
        // Every line stays, the last of the list with the backslash that continues it.
        std::vector<std::string> afterLines = lines(after);
        for (const std::string& line : lines(c.file))
            EXPECT_TRUE(std::find_if(afterLines.begin(), afterLines.end(),
                                     [&](const std::string& kept) { return kept.rfind(line, 0) == 0; }) !=
                        afterLines.end())
                << "lost: " << line << "\nin:\n"
                << after;
        std::vector<std::string> entry = programsEntry(after);
        ASSERT_FALSE(entry.empty()) << after;
        std::string last = entry.back().empty() ? entry[entry.size() - 2] : entry.back();
        EXPECT_EQ(last.substr(0, ossivantLine.size()), ossivantLine) << after;
        EXPECT_EQ(after.find("ossivant --root"), after.rfind("ossivant --root")) << after;
        if (c.needsDefaults) {
            EXPECT_GT(entry.size(), 100u) << "the defaults' savers";
        }
        // A second run finds it and leaves the file as it is.
        ASSERT_EQ(addToList(home), 0);
        EXPECT_EQ(readText(home / ".xscreensaver"), after);
        EXPECT_NE(readText(home / "out").find("nothing changed"), std::string::npos);
    }
}

TEST(XscreensaverList, AListThatRunsOssivantAlreadyIsLeftAsItIs)
{
    for (std::string file : {"programs: \"K-7\" /opt/build/ossivant --root --sound none \\n\n",
                             "programs: \\\n  maze --root \\n\\\n-  ossivant --root \\n\n"}) {
        SCOPED_TRACE(file);
        ScratchFolder home("xscreensaver_list_there");
        std::ofstream(home / ".xscreensaver") << file;
        ASSERT_EQ(addToList(home), 0);
        EXPECT_EQ(readText(home / ".xscreensaver"), file);
    }
}

TEST(XscreensaverList, WithoutAFileTheDefaultsListIsMadeAndALinkStaysALink)
{
    if (!std::filesystem::exists(systemDefaults))
        GTEST_SKIP() << "xscreensaver is not installed (scripts/setup installs it)";
    ScratchFolder home("xscreensaver_list_new");
    ASSERT_EQ(addToList(home), 0) << readText(home / "out");
    std::vector<std::string> made = programsEntry(readText(home / ".xscreensaver"));
    std::string defaults = readText(systemDefaults);
    std::vector<std::string> original = programsEntry(defaults.substr(defaults.find("\n*programs:") + 2));
    ASSERT_GT(original.size(), 100u);
    ASSERT_EQ(made.size(), original.size() + 1);
    EXPECT_EQ(made.front(), original.front()); // without the "*" of the defaults' spelling
    for (std::size_t i = 1; i + 1 < original.size(); ++i)
        EXPECT_EQ(made[i], original[i]);
    EXPECT_EQ(made[original.size() - 1], original.back() + "\\");
    EXPECT_EQ(made.back(), ossivantLine);

    // A ~/.xscreensaver kept elsewhere and linked stays a link to the file, which gets the line.
    ScratchFolder linked("xscreensaver_list_link");
    std::filesystem::create_directories(linked / "dotfiles");
    std::ofstream(linked / "dotfiles" / "xscreensaver") << "programs: maze --root\n";
    std::filesystem::create_symlink(linked / "dotfiles" / "xscreensaver", linked / ".xscreensaver");
    ASSERT_EQ(addToList(linked), 0) << readText(linked / "out");
    EXPECT_TRUE(std::filesystem::is_symlink(linked / ".xscreensaver"));
    EXPECT_NE(readText(linked / "dotfiles" / "xscreensaver").find(ossivantLine), std::string::npos);
}
