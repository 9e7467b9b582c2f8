// Global memory handles: zero-filled blocks in the handle table, fixed or moveable, with
// lock counts on moveable blocks. A loaded resource is the same kind of block under its own
// object kind, so GlobalLock and GlobalUnlock work on it too.
#include "kernel/memory_block.h"
#include "platform/kernel.h"

#include <iterator>
#include <map>

namespace platform {
namespace {

// The largest block the platform hands out: 16 MB less 64 KB.
constexpr DWORD largestBlock = 0xFF0000;

// Every live block by the address of its bytes, so that a pointer into one can be bounded.
std::map<const unsigned char*, DWORD>& blocksByAddress()
{
    static std::map<const unsigned char*, DWORD> blocks;
    return blocks;
}

} // namespace

MemoryBlock::MemoryBlock(std::vector<unsigned char> contents, DWORD length, bool canMove)
    : bytes(std::move(contents)), size(length), moveable(canMove)
{
    blocksByAddress()[bytes.data()] = size;
}

MemoryBlock::~MemoryBlock() { blocksByAddress().erase(bytes.data()); }

std::optional<std::size_t> blockBytesFrom(const void* pointer)
{
    const auto* at = static_cast<const unsigned char*>(pointer);
    const auto& blocks = blocksByAddress();
    auto after = blocks.upper_bound(at);
    if (after == blocks.begin())
        return std::nullopt;
    auto [start, size] = *std::prev(after);
    if (at >= start + size)
        return std::nullopt;
    return std::size_t(start + size - at);
}

MemoryBlock* memoryBlock(HGLOBAL handle)
{
    if (auto* block = handles().get<MemoryBlock>(handle.value(), ObjectKind::Global))
        return block;
    return handles().get<MemoryBlock>(handle.value(), ObjectKind::Resource);
}

LPVOID lockBlock(MemoryBlock& block)
{
    if (block.size == 0)
        return nullptr;
    if (block.moveable)
        ++block.locks;
    return block.bytes.data();
}

} // namespace platform

using platform::MemoryBlock;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes)
{
    if (bytes > platform::largestBlock)
        return {};
    auto block =
        std::make_unique<MemoryBlock>(std::vector<unsigned char>(bytes + 1), bytes, (flags & GMEM_MOVEABLE) != 0);
    return HGLOBAL(platform::handles().add(platform::ObjectKind::Global, std::move(block)));
}

LPVOID GlobalLock(HGLOBAL memory)
{
    MemoryBlock* block = platform::memoryBlock(memory);
    return block ? platform::lockBlock(*block) : nullptr;
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    MemoryBlock* block = platform::memoryBlock(memory);
    if (!block || block->locks == 0)
        return FALSE;
    return --block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
    return platform::handles().remove(memory.value(), platform::ObjectKind::Global) ? HGLOBAL() : memory;
}

DWORD GlobalSize(HGLOBAL memory)
{
    MemoryBlock* block = platform::memoryBlock(memory);
    return block ? block->size : 0;
}
