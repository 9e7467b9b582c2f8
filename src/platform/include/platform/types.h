// The layer's basic types: the 16-bit integer widths, handles and records that every
// service declaration and the system's own code share.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <type_traits>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using BOOL = std::int16_t;
using LONG = std::int32_t;
using WPARAM = std::uint16_t;
// Wide enough for the 32-bit values of messages and for the pointers some messages carry.
using LPARAM = std::intptr_t;
using LRESULT = std::int32_t;
using COLORREF = std::uint32_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr WORD LOWORD(DWORD value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(DWORD value) { return static_cast<WORD>(value >> 16); }
constexpr DWORD MAKELONG(WORD low, WORD high) { return static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return static_cast<LPARAM>(static_cast<LONG>(MAKELONG(low, high))); }

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue)
{
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}
constexpr BYTE GetRValue(COLORREF colour) { return static_cast<BYTE>(colour & 0xFF); }
constexpr BYTE GetGValue(COLORREF colour) { return static_cast<BYTE>((colour >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF colour) { return static_cast<BYTE>((colour >> 16) & 0xFF); }

namespace platform {

// A 16-bit number that travels where a string pointer goes (a resource named by number, a
// character for AnsiUpper) points into this block of the layer's own, at its own offset; no
// string of the program can lie there. The value of the pointer cannot tell them apart: on
// wasm32 the program's static strings themselves lie below 0x10000. Zero is the null pointer.
inline char numbersInPointers[0x10000];

constexpr const char* numberInPointer(WORD number) { return number ? numbersInPointers + number : nullptr; }

inline bool isNumberInPointer(const char* pointer)
{
    auto offset = reinterpret_cast<std::uintptr_t>(pointer) - reinterpret_cast<std::uintptr_t>(numbersInPointers);
    return !pointer || offset < sizeof numbersInPointers;
}

// The number a pointer carries; only for one that isNumberInPointer.
inline WORD numberOfPointer(const char* pointer)
{
    return pointer ? static_cast<WORD>(pointer - numbersInPointers) : WORD(0);
}

} // namespace platform

constexpr LPCSTR MAKEINTRESOURCE(WORD id) { return platform::numberInPointer(id); }
inline bool IS_INTRESOURCE(LPCSTR name) { return platform::isNumberInPointer(name); }

namespace platform {

struct GdiObjectTag { };

// A 16-bit handle, 0 meaning none. Each kind is its own type, so a bitmap cannot be passed
// where a region is expected; the GDI kinds convert to the generic HGDIOBJ and back (the
// layer checks the kind behind the value when it is used).
template <class Tag>
class Handle {
public:
    static constexpr bool isGdiKind = std::is_base_of_v<GdiObjectTag, Tag> && !std::is_same_v<Tag, GdiObjectTag>;

    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) { }
    constexpr explicit Handle(WORD value) : value_(value) { }

    template <class Other>
    requires(isGdiKind&& std::is_same_v<Other, GdiObjectTag>) constexpr explicit Handle(Handle<Other> generic)
        : value_(generic.value())
    {
    }

    constexpr operator Handle<GdiObjectTag>() const requires(isGdiKind) { return Handle<GdiObjectTag>(value_); }

    constexpr WORD value() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }
    constexpr bool operator!() const { return value_ == 0; }
    friend constexpr bool operator==(Handle, Handle) = default;

private:
    WORD value_ = 0;
};

struct WindowTag { };
struct DcTag { };
struct InstanceTag { };
struct GlobalTag { };
struct ResourceInfoTag { };
struct IconTag { };
struct CursorTag { };
struct MenuTag { };
struct BitmapTag : GdiObjectTag { };
struct BrushTag : GdiObjectTag { };
struct FontTag : GdiObjectTag { };
struct RegionTag : GdiObjectTag { };
struct PaletteTag : GdiObjectTag { };
struct PenTag : GdiObjectTag { };

} // namespace platform

using HWND = platform::Handle<platform::WindowTag>;
using HDC = platform::Handle<platform::DcTag>;
using HINSTANCE = platform::Handle<platform::InstanceTag>;
using HMODULE = HINSTANCE;
using HGLOBAL = platform::Handle<platform::GlobalTag>;
using HRSRC = platform::Handle<platform::ResourceInfoTag>;
using HICON = platform::Handle<platform::IconTag>;
using HCURSOR = platform::Handle<platform::CursorTag>;
using HMENU = platform::Handle<platform::MenuTag>;
using HGDIOBJ = platform::Handle<platform::GdiObjectTag>;
using HBITMAP = platform::Handle<platform::BitmapTag>;
using HBRUSH = platform::Handle<platform::BrushTag>;
using HFONT = platform::Handle<platform::FontTag>;
using HRGN = platform::Handle<platform::RegionTag>;
using HPALETTE = platform::Handle<platform::PaletteTag>;
using HPEN = platform::Handle<platform::PenTag>;

struct POINT {
    std::int16_t x;
    std::int16_t y;
};

struct RECT {
    std::int16_t left;
    std::int16_t top;
    std::int16_t right;
    std::int16_t bottom;
};

struct SIZE {
    std::int16_t cx;
    std::int16_t cy;
};
