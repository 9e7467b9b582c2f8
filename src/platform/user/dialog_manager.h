// The dialog manager's state as the rest of the windowing service sees it: which windows are
// dialogs, what they are (for the trace), the modal dialogs open, and the hand-over of the
// focus inside a dialog.
#pragma once

#include "user/window.h"

#include <string>
#include <vector>

namespace platform::user {

enum class DialogKind { Dialog, MessageBox, Help };

struct DialogInfo {
    DialogKind kind = DialogKind::Dialog;
    std::string templateName; // the resource's name, or its number as text
    WORD defaultId = 0;       // 0: no default button
    HWND savedFocus{};        // the control that gets the focus back when the dialog is activated
};

// What a dialog window is made with, from a template or by the layer itself (message boxes,
// the help viewer). The rectangle is the window's, on the screen.
struct DialogFrame {
    DialogKind kind = DialogKind::Dialog;
    std::string name{};
    DWORD style = 0;
    RECT rect{};
    std::string caption;
    HWND owner{};
    HINSTANCE instance{};
    DLGPROC procedure = nullptr;
};
// A hidden dialog window without controls yet; 0 when it cannot be made.
HWND createDialogWindow(const DialogFrame& frame);
// Ends a modeless dialog (the help viewer) when it closes itself.
bool isModeless(HWND dialog);

// The record of a dialog window, null for any other window.
DialogInfo* dialogInfo(HWND window);
// The class every dialog window belongs to.
constexpr const char* dialogClassName = "#32770";
LRESULT dialogWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Windows made from a template by a modal loop of their own, bottom to top.
std::vector<HWND> openDialogs();
// A SetFocus on a control of a dialog not yet shown: it is kept until the dialog is activated.
bool deferFocus(Window& topLevel, HWND control);
// The focus moved between these windows: the push buttons of the dialogs involved repaint,
// as the one with the focus takes the default button's look.
void dialogFocusChanged(HWND from, HWND to);
// Whether a push button shows itself as the default button now.
bool showsDefaultLook(HWND button);
// The host window is being closed: every modal loop cancels its dialog, the top one first.
// False when no modal dialog runs.
bool cancelOpenDialogs();
bool isPushButton(HWND window);

// The modal loop around an existing dialog window (message boxes and dialogs alike): the
// owner disabled, WM_INITDIALOG, then the loop until EndDialog; returns the result.
int runModal(HWND dialog, HWND owner, LPARAM initParam, int filterCode);

void forgetDialogs();

} // namespace platform::user
