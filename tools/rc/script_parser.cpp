// Parsing of resource statements into compiled resources. Keywords match without regard to
// case; names are stored upper-cased; control statements get their documented default styles.
#include "script_parser.h"
#include "preprocessor.h"

#include <algorithm>
#include <cctype>

namespace rc {
namespace {

// Reads the expanded tokens one statement at a time and turns them into finished resources. A
// keyword chooses the handler, which reads its operands, has the binary form built or a file's
// bytes checked, and stores the result through add, which refuses duplicates. Strings are the
// exception: they gather in strings_ over the whole script and become blocks only at the end of
// run. One parser serves one script, since run moves the resources out.
constexpr std::uint32_t wsChild = 0x40000000, wsVisible = 0x10000000, wsTabStop = 0x00010000, wsGroup = 0x00020000,
                        wsBorder = 0x00800000, wsPopup = 0x80000000, wsSysMenu = 0x00080000;
constexpr std::uint8_t buttonClass = 0x80, editClass = 0x81, staticClass = 0x82;

std::string upperCased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

const char* const unsupportedKinds[] = {"CURSOR", "MENU",        "MENUEX",   "ACCELERATORS",
                                        "RCDATA", "VERSIONINFO", "DIALOGEX", "MESSAGETABLE"};
const char* const memoryOptions[] = {"PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE", "PURE", "IMPURE"};

} // namespace

// This type sits outside the unnamed namespace because a ScriptParser member takes it as a
// parameter. When hasText is false, the statement starts straight at the id.
struct ControlKind {
    const char* keyword;
    std::uint8_t classCode;
    std::uint32_t defaultStyle;
    bool hasText;
};

namespace {

const ControlKind controlKinds[] = {
    {"PUSHBUTTON", buttonClass, 0x0 | wsTabStop, true},
    {"DEFPUSHBUTTON", buttonClass, 0x1 | wsTabStop, true},
    {"CHECKBOX", buttonClass, 0x2 | wsTabStop, true},
    {"AUTOCHECKBOX", buttonClass, 0x3 | wsTabStop, true},
    {"RADIOBUTTON", buttonClass, 0x4 | wsTabStop, true},
    {"AUTORADIOBUTTON", buttonClass, 0x9 | wsTabStop, true},
    {"GROUPBOX", buttonClass, 0x7, true},
    {"LTEXT", staticClass, 0x0 | wsGroup, true},
    {"CTEXT", staticClass, 0x1 | wsGroup, true},
    {"RTEXT", staticClass, 0x2 | wsGroup, true},
    {"EDITTEXT", editClass, 0x0 | wsBorder | wsTabStop, false},
};

// Every control is a visible child; `NOT` in the statement takes bits away from the defaults.
std::uint32_t controlStyle(std::uint32_t defaults, ExpressionValue given)
{
    // Removal comes last, so NOT can clear the built-in bits as well: a PUSHBUTTON starts as
    // 0x50010000, and taking away 0x10000 leaves 0x50000000.
    return (wsChild | wsVisible | defaults | given.value) & ~given.removed;
}

} // namespace

std::vector<CompiledResource> ScriptParser::run(std::vector<std::string>& filesRead)
{
    filesRead_ = &filesRead;
    while (!in_.atEnd())
        statement();
    // Blocks are built once all statements are read, because the strings of one block may come
    // from several tables: ids 1 and 2 share block 1 wherever they are given.
    for (auto& [block, bytes] : stringTableBlocks(strings_))
        resources_.push_back({{resourceType::string, {}}, {block, {}}, std::move(bytes)});
    return std::move(resources_);
}

void ScriptParser::statement()
{
    // This statement has no name in front, so it must be tried before a token is taken as a name.
    if (in_.acceptKeyword("STRINGTABLE"))
        return stringTable();
    ResourceName name = resourceName("a resource name");
    const Token* kind = in_.peek();
    if (!kind)
        in_.fail("expected a resource type after the name");
    // Without this test these keywords would fall through to the last case and be stored as a file
    // under a type of that name.
    for (const char* unsupported : unsupportedKinds)
        if (sameKeyword(*kind, unsupported))
            in_.fail("resource kind " + kind->text + " is not supported");
    if (in_.acceptKeyword("DIALOG"))
        return dialog(std::move(name));
    if (in_.acceptKeyword("BITMAP"))
        return fileResource({resourceType::bitmap, {}}, std::move(name));
    if (in_.acceptKeyword("ICON"))
        return iconResource(std::move(name));
    if (in_.acceptKeyword("FONT"))
        return fontResource(std::move(name));
    // Any other type, number or name, takes its data from a file: 1 WAVE "a.wav" gives the name 1
    // and the type WAVE.
    ResourceName type = resourceName("a resource type");
    fileResource(std::move(type), std::move(name));
}

ResourceName ScriptParser::resourceName(const char* what)
{
    const Token& token = in_.next(what);
    if (token.kind == TokenKind::Number) {
        if (token.number > 0xFFFF)
            throw CompileError(token.where, "resource number does not fit in 16 bits");
        return {static_cast<std::uint16_t>(token.number), {}};
    }
    // Upper-casing here makes names that differ only in case equal in add. An empty string is
    // refused as a name.
    if (token.kind == TokenKind::Identifier || (token.kind == TokenKind::String && !token.text.empty()))
        return {std::nullopt, upperCased(token.text)};
    throw CompileError(token.where, std::string("expected ") + what);
}

void ScriptParser::skipMemoryOptions()
{
    while (std::any_of(std::begin(memoryOptions), std::end(memoryOptions),
                       [&](const char* option) { return in_.acceptKeyword(option); })) {
    }
}

void ScriptParser::beginBlock()
{
    if (!in_.acceptKeyword("BEGIN") && !in_.acceptPunct('{'))
        in_.fail("expected BEGIN");
}

bool ScriptParser::endBlock()
{
    // The block loops stop only when this method returns true, so a script that ends too early has
    // to fail here.
    if (in_.atEnd())
        in_.fail("expected END before the end of the script");
    return in_.acceptKeyword("END") || in_.acceptPunct('}');
}

void ScriptParser::stringTable()
{
    skipMemoryOptions();
    beginBlock();
    while (!endBlock()) {
        Location at = in_.where();
        std::uint16_t id = in_.word("string id");
        // The comma between id and text is optional.
        in_.acceptPunct(',');
        std::string text = in_.expectString("the string");
        if (text.size() > 255)
            throw CompileError(at, "string longer than 255 bytes");
        // The map spans all tables of the script, so an id repeated in another table is refused
        // too.
        if (!strings_.emplace(id, std::move(text)).second)
            throw CompileError(at, "string id " + std::to_string(id) + " defined twice");
    }
}

void ScriptParser::dialog(ResourceName name)
{
    Location at = in_.where();
    skipMemoryOptions();
    DialogSpec spec;
    // These styles hold only when no STYLE option follows; STYLE replaces them as a whole.
    spec.style = wsPopup | wsBorder | wsSysMenu;
    spec.x = in_.word("x");
    in_.expectPunct(',');
    spec.y = in_.word("y");
    in_.expectPunct(',');
    spec.cx = in_.word("width");
    in_.expectPunct(',');
    spec.cy = in_.word("height");
    dialogOptions(spec);
    beginBlock();
    while (!endBlock())
        control(spec);
    add({resourceType::dialog, {}}, std::move(name), dialogTemplateBytes(spec, at), at);
}

void ScriptParser::dialogOptions(DialogSpec& dialog)
{
    bool setFont = false;
    // Options may come in any order and repeat, the later one winning; the first token that is
    // none of them ends the loop.
    while (true) {
        if (in_.acceptKeyword("STYLE")) {
            ExpressionValue style = in_.expression(true);
            dialog.style = style.value & ~style.removed;
        } else if (in_.acceptKeyword("CAPTION")) {
            dialog.caption = in_.expectString("the caption");
        } else if (in_.acceptKeyword("CLASS")) {
            dialog.className = in_.expectString("the class name");
        } else if (in_.acceptKeyword("FONT")) {
            DialogFont font;
            font.pointSize = in_.word("point size");
            in_.expectPunct(',');
            font.face = in_.expectString("the font name");
            dialog.font = std::move(font);
            setFont = true;
        } else if (in_.peekKeyword("MENU") || in_.peekKeyword("EXSTYLE")) {
            in_.fail(in_.peek()->text + " is not supported in a dialog");
        } else {
            break;
        }
    }
    // The bit is added after the loop because a STYLE that follows FONT would overwrite it, and
    // the template would then be written without its font.
    if (setFont)
        dialog.style |= dsSetFont;
}

void ScriptParser::control(DialogSpec& dialog)
{
    if (in_.acceptKeyword("CONTROL"))
        return customControl(dialog);
    if (in_.acceptKeyword("ICON"))
        return iconControl(dialog);
    for (const ControlKind& kind : controlKinds)
        if (in_.acceptKeyword(kind.keyword))
            return genericControl(kind, dialog);
    // The end of the script was already refused by endBlock, so there is a token to name.
    const Token* token = in_.peek();
    in_.fail("unknown control statement '" + token->text + "'");
}

void ScriptParser::genericControl(const ControlKind& kind, DialogSpec& dialog)
{
    DialogItemSpec item;
    item.classCode = kind.classCode;
    // EDITTEXT has no text operand and begins with the id.
    if (kind.hasText) {
        item.text = in_.expectString("the control text");
        in_.expectPunct(',');
    }
    item.id = in_.word("control id");
    for (std::uint16_t* field : {&item.x, &item.y, &item.cx, &item.cy}) {
        in_.expectPunct(',');
        *field = in_.word("control position or size");
    }
    ExpressionValue style;
    if (in_.acceptPunct(','))
        style = in_.expression(true);
    item.style = controlStyle(kind.defaultStyle, style);
    dialog.items.push_back(std::move(item));
}

void ScriptParser::customControl(DialogSpec& dialog)
{
    DialogItemSpec item;
    item.text = in_.expectString("the control text");
    in_.expectPunct(',');
    item.id = in_.word("control id");
    in_.expectPunct(',');
    const Token& cls = in_.next("a control class");
    if (cls.kind != TokenKind::String && cls.kind != TokenKind::Identifier)
        throw CompileError(cls.where, "expected a control class");
    // A known name such as button becomes its code 0x80; with another name classCode stays 0,
    // which makes putItem write the name instead.
    if (auto code = predefinedClassCode(cls.text))
        item.classCode = *code;
    else
        item.className = cls.text;
    in_.expectPunct(',');
    // Unlike in the other control statements, the style is required here and comes before the
    // position.
    item.style = controlStyle(0, in_.expression(true));
    for (std::uint16_t* field : {&item.x, &item.y, &item.cx, &item.cy}) {
        in_.expectPunct(',');
        *field = in_.word("control position or size");
    }
    dialog.items.push_back(std::move(item));
}

// ICON name, id, x, y [, cx, cy [, style]]: a static control showing an icon resource.
void ScriptParser::iconControl(DialogSpec& dialog)
{
    DialogItemSpec item;
    item.classCode = staticClass;
    const Token& icon = in_.next("an icon name");
    // A number is written as text with a # in front, so icon 12 becomes #12; a name is upper-cased
    // to match the stored resource name.
    if (icon.kind == TokenKind::Number)
        item.text = "#" + std::to_string(icon.number);
    else if (icon.kind == TokenKind::Identifier || icon.kind == TokenKind::String)
        item.text = upperCased(icon.text);
    else
        throw CompileError(icon.where, "expected an icon name");
    in_.expectPunct(',');
    item.id = in_.word("control id");
    in_.expectPunct(',');
    item.x = in_.word("x");
    in_.expectPunct(',');
    item.y = in_.word("y");
    ExpressionValue style;
    // Width and height are given together or not at all and stay 0 when left out; a style can only
    // follow them.
    if (in_.acceptPunct(',')) {
        item.cx = in_.word("width");
        in_.expectPunct(',');
        item.cy = in_.word("height");
        if (in_.acceptPunct(','))
            style = in_.expression(true);
    }
    item.style = controlStyle(0x3, style);
    dialog.items.push_back(std::move(item));
}

std::string ScriptParser::fileBytes()
{
    Location at = in_.where();
    // The name counts from the script's folder, even when the statement stands in a header from
    // another one; an absolute name replaces the folder.
    std::filesystem::path file = folder_ / in_.expectString("a file name");
    std::string bytes = readFileBytes(file, at);
    std::string name = file.generic_string();
    if (std::find(filesRead_->begin(), filesRead_->end(), name) == filesRead_->end())
        filesRead_->push_back(name);
    return bytes;
}

void ScriptParser::fileResource(ResourceName type, ResourceName name)
{
    Location at = in_.where();
    skipMemoryOptions();
    std::string bytes = fileBytes();
    // A bitmap is recognised by the type number 2 and a sound by the type name WAVE; data of
    // another type is copied as the file holds it.
    Bytes data = type == ResourceName{resourceType::bitmap, {}} ? bitmapResource(bytes, at)
                 : type == ResourceName{std::nullopt, "WAVE"}   ? waveResource(bytes, at)
                                                                : Bytes(bytes.begin(), bytes.end());
    add(std::move(type), std::move(name), std::move(data), at);
}

void ScriptParser::iconResource(ResourceName name)
{
    Location at = in_.where();
    skipMemoryOptions();
    IconResources icon = iconResources(fileBytes(), nextIconImage_, at);
    // The group already names the images by ids counted from the same start, so they must be added
    // in that order: with 3 as the next id, two images become 3 and 4, and the following icon
    // begins at 5.
    for (Bytes& image : icon.images)
        add({resourceType::icon, {}}, {nextIconImage_++, {}}, std::move(image), at);
    add({resourceType::groupIcon, {}}, std::move(name), std::move(icon.group), at);
}

// The platform finds fonts by their ordinals, so a font resource is named by a number.
void ScriptParser::fontResource(ResourceName name)
{
    Location at = in_.where();
    if (!name.id)
        throw CompileError(at, "a FONT resource is named by a number");
    skipMemoryOptions();
    add({resourceType::font, {}}, std::move(name), fontResourceBytes(fileBytes(), at), at);
}

void ScriptParser::add(ResourceName type, ResourceName name, Bytes data, const Location& where)
{
    // Type and name must both match, so a dialog and a bitmap can share a name.
    for (const CompiledResource& existing : resources_)
        if (existing.type == type && existing.name == name)
            throw CompileError(where, "resource defined twice");
    resources_.push_back({std::move(type), std::move(name), std::move(data)});
}

} // namespace rc
