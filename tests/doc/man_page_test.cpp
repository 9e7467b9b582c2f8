// The man page names every option that --help lists, in every spelling.
#include "platform/support/run_support.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace hosttest;

namespace {

// The option names at the start of --help's option lines ("  --zoom N   ..." gives "--zoom").
std::vector<std::string> helpOptionNames(const std::string& help)
{
    std::vector<std::string> names;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("  -"))
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
    return names;
}

// A name as the man page's source writes it, every '-' as "\-".
std::string manSpelling(const std::string& name)
{
    std::string out;
    for (char c : name)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

// True when the page names the option itself, not only a longer spelling ("\-root" inside "\-\-root").
bool pageNames(const std::string& page, const std::string& name)
{
    std::string spelled = manSpelling(name);
    for (auto at = page.find(spelled); at != std::string::npos; at = page.find(spelled, at + 1))
        if (at < 2 || page.compare(at - 2, 2, "\\-") != 0)
            return true;
    return false;
}

} // namespace

TEST(ManPage, NamesEveryHostOption)
{
    auto binary = ossivantBinary();
    if (!binary)
        GTEST_SKIP() << "the ossivant binary is not built yet";
    ScratchFolder scratch("man_page");
    ASSERT_EQ(run(binary->string() + " --help >" + (scratch / "help").string()), 0);
    auto names = helpOptionNames(readText(scratch / "help"));
    ASSERT_GT(names.size(), 20u);
    std::string page = readText(std::filesystem::path(OSSIVANT_SOURCE_DIR) / "doc" / "ossivant.6");
    ASSERT_FALSE(page.empty());
    for (const std::string& name : names)
        EXPECT_TRUE(pageNames(page, name)) << name << " is missing from doc/ossivant.6";
    for (const char* section : {".SH OPTIONS", ".SH FILES", ".SH EXIT STATUS", ".SH SETTINGS", ".SH XSCREENSAVER"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
}
