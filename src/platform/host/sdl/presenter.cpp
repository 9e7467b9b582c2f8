// The choice of presenter for a window.
#include "host/sdl/presenter.h"

namespace platform::host {

std::unique_ptr<Presenter> makePresenter(SDL_Window* window, const PictureFit& fit, std::string& error)
{
    if (auto direct = makeX11Presenter(window, fit))
        return direct;
    if (auto surface = makeSurfacePresenter(window, fit))
        return surface;
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
}

} // namespace platform::host
