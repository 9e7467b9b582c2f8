// Text copied below address 0x10000, where wasm32 keeps the program's static strings: the
// layer must take it for text there, never for a number. None where nothing can lie that low
// (on Linux, below vm.mmap_min_addr).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kerneltest {

constexpr std::uintptr_t lowLimit = 0x10000;
constexpr std::size_t lowPageSize = 4096;

inline char* lowPage()
{
    static char staticBuffer[lowPageSize]; // low already where static data is (wasm32)
    if (reinterpret_cast<std::uintptr_t>(staticBuffer) + lowPageSize <= lowLimit)
        return staticBuffer;
#if defined(__linux__)
    static char* mapped = [] {
        void* wanted = reinterpret_cast<void*>(lowLimit / 2);
        void* got = ::mmap(wanted, lowPageSize, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        if (got == wanted)
            return static_cast<char*>(got);
        if (got != MAP_FAILED)
            ::munmap(got, lowPageSize);
        return static_cast<char*>(nullptr);
    }();
    return mapped;
#else
    return nullptr;
#endif
}

// A copy of the text with its zero at a low address, or null.
inline char* lowAddressCopy(std::string_view text)
{
    static std::size_t used = 0;
    char* page = lowPage();
    if (!page || used + text.size() + 1 > lowPageSize)
        return nullptr;
    char* copy = page + used;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    used += text.size() + 1;
    return copy;
}

} // namespace kerneltest
