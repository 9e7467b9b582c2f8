// Win16 dialog template layout: DWORD style, BYTE item count, WORD x y cx cy, menu, class and
// caption strings, point size and face when DS_SETFONT; then per item WORD x y cx cy id,
// DWORD style, class (a code byte from 0x80 or a string), text, BYTE count of creation data.
#include "kernel/dialog_template.h"

namespace platform {
namespace {

constexpr DWORD dsSetFont = 0x40;

class TemplateReader {
public:
    explicit TemplateReader(std::span<const BYTE> bytes) : bytes_(bytes) { }

    bool failed() const { return failed_; }

    BYTE byte()
    {
        if (pos_ >= bytes_.size()) {
            failed_ = true;
            return 0;
        }
        return bytes_[pos_++];
    }
    WORD word()
    {
        BYTE low = byte();
        return static_cast<WORD>(low | (byte() << 8));
    }
    DWORD dword()
    {
        WORD low = word();
        return low | (static_cast<DWORD>(word()) << 16);
    }
    std::int16_t coordinate() { return static_cast<std::int16_t>(word()); }

    std::string string()
    {
        std::string out;
        for (BYTE c = byte(); c != 0 && !failed_; c = byte())
            out += static_cast<char>(c);
        return out;
    }

    // A menu name, or 0xFF and a WORD for a numbered one.
    std::string nameOrNumber()
    {
        if (pos_ < bytes_.size() && bytes_[pos_] == 0xFF) {
            ++pos_;
            return "#" + std::to_string(word());
        }
        return string();
    }

    std::string controlClass()
    {
        static const char* const predefined[] = {"button", "edit", "static", "listbox", "scrollbar", "combobox"};
        if (pos_ < bytes_.size() && bytes_[pos_] >= 0x80) {
            BYTE code = byte();
            if (code < 0x80 + std::size(predefined))
                return predefined[code - 0x80];
            failed_ = true;
            return {};
        }
        return string();
    }

private:
    std::span<const BYTE> bytes_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

DialogItem readItem(TemplateReader& in)
{
    DialogItem item;
    item.x = in.coordinate();
    item.y = in.coordinate();
    item.cx = in.coordinate();
    item.cy = in.coordinate();
    item.id = in.word();
    item.style = in.dword();
    item.className = in.controlClass();
    item.text = in.string();
    for (BYTE extra = in.byte(); extra > 0 && !in.failed(); --extra)
        item.creationData.push_back(in.byte());
    return item;
}

} // namespace

std::optional<DialogTemplate> decodeDialogTemplate(std::span<const BYTE> bytes)
{
    TemplateReader in(bytes);
    DialogTemplate dialog;
    dialog.style = in.dword();
    BYTE count = in.byte();
    dialog.x = in.coordinate();
    dialog.y = in.coordinate();
    dialog.cx = in.coordinate();
    dialog.cy = in.coordinate();
    dialog.menu = in.nameOrNumber();
    dialog.className = in.string();
    dialog.caption = in.string();
    if (dialog.style & dsSetFont) {
        dialog.pointSize = in.word();
        dialog.faceName = in.string();
    }
    for (BYTE i = 0; i < count && !in.failed(); ++i)
        dialog.items.push_back(readItem(in));
    if (in.failed())
        return std::nullopt;
    return dialog;
}

} // namespace platform
