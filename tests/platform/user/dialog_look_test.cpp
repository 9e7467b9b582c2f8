// What dialogs look like: the caption in the active colour, grey button faces with black
// outlines and bevels, the default button's thick outline following the focus among push
// buttons, the dotted focus rectangle, and a picture of every kind of control.
#include "dialog_fixture.h"

#include "platform/gdi.h"
#include "user/icons.h"

namespace usertest {
namespace {

using DialogLook = DialogTest;

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t grey = 0xC0C0C0;
constexpr std::uint32_t shadow = 0x808080;
constexpr std::uint32_t navy = 0x000080;

RECT screenRect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

// Whether the outline at the button's top edge is two pixels deep.
bool thickOutline(HWND button)
{
    RECT r = screenRect(button);
    int x = (r.left + r.right) / 2;
    return pixel(x, r.top) == black && pixel(x, r.top + 1) == black;
}

TEST_F(DialogLook, EveryControlInItsPlaceAndState)
{
    std::uint32_t caption = 0;
    std::uint32_t inactiveCaption = 0;
    std::vector<std::uint32_t> buttonEdge;
    std::vector<bool> thick;
    run(MAKEINTRESOURCE(100), {[&] {
                                   HWND dialog = top();
                                   CheckDlgButton(dialog, 11, 1);
                                   CheckRadioButton(dialog, 12, 13, 13);
                                   SetDlgItemText(dialog, 15, "Kardax");
                                   SetDlgItemText(dialog, 16, "abc");
                                   SendDlgItemMessage(dialog, 19, STM_SETICON,
                                                      LoadIcon(HINSTANCE(), IDI_EXCLAMATION).value(), 0);
                                   UpdateWindow(dialog);
                                   thick.push_back(thickOutline(item(IDOK)));
                                   thick.push_back(thickOutline(item(IDCANCEL)));
                                   SetFocus(item(IDCANCEL));
                                   UpdateWindow(dialog);
                                   thick.push_back(thickOutline(item(IDOK)));
                                   thick.push_back(thickOutline(item(IDCANCEL)));
                                   RECT box = screenRect(dialog);
                                   caption = pixel((box.left + box.right) / 2, box.top + 6);
                                   RECT ok = screenRect(item(IDOK));
                                   for (int dy : {0, 1, 2, (ok.bottom - ok.top) / 2})
                                       buttonEdge.push_back(pixel(ok.left + 8, ok.top + dy));
                                   capture("every-control");
                               },
                               [&] {
                                   SendMessage(top(), WM_NCACTIVATE, FALSE, 0);
                                   RECT box = screenRect(top());
                                   inactiveCaption = pixel((box.left + box.right) / 2, box.top + 6);
                                   EndDialog(top(), 0);
                               }});
    EXPECT_EQ(caption, navy);
    EXPECT_EQ(inactiveCaption, white);
    EXPECT_EQ(buttonEdge, (std::vector<std::uint32_t>{black, white, white, grey}))
        << "outline, two of highlight, then the face";
    EXPECT_EQ(thick, (std::vector<bool>{true, false, false, true}))
        << "a push button with the focus takes the default button's look";
}

TEST_F(DialogLook, TheFocusRectangleIsDotted)
{
    std::vector<std::uint32_t> row;
    run(MAKEINTRESOURCE(100), {[&] {
            SetFocus(item(11));
            UpdateWindow(top());
            RECT box = screenRect(item(11));
            // The rectangle runs along the top of the label, every other pixel.
            int y = (box.top + box.bottom) / 2 - 9;
            for (int x = box.left + 20; x < box.left + 26; ++x)
                row.push_back(pixel(x, y));
            EndDialog(top(), 0);
        }});
    ASSERT_EQ(row.size(), 6u);
    EXPECT_NE(row[0], row[1]);
    EXPECT_EQ(row[0], row[2]);
    EXPECT_EQ(row[1], row[3]);
}

// The focus rectangle of a check box hugs its label: the '&' takes no room, and the right
// side stands a pixel or two after the last letter.
TEST_F(DialogLook, ACheckBoxsFocusRectangleHugsItsLabel)
{
    int rightSide = -1;
    int lastInk = -1;
    run(MAKEINTRESOURCE(100), {[&] {
            SetFocus(item(11));
            UpdateWindow(top());
            RECT box = screenRect(item(11));
            int textTop = box.top + (box.bottom - box.top - 16) / 2;
            for (int x = box.left + 14; x < box.right; ++x)
                for (int y = textTop - 1; y <= textTop + 16; ++y)
                    if (pixel(x, y) == black)
                        rightSide = x;
            for (int x = box.left + 18; x < rightSide; ++x)
                for (int y = textTop + 1; y < textTop + 15; ++y)
                    if (pixel(x, y) == black)
                        lastInk = x;
            capture("check-box-focus");
            EndDialog(top(), 0);
        }});
    ASSERT_GT(lastInk, 0);
    EXPECT_GE(rightSide - lastInk, 2);
    EXPECT_LE(rightSide - lastInk, 3);
}

TEST_F(DialogLook, APressedButtonLosesItsBevel)
{
    std::uint32_t raised = 0;
    std::uint32_t pressed = 0;
    run(MAKEINTRESOURCE(100), {[&] {
            RECT ok = screenRect(item(IDOK));
            raised = pixel(ok.right - 4, ok.bottom - 4);
            SendMessage(item(IDOK), BM_SETSTATE, TRUE, 0);
            UpdateWindow(top());
            pressed = pixel(ok.right - 4, ok.bottom - 4);
            capture("pressed-button");
            EndDialog(top(), 0);
        }});
    EXPECT_EQ(raised, shadow);
    EXPECT_EQ(pressed, grey);
}

TEST_F(DialogLook, TheSystemIconsAreDrawnOverWhatIsBelowThem)
{
    HDC screen = GetDC(HWND());
    RECT all{0, 0, 640, 480};
    HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(screen, &all, face);
    DeleteObject(face);
    const LPCSTR icons[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
    // A pixel of each that tells it: the caption, the octagon, the disc, the mark, the disc.
    const POINT samples[] = {{20, 5}, {4, 16}, {6, 16}, {16, 10}, {8, 20}};
    const std::uint32_t colours[] = {navy, 0xFF0000, white, black, 0x0000FF};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(DrawIcon(screen, 8 + 40 * i, 8, LoadIcon(HINSTANCE(), icons[i])));
    EXPECT_FALSE(DrawIcon(screen, 0, 0, HICON()));
    ReleaseDC(HWND(), screen);
    capture("system-icons");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pixel(8 + 40 * i + samples[i].x, 8 + samples[i].y), colours[i]);
        EXPECT_EQ(pixel(8 + 40 * i, 8), grey) << "the corners let the background show";
    }
}

// The program's own icon: its 32 x 32 image though a smaller one comes first, its mask letting
// what is below show; loaded twice it is one icon, and the module's first icon group is it.
TEST_F(DialogLook, TheProgramsIconIsItsImageOfThirtyTwoOverWhatIsBelowIt)
{
    HICON icon = LoadIcon(instance(), "halves");
    ASSERT_TRUE(icon);
    EXPECT_EQ(LoadIcon(instance(), "HALVES"), icon);
    EXPECT_EQ(platform::user::programIcon(instance()), icon);
    EXPECT_FALSE(LoadIcon(instance(), "absent"));
    const platform::IconPicture* picture = platform::user::iconPicture(icon);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 32);
    EXPECT_EQ(picture->argb[0], 0xFFFF0000u);
    EXPECT_EQ(picture->argb[31 * 32], 0xFF0000FFu);
    EXPECT_EQ(picture->argb[31], 0u);

    HDC screen = GetDC(HWND());
    RECT all{0, 0, 640, 480};
    HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(screen, &all, face);
    DeleteObject(face);
    EXPECT_TRUE(DrawIcon(screen, 8, 8, icon));
    ReleaseDC(HWND(), screen);
    EXPECT_EQ(pixel(8 + 3, 8 + 3), 0xFF0000u);
    EXPECT_EQ(pixel(8 + 3, 8 + 28), 0x0000FFu);
    EXPECT_EQ(pixel(8 + 20, 8 + 3), grey);
    EXPECT_EQ(pixel(8 + 3, 8 + 33), grey) << "nothing below the icon";
}

} // namespace
} // namespace usertest
