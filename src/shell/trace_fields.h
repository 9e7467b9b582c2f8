// The saver's fields in the host's per-tick trace.
#pragma once

void registerTraceFields();
