// The headless backend: virtual time, scripted input before its tick, the end after the last
// tick, trace lines with the source's fields, and captures of the virtual screen.
#include "host/headless/headless_backend.h"

#include "gdi/display.h"
#include "host/host.h"
#include "platform/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace platform::host;
using Kind = InputEvent::Kind;

namespace {

// Gives each test an empty folder of its own and clears the trace source afterwards. The tests
// drive the backend directly: wait() hands out input or moves the clock, and afterTimerMessage()
// ends a tick.
class HeadlessBackendTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("ossivant-headless-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by a run that was cut short would otherwise be read as results of this one.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // The source is set outside any one backend, so one left in place would add its fields to
        // the records of later tests.
        platform::setTraceSource(nullptr);
        std::filesystem::remove_all(folder);
    }

    // A file that cannot be opened gives no lines, so a missing trace fails the comparison that
    // follows.
    std::vector<std::string> lines(const std::filesystem::path& path)
    {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    std::filesystem::path folder;
};

// Builds an event due before the given tick; the coordinates matter for mouse moves, while the
// buttons below leave them at 0.
ScriptedEvent at(std::int64_t tick, Kind kind, int x = 0, int y = 0)
{
    return ScriptedEvent{tick, InputEvent{.kind = kind, .x = x, .y = y}};
}

} // namespace

TEST_F(HeadlessBackendTest, ClockJumpsToEachDeadlineAndNeverBack)
{
    HeadlessBackend backend(HeadlessConfig{.startMs = 1000}, nullptr);
    EXPECT_EQ(backend.now(), 1000u);
    // An empty result means the deadline was reached without input, and the clock now stands at
    // it.
    EXPECT_FALSE(backend.wait(1100).has_value());
    EXPECT_EQ(backend.now(), 1100u);
    EXPECT_FALSE(backend.wait(1050).has_value()); // a passed deadline is a poll
    EXPECT_EQ(backend.now(), 1100u);
}

TEST_F(HeadlessBackendTest, ClockWrapsAroundThirtyTwoBits)
{
    HeadlessBackend backend(HeadlessConfig{.startMs = 0xFFFFFFF0u}, nullptr);
    // From 0xFFFFFFF0 to 0x10 is 32 ms forward across the wrap. A plain comparison would take the
    // deadline as long passed and leave the clock standing.
    EXPECT_FALSE(backend.wait(0x10u).has_value());
    EXPECT_EQ(backend.now(), 0x10u);
    // This deadline is 17 ms behind 0x10 when the difference is taken in 32 bits, although it is
    // the larger number.
    EXPECT_FALSE(backend.wait(0xFFFFFFFFu).has_value()); // behind the clock now
    EXPECT_EQ(backend.now(), 0x10u);
}

TEST_F(HeadlessBackendTest, InputComesBeforeItsTickAndButtonsAtTheCursor)
{
    HeadlessBackend backend(HeadlessConfig{.input = {at(0, Kind::FocusOut), at(2, Kind::MouseMove, 30, 40),
                                                     at(2, Kind::ButtonDown), at(3, Kind::ButtonUp)}},
                            nullptr);
    EXPECT_EQ(backend.wait(100)->kind, Kind::FocusOut);
    EXPECT_FALSE(backend.wait(100).has_value()); // tick 2's input waits for tick 1
    EXPECT_EQ(backend.now(), 100u);
    // Ending tick 1 is what makes the input of tick 2 due; the clock reaching 100 was not enough.
    backend.afterTimerMessage({});
    EXPECT_EQ(backend.wait(200)->kind, Kind::MouseMove);
    auto press = backend.wait(200);
    ASSERT_TRUE(press.has_value());
    EXPECT_EQ(press->kind, Kind::ButtonDown);
    // The script gave the button no position, so 30 and 40 can only come from the move just before
    // it.
    EXPECT_EQ(press->x, 30);
    EXPECT_EQ(press->y, 40);
    EXPECT_EQ(backend.now(), 100u); // input does not move the clock
    // A warp by the program moves the same cursor that scripted buttons use, so the release below
    // is reported at (5, 6).
    backend.warpCursor(5, 6);
    // One tick has ended so far, so the release scripted for tick 3 is held back and the wait runs
    // to its deadline.
    EXPECT_FALSE(backend.wait(200).has_value());
    backend.afterTimerMessage({});
    auto release = backend.wait(300);
    EXPECT_EQ(release->x, 5);
    EXPECT_EQ(release->y, 6);
}

TEST_F(HeadlessBackendTest, WaitingForInputThatCanNeverComeEndsTheProgram)
{
    HeadlessBackend backend(HeadlessConfig{}, nullptr);
    // With no deadline and an empty script nothing could wake this wait, so it answers Quit
    // instead of blocking.
    EXPECT_EQ(backend.wait(std::nullopt)->kind, Kind::Quit);
}

TEST_F(HeadlessBackendTest, SaverEndsOnceAfterTheLastTick)
{
    int ended = 0;
    // The key is scripted for a tick after the last one, so it is still pending when the run ends.
    // The callback is how the backend asks for that end.
    HeadlessBackend backend(HeadlessConfig{.ticks = 3, .input = {at(4, Kind::KeyDown)}}, [&] { ++ended; });
    for (int tick = 1; tick <= 3; ++tick) {
        EXPECT_EQ(ended, 0);
        backend.afterTimerMessage({});
    }
    EXPECT_EQ(ended, 1);
    // Whatever still waits after the end (a late timer, pending input) ends the program.
    EXPECT_EQ(backend.wait(10000)->kind, Kind::Quit);
    backend.afterTimerMessage({});
    EXPECT_EQ(ended, 1);
}

TEST_F(HeadlessBackendTest, TraceLinesCarryHostAndSourceFieldsAndTheExit)
{
    auto trace = folder / "trace.jsonl";
    HeadlessBackend backend(HeadlessConfig{.startMs = 500, .traceFile = trace.string()}, nullptr);
    ASSERT_TRUE(backend.open());
    backend.wait(600);
    // The record is built when the message is handled, so it takes the fields of whatever source
    // is set at that moment.
    backend.afterTimerMessage(platform::tickTraceRecord()); // no source: the defaults
    platform::setTraceSource([](platform::TraceRecord& record) {
        record.set("state", "running");
        record.set("sound", 1);
        record.set("objects", 999); // the host's own count wins
        const std::int64_t box[] = {1, 2, 3, 4};
        record.setArray("dirty", box);
    });
    backend.wait(700);
    backend.afterTimerMessage(platform::tickTraceRecord());
    // finish() adds the exit line, so the file is read after it.
    EXPECT_TRUE(backend.finish(0, 0));
    // The count is asked for, not written as a number, because objects made elsewhere in the
    // process count too.
    std::string objects = std::to_string(platform::liveDrawingObjects());
    // Tick and time come first and the digest last. In the second line the source's 999 is absent,
    // and null stands for ticks in which nothing was presented.
    EXPECT_EQ(lines(trace), (std::vector<std::string>{
                                "{\"tick\": 1, \"ms\": 600, \"state\": null, \"sound\": -1, \"objects\": " + objects +
                                    ", \"presented\": null}",
                                "{\"tick\": 2, \"ms\": 700, \"state\": \"running\", \"sound\": 1, \"objects\": " +
                                    objects + ", \"dirty\": [1,2,3,4], \"presented\": null}",
                                "{\"exit\": 0, \"objects\": 0}",
                            }));
}

// The digest covers what was presented since the last line: the same pixels give the same
// value, one pixel more or elsewhere another, a tick that presented nothing null.
TEST_F(HeadlessBackendTest, TraceDigestsWhatEachTickPresented)
{
    auto trace = folder / "trace.jsonl";
    HeadlessBackend backend(HeadlessConfig{.traceFile = trace.string()}, nullptr);
    ASSERT_TRUE(backend.open());
    auto screen = platform::Surface::makeColour(4, 3);
    // Right and bottom are exclusive: these are the four pixels (0, 0) to (1, 1).
    const std::vector<RECT> corner = {RECT{0, 0, 2, 2}};
    // Each inner list is one present() call, and the call after the loop ends the tick, so one
    // digest covers all of them.
    auto presentTick = [&](const std::vector<std::vector<RECT>>& presents) {
        for (const auto& changed : presents)
            backend.present(screen, changed);
        backend.afterTimerMessage({});
    };
    presentTick({corner});
    presentTick({corner});
    presentTick({});
    // Index 5 is row 1 times width 4 plus column 1.
    screen.colour[5] = 0xFF0000; // (1, 1), inside the corner
    presentTick({corner});
    // The second call adds the single pixel (3, 2), so this digest has to differ from that of the
    // corner alone.
    presentTick({corner, {RECT{3, 2, 4, 3}}});
    // The same size as the corner, one column to the right: the red pixel is now in its left
    // column, so place must count as well as colour.
    presentTick({{RECT{1, 0, 3, 2}}});
    ASSERT_TRUE(backend.finish(0, 0));
    std::vector<std::string> digests;
    for (const std::string& line : lines(trace))
        if (auto at = line.find("\"presented\": "); at != std::string::npos)
            digests.push_back(line.substr(at + 13, line.find('}', at) - at - 13));
    ASSERT_EQ(digests.size(), 6u);
    for (const std::string& digest : digests)
        if (digest != "null") {
            // stoull turns a negative number into a huge one, so a digest printed with a sign
            // fails this limit as well.
            EXPECT_LE(std::stoull(digest), 0xFFFFFFFFull) << digest << " is a 32-bit digest, never negative";
        }
    EXPECT_EQ(digests[0], digests[1]);
    EXPECT_EQ(digests[2], "null");
    EXPECT_NE(digests[3], digests[0]);
    EXPECT_NE(digests[4], digests[3]);
    EXPECT_NE(digests[5], digests[3]);
}

TEST_F(HeadlessBackendTest, UnwritableTraceIsReported)
{
    HeadlessBackend backend(HeadlessConfig{.traceFile = (folder / "missing" / "trace.jsonl").string()}, nullptr);
    EXPECT_FALSE(backend.open());
}

TEST_F(HeadlessBackendTest, CapturesTheScreenAfterTheChosenTicks)
{
    platform::gdi::initDisplay(4, 3, 24);
    // Tick 1 is asked for before there is a picture, tick 2 is the first with one, and tick 12
    // comes long after the only present.
    HeadlessBackend backend(HeadlessConfig{.captureDir = (folder / "shots").string(), .captureAt = {1, 2, 12}},
                            nullptr);
    ASSERT_TRUE(backend.open());
    backend.afterTimerMessage({}); // nothing presented yet: no picture to capture
    backend.present(platform::gdi::screenSurface(), {RECT{0, 0, 4, 3}});
    // Eleven more calls, for ticks 2 to 12.
    for (int tick = 1; tick < 12; ++tick)
        backend.afterTimerMessage({});
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "shots"))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"tick-000002.png", "tick-000012.png"}));
    std::ifstream png(folder / "shots" / "tick-000002.png", std::ios::binary);
    // The PNG signature has the letters PNG in its second to fourth bytes.
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // A capture that could not be made is reported by its full path, and the run goes on.
    EXPECT_EQ(backend.failedCaptures(), std::vector<std::string>{(folder / "shots" / "tick-000001.png").string()});
}

// Numbers keep all their bits on every target, whatever a long is there: a clock past 2^31
// milliseconds, a digest with its top bit set.
TEST_F(HeadlessBackendTest, TraceNumbersKeepSixtyFourBits)
{
    platform::TraceRecord record;
    // The cast comes before the shift because a 32-bit int cannot be shifted by 40.
    const std::int64_t values[] = {std::int64_t(1) << 40, -(std::int64_t(1) << 40), 0xFFFFFFFF};
    record.set("large", values[0]);
    record.set("negative", values[1]);
    record.setArray("list", values);
    EXPECT_EQ(record.json(), "{\"large\": 1099511627776, \"negative\": -1099511627776, "
                             "\"list\": [1099511627776,-1099511627776,4294967295]}");

    auto trace = folder / "trace.jsonl";
    HeadlessBackend backend(HeadlessConfig{.startMs = 0xFFFFFF00u, .traceFile = trace.string()}, nullptr);
    ASSERT_TRUE(backend.open());
    backend.afterTimerMessage({});
    EXPECT_TRUE(backend.finish(0, 0));
    ASSERT_FALSE(lines(trace).empty());
    // 0xFFFFFF00 is 4294967040, which a signed 32-bit number would print as -256. The comma in the
    // search makes sure that the number ends there.
    EXPECT_NE(lines(trace)[0].find("\"ms\": 4294967040,"), std::string::npos) << lines(trace)[0];
}

TEST_F(HeadlessBackendTest, TraceRecordEscapesText)
{
    platform::TraceRecord record;
    // Eight bytes, the last of them the control character 1; the length is passed so that the view
    // covers exactly these.
    record.set("text", std::string_view("a\"b\\c\nd\x01", 8));
    // Setting a name again replaces its value and keeps its place, so text still comes first in
    // the output.
    record.set("text", "again\"");
    record.setNull("none");
    record.setArray("empty", {});
    EXPECT_TRUE(record.has("none"));
    EXPECT_FALSE(record.has("other"));
    EXPECT_EQ(record.json(), "{\"text\": \"again\\\"\", \"none\": null, \"empty\": []}");
    platform::TraceRecord escaped;
    escaped.set("k\"", std::string_view("a\"b\\c\nd\x01", 8));
    EXPECT_EQ(escaped.json(), "{\"k\\\"\": \"a\\\"b\\\\c\\nd\\u0001\"}");
}
