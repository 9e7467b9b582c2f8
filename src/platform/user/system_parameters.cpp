// SystemParametersInfo, of which the layer keeps one parameter: whether a running saver holds
// the keyboard and mouse of the host's display.
#include "host/host.h"
#include "platform/user.h"

namespace {

BOOL saverHoldsInput = FALSE;

} // namespace

BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT)
{
    if (action != SPI_SCREENSAVERRUNNING)
        return FALSE;
    if (value)
        *static_cast<BOOL*>(value) = saverHoldsInput;
    saverHoldsInput = param ? TRUE : FALSE;
    if (platform::host::hasBackend())
        platform::host::backend().holdInput(saverHoldsInput != 0);
    return TRUE;
}
