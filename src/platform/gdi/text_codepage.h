// The ANSI code page of the layer's text: Windows-1252 bytes and the Unicode characters
// that the fonts are looked up by.
#pragma once

namespace platform::gdi {

// The Unicode character of a Windows-1252 byte, or 0 for the five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
char32_t unicodeFromWindows1252(unsigned char byte);

} // namespace platform::gdi
