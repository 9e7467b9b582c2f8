// What dialogs look like: the caption in the active colour, grey button faces with black
// outlines and bevels, the default button's thick outline following the focus among push
// buttons, the dotted focus rectangle, and a picture of every kind of control.
#include "dialog_fixture.h"

namespace usertest {
namespace {

using DialogLook = DialogTest;

// Colours as 0xRRGGBB, in the form that pixel returns, so they can be compared directly.
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t grey = 0xC0C0C0;
constexpr std::uint32_t shadow = 0x808080;
constexpr std::uint32_t navy = 0x000080;

// The rectangle of the whole window, frame included, in screen coordinates, which are the ones
// pixel is given here.
RECT screenRect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

// Whether the outline at the button's top edge is two pixels deep.
bool thickOutline(HWND button)
{
    // The middle of the edge keeps clear of the corners. On a thin outline the second pixel down
    // is already the white highlight, so the result is false.
    RECT r = screenRect(button);
    int x = (r.left + r.right) / 2;
    return pixel(x, r.top) == black && pixel(x, r.top + 1) == black;
}

TEST_F(DialogLook, EveryControlInItsPlaceAndState)
{
    // What the steps see is stored in these locals and checked after run returns, when the dialog
    // is closed.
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
                                   // UpdateWindow paints at once. Without it the pixels read next
                                   // could still show the state before the changes above.
                                   UpdateWindow(dialog);
                                   thick.push_back(thickOutline(item(IDOK)));
                                   thick.push_back(thickOutline(item(IDCANCEL)));
                                   // Moving the focus to Cancel must move the thick outline with
                                   // it. The two pairs in thick are therefore the looks of OK and
                                   // Cancel before the move and after it.
                                   SetFocus(item(IDCANCEL));
                                   UpdateWindow(dialog);
                                   thick.push_back(thickOutline(item(IDOK)));
                                   thick.push_back(thickOutline(item(IDCANCEL)));
                                   RECT box = screenRect(dialog);
                                   caption = pixel((box.left + box.right) / 2, box.top + 6);
                                   RECT ok = screenRect(item(IDOK));
                                   // OK has lost the focus by now, so its outline is one pixel
                                   // deep: row 0 is black, rows 1 and 2 are the highlight, and
                                   // half way down is the face. With the focus, row 1 would be
                                   // black.
                                   for (int dy : {0, 1, 2, (ok.bottom - ok.top) / 2})
                                       buttonEdge.push_back(pixel(ok.left + 8, ok.top + dy));
                                   capture("every-control");
                               },
                               [&] {
                                   // The message has the caption redrawn as inactive without
                                   // another window being activated.
                                   SendMessage(top(), WM_NCACTIVATE, FALSE, 0);
                                   RECT box = screenRect(top());
                                   inactiveCaption = pixel((box.left + box.right) / 2, box.top + 6);
                                   // The last step has to end the dialog itself, because a modal
                                   // dialog otherwise goes on waiting for messages.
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
            // The focus rectangle has to be on the screen before the row is read.
            UpdateWindow(top());
            RECT box = screenRect(item(11));
            // The rectangle runs along the top of the label, every other pixel.
            int y = (box.top + box.bottom) / 2 - 9;
            // Six neighbouring pixels are enough to see the pattern: the first two must differ,
            // and each of them must match the pixel two further on.
            for (int x = box.left + 20; x < box.left + 26; ++x)
                row.push_back(pixel(x, y));
            EndDialog(top(), 0);
        }});
    // The size is asserted first because the lines below index the row, which stays empty if the
    // step did not run.
    ASSERT_EQ(row.size(), 6u);
    EXPECT_NE(row[0], row[1]);
    EXPECT_EQ(row[0], row[2]);
    EXPECT_EQ(row[1], row[3]);
}

TEST_F(DialogLook, APressedButtonLosesItsBevel)
{
    std::uint32_t raised = 0;
    std::uint32_t pressed = 0;
    run(MAKEINTRESOURCE(100), {[&] {
            RECT ok = screenRect(item(IDOK));
            // Four pixels in from the lower right corner lies the dark edge of the bevel. Reading
            // the same spot again after the press shows whether it has given way to the plain
            // face.
            raised = pixel(ok.right - 4, ok.bottom - 4);
            // BM_SETSTATE shows the button as pushed without a click, so no command is sent that
            // could close the dialog before the second reading.
            SendMessage(item(IDOK), BM_SETSTATE, TRUE, 0);
            UpdateWindow(top());
            pressed = pixel(ok.right - 4, ok.bottom - 4);
            capture("pressed-button");
            EndDialog(top(), 0);
        }});
    EXPECT_EQ(raised, shadow);
    EXPECT_EQ(pressed, grey);
}

} // namespace
} // namespace usertest
