// SetWindowsHook, UnhookWindowsHook, DefHookProc and CallMsgFilter for the message-filter
// chain that modal loops run their messages through.
#include "user/hooks.h"

#include "platform/user.h"

#include <algorithm>
#include <vector>

namespace platform::user {
namespace {

struct HookChain {
    std::vector<HOOKPROC> filters; // the most recent first
    // Positions in the chain of the hooks running now, innermost last.
    std::vector<std::size_t> running;
};

HookChain& chain()
{
    static HookChain current;
    return current;
}

LRESULT callAt(std::size_t position, int code, WPARAM wParam, LPARAM lParam)
{
    HookChain& hooks = chain();
    if (position >= hooks.filters.size())
        return 0;
    hooks.running.push_back(position);
    LRESULT result = hooks.filters[position](code, wParam, lParam);
    hooks.running.pop_back();
    return result;
}

std::size_t positionOf(HOOKPROC procedure)
{
    const auto& filters = chain().filters;
    return static_cast<std::size_t>(std::find(filters.begin(), filters.end(), procedure) - filters.begin());
}

} // namespace

void forgetHooks() { chain() = HookChain{}; }

} // namespace platform::user

using namespace platform::user;

HHOOK SetWindowsHook(int kind, HOOKPROC procedure)
{
    if (kind != WH_MSGFILTER || !procedure)
        return nullptr;
    auto& filters = chain().filters;
    HHOOK previous = filters.empty() ? nullptr : filters.front();
    filters.insert(filters.begin(), procedure);
    return previous;
}

BOOL UnhookWindowsHook(int kind, HOOKPROC procedure)
{
    auto& filters = chain().filters;
    auto found = std::find(filters.begin(), filters.end(), procedure);
    if (kind != WH_MSGFILTER || found == filters.end())
        return FALSE;
    filters.erase(found);
    return TRUE;
}

// Inside a hook the call goes on to the next hook of the chain, whatever was unhooked
// meanwhile; outside one, to the hook `next` names.
LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK* next)
{
    const auto& running = chain().running;
    if (!running.empty())
        return callAt(running.back() + 1, code, wParam, lParam);
    return next && *next ? callAt(positionOf(*next), code, wParam, lParam) : 0;
}

BOOL CallMsgFilter(MSG* message, int code)
{
    if (!message)
        return FALSE;
    return callAt(0, code, 0, reinterpret_cast<LPARAM>(message)) ? TRUE : FALSE;
}
