"""The hand-chosen 16-colour tables and the nearest-colour mapping without dithering."""
import numpy as np

# Part views: true black, a cool steel ramp, the sky and floor tints that chrome reflects,
# brass, and the sensor accents.
VIEWS = [
    (0, 0, 0), (14, 16, 22), (28, 32, 42), (46, 52, 64), (68, 76, 92), (94, 104, 122),
    (124, 134, 152), (158, 168, 184), (196, 204, 216), (236, 240, 246), (120, 160, 210),
    (44, 66, 110), (104, 78, 50), (206, 160, 78), (232, 40, 28), (90, 220, 255),
]

# Frame tiles, title and about box: black, a neutral brushed-steel ramp, bolt brass,
# the same red and cyan accents.
FRAME = [
    (0, 0, 0), (18, 18, 20), (36, 37, 40), (56, 58, 62), (78, 80, 86), (102, 105, 112),
    (128, 131, 138), (154, 157, 164), (180, 183, 190), (206, 209, 214), (232, 234, 238),
    (255, 255, 255), (150, 112, 52), (222, 180, 96), (232, 40, 28), (90, 220, 255),
]

MONO = [(0, 0, 0), (255, 255, 255)]


def quantize(rgb, palette, black_below=10):
    """Map an H x W x 3 float or byte image to palette indices by nearest colour, with
    luminance weighted more than hue so ramps stay smooth; near-black pixels become 0."""
    img = np.asarray(rgb, np.float32)
    pal = np.asarray(palette, np.float32)
    weights = np.array([0.30, 0.59, 0.11], np.float32)
    luma = img @ weights
    pal_luma = pal @ weights
    chroma = img - luma[..., None]
    pal_chroma = pal - pal_luma[:, None]
    dist = 2.0 * (luma[..., None] - pal_luma) ** 2
    dist += ((chroma[..., None, :] - pal_chroma) ** 2).sum(-1)
    indices = dist.argmin(-1).astype(np.uint8)
    indices[luma < black_below] = 0
    return indices


def colours(indices, palette):
    return np.asarray(palette, np.uint8)[indices]
