// Injected faults in whole runs: whichever creation fails or resource is missing, the saver
// shows the show or the failure line, exits 0 and leaves no object alive.
#include "platform/support/run_support.h"

#include <gtest/gtest.h>

using namespace hosttest;

namespace {

// Runs the built program through shell commands and judges it from outside, by its exit status and
// by the trace or count file it writes. A table of failed creations and hidden resources feeds one
// parameterized test; the other tests check the creation counts and odd entries in place of
// control.ini. Each test is skipped when the binary is absent, and works in scratch folders of its
// own.
struct FaultCase {
    const char* name;
    const char* options;
};

const FaultCase faultCases[] = {
    {"canvas_context", "--fail-create dc:2"},       {"scratch_context", "--fail-create dc:3"},
    {"screen_bitmap", "--fail-create bitmap:1"},    {"first_frame", "--fail-create bitmap:2"},
    {"dirty_region", "--fail-create region:1"},     {"palette", "--fail-create palette:1"},
    {"first_brush", "--fail-create brush:1"},       {"saver_window", "--fail-create window:1"},
    {"first_resource", "--fail-create resource:1"}, {"hidden_sound", "--hide-resource Sound00"},
    {"hidden_mask", "--hide-resource mskull00"},
};

// GoogleTest picks this up by argument-dependent lookup, so a failing case shows its options
// instead of the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.options; }

class FaultRuns : public testing::TestWithParam<FaultCase> { };

TEST_P(FaultRuns, EndCleanly)
{
    auto binary = ossivantBinary();
    if (!binary)
        GTEST_SKIP() << "the ossivant binary is not built yet";
    ScratchFolder scratch(std::string("fault-") + GetParam().name);
    std::string command = binary->string() + " --headless --ticks 80 --profile-dir " + (scratch / "p").string() +
                          " --trace " + (scratch / "trace").string() + " " + GetParam().options + " /s 2>&1";
    ASSERT_EQ(run(command), 0) << command;
    auto lines = readLines(scratch / "trace");
    // Must stop the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "{\"exit\": 0, \"objects\": 0}") << GetParam().options;
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores, so new
// rows must keep to that.
INSTANTIATE_TEST_SUITE_P(Table, FaultRuns, testing::ValuesIn(faultCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// A sweep fails each creation a run makes in turn; the counts tell it how many there are.
TEST(FaultSweep, CreationCountsNameEveryKindAndCountFailedOnesToo)
{
    auto binary = ossivantBinary();
    if (!binary)
        GTEST_SKIP() << "the ossivant binary is not built yet";
    ScratchFolder scratch("creation-counts");
    // Uses EXPECT, not ASSERT, for the exit status, because ASSERT returns without a value and
    // cannot stand in a lambda that returns one.
    auto countsOf = [&](const std::string& options) {
        std::string command = binary->string() + " --headless --ticks 60 --profile-dir " + (scratch / "p").string() +
                              " --count-creations " + (scratch / "counts").string() + " " + options + " /s 2>&1";
        EXPECT_EQ(run(command), 0) << command;
        return readLines(scratch / "counts");
    };
    auto counts = countsOf("");
    ASSERT_EQ(counts.size(), 13u);
    EXPECT_EQ(counts[0], "window 1");
    EXPECT_EQ(counts[6], "palette 1");
    // The palette creation fails in this run and is still counted, so the line is the same as in
    // the run without faults.
    EXPECT_EQ(countsOf("--fail-create palette:1")[6], "palette 1");
}

// The profile faults that once ended or stalled the program, in whole runs: each starts,
// shows, and ends as usual, with the defaults.
TEST(HostileProfileRuns, StartShowAndEndAsUsual)
{
    auto binary = ossivantBinary();
    if (!binary)
        GTEST_SKIP() << "the ossivant binary is not built yet";
    // Each command makes the entry that stands in for control.ini, with {} replaced by its path. A
    // fifo without a writer blocks a plain open for reading, and /dev/zero never reaches an end.
    const std::pair<const char*, std::string> plantings[] = {
        {"folder", "mkdir {}"},
        {"fifo", "mkfifo {}"},
        {"device_link", "ln -s /dev/zero {}"},
        {"oversized", "head -c 2000000 /dev/zero | tr '\\0' ';' > {}"},
    };
    for (const auto& [name, plant] : plantings) {
        ScratchFolder scratch(std::string("hostile-run-") + name);
        // The folder has to exist first, since the commands create only the last part of the path.
        std::filesystem::create_directories(scratch / "p");
        std::string ini = (scratch / "p" / "control.ini").string();
        std::string command = plant;
        command.replace(command.find("{}"), 2, ini);
        ASSERT_EQ(run(command), 0) << command;
        // timeout ends a stalled run after 60 seconds with a nonzero status, so a hang becomes a
        // failed expectation instead of blocking the tests.
        std::string saver = "timeout 60 " + binary->string() + " --headless --ticks 60 --profile-dir " +
                            (scratch / "p").string() + " --trace " + (scratch / "trace").string() + " /s 2>/dev/null";
        EXPECT_EQ(run(saver), 0) << name;
        auto lines = readLines(scratch / "trace");
        // 60 ticks give 60 lines and the exit line makes 61, so index 59 is the last tick.
        ASSERT_EQ(lines.size(), 61u) << name;
        EXPECT_EQ(field(lines[59], "state"), "\"running\"") << name;
        EXPECT_EQ(lines.back(), "{\"exit\": 0, \"objects\": 0}") << name;
    }
}
