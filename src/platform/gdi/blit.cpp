// Block transfers: BitBlt and PatBlt with any ternary raster operation, the monochrome and
// colour conversions between source and destination, and fast loops for the common codes.
#include "gdi/brush.h"
#include "gdi/colour.h"
#include "gdi/dc.h"
#include "gdi/draw.h"
#include "gdi/mono.h"
#include "gdi/rop.h"
#include "gdi/spans.h"
#include "platform/gdi.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {

namespace {

// Where a transfer reads: target pixel (x, y) takes source pixel (x + dx, y + dy).
struct SourceView {
    const Surface* surface = nullptr;
    int dx = 0;
    int dy = 0;
};

// The colours a transfer works with, already in pixel form.
struct BlitColours {
    std::uint32_t pattern = 0;          // the brush on a colour destination
    bool patternBit = false;            // ... and on a monochrome one
    std::uint32_t monoPixels[2] = {};   // a monochrome source's 0 and 1 bits on colour
    std::uint32_t sourceBackground = 0; // the colour source pixel that becomes a 1 bit on monochrome
};

// Source rows for a colour destination: colour rows are read in place, monochrome rows are
// expanded into a row buffer.
class ColourRows {
public:
    // The view is copied but not the surface it points to, which must outlive this object.
    ColourRows(const SourceView& view, const BlitColours& colours) : view_(view), colours_(colours) { }

    // Takes target coordinates and applies the view's offsets itself. The result is valid until
    // the next call, which may overwrite or reallocate the buffer. The span must already lie
    // within the source, as nothing is clipped here.
    const std::uint32_t* row(int y, int left, int count)
    {
        const Surface& source = *view_.surface;
        int sourceLeft = left + view_.dx;
        int sourceY = y + view_.dy;
        if (source.format == PixelFormat::Colour32)
            return source.colour.data() + source.pixelIndex(sourceLeft, sourceY);
        buffer_.resize(static_cast<std::size_t>(count));
        if (source.format == PixelFormat::Indexed8) {
            const std::uint8_t* indices = source.indices.data() + source.pixelIndex(sourceLeft, sourceY);
            for (int x = 0; x < count; ++x)
                buffer_[static_cast<std::size_t>(x)] = source.palette[indices[x]];
        } else {
            expandBits(monoRow(source, sourceY), sourceLeft, count, colours_.monoPixels, buffer_.data());
        }
        return buffer_.data();
    }

private:
    SourceView view_;
    BlitColours colours_;
    std::vector<std::uint32_t> buffer_;
};

// Runs op(destination span, source span or null, length) over every row of every box.
template <class Op>
void forEachSpan(Surface& dest, const std::vector<Box>& boxes, ColourRows* source, Op op)
{
    for (const Box& box : boxes) {
        int count = box.right - box.left;
        for (int y = box.top; y < box.bottom; ++y) {
            // Writes go straight to the colour vector, so dest must be in Colour32 form.
            std::uint32_t* span = dest.colour.data() + dest.pixelIndex(box.left, y);
            op(span, source ? source->row(y, box.left, count) : nullptr, count);
        }
    }
}

// A monochrome source copied straight into the destination rows.
void expandOnto(Surface& dest, const std::vector<Box>& boxes, const SourceView& view, const BlitColours& colours)
{
    // Expands each row directly into its destination, which saves the row buffer and second copy
    // that ColourRows would need.
    const Surface& source = *view.surface;
    for (const Box& box : boxes)
        for (int y = box.top; y < box.bottom; ++y)
            expandBits(monoRow(source, y + view.dy), box.left + view.dx, box.right - box.left, colours.monoPixels,
                       dest.colour.data() + dest.pixelIndex(box.left, y));
}

// Picks one loop for the whole transfer, so the operation is not chosen again for each pixel. The
// named codes get their own loops; any other code goes through applyRop.
void blitOntoColour(std::uint8_t code, Surface& dest, const std::vector<Box>& boxes, const SourceView& view,
                    const BlitColours& colours)
{
    ColourRows rows(view, colours);
    // Null when the operation reads no source; the span functions then receive a null row.
    ColourRows* source = view.surface ? &rows : nullptr;
    std::uint32_t pattern = colours.pattern;
    auto fill = [](std::uint32_t value) {
        return [value](std::uint32_t* d, const std::uint32_t*, int n) { fillSpan(d, n, value); };
    };
    // The named source operations read s without a null test. They rely on BitBlt having found a
    // source context for every code that uses one.
    auto combine = [source, &dest, &boxes](auto pixelOp) {
        forEachSpan(dest, boxes, source,
                    [pixelOp](std::uint32_t* d, const std::uint32_t* s, int n) { combineSpan(d, s, n, pixelOp); });
    };
    switch (code) {
    case ropCode(SRCCOPY):
        if (view.surface && view.surface->format == PixelFormat::Mono1)
            return expandOnto(dest, boxes, view, colours);
        // memcpy needs spans that do not overlap, which holds because transfer() detaches a source
        // that shares the destination's surface.
        return forEachSpan(dest, boxes, source, [](std::uint32_t* d, const std::uint32_t* s, int n) {
            std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof *d);
        });
    case ropCode(SRCAND): return combine([](auto d, auto s) { return d & s; });
    case ropCode(SRCPAINT): return combine([](auto d, auto s) { return d | s; });
    case ropCode(SRCINVERT): return combine([](auto d, auto s) { return d ^ s; });
    case ropCode(BLACKNESS): return forEachSpan(dest, boxes, nullptr, fill(0));
    case ropCode(WHITENESS): return forEachSpan(dest, boxes, nullptr, fill(pixelMask));
    case ropCode(PATCOPY): return forEachSpan(dest, boxes, nullptr, fill(pattern));
    default:
        return forEachSpan(dest, boxes, source, [code, pattern](std::uint32_t* d, const std::uint32_t* s, int n) {
            // An absent source reads as 0. The mask clears the top byte, which an inverting
            // operation would otherwise set, and keeps the pixel in 0x00RRGGBB form.
            for (int i = 0; i < n; ++i)
                d[i] = applyRop(code, pattern, s ? s[i] : 0, d[i]) & pixelMask;
        });
    }
}

bool sourceBit(const SourceView& view, const BlitColours& colours, int x, int y)
{
    const Surface& source = *view.surface;
    int sx = x + view.dx;
    int sy = y + view.dy;
    if (source.format == PixelFormat::Mono1)
        return bitAt(monoRow(source, sy), sx);
    // Only an exact match with the background colour gives a 1 bit. With a white background,
    // 0x00FFFFFF becomes 1 and 0x00FFFFFE becomes 0.
    return source.colourAt(sx, sy) == colours.sourceBackground;
}

// Works bit by bit, because the source and destination bits may sit at different positions within
// their bytes and the source may be a colour surface. The old destination bit is read as an
// operand before it is replaced.
void blitOntoMono(std::uint8_t code, Surface& dest, const std::vector<Box>& boxes, const SourceView& view,
                  const BlitColours& colours)
{
    for (const Box& box : boxes) {
        for (int y = box.top; y < box.bottom; ++y) {
            std::uint8_t* row = monoRow(dest, y);
            for (int x = box.left; x < box.right; ++x) {
                bool source = view.surface && sourceBit(view, colours, x, y);
                setBitAt(row, x, applyRopBit(code, colours.patternBit, source, bitAt(row, x)));
            }
        }
    }
}

// The list must not be empty, since the first box starts the bounds.
Box boundsOf(const std::vector<Box>& boxes)
{
    Box bounds = boxes.front();
    for (const Box& box : boxes)
        bounds = Box{std::min(bounds.left, box.left), std::min(bounds.top, box.top), std::max(bounds.right, box.right),
                     std::max(bounds.bottom, box.bottom)};
    return bounds;
}

// A copy of the source pixels the boxes read, for a transfer within one surface.
SourceView detachSource(const SourceView& view, const std::vector<Box>& boxes, Surface& storage)
{
    const Surface& source = *view.surface;
    Box read = boundsOf(boxes);
    // Moves the bounds from target to source coordinates. The boxes must already be cut to the
    // source, because the copying below does no range checks.
    read = Box{read.left + view.dx, read.top + view.dy, read.right + view.dx, read.bottom + view.dy};
    int width = read.right - read.left;
    int height = read.bottom - read.top;
    if (source.format == PixelFormat::Colour32) { // drawn on, so never held Indexed8
        storage = Surface::makeColour(width, height);
        for (int y = 0; y < height; ++y)
            std::memcpy(&storage.colour[storage.pixelIndex(0, y)],
                        &source.colour[source.pixelIndex(read.left, read.top + y)],
                        static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    } else {
        storage = Surface::makeMono(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                setBitAt(monoRow(storage, y), x, bitAt(monoRow(source, read.top + y), read.left + x));
    }
    // The copy starts at (0, 0), so the offsets are shifted by its corner. For boxes from x = 10
    // with dx -3, the copy begins at source column 7 and the new dx is -10, so target pixel 10
    // reads column 0. The view points into storage, which must stay alive while it is used.
    return SourceView{&storage, view.dx - read.left, view.dy - read.top};
}

// Cuts the boxes down to what the source can give.
void keepWithinSource(std::vector<Box>& boxes, const SourceView& view)
{
    // The source's extent in target coordinates. A source 8 pixels wide with dx -13 can serve
    // target columns 13 to 20; target pixels outside that range are left untouched.
    Box readable{-view.dx, -view.dy, view.surface->width - view.dx, view.surface->height - view.dy};
    for (Box& box : boxes)
        box = intersection(box, readable);
    // Boxes left without pixels are dropped, so a list that is not empty has something to read.
    std::erase_if(boxes, [](const Box& box) { return box.empty(); });
}

BlitColours coloursFor(const DeviceContext& dest, const DeviceContext* source, COLORREF brush)
{
    BlitColours colours;
    colours.pattern = screenPixel(brush);
    colours.patternBit = nearerWhite(brush);
    // For a monochrome source, 0 bits take the destination's text colour and 1 bits its background
    // colour. The opposite conversion uses the source context's background.
    colours.monoPixels[0] = screenPixel(dest.textColour);
    colours.monoPixels[1] = screenPixel(dest.backgroundColour);
    if (source)
        colours.sourceBackground = screenPixel(source->backgroundColour);
    return colours;
}

// Carries out both kinds of transfer: finds the surfaces, reduces the area to drawable boxes, cuts
// those to the source, and then draws in the destination's format. False means a surface is
// missing; a transfer left with no boxes still succeeds.
bool transfer(DeviceContext& dest, const Box& area, DeviceContext* source, int sourceX, int sourceY, std::uint8_t code)
{
    Surface* target = targetSurface(dest);
    if (!target)
        return false;
    // An operation without a pattern gets black as a filler, so that an empty value can only mean
    // a hollow brush.
    std::optional<COLORREF> brush = ropUsesPattern(code) ? brushColour(dest.brush) : std::optional(RGB(0, 0, 0));
    if (!brush)
        return true; // a hollow brush paints nothing
    static std::vector<Box> boxes;
    drawableBoxes(dest, *target, area, boxes);
    SourceView view;
    Surface detached;
    if (source) {
        view.surface = sourceSurface(*source);
        if (!view.surface)
            return false;
        // The boxes are in surface coordinates, so both origins enter the offset. With area.left
        // 10, a destination origin of 5, sourceX 2 and a source origin of 0, dx is 2 - 15 = -13,
        // and target pixel 15 reads source pixel 2.
        view.dx = sourceX + source->originX - (area.left + dest.originX);
        view.dy = sourceY + source->originY - (area.top + dest.originY);
        keepWithinSource(boxes, view);
        // Within one surface, rows written early could be read again later as source, so the
        // source is copied first. This must follow the cut to the source, and the list must not be
        // empty, as detachSource() needs both.
        if (!boxes.empty() && view.surface == target)
            view = detachSource(view, boxes, detached);
    }
    BlitColours colours = coloursFor(dest, source, *brush);
    if (target->isColour())
        blitOntoColour(code, *target, boxes, view, colours);
    else
        blitOntoMono(code, *target, boxes, view, colours);
    reportDrawn(dest, boxes);
    return true;
}

} // namespace

} // namespace platform::gdi

using namespace platform::gdi;

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    DeviceContext* destination = findDC(dest);
    std::uint8_t code = ropCode(rop);
    // The source handle is looked up only when the operation reads a source; for the others it is
    // ignored, whatever it holds.
    DeviceContext* from = ropUsesSource(code) ? findDC(source) : nullptr;
    if (!destination || (ropUsesSource(code) && !from))
        return FALSE;
    // A negative width or height counts as zero, so the area never has its right edge left of x or
    // its bottom above y.
    Box area{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    return transfer(*destination, area, from, sourceX, sourceY, code) ? TRUE : FALSE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    DeviceContext* destination = findDC(dc);
    std::uint8_t code = ropCode(rop);
    // There is no source context here, so an operation that needs one is refused before anything
    // is drawn.
    if (!destination || ropUsesSource(code))
        return FALSE;
    Box area{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    return transfer(*destination, area, nullptr, 0, 0, code) ? TRUE : FALSE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* context = findDC(dc);
    // The handle is checked in the table first, so that a bad brush returns FALSE while a hollow
    // one paints nothing and returns TRUE.
    if (!context || !rect || !platform::handles().find(brush.value(), platform::ObjectKind::Brush))
        return FALSE;
    if (std::optional<COLORREF> colour = brushColour(brush))
        fillSolid(*context, *rect, *colour);
    return TRUE;
}
