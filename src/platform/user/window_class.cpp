// RegisterClass and UnregisterClass over one table of classes by folded name.
#include "user/window_class.h"

#include <map>

namespace platform::user {
namespace {

struct ClassTable {
    std::map<std::string, std::shared_ptr<const WindowClass>> byName;
    ATOM nextAtom = 0xC000;
};

ClassTable& classes()
{
    static ClassTable table;
    return table;
}

} // namespace

std::string foldedName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::shared_ptr<const WindowClass> findClass(std::string_view name)
{
    auto found = classes().byName.find(foldedName(name));
    return found == classes().byName.end() ? nullptr : found->second;
}

void forgetClasses() { classes() = ClassTable{}; }

} // namespace platform::user

using namespace platform::user;

ATOM RegisterClass(const WNDCLASS* windowClass)
{
    if (!windowClass || !windowClass->lpszClassName || !*windowClass->lpszClassName || !windowClass->lpfnWndProc)
        return 0;
    if (windowClass->cbClsExtra < 0 || windowClass->cbWndExtra < 0 || findClass(windowClass->lpszClassName))
        return 0;
    ClassTable& table = classes();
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
    table.byName.emplace(foldedName(record->name), std::move(record));
    return table.nextAtom++;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    if (!className)
        return FALSE;
    auto found = classes().byName.find(foldedName(className));
    // Windows of the class hold it too: a class in use stays.
    if (found == classes().byName.end() || found->second.use_count() > 1)
        return FALSE;
    classes().byName.erase(found);
    return TRUE;
}
