// The object behind a global memory handle and behind a loaded resource: bytes, a lock count,
// and whether the block is moveable (only moveable blocks count locks).
#pragma once

#include "core/handle_table.h"

#include <vector>

namespace platform {

struct MemoryBlock : Object {
    MemoryBlock(std::vector<unsigned char> bytes, DWORD size, bool moveable)
        : bytes(std::move(bytes)), size(size), moveable(moveable)
    {
    }
    std::vector<unsigned char> bytes; // one byte longer than `size`, so that a pointer always exists
    DWORD size;
    bool moveable;
    int locks = 0;
};

// The block behind a global or resource handle, else null.
MemoryBlock* memoryBlock(HGLOBAL handle);

// Locks the block and gives its bytes; null for an empty block.
LPVOID lockBlock(MemoryBlock& block);

} // namespace platform
