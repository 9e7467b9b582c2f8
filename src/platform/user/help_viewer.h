// The help window's parts inside the windowing service: the topic view that shows a topic's
// title and text and scrolls them with its scroll bar, and the viewer's state to forget.
#pragma once

#include "platform/user.h"

#include <string>

namespace platform::user {

// The topic view: its window text is the topic's text; the title stands above it in bold.
constexpr const char* helpTopicClassName = "#HelpTopic";
constexpr WORD helpTopicId = 100;
// The scroll bar beside it, a sibling with this id that the view keeps up to date.
constexpr WORD helpScrollBarId = 101;
LRESULT helpTopicProcedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam);
void setTopicTitle(HWND view, const std::string& title);
// A scroll-bar code (WM_VSCROLL's) applied to the view: lines, pages, the ends, the thumb.
void scrollTopic(HWND view, WPARAM code, int thumb);
// The first line in view, for the trace.
int topicFirstLine(HWND view);

void forgetHelp();
void forgetClipboard();

} // namespace platform::user
