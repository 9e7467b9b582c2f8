// wsprintf for the Win16 format subset. Arguments are read at the widths the platform passes
// them: 16-bit integers without the l size, 32-bit with it.
#include "platform/kernel.h"

#include <cstdarg>
#include <string>

namespace {

constexpr std::size_t outputLimit = 1024; // bytes, the closing zero included

struct FieldSpec {
    bool leftAlign = false;
    bool zeroPad = false;
    std::size_t width = 0;
    bool isLong = false;
};

// Takes digits from the low end and puts each in front: 254 in base 16 gives "e", then "fe". The
// loop body runs before its test, so zero yields "0".
std::string digitsOf(std::uint32_t value, unsigned base, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    do {
        out.insert(out.begin(), digits[value % base]);
        value /= base;
    } while (value != 0);
    return out;
}

// The width is a minimum: longer text is appended whole. Left alignment wins over zero padding,
// which applies to numbers only.
void appendPadded(std::string& out, std::string text, const FieldSpec& field, bool numeric)
{
    if (text.size() >= field.width) {
        out += text;
    } else if (field.leftAlign) {
        out += text + std::string(field.width - text.size(), ' ');
    } else if (field.zeroPad && numeric) {
        // Zeros go after the minus sign, so -5 in width 4 becomes "-005".
        std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
        text.insert(sign, field.width - text.size(), '0');
        out += text;
    } else {
        out += std::string(field.width - text.size(), ' ') + text;
    }
}

// The list is passed by reference so that the next field continues after the argument taken here.
std::string integerText(char type, const FieldSpec& field, va_list& arguments)
{
    std::uint32_t raw = va_arg(arguments, unsigned int);
    // Without the l size only the low 16 bits count: 0xFFFF prints as -1 with d and 65535 with u.
    std::uint32_t value = field.isLong ? raw : (raw & 0xFFFF);
    if (type == 'd' || type == 'i') {
        std::int32_t signedValue = field.isLong ? static_cast<std::int32_t>(value) : static_cast<std::int16_t>(value);
        auto bits = static_cast<std::uint32_t>(signedValue);
        // Negating in unsigned arithmetic also handles -2147483648, whose magnitude does not fit a
        // signed 32-bit integer.
        std::uint32_t magnitude = signedValue < 0 ? 0u - bits : bits;
        return (signedValue < 0 ? "-" : "") + digitsOf(magnitude, 10, false);
    }
    return digitsOf(value, type == 'u' ? 10 : 16, type == 'X');
}

// Reads flags, width and size after a '%'; `p` is left on the type character.
FieldSpec fieldSpec(const char*& p)
{
    FieldSpec field;
    for (;; ++p) {
        if (*p == '-')
            field.leftAlign = true;
        else if (*p == '0')
            field.zeroPad = true;
        else
            break;
    }
    // Capping at each digit keeps a long run of digits from overflowing the width.
    for (; *p >= '0' && *p <= '9'; ++p)
        field.width = std::min<std::size_t>(field.width * 10 + static_cast<std::size_t>(*p - '0'), outputLimit);
    if (*p == 'l' || *p == 'L') {
        field.isLong = true;
        ++p;
    }
    return field;
}

std::string formatted(const char* format, va_list& arguments)
{
    std::string out;
    // The limit is tested between characters and fields, so one long string can still overshoot
    // it; wsprintf makes the final cut.
    for (const char* p = format; *p && out.size() < outputLimit; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        ++p;
        FieldSpec field = fieldSpec(p);
        char type = *p;
        // A format that ends inside a field stops here; going on would step `p` past the closing
        // zero.
        if (type == '\0')
            break;
        if (type == 'd' || type == 'i' || type == 'u' || type == 'x' || type == 'X') {
            appendPadded(out, integerText(type, field, arguments), field, true);
        } else if (type == 'c') {
            appendPadded(out, std::string(1, static_cast<char>(va_arg(arguments, int))), field, false);
        } else if (type == 's') {
            const char* text = va_arg(arguments, const char*);
            appendPadded(out, text ? text : "", field, false);
        } else {
            out += type; // "%%" and any character that is not a type stand for themselves
        }
    }
    return out;
}

} // namespace

// The buffer's size is not known here, so `output` must have room for the result, up to 1024
// bytes. Returns the length without the closing zero.
int wsprintf(LPSTR output, LPCSTR format, ...)
{
    if (!output || !format)
        return 0;
    va_list arguments;
    va_start(arguments, format);
    std::string text = formatted(format, arguments);
    va_end(arguments);
    if (text.size() > outputLimit - 1)
        text.resize(outputLimit - 1);
    text.copy(output, text.size());
    output[text.size()] = '\0';
    return static_cast<int>(text.size());
}
