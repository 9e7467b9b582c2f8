// Contexts and objects: defaults, previous values, selection rules, deletion rules, stock
// objects, GetObject, live counts and injected creation failures.
#include "gdi_test_support.h"

#include "gdi/font.h"

using namespace gditest;

namespace {

using Contexts = GdiTest;

// Window and memory contexts must start with the same colours, mode and font, and without a clip;
// only the memory one also holds a bitmap.
TEST_F(Contexts, FreshContextsHaveTheDocumentedDefaults)
{
    HDC window = platform::gdi::createWindowDC(0, 0, {RECT{0, 0, 64, 48}});
    HDC memory = CreateCompatibleDC(window);
    for (HDC dc : {window, memory}) {
        EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
        EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
        EXPECT_EQ(GetBkMode(dc), OPAQUE);
        EXPECT_EQ(platform::gdi::findDC(dc)->font, platform::gdi::systemFont());
        EXPECT_FALSE(platform::gdi::findDC(dc)->clipped);
    }
    // A memory context starts with a 1 x 1 monochrome bitmap.
    HBITMAP own = monoBitmap(2, 2);
    // Selecting another bitmap returns the one held before, which is how the test gets hold of the
    // default bitmap.
    HBITMAP first = SelectObject(memory, own);
    BITMAP record{};
    ASSERT_EQ(GetObject(first, sizeof record, &record), int(sizeof record));
    EXPECT_EQ(record.bmWidth, 1);
    EXPECT_EQ(record.bmHeight, 1);
    EXPECT_EQ(record.bmBitsPixel, 1);
    // Putting the default back releases the test's own bitmap; while selected it could not be
    // deleted.
    SelectObject(memory, first);
    DeleteObject(own);
    DeleteDC(memory);
    platform::gdi::releaseWindowDC(window);
}

TEST_F(Contexts, SettersReturnThePreviousValue)
{
    HDC dc = CreateCompatibleDC(HDC());
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(7, 8, 9)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    // 0 is neither of the two modes, so it can only mean failure, and the mode set before stays in
    // force.
    EXPECT_EQ(SetBkMode(dc, 7), 0) << "an unknown mode is refused";
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    DeleteDC(dc);
    // The handle is stale now. The last text colour was RGB(4, 5, 6), so the 0 returned here is a
    // refusal and not the previous value.
    EXPECT_EQ(SetTextColor(dc, 0), 0u);
    EXPECT_EQ(GetBkMode(dc), 0);
}

// The format is taken from what the context draws on: the screen for a window context, the
// selected bitmap for a memory context. The same memory context therefore gives 1 bit per pixel at
// first and 24 once it holds a colour bitmap.
TEST_F(Contexts, CompatibleBitmapFollowsTheContextsDevice)
{
    HDC window = platform::gdi::createWindowDC(0, 0, {});
    HDC memory = CreateCompatibleDC(window);
    BITMAP record{};
    HBITMAP fromFreshMemory = CreateCompatibleBitmap(memory, 4, 2);
    GetObject(fromFreshMemory, sizeof record, &record);
    EXPECT_EQ(record.bmBitsPixel, 1) << "a fresh memory context holds a monochrome bitmap";
    HBITMAP fromWindow = CreateCompatibleBitmap(window, 4, 2);
    GetObject(fromWindow, sizeof record, &record);
    EXPECT_EQ(record.bmBitsPixel, 24);
    EXPECT_EQ(record.bmWidth, 4);
    // 4 pixels of 3 bytes make 12, already an even number, so the row needs no padding.
    EXPECT_EQ(record.bmWidthBytes, 12);
    HBITMAP previous = SelectObject(memory, fromWindow);
    HBITMAP fromColourMemory = CreateCompatibleBitmap(memory, 1, 1);
    GetObject(fromColourMemory, sizeof record, &record);
    EXPECT_EQ(record.bmBitsPixel, 24);
    EXPECT_FALSE(CreateCompatibleBitmap(HDC(), 1, 1));
    // This must come before the deletions, since fromWindow is still selected and deleting it
    // would be refused.
    SelectObject(memory, previous);
    for (HBITMAP bitmap : {fromFreshMemory, fromWindow, fromColourMemory})
        EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(memory);
    platform::gdi::releaseWindowDC(window);
}

TEST_F(Contexts, ABitmapIsSelectedIntoOneContextAtATime)
{
    HDC first = CreateCompatibleDC(HDC());
    HDC second = CreateCompatibleDC(HDC());
    HBITMAP bitmap = colourBitmap(2, 2);
    HBITMAP firstDefault = SelectObject(first, bitmap);
    EXPECT_TRUE(firstDefault);
    // The refusal must leave the first context's selection alone; the reselection below shows that
    // it does by getting the same bitmap back.
    EXPECT_FALSE(SelectObject(second, bitmap));
    EXPECT_EQ(SelectObject(first, bitmap), bitmap) << "reselecting into the same context is fine";
    EXPECT_FALSE(DeleteObject(bitmap)) << "a selected bitmap is not deleted";
    EXPECT_EQ(SelectObject(first, firstDefault), bitmap);
    HBITMAP secondDefault = SelectObject(second, bitmap);
    // The stock bitmap is exempt from the rule of one context at a time: here both contexts hold
    // it at once.
    EXPECT_EQ(secondDefault, firstDefault) << "all memory contexts share the stock default";
    SelectObject(second, secondDefault);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(bitmap)) << "a second delete does nothing";
    HDC window = platform::gdi::createWindowDC(0, 0, {});
    HBITMAP other = colourBitmap(1, 1);
    EXPECT_FALSE(SelectObject(window, other)) << "window contexts hold no bitmap";
    DeleteObject(other);
    platform::gdi::releaseWindowDC(window);
    DeleteDC(first);
    DeleteDC(second);
}

TEST_F(Contexts, SelectedBrushesAndPalettesAreNotDeletedButStockObjectsNeverAre)
{
    HDC dc = CreateCompatibleDC(HDC());
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    HBRUSH stockBrush = SelectObject(dc, brush);
    EXPECT_EQ(stockBrush, HBRUSH(GetStockObject(WHITE_BRUSH)));
    EXPECT_FALSE(DeleteObject(brush));
    // Selecting the stock brush again also releases the test's brush, so the delete that was
    // refused above now succeeds.
    EXPECT_EQ(HBRUSH(SelectObject(dc, HGDIOBJ(stockBrush))), brush) << "the generic form dispatches by kind";
    EXPECT_TRUE(DeleteObject(brush));
    for (int stock : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, SYSTEM_FONT, DEFAULT_PALETTE})
        EXPECT_FALSE(DeleteObject(GetStockObject(stock))) << stock;
    // Numbers that name no stock object give a null handle.
    EXPECT_FALSE(GetStockObject(9));
    EXPECT_FALSE(GetStockObject(-1));
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), HGDIOBJ(platform::gdi::systemFont()));
    EXPECT_FALSE(DeleteDC(HDC()));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
}

// Each kind of context has its own way to end, and the wrong call must do nothing: the window
// context can still be released after DeleteDC has refused it.
TEST_F(Contexts, WindowContextsAreNotDeletedAsMemoryOnes)
{
    HDC window = platform::gdi::createWindowDC(0, 0, {});
    EXPECT_FALSE(DeleteDC(window));
    EXPECT_TRUE(platform::gdi::releaseWindowDC(window));
    HDC memory = CreateCompatibleDC(HDC());
    EXPECT_FALSE(platform::gdi::releaseWindowDC(memory));
    DeleteDC(memory);
}

TEST_F(Contexts, ObjectsAreCountedWhileAlive)
{
    // Counts are compared with those at the start, because other objects may already be alive.
    int bitmaps = platform::liveObjects(platform::ObjectKind::Bitmap);
    int contexts = platform::liveObjects(platform::ObjectKind::DC);
    HDC dc = CreateCompatibleDC(HDC());
    HBITMAP bitmap = colourBitmap(3, 3);
    // Just one more, although a context was made as well: its default bitmap is a stock object and
    // is not counted.
    EXPECT_EQ(platform::liveObjects(platform::ObjectKind::Bitmap), bitmaps + 1);
    EXPECT_EQ(platform::liveObjects(platform::ObjectKind::DC), contexts + 1);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_EQ(platform::liveObjects(platform::ObjectKind::Bitmap), bitmaps);
    EXPECT_EQ(platform::liveObjects(platform::ObjectKind::DC), contexts);
}

TEST_F(Contexts, InjectedFaultFailsTheNthCreationOfItsKind)
{
    // The fault strikes once: with 2, the first creation succeeds, the second fails and the third
    // succeeds again. A count of 1 fails the very next creation of that kind.
    platform::failCreation(platform::ObjectKind::Bitmap, 2);
    HBITMAP first = monoBitmap(1, 1);
    HBITMAP second = monoBitmap(1, 1);
    HBITMAP third = monoBitmap(1, 1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(third);
    platform::failCreation(platform::ObjectKind::DC, 1);
    EXPECT_FALSE(CreateCompatibleDC(HDC()));
    platform::failCreation(platform::ObjectKind::Brush, 1);
    EXPECT_FALSE(CreateSolidBrush(0));
    DeleteObject(first);
    DeleteObject(third);
}

TEST_F(Contexts, GetObjectCopiesNoMoreThanAsked)
{
    HBITMAP bitmap = monoBitmap(17, 3);
    BITMAP record{};
    record.bmHeight = 77;
    // Four bytes reach to the end of bmWidth and stop before bmHeight, so the 77 planted there
    // must survive.
    EXPECT_EQ(GetObject(bitmap, 4, &record), 4);
    EXPECT_EQ(record.bmWidth, 17);
    EXPECT_EQ(record.bmHeight, 77);
    EXPECT_EQ(GetObject(bitmap, sizeof record, &record), int(sizeof record));
    // 17 one-bit pixels need 3 bytes, and rows are padded to whole 16-bit words, which makes 4.
    EXPECT_EQ(record.bmWidthBytes, 4);
    EXPECT_EQ(GetObject(HGDIOBJ(), sizeof record, &record), 0);
    LOGFONT font{};
    EXPECT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof font, &font), int(sizeof font));
    EXPECT_GT(font.lfHeight, 0);
    DeleteObject(bitmap);
}

TEST_F(Contexts, CreateBitmapMakesMonochromeFromWordAlignedRows)
{
    // Each row takes two bytes, the second only padding. The leftmost pixel is the highest bit:
    // 0xA0 starts with 1010, and as 1 is white this reads .#.# in the picture.
    const BYTE rows[] = {0xA0, 0x00, 0x50, 0x00};
    HBITMAP bitmap = CreateBitmap(4, 2, 1, 1, rows);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(picture(bitmap), (std::vector<std::string>{".#.#", "#.#."}));
    // Neither 8 bits per pixel nor a width of zero is accepted; both give a null handle.
    EXPECT_FALSE(CreateBitmap(4, 2, 1, 8, nullptr));
    EXPECT_FALSE(CreateBitmap(0, 2, 1, 1, nullptr));
    DeleteObject(bitmap);
}

} // namespace
