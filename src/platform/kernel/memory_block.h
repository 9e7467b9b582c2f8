// The object behind a global memory handle and behind a loaded resource: bytes, a lock count,
// and whether the block is moveable (only moveable blocks count locks).
#pragma once

#include "core/handle_table.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace platform {

struct MemoryBlock : Object {
    MemoryBlock(std::vector<unsigned char> contents, DWORD length, bool canMove);
    ~MemoryBlock() override;
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;

    std::vector<unsigned char> bytes; // never resized; one byte longer than `size`, so that a pointer always exists
    DWORD size;
    bool moveable;
    int locks = 0;
};

// The block behind a global or resource handle, else null.
MemoryBlock* memoryBlock(HGLOBAL handle);

// Locks the block and gives its bytes; null for an empty block.
LPVOID lockBlock(MemoryBlock& block);

// The bytes from `pointer` to the end of the live global or resource block that holds it;
// none when no block does (memory the layer did not hand out).
std::optional<std::size_t> blockBytesFrom(const void* pointer);

} // namespace platform
