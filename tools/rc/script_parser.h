// The statements of a resource script: STRINGTABLE, DIALOG with its controls, BITMAP, ICON,
// FONT and user-defined types naming a file.
#pragma once

#include "compiler.h"
#include "token_cursor.h"

#include <map>

namespace rc {

struct ControlKind;

class ScriptParser {
public:
    ScriptParser(const std::vector<Token>& tokens, std::filesystem::path folder)
        : in_(tokens), folder_(std::move(folder))
    {
    }

    // Parses the whole script; files named by statements are added to `filesRead`.
    std::vector<CompiledResource> run(std::vector<std::string>& filesRead);

private:
    void statement();
    void stringTable();
    void dialog(ResourceName name);
    void dialogOptions(DialogSpec& dialog);
    void control(DialogSpec& dialog);
    void genericControl(const ControlKind& kind, DialogSpec& dialog);
    void customControl(DialogSpec& dialog);
    void iconControl(DialogSpec& dialog);
    void fileResource(ResourceName type, ResourceName name);
    void iconResource(ResourceName name);
    void fontResource(ResourceName name);

    ResourceName resourceName(const char* what);
    void skipMemoryOptions();
    void beginBlock();
    bool endBlock();
    std::string fileBytes();
    void add(ResourceName type, ResourceName name, Bytes data, const Location& where);

    TokenCursor in_;
    std::filesystem::path folder_;
    std::vector<std::string>* filesRead_ = nullptr;
    std::vector<CompiledResource> resources_;
    std::map<std::uint16_t, std::string> strings_;
    std::uint16_t nextIconImage_ = 1;
};

} // namespace rc
