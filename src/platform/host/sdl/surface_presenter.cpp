// Presenting through SDL's window surface, for video drivers other than X11: the surface is as
// large as the window, and a 0x00RRGGBB shadow stands in when its format differs.
#include "host/sdl/presenter.h"
#include "host/shared/zoom.h"

#include <vector>

namespace platform::host {
namespace {

// Zooms each changed rectangle into the window's surface or the shadow, then shows only those
// rectangles. SDL owns the window surface and may replace it when the window changes size, so each
// call fetches it again; the shadow belongs to this object.
class SurfacePresenter final : public Presenter {
public:
    SurfacePresenter(SDL_Window* window, const PictureFit& fit) : window_(window), fit_(fit) { }
    ~SurfacePresenter() override
    {
        if (shadow_)
            SDL_FreeSurface(shadow_);
    }

    void clear() override
    {
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            SDL_UpdateWindowSurface(window_);
        }
    }

    void present(const Surface& picture, std::span<const RECT> changed) override;

private:
    SDL_Surface* target(SDL_Surface* surface);

    SDL_Window* window_;
    PictureFit fit_;
    SDL_Surface* shadow_ = nullptr;
    // Window rectangles drawn by the current present; a member so that its storage is reused.
    std::vector<SDL_Rect> shown_{};
};

// Both formats keep red, green and blue in the same bits of a 32-bit word, so zoomed pixels need
// no conversion.
bool direct(const SDL_Surface* surface)
{
    return surface->format->format == SDL_PIXELFORMAT_RGB888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

SDL_Surface* SurfacePresenter::target(SDL_Surface* surface)
{
    if (direct(surface))
        return surface;
    // A new shadow starts without the old picture, which does no harm: present copies out only the
    // rectangles it has just drawn.
    if (!shadow_ || shadow_->w != surface->w || shadow_->h != surface->h) {
        if (shadow_)
            SDL_FreeSurface(shadow_);
        shadow_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
    }
    // Null when SDL could not create the shadow; present then draws nothing.
    return shadow_;
}

void SurfacePresenter::present(const Surface& picture, std::span<const RECT> changed)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    SDL_Surface* drawn = surface ? target(surface) : nullptr;
    if (!drawn || SDL_LockSurface(drawn) != 0)
        return;
    // The picture starts at the fit's corner, so that the black margin is shared on both sides.
    int pitch = drawn->pitch / 4;
    // The pitch counts pixels here, not bytes: with top 20, left 40 and pitch 800, drawing starts
    // at word 16040.
    PixelTarget pixels{static_cast<std::uint32_t*>(drawn->pixels) + std::ptrdiff_t(fit_.top) * pitch + fit_.left,
                       drawn->w - fit_.left, drawn->h - fit_.top, pitch};
    shown_.clear();
    for (const RECT& rect : changed)
        if (auto scaled = scaleRect(picture, rect, fit_.zoom, pixels))
            shown_.push_back(SDL_Rect{fit_.left + scaled->left, fit_.top + scaled->top, scaled->right - scaled->left,
                                      scaled->bottom - scaled->top});
    // SDL does not allow a blit from a locked surface, so the unlock comes first.
    SDL_UnlockSurface(drawn);
    if (drawn != surface)
        for (SDL_Rect& rect : shown_)
            SDL_BlitSurface(shadow_, &rect, surface, &rect);
    if (!shown_.empty())
        SDL_UpdateWindowSurfaceRects(window_, shown_.data(), int(shown_.size()));
}

} // namespace

std::unique_ptr<Presenter> makeSurfacePresenter(SDL_Window* window, const PictureFit& fit)
{
    if (!SDL_GetWindowSurface(window))
        return nullptr;
    return std::make_unique<SurfacePresenter>(window, fit);
}

} // namespace platform::host
