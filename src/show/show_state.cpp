// The one ShowState of the run and its start values.
#include "show/show_state.h"

namespace {

ShowState initialShowState()
{
    ShowState state{};
    state.lastPartId = -1;
    return state;
}

} // namespace

ShowState show = initialShowState();
std::int16_t warningGroup = -3;

void resetShowState()
{
    show = initialShowState();
    warningGroup = -3;
}
