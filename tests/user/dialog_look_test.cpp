// What dialogs look like: sizes from dialog units, the frame around the client area, and
// pictures of every kind of control.
#include "dialog_fixture.h"

namespace usertest {
namespace {

using DialogLook = DialogTest;

TEST_F(DialogLook, EveryControl)
{
    run(MAKEINTRESOURCE(100), {[&] {
            UpdateWindow(top());
            capture("every-control");
        }});
}

} // namespace
} // namespace usertest
