// What the saver adds to each line of the host's per-tick trace.
#include "shell/trace_fields.h"

#include "assets/loader.h"
#include "compose/layout.h"
#include "platform/gdi.h"
#include "platform/trace.h"
#include "shell/frame_tick.h"
#include "show/show_state.h"
#include "sound/sound_effects.h"

namespace {

// Every step key is written on each call, as null when the tick ran no step, so a paused tick can
// be told from a step value of 0.
void writeStepFields(platform::TraceRecord& record, const TickRecord& tick)
{
    const std::pair<const char*, std::int16_t> steps[] = {
        {"phase", tick.phase},
        {"scanStep", tick.scanStep},
        {"highlightStep", tick.highlightStep},
        {"readoutStep", tick.readoutStep},
        {"viewStep", tick.viewStep},
        {"warningStep", tick.warningStep},
    };
    for (const auto& [key, value] : steps) {
        if (tick.stepRan)
            record.set(key, value);
        else
            record.setNull(key);
    }
}

// Only a tick that ran a step has changed anything; a paused one keeps the last step's region.
void writeDirtyBox(platform::TraceRecord& record, const TickRecord& tick)
{
    RECT box;
    // GetRgnBox gives NULLREGION for an empty region and the lower ERROR on failure, so one
    // comparison sends both to null, and the box is read only when it was filled in.
    if (!tick.stepRan || !DirtyRegion || GetRgnBox(DirtyRegion, &box) <= NULLREGION) {
        record.setNull("dirty");
        return;
    }
    const std::int64_t corners[] = {box.left, box.top, box.right, box.bottom};
    record.setArray("dirty", corners);
}

void writeTraceFields(platform::TraceRecord& record)
{
    const TickRecord& tick = lastTickRecord();
    record.set("state", tick.state);
    record.set("sound", tick.sound);
    // Outside loading these two keys are left out altogether rather than set to null.
    if (loader.loading == 1) {
        record.set("loadStage", loader.cursor.stage);
        record.set("loadIndex", loader.cursor.index);
    }
    writeStepFields(record, tick);
    // These come from the live globals at the time of writing, not from the tick record.
    record.set("pause", soundRequest.pauseTicks);
    record.set("part", show.lastPartId);
    record.set("partsShown", show.partsShown);
    writeDirtyBox(record, tick);
}

} // namespace

void registerTraceFields() { platform::setTraceSource(writeTraceFields); }
