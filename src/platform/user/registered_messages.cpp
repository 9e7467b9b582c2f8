// RegisterWindowMessage: one number from 0xC000 up for each name, without regard to case.
#include "user/registered_messages.h"

#include "user/window_class.h"

#include <map>

namespace platform::user {
namespace {

struct Registry {
    std::map<std::string, UINT> numbers;
    UINT next = 0xC000;
};

Registry& registry()
{
    static Registry current;
    return current;
}

} // namespace

void forgetRegisteredMessages() { registry() = Registry{}; }

} // namespace platform::user

using namespace platform::user;

UINT RegisterWindowMessage(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    Registry& known = registry();
    std::string key = foldedName(name);
    if (auto found = known.numbers.find(key); found != known.numbers.end())
        return found->second;
    if (known.next == 0) // all of 0xC000 to 0xFFFF given out
        return 0;
    UINT number = known.next++;
    known.numbers.emplace(std::move(key), number);
    return number;
}
