"""Metallic lettering and the pictures around it: title banner, maker's logos, about box,
the OK button faces and the program icon."""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from . import palettes

FONT_BOLD = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'
FONT_CONDENSED = '/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf'
FONT_PLAIN = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'
SS = 4


def text_mask(size, text, font_path, height, at=None, spacing=0, anchor='mm'):
    """Anti-aliased coverage (0..1) of text at SS times the size, scaled back down later."""
    w, h = size[0] * SS, size[1] * SS
    img = Image.new('L', (w, h), 0)
    draw = ImageDraw.Draw(img)
    font = ImageFont.truetype(font_path, height * SS)
    x, y = at if at else (size[0] / 2, size[1] / 2)
    if spacing:
        widths = [draw.textlength(ch, font=font) for ch in text]
        total = sum(widths) + spacing * SS * (len(text) - 1)
        cx = x * SS - total / 2
        for ch, cw in zip(text, widths):
            draw.text((cx + cw / 2, y * SS), ch, fill=255, font=font, anchor=anchor)
            cx += cw + spacing * SS
    else:
        draw.text((x * SS, y * SS), text, fill=255, font=font, anchor=anchor)
    return np.asarray(img, np.float32) / 255


def chrome(mask, top, bottom):
    """Shade a coverage mask as polished chrome: sky above a dark horizon, warm floor below,
    with a bevel lit from the upper left. top/bottom: pixel rows of the lettering at SS."""
    blur = np.asarray(Image.fromarray((mask * 255).astype(np.uint8)).filter(
        ImageFilter.GaussianBlur(SS * 1.2)), np.float32) / 255
    gy, gx = np.gradient(blur)
    bevel = np.clip(-(gx + gy) * SS * 2.2, -1, 1)
    rows = np.arange(mask.shape[0])[:, None]
    t = np.clip((rows - top) / max(1, bottom - top), 0, 1)
    sky = np.array([250, 252, 255]) * (1 - t / 0.55)[..., None] + np.array([120, 150, 200]) * (t / 0.55)[..., None]
    floor = np.array([60, 50, 40]) + (np.array([210, 180, 120]) - np.array([60, 50, 40])) * ((t - 0.55) / 0.45)[..., None]
    env = np.where((t < 0.55)[..., None], sky, floor)
    env = np.broadcast_to(env, mask.shape + (3,)).copy()
    env[(t[:, 0] > 0.52) & (t[:, 0] < 0.58)] = (30, 32, 40)
    env = env * (0.75 + 0.35 * bevel[..., None])
    return np.clip(env, 0, 255) * mask[..., None]


def downsample(rgb):
    h, w = rgb.shape[0] // SS, rgb.shape[1] // SS
    return rgb[:h * SS, :w * SS].reshape(h, SS, w, SS, -1).mean((1, 3))


def outline(mask, grow):
    img = Image.fromarray((mask * 255).astype(np.uint8)).filter(ImageFilter.MaxFilter(grow))
    return np.asarray(img, np.float32) / 255


def title():
    """The banner: chrome OSSIVANT between engraved rules, on black."""
    size = (592, 58)
    mask = text_mask(size, 'OSSIVANT', FONT_BOLD, 44, at=(296, 28), spacing=10)
    ys = np.nonzero(mask.max(1) > 0.5)[0]
    rgb = chrome(mask, ys.min(), ys.max())
    halo = outline(mask, 2 * SS + 1) - mask
    rgb += np.clip(halo, 0, 1)[..., None] * np.array([40, 70, 120])
    small = downsample(rgb)
    for y, shade in ((6, 110), (51, 80)):
        small[y, 16:576] = np.maximum(small[y, 16:576], shade)
    sub = text_mask(size, 'KARDAX  ENDOSKELETON  SERIES  K-7', FONT_PLAIN, 8, at=(296, 53.5), spacing=1)
    small = np.maximum(small, downsample(sub[..., None] * np.array([90, 200, 230])))
    for x in (16, 575):
        small[4:9, x] = 150
        small[49:54, x] = 110
    return palettes.quantize(small, palettes.FRAME)


def _emblem(size, scale, cx, cy):
    """The maker's mark at SS: a hexagonal nut cut by a chevron, as coverage."""
    w, h = size[0] * SS, size[1] * SS
    img = Image.new('L', (w, h), 0)
    d = ImageDraw.Draw(img)
    r = scale * SS
    cx, cy = cx * SS, cy * SS
    hexagon = [(cx + r * np.cos(np.radians(a)), cy + r * np.sin(np.radians(a))) for a in range(30, 390, 60)]
    d.polygon(hexagon, fill=255)
    inner = [(cx + 0.55 * r * np.cos(np.radians(a)), cy + 0.55 * r * np.sin(np.radians(a))) for a in range(30, 390, 60)]
    d.polygon(inner, fill=0)
    k = 0.34 * r
    d.polygon([(cx - k, cy - 1.1 * k), (cx - 0.35 * k, cy - 1.1 * k), (cx + 0.45 * k, cy),
               (cx - 0.35 * k, cy + 1.1 * k), (cx - k, cy + 1.1 * k), (cx - 0.2 * k, cy)], fill=255)
    return np.asarray(img, np.float32) / 255


def logo():
    """The maker's logo in colour, 110 x 57: chrome emblem over the name."""
    size = (110, 57)
    mark = _emblem(size, 17, 55, 19)
    name = text_mask(size, 'KARDAX', FONT_BOLD, 13, at=(55, 47.5), spacing=3)
    rgb = chrome(mark, 2 * SS, 37 * SS) + chrome(name, 41 * SS, 54 * SS)
    rgb = np.maximum(rgb, (outline(mark, 2 * SS + 1) - mark)[..., None] * np.array([160, 20, 10]))
    return palettes.quantize(downsample(rgb), palettes.FRAME)


def logo16():
    """The one-bit logo, 155 x 79, drawn dark on light: the warning screen paints the dark
    pixels in its text colour."""
    size = (155, 79)
    mark = _emblem(size, 24, 77.5, 27)
    name = text_mask(size, 'KARDAX', FONT_BOLD, 18, at=(77.5, 66), spacing=4)
    cover = downsample(np.maximum(mark, name)[..., None])[..., 0]
    return np.where(cover >= 0.5, 0, 1).astype(np.uint8)


def crisp_text(size, text, font_path, height, at):
    """Pixels of text drawn without smoothing, centred at `at`, for small print."""
    img = Image.new('1', size, 0)
    draw = ImageDraw.Draw(img)
    draw.fontmode = '1'
    draw.text(at, text, fill=1, font=ImageFont.truetype(font_path, height), anchor='mm')
    return np.asarray(img, bool)


def _panel(size, depth=3):
    """A bevelled brushed-steel plate as indices."""
    w, h = size
    rng = np.random.RandomState(7)
    streak = np.repeat((rng.uniform(size=(h, 1)) < 0.18).astype(np.uint8), w, 1)
    plate = (5 + streak).astype(np.uint8)
    r, c = np.mgrid[0:h, 0:w]
    edge = np.minimum.reduce([r, c, h - 1 - r, w - 1 - c])
    upper = (r < h - 1 - edge) & (c < w - 1 - edge) & ((r == edge) | (c == edge))
    for d in range(depth):
        ring = edge == d
        plate[ring] = 3
        plate[ring & upper] = 9 - d
    return plate


def ok_face(pressed):
    """The OK button face, 80 x 28; pressed: bevel turned in and the label shifted."""
    w, h = 80, 28
    face = _panel((w, h), 3)
    if pressed:
        face = np.where(face >= 7, 3, np.where(face == 3, 9, face)).astype(np.uint8)
        face[3:-3, 3:-3] = np.where(face[3:-3, 3:-3] > 4, face[3:-3, 3:-3] - 1, face[3:-3, 3:-3])
    shift = 1 if pressed else 0
    label = downsample(text_mask((w, h), 'OK', FONT_BOLD, 15, at=(40 + shift, 14 + shift))[..., None])[..., 0]
    shadow = downsample(text_mask((w, h), 'OK', FONT_BOLD, 15, at=(41 + shift, 15 + shift))[..., None])[..., 0]
    face[shadow > 0.5] = 2
    face[label > 0.5] = 11 if not pressed else 10
    face[0, :] = face[:, 0] = 1
    face[-1, :] = face[:, -1] = 0
    return face


def about_box(skull_rgb):
    """The about box face, 200 x 265: name, version, maker, a view of the head, and a
    recessed slot where the OK button sits (62, 224, 80 x 28)."""
    w, h = 200, 265
    face = _panel((w, h), 4)
    name = text_mask((w, h), 'OSSIVANT', FONT_BOLD, 24, at=(100, 22), spacing=2)
    rgb = chrome(name, 10 * SS, 34 * SS)
    letters = palettes.quantize(downsample(rgb), palettes.FRAME)
    cover = downsample(name[..., None])[..., 0]
    face[cover > 0.35] = letters[cover > 0.35]
    window = (30, 44, 170, 160)
    face[window[1] - 2:window[3] + 2, window[0] - 2:window[2] + 2] = 2
    face[window[1] - 2, window[0] - 2:window[2] + 2] = 3
    face[window[1]:window[3], window[0]:window[2]] = 0
    sh, sw = skull_rgb.shape[:2]
    scale = min((window[2] - window[0] - 8) / sw, (window[3] - window[1] - 8) / sh)
    pic = Image.fromarray(skull_rgb.astype(np.uint8)).resize((int(sw * scale), int(sh * scale)), Image.LANCZOS)
    px = window[0] + (window[2] - window[0] - pic.width) // 2
    py = window[1] + (window[3] - window[1] - pic.height) // 2
    face[py:py + pic.height, px:px + pic.width] = palettes.quantize(np.asarray(pic, np.float32), palettes.FRAME)
    lines = [('Technical Readout Screen Saver', FONT_PLAIN, 11, 176, 10),
             ('Version 1.0', FONT_BOLD, 11, 192, 11), ('Kardax Robotics Division', FONT_PLAIN, 11, 208, 10)]
    for text, font, size, y, colour in lines:
        shadow = crisp_text((w, h), text, font, size, (101, y + 1))
        face[shadow] = 2
        face[crisp_text((w, h), text, font, size, (100, y))] = colour
    slot = (60, 222, 144, 254)
    face[slot[1]:slot[3], slot[0]:slot[2]] = 1
    face[slot[1], slot[0]:slot[2]] = 2
    face[slot[1]:slot[3], slot[0]] = 2
    face[slot[3] - 1, slot[0]:slot[2]] = 9
    face[slot[1]:slot[3], slot[2] - 1] = 9
    return face


VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def icon():
    """The program icon, 32 x 32 in the 16 standard colours: the maker's emblem in steel
    with a red core. Returns (indices, transparent mask)."""
    size = (32, 32)
    mark = _emblem(size, 15, 16, 16)
    rgb = chrome(mark, 1 * SS, 31 * SS)
    small = downsample(rgb)
    cover = downsample(mark[..., None])[..., 0]
    disc = np.hypot(*(np.mgrid[0:32, 0:32] - 15.5)) <= 8.5
    indices = palettes.quantize(small, VGA, black_below=0)
    solid = (cover > 0.4)
    indices[~solid & disc] = 9
    indices[~solid & ~disc] = 0
    shape = solid | disc
    return indices, shape
