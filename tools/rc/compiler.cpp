// Compiling a resource script: preprocess, then parse the statements into resources.
#include "compiler.h"
#include "preprocessor.h"
#include "script_parser.h"

namespace rc {

Compilation compileScript(const std::filesystem::path& script)
{
    Compilation result;
    Preprocessor preprocessor;
    std::vector<Token> tokens = preprocessor.run(script);
    result.filesRead = preprocessor.filesRead();
    result.resources = ScriptParser(tokens, script.parent_path()).run(result.filesRead);
    return result;
}

} // namespace rc
