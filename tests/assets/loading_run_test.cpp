// Whole runs of the headless program: the loading ticks in the trace, the state that follows
// them, and the failure marquee with every show object freed.
#include "platform/support/run_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using hosttest::field;

// Runs the saver for 60 ticks with extra host options; the trace lines, one per tick.
std::vector<std::string> traceOfRun(const std::string& options)
{
    const std::optional<fs::path> binary = hosttest::ossivantBinary();
    // An empty result makes the test skip itself when the program has not been built.
    if (!binary)
        return {};
    hosttest::ScratchFolder folder("assets-run");
    const fs::path trace = folder / "trace.jsonl";
    const std::string command = binary->string() + " --headless --ticks 60 --profile-dir " + folder.path().string() +
                                " --trace " + trace.string() + " " + options + " /s";
    EXPECT_EQ(hosttest::run(command), 0) << command;
    std::vector<std::string> lines;
    // Other trace lines are dropped, so the element at index i is tick i + 1.
    for (const std::string& line : hosttest::readLines(trace))
        if (field(line, "tick"))
            lines.push_back(line);
    return lines;
}

// The state is written without quotes here; the test adds them, because the trace field comes back
// as raw JSON text.
struct RunCase {
    const char* name;
    const char* options;
    const char* stateAfterLoading;
};
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class LoadingRun : public ::testing::TestWithParam<RunCase> { };

TEST_P(LoadingRun, LoadsForFiftyFourTicksThenRunsOrShowsTheMarquee)
{
    const RunCase& c = GetParam();
    const std::vector<std::string> ticks = traceOfRun(c.options);
    if (ticks.empty())
        GTEST_SKIP() << "the ossivant binary is not built";
    ASSERT_GE(ticks.size(), 60u);
    const int stageSizes[] = {12, 24, 17};
    int stage = 0, index = 0;
    for (int tick = 1; tick <= 53; ++tick) {
        const std::string& line = ticks[static_cast<std::size_t>(tick - 1)];
        // The trace shows the cursor after the tick's load: tick 12 reads stage 1, index 0, and
        // tick 53 reads stage 3, index 0. The loop ends there, so the sizes are not read past the
        // third.
        if (++index == stageSizes[stage]) {
            ++stage;
            index = 0;
        }
        ASSERT_EQ(field(line, "state"), "\"loading\"") << line;
        ASSERT_EQ(field(line, "loadStage"), std::to_string(stage)) << line;
        ASSERT_EQ(field(line, "loadIndex"), std::to_string(index)) << line;
    }
    // Index 53 is tick 54, the call that finds nothing left to load; it is still traced as
    // loading, and the new state shows from tick 55.
    EXPECT_EQ(field(ticks[53], "state"), "\"loading\"") << ticks[53];
    const std::string after = std::string("\"") + c.stateAfterLoading + "\"";
    for (std::size_t i = 54; i < 60; ++i)
        EXPECT_EQ(field(ticks[i], "state"), after) << ticks[i];
    // A failed run must hold no drawing objects from its first marquee tick on, while a running
    // show must still hold some.
    if (std::string(c.stateAfterLoading) == "failed")
        EXPECT_EQ(field(ticks[54], "objects"), "0") << "every show object is freed: " << ticks[54];
    else
        EXPECT_NE(field(ticks[54], "objects"), "0") << ticks[54];
}

// The first two runs load everything, the second on a 4-bit display. The next three each lack one
// resource from a different stage: a view, a tile and a piece. The last finds all its resources
// but is refused a brush, so it fails only after the loading steps.
INSTANTIATE_TEST_SUITE_P(Runs, LoadingRun,
                         ::testing::Values(RunCase{"Complete", "", "running"},
                                           RunCase{"CompleteAtDepthFour", "--depth 4", "running"},
                                           RunCase{"HiddenView", "--hide-resource skull01", "failed"},
                                           RunCase{"HiddenTile", "--hide-resource rtri", "failed"},
                                           RunCase{"HiddenPiece", "--hide-resource srhand", "failed"},
                                           RunCase{"RedBrushRefused", "--fail-create brush:1", "failed"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
