// RegisterClass and UnregisterClass over one table of classes by folded name.
#include "user/window_class.h"

#include "platform/gdi.h"
#include "user/controls.h"
#include "user/dialog_manager.h"
#include "user/help_viewer.h"
#include "user/menu_painter.h"

#include <array>
#include <map>

namespace platform::user {
namespace {

// Looks classes up by upper-cased name, first among the registered ones and then in a fixed set of
// built-in ones. RegisterClass refuses a name that findClass already finds, so neither set can
// shadow the other. Records are shared and constant: a window keeps its class alive through its
// own pointer, and the use count tells UnregisterClass whether the class is still held.
struct ClassTable {
    std::map<std::string, std::shared_ptr<const WindowClass>> byName;
    // Counts up and is not set back when a class goes, so an old atom is not given again until
    // forgetClasses starts the table afresh.
    ATOM nextAtom = 0xC000;
};

ClassTable& classes()
{
    static ClassTable table;
    return table;
}

// The classes the system itself provides: dialogs and the predefined controls. They are
// always there and cannot be registered again or taken away.
std::shared_ptr<const WindowClass> systemClass(const std::string& folded)
{
    auto make = [](const char* name, WNDPROC procedure, int extraBytes, UINT style, HBRUSH background,
                   LPCSTR cursor = IDC_ARROW) {
        return std::make_shared<const WindowClass>(WindowClass{.name = name,
                                                               .style = style,
                                                               .procedure = procedure,
                                                               .windowExtraBytes = extraBytes,
                                                               .cursor = LoadCursor(HINSTANCE(), cursor),
                                                               .background = background});
    };
    // Built on the first lookup that misses the registered classes, so the cursors are loaded
    // once. The names are folded for the comparison since they need not be in upper case.
    static const std::array<std::shared_ptr<const WindowClass>, 7> system = {
        make(dialogClassName, dialogWindowProcedure, DLGWINDOWEXTRA, CS_SAVEBITS, HBRUSH(GetStockObject(WHITE_BRUSH))),
        make("BUTTON", buttonProcedure, buttonExtraBytes, CS_DBLCLKS | CS_PARENTDC, HBRUSH()),
        make("STATIC", staticProcedure, staticExtraBytes, CS_PARENTDC, HBRUSH()),
        make("EDIT", editProcedure, 0, CS_DBLCLKS, HBRUSH(), IDC_IBEAM),
        make(popupMenuClassName, popupMenuProcedure, popupMenuExtraBytes, CS_SAVEBITS, HBRUSH()),
        make("SCROLLBAR", scrollBarProcedure, 0, CS_DBLCLKS | CS_PARENTDC, HBRUSH()),
        make(helpTopicClassName, helpTopicProcedure, 0, 0, HBRUSH()),
    };
    for (const auto& windowClass : system)
        if (foldedName(windowClass->name) == folded)
            return windowClass;
    return nullptr;
}

} // namespace

std::string foldedName(std::string_view name)
{
    std::string out(name);
    // Bytes outside a to z stay as they are, whatever the locale: "Edit1" becomes "EDIT1".
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::shared_ptr<const WindowClass> findClass(std::string_view name)
{
    std::string folded = foldedName(name);
    auto found = classes().byName.find(folded);
    return found == classes().byName.end() ? systemClass(folded) : found->second;
}

void forgetClasses() { classes() = ClassTable{}; }

} // namespace platform::user

using namespace platform::user;

ATOM RegisterClass(const WNDCLASS* windowClass)
{
    if (!windowClass || !windowClass->lpszClassName || !*windowClass->lpszClassName || !windowClass->lpfnWndProc)
        return 0;
    // Built-in names are refused here too, since findClass covers them: "button" folds to
    // "BUTTON".
    if (windowClass->cbClsExtra < 0 || windowClass->cbWndExtra < 0 || findClass(windowClass->lpszClassName))
        return 0;
    ClassTable& table = classes();
    // Atoms run from 0xC000 to 0xFFFE; registration stops before the counter could wrap to zero,
    // which means failure.
    if (table.nextAtom == 0xFFFF)
        return 0;
    auto record = std::make_shared<WindowClass>(WindowClass{
        .name = windowClass->lpszClassName,
        .style = windowClass->style,
        .procedure = windowClass->lpfnWndProc,
        .classExtraBytes = windowClass->cbClsExtra,
        .windowExtraBytes = windowClass->cbWndExtra,
        .instance = windowClass->hInstance,
        .icon = windowClass->hIcon,
        .cursor = windowClass->hCursor,
        .background = windowClass->hbrBackground,
    });
    // The name is still readable in the first argument: std::move is a mere cast, and the pointer
    // is taken over inside emplace.
    table.byName.emplace(foldedName(record->name), std::move(record));
    return table.nextAtom++;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    if (!className)
        return FALSE;
    // Built-in classes are not in this table, so they count as not found. The table's own pointer
    // makes the use count 1.
    auto found = classes().byName.find(foldedName(className));
    // Windows of the class hold it too: a class in use stays.
    if (found == classes().byName.end() || found->second.use_count() > 1)
        return FALSE;
    classes().byName.erase(found);
    return TRUE;
}
