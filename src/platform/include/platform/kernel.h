// The kernel service: modules and their resources, string tables, global memory, string and
// formatting helpers, procedure instances and profile files, with Windows 3.1 results.
#pragma once

#include "platform/resources.h"
#include "platform/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

using FARPROC = int (*)();

// Predefined resource types.
inline const LPCSTR RT_BITMAP = MAKEINTRESOURCE(2);
inline const LPCSTR RT_ICON = MAKEINTRESOURCE(3);
inline const LPCSTR RT_DIALOG = MAKEINTRESOURCE(5);
inline const LPCSTR RT_STRING = MAKEINTRESOURCE(6);
inline const LPCSTR RT_GROUP_ICON = MAKEINTRESOURCE(14);

// GlobalAlloc flags.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_NOT_BANKED = 0x1000;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_NOTIFY = 0x4000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

namespace platform {

// True when the profile file is there but cannot be read (larger than the layer reads, or no
// regular file): its reads then give their defaults, which need not be what the file holds.
bool profileUnreadable(std::string_view fileName);

bool makeProcInstance(std::uintptr_t procedure);
void freeProcInstance(std::uintptr_t procedure);

} // namespace platform

// Modules and resources. FindResource takes names (any case, or "#number") or MAKEINTRESOURCE
// numbers for both the name and the type. FreeResource returns FALSE when it freed the resource.
HINSTANCE GetModuleHandle(LPCSTR moduleName);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR procedureName);
HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
LPVOID LockResource(HGLOBAL resource);
BOOL FreeResource(HGLOBAL resource);
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize);

// Global memory. GlobalUnlock and GlobalLock also take a loaded resource's handle.
// GlobalUnlock returns TRUE while the block stays locked; GlobalFree returns 0 when it freed.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);
DWORD GlobalSize(HGLOBAL memory);

// Strings in Windows-1252. AnsiUpper and AnsiLower convert in place and return the string, or,
// given a character as a number in the pointer (platform::numberInPointer), return it converted.
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
LPSTR lstrcat(LPSTR destination, LPCSTR source);
int lstrlen(LPCSTR text);
int lstrcmp(LPCSTR first, LPCSTR second);
int lstrcmpi(LPCSTR first, LPCSTR second);
LPSTR AnsiUpper(LPSTR text);
LPSTR AnsiLower(LPSTR text);

// The Win16 subset: %[-][0][width][l](d|i|u|x|X|c|s) and %%. Plain d i u x X take a 16-bit
// int, with l a 32-bit LONG or DWORD. At most 1024 bytes are written, the closing zero included.
int wsprintf(LPSTR output, LPCSTR format, ...);

// Procedure instances: the platform calls procedures directly, so the instance is the
// procedure itself, but it is still an object that can fail to be made and must be freed.
template <class Procedure>
requires std::is_pointer_v<Procedure> && std::is_function_v<std::remove_pointer_t<Procedure>>
    Procedure MakeProcInstance(Procedure procedure, HINSTANCE)
{
    return procedure && platform::makeProcInstance(reinterpret_cast<std::uintptr_t>(procedure)) ? procedure : nullptr;
}

template <class Procedure>
requires std::is_pointer_v<Procedure> && std::is_function_v<std::remove_pointer_t<Procedure>>
void FreeProcInstance(Procedure procedure) { platform::freeProcInstance(reinterpret_cast<std::uintptr_t>(procedure)); }

// Profile files, named without a folder and kept in the profile directory. A name with a
// folder part is refused: reads give the default, writes fail. Sections and keys match without
// regard to case; new ones are written as given; every other line of the file is kept.
// GetPrivateProfileInt reads the value's leading decimal digits: "12abc" gives 12, "abc" or an
// empty value 0, a negative value 0, and a number beyond 16 bits its low 16 bits.
// WritePrivateProfileString with a null value deletes the key, with a null key the section;
// text with a line break, a key with '=', or a section with ']' is refused.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int bufferSize,
                            LPCSTR fileName);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
