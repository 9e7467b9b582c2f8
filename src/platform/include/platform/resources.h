// The compiled resources of one module, as the resource compiler emits them into C++ and the
// kernel service looks them up: each entry is a type and a name (a number or an upper-case name)
// with the resource's bytes in the form the platform keeps them.
#pragma once

#include "platform/types.h"

#include <cstddef>

namespace platform {

// A resource type or name: an upper-case name, or the number `id` when `name` is null.
struct ResourceKey {
    const char* name;
    WORD id;
};

struct ResourceEntry {
    ResourceKey type;
    ResourceKey name;
    const unsigned char* data;
    std::size_t size;
};

struct ResourceModule {
    const ResourceEntry* entries;
    std::size_t count;
};

} // namespace platform

// The program's own resources (resources/ossivant.rc), defined by the generated code.
const platform::ResourceModule& ossivantResources();
