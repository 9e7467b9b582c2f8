// Finding, loading and locking resources, and reading the string table. Each load is its own
// counted object holding a private copy of the bytes, so the caller may change them freely
// and a missing FreeResource shows up as a leak.
#include "kernel/memory_block.h"
#include "kernel/module_registry.h"
#include "platform/kernel.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A number in the pointer is no address to read text from, so it is tested first and turned into a
// name such as "#5".
bool hiddenByFault(LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return platform::resourceHidden("#" + std::to_string(platform::numberOfPointer(name)));
    return platform::resourceHidden(name);
}

// The bytes of string `id` inside its 16-string block, as (start, length); false when absent.
bool stringInBlock(const platform::ResourceEntry& block, UINT id, std::size_t& start, std::size_t& length)
{
    // Each string is a length byte followed by its characters, so reaching member `id % 16` means
    // stepping over those before it. For id 18 that is two strings.
    std::size_t at = 0;
    for (UINT member = 0; member < id % 16; ++member) {
        if (at >= block.size)
            return false;
        // A false length can carry `at` past the block; the next size check catches that before
        // another byte is read.
        at += 1 + block.data[at];
    }
    if (at >= block.size)
        return false;
    start = at + 1;
    // A length that runs past the block is cut to the bytes left, which is 0 when the length byte
    // is the block's last.
    length = std::min<std::size_t>(block.data[at], block.size - start);
    return true;
}

} // namespace

HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type)
{
    const platform::ResourceModule* module = platform::moduleOf(instance);
    if (!module || !name || !type || hiddenByFault(name))
        return {};
    const platform::ResourceEntry* entry = platform::findEntry(*module, name, type);
    return entry ? platform::handleOfEntry(instance, *entry) : HRSRC();
}

HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource)
{
    const platform::ResourceEntry* entry = platform::foundEntry(instance, resource);
    if (!entry)
        return {};
    std::vector<unsigned char> bytes(entry->data, entry->data + entry->size);
    // One zero follows the copied bytes, so text without its own terminator still ends. The size
    // passed on leaves it out.
    bytes.push_back(0);
    auto block = std::make_unique<platform::MemoryBlock>(std::move(bytes), static_cast<DWORD>(entry->size), true);
    return HGLOBAL(platform::handles().add(platform::ObjectKind::Resource, std::move(block)));
}

LPVOID LockResource(HGLOBAL resource)
{
    platform::MemoryBlock* block = platform::memoryBlock(resource);
    return block ? platform::lockBlock(*block) : nullptr;
}

// FALSE means success here, as in the Windows call: the result is TRUE when the handle could not
// be removed.
BOOL FreeResource(HGLOBAL resource)
{
    return platform::handles().remove(resource.value(), platform::ObjectKind::Resource) ? FALSE : TRUE;
}

DWORD SizeofResource(HINSTANCE instance, HRSRC resource)
{
    const platform::ResourceEntry* entry = platform::foundEntry(instance, resource);
    return entry ? static_cast<DWORD>(entry->size) : 0;
}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize)
{
    if (!buffer || bufferSize <= 0)
        return 0;
    // Emptied first, so that a string that is not found leaves an empty text in the buffer.
    buffer[0] = '\0';
    const platform::ResourceModule* module = platform::moduleOf(instance);
    const platform::ResourceEntry* block =
        module ? platform::findEntry(*module, MAKEINTRESOURCE(static_cast<WORD>(id / 16 + 1)), RT_STRING) : nullptr;
    std::size_t start = 0, length = 0;
    if (!block || !stringInBlock(*block, id, start, length))
        return 0;
    // One byte is kept for the terminator, so a buffer of size 1 gets only that and the result is
    // 0, the same as for a missing string.
    std::size_t copied = std::min<std::size_t>(length, static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, block->data + start, copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}
