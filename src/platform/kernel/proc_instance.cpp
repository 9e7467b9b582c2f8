// Procedure instances as counted objects, one per MakeProcInstance, so that each must be
// freed and each creation can be made to fail.
#include "core/handle_table.h"
#include "platform/kernel.h"

#include <map>
#include <vector>

namespace platform {
namespace {

struct ProcInstance : Object { };

// Handle values of the live instances of each procedure.
std::map<std::uintptr_t, std::vector<WORD>>& instancesByProcedure()
{
    static std::map<std::uintptr_t, std::vector<WORD>> instances;
    return instances;
}

} // namespace

bool makeProcInstance(std::uintptr_t procedure)
{
    WORD value = handles().add(ObjectKind::ProcInstance, std::make_unique<ProcInstance>());
    if (value == 0)
        return false;
    instancesByProcedure()[procedure].push_back(value);
    return true;
}

void freeProcInstance(std::uintptr_t procedure)
{
    auto found = instancesByProcedure().find(procedure);
    if (found == instancesByProcedure().end())
        return;
    handles().remove(found->second.back(), ObjectKind::ProcInstance);
    found->second.pop_back();
    if (found->second.empty())
        instancesByProcedure().erase(found);
}

} // namespace platform
