/*
 * Drives whole shows for thousands of ticks and checks what must hold across them: the same course
 * in every sound mode, pauses of the right length, a clean restart after a paint, truthful trace
 * lines, small screen copies and no leftover drawing objects. Each test builds its own ShowRun,
 * mostly loads it, and then compares the record of a tick, which tells where the tick started,
 * with the global show state, which tells where it ended. Several tests also demand a minimum
 * count, so that they cannot pass on a show in which nothing happened.
 */
#include "show_run.h"

#include "assets/catalogue.h"
#include "assets/loader.h"
#include "compose/layout.h"
#include "host/host.h"
#include "settings/settings.h"
#include "show/show_state.h"
#include "sound/sound_effects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace showtest {
namespace {

// The course of the show, tick by tick, without what the sound mode changes.
struct Course {
    // One line per tick with everything that must not depend on the sound mode: whether a step
    // ran, the phase, the five step numbers and the pause, as in "1:2,0,5,0,0,0 p0".
    std::vector<std::string> steps;
    // Kept apart from steps because the modes may differ here; -1 stands for a tick without a
    // sound.
    std::vector<std::int16_t> sounds;
    std::vector<std::int16_t> partsShown;
};

// The run ends with the function, so one course is over and its show destroyed before the next
// begins.
Course runCourse(RunOptions options, int ticks)
{
    ShowRun run(options);
    run.load();
    Course course;
    for (int tick = 0; tick < ticks; ++tick) {
        TickSeen seen = run.tick();
        const TickRecord& r = seen.record;
        course.steps.push_back(std::to_string(r.stepRan) + ":" + std::to_string(r.phase) + "," +
                               std::to_string(r.scanStep) + "," + std::to_string(r.highlightStep) + "," +
                               std::to_string(r.readoutStep) + "," + std::to_string(r.viewStep) + "," +
                               std::to_string(r.warningStep) + " p" + std::to_string(seen.pause));
        course.sounds.push_back(r.sound);
        course.partsShown.push_back(show.partsShown);
    }
    return course;
}

// The pauses belong to the requests, not to the playing: one seed gives one show whatever
// is heard.
TEST(SoundModes, OneSeedGivesOneShowWhateverIsHeard)
{
    constexpr int ticks = 6000;
    const Course full = runCourse({.seed = 7, .soundMode = 2}, ticks);
    const Course limited = runCourse({.seed = 7, .soundMode = 1}, ticks);
    const Course none = runCourse({.seed = 7, .soundMode = 0}, ticks);
    // Asks for the same mode as full but has no device to play on, so silence here comes from the
    // missing device and not from the setting.
    const Course noDevice = runCourse({.seed = 7, .soundMode = 2, .audio = false}, ticks);
    EXPECT_EQ(limited.steps, full.steps);
    EXPECT_EQ(none.steps, full.steps);
    EXPECT_EQ(noDevice.steps, full.steps);

    auto heard = [](const Course& c) {
        int count = 0;
        for (std::int16_t sound : c.sounds)
            count += sound != -1;
        return count;
    };
    // Without this floor, the equal courses above would prove nothing if the full mode were silent
    // too.
    EXPECT_GT(heard(full), 50);
    EXPECT_EQ(heard(none), 0);
    EXPECT_EQ(heard(noDevice), 0);
}

// Every still view asks for eight paused ticks and every typed character for one.
TEST(SoundModes, StillViewsPauseEightTicksAndCharactersOne)
{
    // The mode without sound and the full one must pause alike.
    for (int mode : {0, 2}) {
        ShowRun run({.seed = 9, .soundMode = mode, .teletype = 1});
        run.load();
        int stills = 0, characters = 0;
        for (int tick = 0; tick < 4000; ++tick) {
            // Taken before the tick, because the tick that draws the last still may already leave
            // the step.
            const bool viewing = show.ShowPhase == Views && show.viewStep == PlayFrames;
            TickSeen seen = run.tick();
            if (!seen.record.stepRan || seen.pause == 0)
                continue;
            // Only a pause of eight during the views counts as a still; whatever else pauses must
            // pause for exactly one tick.
            if (viewing && seen.pause == 8) {
                ++stills;
            } else {
                EXPECT_EQ(seen.pause, 1) << "tick " << tick;
                ++characters;
            }
            const int pause = seen.pause;
            // Runs the pause out and moves the outer counter along with it. After a still, eight
            // ticks must pass without a step, and the next turn of the outer loop meets the first
            // tick that may run one again.
            for (int skipped = 0; skipped < pause; ++skipped, ++tick)
                EXPECT_FALSE(run.tick().record.stepRan);
        }
        EXPECT_GT(stills, 2) << "mode " << mode;
        EXPECT_GT(characters, 100) << "mode " << mode;
    }
}

TEST(SoundModes, FullPlaysTheStillSoundAndTheClickFromTheResources)
{
    ShowRun run({.seed = 9, .soundMode = 2});
    run.load();
    for (int tick = 0; tick < 3000; ++tick)
        run.tick();
    bool still = false, click = false;
    // The two sounds are told apart by the size of their images alone, so replacing either
    // resource means changing its number here.
    for (const auto& sound : run.host().sounds().played()) {
        still = still || sound.image.size() == 16976;
        click = click || sound.image.size() == 1248;
    }
    EXPECT_TRUE(still);
    EXPECT_TRUE(click);
}

// Construction alone is enough to show this, so nothing is loaded or ticked.
TEST(SoundModes, NoneProbesNoDevice)
{
    ShowRun run({.soundMode = 0});
    EXPECT_EQ(soundEffects.waveCaps, 0);
    EXPECT_EQ(soundEffects.slots[0].soundData, nullptr);
}

// Heard through the fourth part, never from the tick the fifth is chosen; the profile keeps
// the limited mode.
TEST(SoundModes, LimitedStopsForGoodWhenTheFifthPartIsChosen)
{
    ShowRun run({.seed = 21, .soundMode = 1});
    run.load();
    bool heardFourth = false;
    for (int tick = 0; tick < 30000 && show.partsShown < 6; ++tick) {
        TickSeen seen = run.tick();
        if (seen.record.sound != -1) {
            // partsShown is read after the tick, so the tick that chooses the fifth part already
            // counts as 5 and has to be silent itself.
            EXPECT_LE(show.partsShown, 4) << "tick " << tick;
            heardFourth = heardFourth || show.partsShown == 4;
        }
        if (show.partsShown >= 5 && seen.record.stepRan) {
            // The live setting falls to 0, while the profile checked at the end still says 1: the
            // change stays in memory.
            EXPECT_EQ(settings.soundMode, 0);
        }
    }
    // Rules out a show that fell silent before the fourth part, which the limit above would let
    // through.
    EXPECT_TRUE(heardFourth);
    EXPECT_GE(show.partsShown, 6);
    EXPECT_NE(run.profileText().find("SoundWanted=1"), std::string::npos);
}

struct PaintCase {
    const char* name;
    std::int16_t phase;
    int ticksIn; // ticks run inside the phase before the paint
};
void PrintTo(const PaintCase& c, std::ostream* out) { *out << c.name; }

class PaintDuring : public ::testing::TestWithParam<PaintCase> { };

// A paint message blackens the screen, draws the still picture again and starts over at the
// choice, giving up the part but skipping none.
TEST_P(PaintDuring, RedrawsThePictureAndChoosesTheNextPart)
{
    const PaintCase& c = GetParam();
    ShowRun run({.width = 800, .height = 600, .seed = 4});
    run.load();
    // Taken after loading and before the first tick, so it shows the picture with no part drawn
    // over it.
    const Snapshot still = run.screen({0, 0, 800, 600});
    // The warning is set by hand, so the wait below finds its phase already reached.
    if (c.phase == Warning)
        show.ShowPhase = Warning;
    run.tickUntil([&] { return show.ShowPhase == c.phase; }, 3000);
    for (int tick = 0; tick < c.ticksIn; ++tick)
        run.tick();
    // Guards the table: ticksIn has to be short enough that the phase has not ended by itself
    // before the paint.
    ASSERT_EQ(show.ShowPhase, c.phase);
    const std::int16_t next = show.nextInOrder;

    run.paint();
    EXPECT_EQ(run.screen({0, 0, 800, 600}), still);
    EXPECT_EQ(show.ShowPhase, ChoosePart);
    // One sum stands for five checks, which holds as long as no step number is negative.
    EXPECT_EQ(show.scanStep + show.highlightStep + show.readoutStep + show.viewStep + show.warningStep, 0);
    TickSeen seen = run.tick();
    // Ticks that run no step are passed over, so that the phase is read from the first step after
    // the paint.
    while (!seen.record.stepRan)
        seen = run.tick();
    EXPECT_EQ(seen.record.phase, ChoosePart);
    // The part is compared only if the choice led straight into a scan; with any other outcome
    // there may be no new part to look at.
    if (show.ShowPhase == Scan && show.scanStep == ScanAim) {
        EXPECT_EQ(show.lastPartId, show.shuffledOrder[next]) << "the part after the one given up";
    }
}

INSTANTIATE_TEST_SUITE_P(Show, PaintDuring,
                         ::testing::Values(PaintCase{"Scan", Scan, 5}, PaintCase{"Highlight", Highlight, 10},
                                           PaintCase{"Readout", Readout, 40}, PaintCase{"Views", Views, 0},
                                           PaintCase{"Warning", Warning, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second paint arrives when the first has already put the show back at the choice, and the
// place in the order must stay put through both.
TEST(Show, TwoRepaintsInARowSkipNoPart)
{
    ShowRun run({.seed = 4});
    run.load();
    run.tickUntil([] { return show.ShowPhase == Highlight; });
    const std::int16_t next = show.nextInOrder;
    run.paint();
    run.paint();
    EXPECT_EQ(show.nextInOrder, next);
}

// The value of KEY in a flat JSON line, as written.
std::string field(const std::string& line, const std::string& key)
{
    // The quotes and the colon belong to the search text, so "part" does not match inside
    // "partsShown".
    const std::string start = "\"" + key + "\": ";
    std::size_t at = line.find(start);
    if (at == std::string::npos)
        return "absent";
    at += start.size();
    // A list runs to its closing bracket because it holds commas itself: "dirty": [0,10,5,12]
    // gives [0,10,5,12], while "phase": 2, gives 2.
    std::size_t end = line[at] == '[' ? line.find(']', at) + 1 : line.find_first_of(",}", at);
    return line.substr(at, end - at);
}

// The trace's show fields: null in ticks that ran no step, the step a tick started from, and
// the highlight as exactly 70 lines of phase 2.
TEST(Show, TraceNamesTheStepEachTickStartedFrom)
{
    ShowRun run({.seed = 12});
    std::vector<TickSeen> loadingTicks = run.tickUntil([] { return loader.loading == 0; }, 100);
    for (const TickSeen& seen : loadingTicks) {
        for (const char* key :
             {"phase", "scanStep", "highlightStep", "readoutStep", "viewStep", "warningStep", "dirty"})
            EXPECT_EQ(field(seen.trace, key), "null") << key << " " << seen.trace;
    }
    int highlightLines = 0;
    bool sawPaused = false;
    // Stopping once the second part is counted leaves a single highlight in the traced ticks,
    // which the total of 70 depends on.
    for (int tick = 0; tick < 3000 && show.partsShown < 2; ++tick) {
        TickSeen seen = run.tick();
        highlightLines += field(seen.trace, "phase") == "2";
        if (!seen.record.stepRan) {
            sawPaused = true;
            EXPECT_EQ(field(seen.trace, "phase"), "null");
            EXPECT_EQ(field(seen.trace, "dirty"), "null");
        }
        EXPECT_EQ(field(seen.trace, "pause"), std::to_string(soundRequest.pauseTicks));
        EXPECT_EQ(field(seen.trace, "part"), std::to_string(show.lastPartId));
        EXPECT_EQ(field(seen.trace, "partsShown"), std::to_string(show.partsShown));
        // A step that changed nothing leaves an empty box, and its trace is not compared.
        if (seen.record.stepRan && seen.dirty.right > seen.dirty.left) {
            const std::string box = "[" + std::to_string(seen.dirty.left) + "," + std::to_string(seen.dirty.top) + "," +
                                    std::to_string(seen.dirty.right) + "," + std::to_string(seen.dirty.bottom) + "]";
            EXPECT_EQ(field(seen.trace, "dirty"), box);
        }
        ASSERT_FALSE(::testing::Test::HasFailure()) << seen.trace;
    }
    EXPECT_TRUE(sawPaused);
    EXPECT_EQ(highlightLines, 70);
}

// Outside the blanking, the logo and the restoring of a warning screen, which draw on the
// screen whole, a tick copies to the screen only what its step changed, a paused tick nothing.
TEST(Show, EveryTickPresentsOnlyWhatItChanged)
{
    ShowRun run({.seed = 5});
    run.load();
    int checked = 0;
    for (int tick = 0; tick < 6000; ++tick) {
        TickSeen seen = run.tick();
        const TickRecord& r = seen.record;
        // Of the warning, only the three typing steps are held to the rule; its other steps are
        // left out.
        if (r.stepRan && r.phase == Warning && r.warningStep != TypeFirstMessage &&
            r.warningStep != TypeSecondMessage && r.warningStep != TypeThirdMessage)
            continue;
        // A paused tick may present nothing, so a single rectangle in one is already a failure.
        // Otherwise each rectangle has to lie within the box the step marked as changed.
        for (const RECT& rect : seen.presented) {
            EXPECT_TRUE(r.stepRan) << "tick " << tick;
            EXPECT_TRUE(rect.left >= seen.dirty.left && rect.top >= seen.dirty.top && rect.right <= seen.dirty.right &&
                        rect.bottom <= seen.dirty.bottom)
                << "tick " << tick << " phase " << r.phase;
        }
        ASSERT_FALSE(::testing::Test::HasFailure());
        // Counts the ticks that copied something, so that a show which never reaches the screen
        // cannot pass.
        checked += !seen.presented.empty();
    }
    EXPECT_GT(checked, 1000);
}

// Many parts, warnings and sweeps later, as many objects are alive as after loading, and
// none once the window is gone.
TEST(Show, FiftyThousandTicksLeaveNoObjectBehind)
{
    // Counted outside the inner block, whose end destroys the ShowRun; the last check therefore
    // sees what is left after the window has gone.
    const int before = platform::liveDrawingObjects();
    {
        ShowRun run({.seed = 33});
        run.load();
        const int afterLoading = platform::liveDrawingObjects();
        for (int tick = 1; tick <= 50000; ++tick) {
            run.tick();
            // Ten samples over the run, each against the count after loading, so even a slow leak
            // shows up.
            if (tick % 5000 == 0) {
                ASSERT_EQ(platform::liveDrawingObjects(), afterLoading) << "tick " << tick;
            }
        }
        // More than twelve parts means the show went beyond one full shuffled order.
        EXPECT_GT(show.partsShown, 12);
        EXPECT_GE(warningGroup, 0);
    }
    EXPECT_EQ(platform::liveDrawingObjects(), before);
}

} // namespace
} // namespace showtest
