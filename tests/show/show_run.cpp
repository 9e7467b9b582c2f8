// The in-process saver run and the rectangles and pixels the show tests look at.
#include "show_run.h"

#include "assets/catalogue.h"
#include "assets/loader.h"
#include "compose/layout.h"
#include "compose/show_canvas.h"
#include "core/handle_table.h"
#include "gdi/dc.h"
#include "gdi/display.h"
#include "host/host.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/resources.h"
#include "platform/user.h"
#include "program/program.h"
#include "settings/settings.h"
#include "shell/program_state.h"
#include "shell/saver_shell.h"
#include "shell/trace_fields.h"
#include "show/show_state.h"
#include "sound/sound_effects.h"
#include "text/teletype.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace showtest {
namespace {

// A handle that finds no bitmap gives a shared empty surface, so the returned reference is valid
// either way.
const platform::Surface& bitmapSurface(HBITMAP bitmap)
{
    static const platform::Surface none;
    auto* object = platform::handles().get<platform::gdi::BitmapObject>(bitmap.value(), platform::ObjectKind::Bitmap);
    return object ? object->surface : none;
}

// Pixels are stored row by row from the top left, the order Snapshot::at computes its index from.
// The mask drops the top byte so that they compare equal to constants such as red.
Snapshot snapshotOf(const platform::Surface& surface, RECT box)
{
    Snapshot picture{box, {}};
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            picture.pixels.push_back(surface.colourAt(x, y) & 0xFFFFFF);
    return picture;
}

// The process id keeps parallel test processes apart and the counter keeps the runs within one
// process apart. Whatever an earlier process with the same id left behind is removed first.
std::filesystem::path freshFolder()
{
    static int runs = 0;
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("ossivant-show-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Right and bottom are exclusive: 30 x 40 at (10, 20) gives {10, 20, 40, 60}. The sums have to fit
// in 16 bits.
RECT boxAt(POINT at, int width, int height)
{
    return {at.x, at.y, std::int16_t(at.x + width), std::int16_t(at.y + height)};
}

} // namespace

ShowRun::ShowRun(RunOptions options) : folder_(freshFolder())
{
    platform::resetWindowing();
    platform::clearFaults();
    platform::gdi::initDisplay(options.width, options.height, 24);
    // The seed option goes in as the host's start time.
    backend_ = std::make_unique<platform::host::HeadlessBackend>(
        platform::host::HeadlessConfig{.startMs = options.seed, .audio = options.audio}, [] {});
    platform::host::setBackend(backend_.get());

    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program starts.
    std::ofstream(folder_ / "control.ini")
        << "[ScreenSaver.Ossivant]\nSoundWanted=" << options.soundMode << "\nTeleType=" << options.teletype << "\n";
    platform::setProfileDirectory(folder_.string());
    resetProgramState();
    startProgram(platform::registerModule(ossivantResources()));
    registerTraceFields();
    // GoogleTest's ASSERT macros cannot be used in a constructor, so this records a failure and
    // carries on.
    if (!createSaverWindow(appInstance, HINSTANCE()))
        ADD_FAILURE() << "the saver window was not created";
}

// The window is destroyed while windowing and host still exist. The host pointer is cleared before
// backend_, which owns the object, is destroyed after this body.
ShowRun::~ShowRun()
{
    if (saverShell.window)
        DestroyWindow(saverShell.window);
    saverShell.window = HWND();
    platform::resetWindowing();
    platform::host::setBackend(nullptr);
    std::filesystem::remove_all(folder_);
}

TickSeen ShowRun::tick()
{
    // Throws away damage from before the tick, so that the second call returns only what this tick
    // changed.
    platform::gdi::takeDamage();
    SendMessage(saverShell.window, WM_TIMER, showTimerId, 0);
    TickSeen seen{lastTickRecord(), soundRequest.pauseTicks, {}, {}, platform::gdi::takeDamage()};
    // Without a step that ran, the box stays empty instead of showing the region's earlier
    // contents.
    if (DirtyRegion && seen.record.stepRan)
        GetRgnBox(DirtyRegion, &seen.dirty);
    platform::TraceRecord trace;
    platform::fillFromTraceSource(trace);
    seen.trace = trace.json();
    return seen;
}

void ShowRun::paint() { SendMessage(saverShell.window, WM_PAINT, 0, 0); }

void ShowRun::load()
{
    for (int call = 0; call < 100 && loader.loading == 1; ++call)
        tick();
    // A failed assertion returns from load only; the calling test goes on.
    ASSERT_EQ(loader.loading, 0);
    ASSERT_EQ(loader.resourcesFailed, 0);
}

// DONE is asked after each tick and not before the first, so one tick runs even if it already
// holds. The last entry is the tick that made it true; at the limit a failure is recorded and the
// ticks so far are returned.
std::vector<TickSeen> ShowRun::tickUntil(const std::function<bool()>& done, int limit)
{
    std::vector<TickSeen> seen;
    while (int(seen.size()) < limit) {
        seen.push_back(tick());
        if (done())
            return seen;
    }
    ADD_FAILURE() << "not done after " << limit << " ticks";
    return seen;
}

// Leaving ChoosePart is waited for first, because otherwise the second wait could end at once in
// the phase the show is still in. LIMIT applies to each wait, so up to twice as many ticks can
// run.
std::vector<TickSeen> ShowRun::runToNextChoice(int limit)
{
    std::vector<TickSeen> seen = tickUntil([] { return show.ShowPhase != ChoosePart; }, limit);
    std::vector<TickSeen> rest = tickUntil([] { return show.ShowPhase == ChoosePart; }, limit);
    seen.insert(seen.end(), rest.begin(), rest.end());
    return seen;
}

Snapshot ShowRun::screen(RECT box) const { return snapshotOf(platform::gdi::screenSurface(), box); }
Snapshot ShowRun::canvas(RECT box) const { return snapshotOf(bitmapSurface(showCanvas.canvasBitmap), box); }
std::uint32_t ShowRun::screenAt(int x, int y) const
{
    return screen({std::int16_t(x), std::int16_t(y), std::int16_t(x + 1), std::int16_t(y + 1)}).pixels[0];
}
std::uint32_t ShowRun::canvasAt(int x, int y) const
{
    return canvas({std::int16_t(x), std::int16_t(y), std::int16_t(x + 1), std::int16_t(y + 1)}).pixels[0];
}

// The file is read anew on each call; if it cannot be opened the result is empty.
std::string ShowRun::profileText() const
{
    std::ifstream in(folder_ / "control.ini");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

RECT leftPanelBox() { return boxAt(layoutAnchors.leftPanel, leftPanelWidth, panelHeight); }
RECT rightPanelBox() { return boxAt(layoutAnchors.rightPanel, rightPanelWidth, panelHeight); }
RECT viewWindowBox() { return boxAt(layoutAnchors.viewWindow, viewWindowWidth, viewWindowHeight); }
RECT digitColumnBox() { return boxAt(layoutAnchors.digitColumn, digitColumnWidth, digitColumnHeight); }
RECT designBox() { return boxAt(layoutAnchors.origin, designWidth, designHeight); }

// INDEX must be a valid entry of the piece table. Piece positions are relative to the figure's
// origin, so the box moves with the layout.
RECT pieceBox(std::int16_t index)
{
    const SchematicPiece& piece = SchematicTable.pieces[index];
    POINT at{std::int16_t(layoutAnchors.schematicOrigin.x + piece.x),
             std::int16_t(layoutAnchors.schematicOrigin.y + piece.y)};
    return boxAt(at, piece.width, piece.height);
}

bool sameBox(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// COLOUR needs a zero top byte, as snapshots hold only the lower 24 bits.
int countColour(const Snapshot& picture, std::uint32_t colour)
{
    int found = 0;
    for (std::uint32_t pixel : picture.pixels)
        found += pixel == colour;
    return found;
}

} // namespace showtest
