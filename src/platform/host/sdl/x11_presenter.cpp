// Presenting on X11 without SDL's window surface: each changed rectangle is zoomed, a band of
// rows at a time, and put into the window, whose black background the X server paints wherever
// the picture is not. The process and the server then hold nothing the size of the window,
// however large the display. Where the server shares memory with the program (MIT-SHM, a local
// server), the bands are zoomed straight into a segment both map, so that the pixels are not
// copied through the connection twice; elsewhere they go in the requests.
#include "host/sdl/presenter.h"
#include "host/shared/zoom.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <optional>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL_syswm.h>
#include <X11/extensions/XShm.h>
#include <sys/shm.h>
#include <sys/socket.h>

namespace platform::host {
namespace {

// Window pixels zoomed at once: small next to any screen, large enough that a whole-screen
// present takes few requests.
constexpr std::size_t bandPixels = std::size_t{64} * 1024;
// The shared segment holds a few ticks' bands at zoom 1, and grows with the zoom squared as the
// bands do. Bands fill it one after another; before it is filled again from the start, one
// round trip makes sure the server has read all of it, so that a tick rarely waits.
constexpr std::size_t sharedBytesAtZoom1 = std::size_t{96} * 1024;
constexpr std::size_t bandAlignment = 64;

// A segment of memory the X server reads the bands from, attached on both sides.
class SharedBands {
public:
    // The segment, or nullopt where the server cannot share memory with this process: no
    // extension, a server reached over the network, or an attach it refuses.
    static std::optional<SharedBands> attach(Display* display, std::size_t bytes);
    SharedBands(SharedBands&& other) noexcept
        : display_(other.display_), segment_(other.segment_), size_(other.size_), used_(other.used_),
          lastPut_(other.lastPut_)
    {
        other.display_ = nullptr;
    }
    SharedBands& operator=(SharedBands&&) = delete;
    ~SharedBands();

    // Room for a band of the given pixels (at most size() bytes), which the server has read
    // all it was put from before.
    std::uint32_t* claim(std::size_t pixels);
    void put(XImage& image, ::Window window, GC gc, int x, int y);
    std::size_t size() const { return size_; }

private:
    SharedBands(Display* display, const XShmSegmentInfo& segment, std::size_t size)
        : display_(display), segment_(segment), size_(size)
    {
    }

    Display* display_;
    XShmSegmentInfo segment_;
    std::size_t size_;
    std::size_t used_ = 0;                   // bytes from the start taken since the server last read all
    std::optional<unsigned long> lastPut_{}; // the request that put the last band since
};

bool attachRefused = false;

int noteAttachRefused(Display*, XErrorEvent*)
{
    attachRefused = true;
    return 0;
}

// A server on this machine: a local socket. Over TCP, even to this host as through a tunnel,
// the server may be another machine whose segments are not ours.
bool localConnection(Display* display)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getsockname(ConnectionNumber(display), reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
           address.ss_family == AF_UNIX;
}

std::optional<SharedBands> SharedBands::attach(Display* display, std::size_t bytes)
{
    if (!XShmQueryExtension(display) || !localConnection(display))
        return std::nullopt;
    XShmSegmentInfo segment{};
    // Readable and writable by this user alone: the server reads it as this process's peer.
    segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment.shmid < 0)
        return std::nullopt;
    void* address = shmat(segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(segment.shmid, IPC_RMID, nullptr);
        return std::nullopt;
    }
    segment.shmaddr = static_cast<char*>(address);
    segment.readOnly = True;
    // The server answers an attach it refuses with an error, which the display's handler would
    // take as fatal: it is caught here alone, after what came before has gone to that handler.
    XSync(display, False);
    attachRefused = false;
    XErrorHandler previous = XSetErrorHandler(noteAttachRefused);
    bool attached = XShmAttach(display, &segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    // Gone once both sides have let go, however the process ends.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached || attachRefused) {
        shmdt(address);
        return std::nullopt;
    }
    return SharedBands(display, segment, bytes);
}

SharedBands::~SharedBands()
{
    if (!display_)
        return;
    // The server reads a band while it carries out its put, before the detach that follows.
    XShmDetach(display_, &segment_);
    XFlush(display_);
    shmdt(segment_.shmaddr);
}

std::uint32_t* SharedBands::claim(std::size_t pixels)
{
    std::size_t bytes = (pixels * 4 + bandAlignment - 1) / bandAlignment * bandAlignment;
    assert(bytes <= size_);
    if (used_ + bytes > size_) {
        // Requests are carried out in order: once the server has answered one sent after the
        // last put, it has read every band of the segment.
        if (lastPut_ && LastKnownRequestProcessed(display_) < *lastPut_)
            XSync(display_, False);
        used_ = 0;
        lastPut_.reset();
    }
    auto* band = reinterpret_cast<std::uint32_t*>(segment_.shmaddr + used_);
    used_ += bytes;
    return band;
}

void SharedBands::put(XImage& image, ::Window window, GC gc, int x, int y)
{
    image.obdata = reinterpret_cast<char*>(&segment_);
    lastPut_ = NextRequest(display_);
    XShmPutImage(display_, window, gc, &image, 0, 0, x, y, unsigned(image.width), unsigned(image.height), False);
}

// The segment's size for a fit: a few ticks' bands, and one band at the least however wide the
// picture (a band is one of its rows at the least).
std::size_t sharedBytesFor(const PictureFit& fit)
{
    auto zoomSquared = std::size_t(fit.zoom) * std::size_t(fit.zoom);
    std::size_t widestRow = std::size_t(std::max(fit.screenWidth, 1)) * zoomSquared;
    return std::max(std::max(bandPixels, widestRow) * 4 + bandAlignment, sharedBytesAtZoom1 * zoomSquared);
}

// The image that describes a band in the window's format, its functions set up once: a band
// changes only its size and pixels. Nullopt where Xlib takes no such image.
std::optional<XImage> bandImage(const XWindowAttributes& attributes)
{
    XImage image{};
    image.width = 1;
    image.height = 1;
    image.format = ZPixmap;
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = attributes.depth;
    image.bytes_per_line = 4;
    image.bits_per_pixel = 32;
    image.red_mask = attributes.visual->red_mask;
    image.green_mask = attributes.visual->green_mask;
    image.blue_mask = attributes.visual->blue_mask;
    if (!XInitImage(&image))
        return std::nullopt;
    return image;
}

class X11Presenter final : public Presenter {
public:
    X11Presenter(Display* display, ::Window window, const XWindowAttributes& attributes, const XImage& image,
                 const PictureFit& fit);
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

    bool sharesMemory() const override { return shared_.has_value(); }

private:
    void putBand(const Surface& picture, const RECT& band);

    Display* display_;
    ::Window window_;
    GC gc_;
    XImage image_{};
    int zoom_;
    int left_; // the window position of the picture's corner
    int top_;
    std::optional<SharedBands> shared_{};
    std::vector<std::uint32_t> pixels_{}; // the band, where it goes in the requests
};

X11Presenter::X11Presenter(Display* display, ::Window window, const XWindowAttributes& attributes, const XImage& image,
                           const PictureFit& fit)
    : display_(display), window_(window), gc_(XCreateGC(display, window, 0, nullptr)), image_(image), zoom_(fit.zoom),
      left_(fit.left), top_(fit.top), shared_(SharedBands::attach(display, sharedBytesFor(fit)))
{
    XSetWindowBackground(display, window, BlackPixelOfScreen(attributes.screen));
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
}

void X11Presenter::putBand(const Surface& picture, const RECT& band)
{
    int width = (band.right - band.left) * zoom_, height = (band.bottom - band.top) * zoom_;
    std::size_t pixelCount = std::size_t(width) * std::size_t(height);
    std::uint32_t* pixels = nullptr;
    if (shared_) {
        pixels = shared_->claim(pixelCount);
    } else {
        if (pixels_.size() < pixelCount) {
            pixels_.reserve(pixelCount); // no more than the largest band
            pixels_.resize(pixelCount);
        }
        pixels = pixels_.data();
    }
    scaleRect(picture, band, zoom_, PixelTarget{pixels, width, height, width, band.left * zoom_, band.top * zoom_});
    image_.width = width;
    image_.height = height;
    image_.bytes_per_line = width * 4;
    image_.data = reinterpret_cast<char*>(pixels);
    int x = left_ + band.left * zoom_, y = top_ + band.top * zoom_;
    if (shared_)
        shared_->put(image_, window_, gc_, x, y);
    else
        XPutImage(display_, window_, gc_, &image_, 0, 0, x, y, unsigned(width), unsigned(height));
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
    std::optional<XImage> image = bandImage(attributes);
    if (!image)
        return nullptr;
    return std::make_unique<X11Presenter>(info.info.x11.display, info.info.x11.window, attributes, *image, fit);
}

} // namespace platform::host
