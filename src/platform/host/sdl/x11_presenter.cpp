// Presenting on X11 without SDL's window surface: each changed rectangle is zoomed, a band of
// rows at a time, into one small buffer and put into the window, whose black background the
// X server paints wherever the picture is not. The process and the server then hold nothing
// the size of the window, however large the display.
#include "host/sdl/presenter.h"
#include "host/shared/zoom.h"

#include <algorithm>
#include <bit>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL_syswm.h>

namespace platform::host {
namespace {

// Window pixels zoomed at once: small next to any screen, large enough that a whole-screen
// present takes few requests.
constexpr std::size_t bandPixels = 64 * 1024;

class X11Presenter final : public Presenter {
public:
    X11Presenter(Display* display, ::Window window, const XWindowAttributes& attributes, const PictureFit& fit);
    ~X11Presenter() override { XFreeGC(display_, gc_); }

    void clear() override
    {
        XClearWindow(display_, window_);
        XFlush(display_);
    }

    void present(const Surface& picture, std::span<const RECT> changed) override;

    void hideAtOnce() override
    {
        XUnmapWindow(display_, window_);
        XSync(display_, False);
    }

private:
    void putBand(const Surface& picture, const RECT& band);

    Display* display_;
    ::Window window_;
    GC gc_;
    XImage image_{};
    int zoom_;
    int left_; // the window position of the picture's corner
    int top_;
    std::vector<std::uint32_t> pixels_{};
};

X11Presenter::X11Presenter(Display* display, ::Window window, const XWindowAttributes& attributes,
                           const PictureFit& fit)
    : display_(display), window_(window), gc_(XCreateGC(display, window, 0, nullptr)), zoom_(fit.zoom), left_(fit.left),
      top_(fit.top)
{
    XSetWindowBackground(display, window, BlackPixelOfScreen(attributes.screen));
    image_.format = ZPixmap;
    image_.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image_.bitmap_unit = 32;
    image_.bitmap_bit_order = image_.byte_order;
    image_.bitmap_pad = 32;
    image_.depth = attributes.depth;
    image_.bits_per_pixel = 32;
    image_.red_mask = attributes.visual->red_mask;
    image_.green_mask = attributes.visual->green_mask;
    image_.blue_mask = attributes.visual->blue_mask;
}

void X11Presenter::present(const Surface& picture, std::span<const RECT> changed)
{
    for (const RECT& rect : changed) {
        int left = std::clamp<int>(rect.left, 0, picture.width), right = std::clamp<int>(rect.right, 0, picture.width);
        int top = std::clamp<int>(rect.top, 0, picture.height);
        int bottom = std::clamp<int>(rect.bottom, 0, picture.height);
        if (left >= right || top >= bottom)
            continue;
        int rowsPerBand = std::max(1, int(bandPixels / std::size_t((right - left) * zoom_ * zoom_)));
        for (int y = top; y < bottom; y += rowsPerBand)
            putBand(picture, RECT{std::int16_t(left), std::int16_t(y), std::int16_t(right),
                                  std::int16_t(std::min(bottom, y + rowsPerBand))});
    }
    XFlush(display_);
}

void X11Presenter::putBand(const Surface& picture, const RECT& band)
{
    int width = (band.right - band.left) * zoom_, height = (band.bottom - band.top) * zoom_;
    if (pixels_.size() < std::size_t(width) * std::size_t(height))
        pixels_.resize(std::size_t(width) * std::size_t(height));
    scaleRect(picture, band, zoom_,
              PixelTarget{pixels_.data(), width, height, width, band.left * zoom_, band.top * zoom_});
    image_.width = width;
    image_.height = height;
    image_.bytes_per_line = width * 4;
    image_.data = reinterpret_cast<char*>(pixels_.data());
    if (XInitImage(&image_))
        XPutImage(display_, window_, gc_, &image_, 0, 0, left_ + band.left * zoom_, top_ + band.top * zoom_,
                  unsigned(width), unsigned(height));
}

// Whether the window's pixels are 32-bit words of 8-bit red, green and blue, as the screen's.
// SDL gives its windows a DirectColor visual where there is one, with a colormap that maps
// each channel to itself.
bool rgbWords(Display* display, const XWindowAttributes& attributes)
{
    const Visual* visual = attributes.visual;
    if ((visual->c_class != TrueColor && visual->c_class != DirectColor) || visual->red_mask != 0xFF0000 ||
        visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
        return false;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    if (!formats)
        return false;
    bool words = std::any_of(formats, formats + count, [&](const XPixmapFormatValues& format) {
        return format.depth == attributes.depth && format.bits_per_pixel == 32;
    });
    XFree(formats);
    return words;
}

} // namespace

std::unique_ptr<Presenter> makeX11Presenter(SDL_Window* window, const PictureFit& fit)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) ||
        !rgbWords(info.info.x11.display, attributes))
        return nullptr;
    return std::make_unique<X11Presenter>(info.info.x11.display, info.info.x11.window, attributes, fit);
}

} // namespace platform::host
