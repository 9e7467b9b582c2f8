// The registered modules and the resources found in them. A found resource (HRSRC) names one
// entry of one module; it stays valid for the whole run, as the platform's resource
// directory does.
#pragma once

#include "platform/resources.h"
#include "platform/types.h"

namespace platform {

const ResourceModule* moduleOf(HINSTANCE instance);

// The entry of a found resource within `instance`, else null.
const ResourceEntry* foundEntry(HINSTANCE instance, HRSRC resource);

// The entry of this type and name in the module, else null; names match without regard to case.
const ResourceEntry* findEntry(const ResourceModule& module, LPCSTR name, LPCSTR type);

HRSRC handleOfEntry(HINSTANCE instance, const ResourceEntry& entry);

} // namespace platform
