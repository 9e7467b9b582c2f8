// Painting: contexts of a window draw only where it shows, the class brush erases, the
// update region is validated, and windows that go away get the parts below them repainted.
#include "user_fixture.h"

#include "host/host.h"
#include "platform/gdi.h"

namespace usertest {
namespace {

// Reads single pixels of the fixture's 64 x 48 screen, and the list of windows that got WM_PAINT,
// to check who draws where and when. A new window still owes its first paint, in which the default
// procedure erases it with the white class brush, so a test usually drains the queue first, then
// blackens a window through its own context or invalidates a part, and drains again. Where white
// returns, something was erased; where black stays, nothing touched it.
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t desktopTeal = 0x008080;

class PaintTest : public UserTest {
protected:
    // Fills the window's whole client area through GetDC.
    void fillThroughGetDC(HWND window, int stock)
    {
        HDC dc = GetDC(window);
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, HBRUSH(GetStockObject(stock)));
        ReleaseDC(window, dc);
    }
    // Draining also dispatches, so the painting is done by the time this returns, and a second
    // call in a row comes back empty. The list is in painting order, which some tests compare.
    std::vector<HWND> paintedWindows()
    {
        std::vector<HWND> painted;
        for (const MSG& message : drain())
            if (message.message == WM_PAINT)
                painted.push_back(message.hwnd);
        return painted;
    }
};

TEST_F(PaintTest, AFreshWindowContextHasTheDefaults)
{
    HWND window = popup(0, 0, 20, 20);
    HDC dc = GetDC(window);
    ASSERT_TRUE(dc);
    SetTextColor(dc, RGB(1, 2, 3));
    ReleaseDC(window, dc);
    dc = GetDC(window);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(ReleaseDC(window, dc), 0) << "released once only";
}

TEST_F(PaintTest, TheFirstPaintErasesWithTheClassBrushAndValidates)
{
    HWND window = popup(8, 8, 16, 16);
    EXPECT_EQ(paintedWindows(), std::vector<HWND>{window});
    EXPECT_EQ(pixel(8, 8), white);
    // The window covers 8 to 23 in both directions, since 8 + 16 = 24 is the first pixel past it.
    EXPECT_EQ(pixel(23, 23), white);
    EXPECT_EQ(pixel(24, 24), desktopTeal) << "the desktop shows around it";
    EXPECT_EQ(pixel(7, 8), desktopTeal);
    EXPECT_EQ(paintedWindows(), std::vector<HWND>{}) << "painted once, then valid";
}

TEST_F(PaintTest, AWindowThatErasesNothingKeepsThePixelsAndLearnsItFromBeginPaint)
{
    BOOL erase = FALSE;
    answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Zero says that nothing was erased, and BeginPaint passes that on in fErase, leaving the
        // erasing to the painter.
        if (message == WM_ERASEBKGND)
            return 0;
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            erase = paint.fErase;
            EndPaint(window, &paint);
            return 0;
        }
        return std::nullopt;
    };
    popup(0, 0, 64, 48);
    drain();
    EXPECT_EQ(pixel(10, 10), black) << "the screen starts black and nothing erased it";
    EXPECT_TRUE(erase);
}

TEST_F(PaintTest, ATopmostWindowStaysAboveALaterOneAndItsPixelsAreKept)
{
    popup(0, 0, 32, 48, WS_EX_TOPMOST);
    // The two overlap from x = 16 to 31: pixel 20 lies there, pixel 40 only in the later window.
    // Being active does not lift a window above a topmost one.
    HWND later = popup(16, 0, 48, 48);
    drain();
    fillThroughGetDC(later, BLACK_BRUSH);
    EXPECT_EQ(pixel(20, 10), white) << "covered by the topmost window";
    EXPECT_EQ(pixel(40, 10), black);
    EXPECT_EQ(GetActiveWindow(), later);
}

TEST_F(PaintTest, DestroyingOrHidingAWindowRepaintsWhatItCovered)
{
    struct Case {
        const char* name;
        void (*remove)(HWND);
        bool repaintsItself;
    };
    const Case cases[] = {
        {"destroy", [](HWND w) { DestroyWindow(w); }, false},
        {"hide", [](HWND w) { ShowWindow(w, SW_HIDE); }, false},
        {"move away", [](HWND w) { MoveWindow(w, 60, 40, 10, 10, TRUE); }, true},
    };
    for (const Case& c : cases) {
        // Each case starts without windows, and the class is registered anew after the reset, as
        // SetUp does it.
        platform::resetWindowing();
        WNDCLASS recorder{};
        recorder.lpfnWndProc = recorderProcedure;
        recorder.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
        recorder.lpszClassName = "Recorder";
        RegisterClass(&recorder);
        HWND below = popup(0, 0, 64, 48);
        HWND above = popup(10, 10, 10, 10);
        popup(15, 15, 10, 10); // above the removed window: it has nothing to repaint
        drain();
        fillThroughGetDC(below, BLACK_BRUSH);
        c.remove(above);
        std::vector<HWND> expected{below};
        // Top-level windows paint front to back, so the moved window comes before the one below
        // it.
        if (c.repaintsItself)
            expected.insert(expected.begin(), above);
        EXPECT_EQ(paintedWindows(), expected) << c.name;
        // (12, 12) lies in the square from 10 to 19 that the removed window covered, and outside
        // the third window, which starts at 15.
        EXPECT_EQ(pixel(12, 12), white) << c.name << ": erased again";
        EXPECT_EQ(pixel(30, 30), black) << c.name << ": outside the uncovered part";
    }
}

TEST_F(PaintTest, BeginPaintDrawsOnlyInTheUpdateRegion)
{
    // Off during the first paint, so that the default handling whitens the window and the later
    // black fill stands out.
    bool fill = false;
    answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT || !fill)
            return std::nullopt;
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT all{0, 0, 64, 48};
        FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
        EXPECT_EQ(paint.rcPaint.left, 4);
        EXPECT_EQ(paint.rcPaint.bottom, 8);
        EndPaint(window, &paint);
        return 0;
    };
    HWND window = popup(0, 0, 64, 48);
    drain();
    fill = true;
    // Right and bottom are exclusive, so pixels 4 to 7 are in the part. The fill covers the whole
    // client area, and what lies outside the part must be left white.
    RECT part{4, 4, 8, 8};
    InvalidateRect(window, &part, FALSE);
    drain();
    EXPECT_EQ(pixel(4, 4), black);
    EXPECT_EQ(pixel(7, 7), black);
    EXPECT_EQ(pixel(8, 8), white);
    EXPECT_EQ(pixel(3, 4), white);
}

TEST_F(PaintTest, APaintWithoutAContextStillValidates)
{
    HWND window = popup(0, 0, 20, 20);
    // No context can be made now, yet the WM_PAINT must still validate the window; otherwise it
    // would come again and again, and drain would not return.
    platform::failCreation(platform::ObjectKind::DC, 1);
    EXPECT_EQ(paintedWindows(), std::vector<HWND>{window});
    platform::clearFaults();
    EXPECT_EQ(paintedWindows(), std::vector<HWND>{}) << "no endless WM_PAINT";
    platform::failCreation(platform::ObjectKind::DC, 1);
    EXPECT_FALSE(GetDC(window));
    platform::clearFaults();
}

TEST_F(PaintTest, ValidateRectTakesAPartOfTheUpdateRegionAway)
{
    HWND window = popup(0, 0, 64, 48);
    drain();
    RECT whole{0, 0, 64, 48};
    RECT left{0, 0, 32, 48};
    InvalidateRect(window, &whole, TRUE);
    ValidateRect(window, &left);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(update.left, 32);
    ValidateRect(window, nullptr);
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
    EXPECT_EQ(paintedWindows(), std::vector<HWND>{});
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndAnExposeRepaintsEverything)
{
    HWND a = popup(0, 0, 30, 30);
    HWND b = popup(30, 0, 30, 30);
    drain();
    take();
    InvalidateRect(a, nullptr, TRUE);
    // Sends WM_PAINT straight to the procedure. No loop runs before the check, so a message merely
    // queued would not be in the log.
    UpdateWindow(a);
    EXPECT_EQ(numbers({WM_PAINT}), std::vector<UINT>{WM_PAINT});
    backend.at(backend.clock, InputEvent{.kind = InputEvent::Kind::Expose});
    std::vector<HWND> painted = paintedWindows();
    EXPECT_EQ(painted.size(), 2u);
    EXPECT_NE(std::find(painted.begin(), painted.end(), b), painted.end());
}

TEST_F(PaintTest, ChildrenAreCoveredByLaterSiblingsAndPaintAfterTheirParent)
{
    HWND parent = popup(0, 0, 64, 48);
    HWND first = child(parent, 0, 0, 20, 20, 1);
    HWND second = child(parent, 10, 10, 20, 20, 2);
    // Parent first, then its children from the top one down.
    EXPECT_EQ(paintedWindows(), (std::vector<HWND>{parent, second, first}));
    fillThroughGetDC(first, BLACK_BRUSH);
    EXPECT_EQ(pixel(5, 5), black);
    EXPECT_EQ(pixel(15, 15), white) << "the later sibling lies above";
}

TEST_F(PaintTest, TheDamageIsPresentedBeforeTheLoopSleeps)
{
    HWND window = popup(0, 0, 20, 20);
    // Gives the loop a deadline to sleep until; without one the scripted backend would answer the
    // wait with a quit event.
    SetTimer(window, 1, 100, nullptr);
    drain();
    backend.presents.clear();
    backend.blockingWaits.clear();
    InvalidateRect(window, nullptr, TRUE);
    MSG message = next();
    ASSERT_EQ(message.message, WM_PAINT);
    DispatchMessage(&message);
    EXPECT_TRUE(backend.presents.empty()) << "nothing presented while messages were ready";
    // With no message ready the loop presents what changed, then waits once for the timer.
    message = next();
    ASSERT_EQ(message.message, WM_TIMER);
    ASSERT_EQ(backend.presents.size(), 1u);
    ASSERT_FALSE(backend.presents[0].empty());
    for (const RECT& changed : backend.presents[0])
        EXPECT_LE(changed.right, 20);
    EXPECT_EQ(backend.blockingWaits.size(), 1u);
}

} // namespace
} // namespace usertest
