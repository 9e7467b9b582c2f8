// Sets libasound's error handler by name, loaded the way SDL loads it: the same library, and
// nothing to link when it is not installed.
#include "host/sdl/quiet_alsa.h"

#include <SDL_loadso.h>

namespace platform::host {
namespace {

using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler); // a null handler is libasound's own

void ignore(const char*, int, const char*, int, const char*, ...) { }

SetErrorHandler setErrorHandler(void* library)
{
    return library ? reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(library, "snd_lib_error_set_handler"))
                   : nullptr;
}

} // namespace

QuietAlsa::QuietAlsa() : library_(SDL_LoadObject("libasound.so.2"))
{
    if (SetErrorHandler set = setErrorHandler(library_))
        set(ignore);
}

QuietAlsa::~QuietAlsa()
{
    if (SetErrorHandler set = setErrorHandler(library_))
        set(nullptr);
    if (library_)
        SDL_UnloadObject(library_);
}

} // namespace platform::host
