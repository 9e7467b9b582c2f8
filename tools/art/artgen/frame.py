"""The frame tiles: brushed bars built from a shared bevel profile so that every tile joins
its neighbours, bolted buttons, clamp holes, bent pipes with masks, and the two wedges."""
import numpy as np

from . import palettes

# Light falls from the upper left: the outer edge rows of a bar, from the outside in.
EDGE_LIT = [3, 10, 9, 7]
EDGE_SHADE = [1, 3, 4, 5]
# The 16-pixel fill of a bar across its width, brushed: a soft cylinder with fine streaks.
FILL = [6, 7, 8, 8, 7, 8, 7, 7, 6, 6, 5, 6, 5, 5, 4, 4]


def _rows(values, width):
    return np.repeat(np.array(values, np.uint8)[:, None], width, 1)


def bar_tiles():
    top = _rows(EDGE_LIT, 4)
    bottom = _rows(EDGE_SHADE[::-1], 4)
    left = top.T.copy()
    right = bottom.T.copy()
    tiles = {'top': top, 'bottom': bottom, 'left': left, 'right': right,
             'horline': _rows(FILL, 4), 'vertline': _rows(FILL, 4).T.copy()}
    r, c = np.mgrid[0:4, 0:4]
    tiles['ulcorn'] = np.where(r <= c, top, left)
    tiles['brcorn'] = np.where(r >= c, bottom, right)
    # The two mixed corners split along the other diagonal; the outline pixel stays dark.
    tiles['urcorn'] = np.where(r + c <= 3, top, right)
    tiles['blcorn'] = np.where(r + c <= 3, left, bottom)
    for name in ('urcorn', 'blcorn'):
        tiles[name][r + c == 3] = 2
    return tiles


def _shade_disc(size, cx, cy, radius, base):
    """Index map of a lit dome: brighter toward the upper left."""
    y, x = np.mgrid[0:size[1], 0:size[0]] + 0.5
    dx, dy = (x - cx) / radius, (y - cy) / radius
    inside = dx * dx + dy * dy <= 1.0
    light = np.clip(0.6 - 0.55 * (dx + dy) + 0.35 * np.sqrt(np.clip(1 - dx * dx - dy * dy, 0, 1)), 0, 1)
    return inside, np.round(base[0] + light * (base[1] - base[0])).astype(np.uint8)


def button():
    """A bolted cross-over plate: bevelled square with a domed bolt in a dark ring."""
    n = 24
    r, c = np.mgrid[0:n, 0:n]
    tile = np.full((n, n), 6, np.uint8)
    tile[(r + c) % 7 == 0] = 5
    edge = np.minimum.reduce([r, c, n - 1 - r, n - 1 - c])
    for depth, (litv, shadev) in enumerate(zip(EDGE_LIT, EDGE_SHADE)):
        ring = edge == depth
        tile[ring & ((r + c) < n - 1)] = litv
        tile[ring & ((r + c) >= n - 1)] = shadev
    ring_in, _ = _shade_disc((n, n), 12, 12, 7.2, (0, 0))
    tile[ring_in] = 1
    dome, shade = _shade_disc((n, n), 12, 12, 5.6, (4, 10))
    tile[dome] = shade[dome]
    tile[11:13, 9:15] = np.where(dome[11:13, 9:15], 3, tile[11:13, 9:15])
    return tile


def hole():
    """The clamp plate: a small bevelled square with a dark bore for the pipe."""
    n = 11
    r, c = np.mgrid[0:n, 0:n]
    edge = np.minimum.reduce([r, c, n - 1 - r, n - 1 - c])
    tile = np.full((n, n), 6, np.uint8)
    lower = (r + c) >= n - 1
    tile[(edge == 0) & ~lower] = 9
    tile[(edge == 0) & lower] = 2
    tile[(edge == 1) & ~lower] = 7
    tile[(edge == 1) & lower] = 4
    d = np.hypot(r - 5, c - 5)
    tile[d <= 3.2] = 3
    tile[(d <= 3.2) & ((r + c) > 10)] = 8
    tile[d <= 2.3] = 0
    return tile


def _pipe_centres(length, start, end):
    """Tube centre along the pipe: straight out of the hole, then an S-bend to `end`."""
    t = np.clip((np.arange(length) + 0.5 - 8) / (length - 14), 0, 1)
    return start + (end - start) * t * t * (3 - 2 * t)


def pipe(hole_end_first, start_row, end_row, length=33, thickness=10):
    """A horizontal pipe tile and its mask. The hole end is at x = 0 when hole_end_first,
    else at the right. Returns (image, mask) as index arrays."""
    centres = _pipe_centres(length, start_row, end_row)
    if not hole_end_first:
        centres = centres[::-1]
    y = np.arange(thickness)[:, None] + 0.5
    offset = (y - centres[None, :]) / 2.6
    tube = np.abs(offset) <= 1.0
    light = np.clip(0.75 - 0.6 * offset - 0.15 * offset ** 2, 0, 1)
    image = np.where(tube, np.round(3 + light * 7), 0).astype(np.uint8)
    far = length - 4 if hole_end_first else 0
    collar = slice(far, far + 4)
    band = np.abs(offset[:, collar]) <= 1.35
    image[:, collar] = np.where(band, np.round(2 + light[:, collar] * 6), image[:, collar])
    image[:, collar][band & (np.abs(offset[:, collar]) > 1.0)] = 3
    mask = np.where(image > 0, 0, 1).astype(np.uint8)
    return image, mask


def pipes():
    """All eight pipes (image, mask), named as the frame drawing uses them."""
    out = {}
    horizontal = {'luppipe': (True, 7.0, 3.0), 'ldnpipe': (True, 2.5, 6.5),
                  'ruppipe': (False, 7.0, 3.0), 'rdnpipe': (False, 2.5, 6.5)}
    for name, (first, a, b) in horizontal.items():
        out[name] = pipe(first, a, b)
    vertical = {'trtpipe': (True, 2.5, 6.5), 'tlfpipe': (True, 7.0, 3.0),
                'brtpipe': (False, 2.5, 6.5), 'blfpipe': (False, 7.0, 3.0)}
    for name, (first, a, b) in vertical.items():
        image, mask = pipe(first, a, b)
        out[name] = (image.T.copy(), mask.T.copy())
    return out


def wedge(points_right):
    """A bracket wedge 20 x 33 with its mask; the base sits on the bar."""
    w, h = 20, 33
    y, x = np.mgrid[0:h, 0:w] + 0.5
    u = x if points_right else w - x          # distance from the base
    half = (h / 2) * (1 - u / (w + 0.5))
    dy = y - h / 2
    inside = np.abs(dy) <= half
    image = np.zeros((h, w), np.uint8)
    shade = np.clip(0.62 - 0.5 * dy / (h / 2), 0, 1)
    image[inside] = np.round(4 + shade[inside] * 5).astype(np.uint8)
    rim = inside & (np.abs(dy) > half - 1.2)
    image[rim & (dy < 0)] = 10
    image[rim & (dy >= 0)] = 2
    base = (u < 4) & inside
    image[base] = np.where(dy[base] < 0, 7, 5)
    rivet = np.hypot(u - 7.5, dy) <= 1.8
    image[rivet & inside] = 10
    image[np.hypot(u - 8.0, dy - 0.6) <= 1.0] = 2
    mask = np.where(image > 0, 0, 1).astype(np.uint8)
    return image, mask


def frame_tiles():
    """Every frame tile except title and logo: {name: (image, mask or None)}."""
    tiles = {name: (img, None) for name, img in bar_tiles().items()}
    tiles['button'] = (button(), None)
    tiles['hole'] = (hole(), None)
    tiles.update(pipes())
    tiles['ltri'] = wedge(True)
    tiles['rtri'] = wedge(False)
    return tiles
