"""The schematic figure: white line art of the robot seen from the front, one-bit pieces
that sit at their places in the figure and join into one standing outline."""
import numpy as np
from PIL import Image, ImageDraw

from . import inventory

SS = 4


class Sketch:
    """Line drawing on the whole figure at SS times the size, cut into pieces afterwards."""

    def __init__(self, width=110, height=330):
        self.img = Image.new('L', (width * SS, height * SS), 0)
        self.draw = ImageDraw.Draw(self.img)

    def line(self, points, width=1.0):
        self.draw.line([(x * SS, y * SS) for x, y in points], fill=255, width=max(1, int(width * SS)))

    def rect(self, x0, y0, x1, y1, width=1.0):
        self.line([(x0, y0), (x1, y0), (x1, y1), (x0, y1), (x0, y0)], width)

    def ellipse(self, x0, y0, x1, y1, width=1.0):
        self.draw.ellipse([x0 * SS, y0 * SS, x1 * SS, y1 * SS], outline=255, width=max(1, int(width * SS)))

    def piece(self, x, y, w, h):
        crop = self.img.crop((x * SS, y * SS, (x + w) * SS, (y + h) * SS))
        small = np.asarray(crop.resize((w, h), Image.BOX), np.float32) / 255
        return (small >= 0.3).astype(np.uint8)


def _piston(s, x0, x1, y0, y1, split):
    """A vertical piston: a barrel from y0 to split, a thinner rod on to y1, end eyes."""
    mid = (x0 + x1) / 2
    s.rect(x0, y0 + 2, x1, split)
    s.line([(mid - 1, split), (mid - 1, y1 - 2)]); s.line([(mid + 1, split), (mid + 1, y1 - 2)])
    s.ellipse(mid - 2, y0, mid + 2, y0 + 4); s.ellipse(mid - 2, y1 - 4, mid + 2, y1)


def head(s):
    # dome, brow plate, twin lens turrets on a bridge, grille and slatted jaw guard
    s.draw.arc([40 * SS, 21 * SS, 63 * SS, 44 * SS], 180, 360, fill=255, width=SS)
    s.line([(40, 32.5), (40, 47), (42, 48)]); s.line([(63, 32.5), (63, 47), (61, 48)])
    s.line([(40, 32.5), (63, 32.5)])
    for x in (46, 57):
        s.ellipse(x - 3.5, 34.5, x + 3.5, 41.5)
        s.ellipse(x - 1.5, 36.5, x + 1.5, 39.5)
    s.line([(49.5, 38), (53.5, 38)])
    for y in (43.5, 45.5):
        s.line([(46, y), (57, y)])
    s.line([(42, 48), (61, 48)])
    s.rect(43, 50, 60, 57)
    for y in (52, 54):
        s.line([(44.5, y), (58.5, y)])
    s.line([(39, 36), (40, 36)]); s.line([(63, 36), (64, 36)])


def chip(s):
    s.rect(49.5, 23, 53.5, 32)
    s.line([(50.5, 25), (52.5, 25)]); s.line([(50.5, 27), (52.5, 27)]); s.line([(50.5, 29), (52.5, 29)])


def neck(s, x):
    _piston(s, x, x + 4, 48, 66.5, 56)


def torso(s):
    s.line([(19, 66), (84, 66)]); s.line([(19, 70), (84, 70)])
    s.ellipse(18, 63, 24, 73); s.ellipse(78, 63, 84, 73)
    s.line([(30, 66), (47, 61.5), (56, 61.5), (73, 66)])
    s.rect(49, 61.5, 54, 124.5)
    for i, y in enumerate((75, 84, 93, 102, 111)):
        reach = (21, 23, 23, 21, 18)[i]
        drop = 6 + i
        for side in (-1, 1):
            points = [(51.5 + side * (3 + reach * t), y + drop * t * t) for t in np.linspace(0, 1, 9)]
            s.line(points, 1.2)
    s.line([(31, 76), (29.5, 100), (33, 116)], 1.2); s.line([(72, 76), (73.5, 100), (70, 116)], 1.2)
    s.ellipse(45.5, 84.5, 57.5, 97.5)
    s.ellipse(48.5, 87.5, 54.5, 94.5)


def body_cylinder(s, x):
    _piston(s, x, x + 8, 119, 140.5, 129)


def pelvis(s):
    s.rect(44, 127, 59, 146)
    s.line([(47, 131), (56, 131)]); s.line([(47, 142), (56, 142)])
    s.line([(44, 134), (27, 130), (22, 138), (25, 150), (34, 154), (44, 144)])
    s.line([(59, 134), (76, 130), (81, 138), (78, 150), (69, 154), (59, 144)])
    s.ellipse(28, 137, 36, 145); s.ellipse(67, 137, 75, 145)
    s.line([(44, 146), (47, 158), (56, 158), (59, 146)])
    s.ellipse(27, 158, 37, 168); s.ellipse(66, 158, 76, 168)
    s.line([(32, 154), (32, 158)]); s.line([(71, 154), (71, 158)])


def thigh(s):
    s.ellipse(66, 153.5, 77, 164)
    s.line([(67, 164), (66, 214), (68, 219)]); s.line([(77, 164), (78, 214), (76, 219)])
    s.line([(70, 168), (70, 210)]); s.line([(74, 168), (74, 210)])
    s.line([(78, 170), (82, 172), (82, 205), (78, 207)])
    s.ellipse(68, 214, 76, 222)


def leg_cylinder(s):
    _piston(s, 58, 64, 172, 207.5, 190)


def calf(s):
    s.ellipse(68, 214.5, 76, 222)
    s.line([(68, 222), (67, 286), (69, 291)]); s.line([(76, 222), (77, 286), (75, 291)])
    s.line([(72, 225), (72, 282)])
    s.rect(65.5, 244, 79.5, 250)
    s.line([(66, 228), (66, 240)]); s.line([(78, 228), (78, 240)])


def foot(s):
    s.ellipse(68, 292.5, 76, 299)
    s.line([(69, 299), (64, 307), (61, 313), (93, 313), (90, 307), (75, 299)])
    s.line([(64, 307), (90, 307)])
    for x in (68, 74, 80, 86):
        s.line([(x, 307), (x - 0.5, 313)])


def upper_arm(s):
    s.ellipse(85, 71.5, 97, 82)
    s.line([(88, 82), (88, 127)]); s.line([(94, 82), (94, 127)])
    s.line([(91, 85), (91, 124)])
    s.line([(96, 86), (97.5, 88), (97.5, 120), (96, 122)])
    s.ellipse(87, 126, 95, 134.5)


def lower_arm(s):
    s.ellipse(87, 127.5, 95, 134.5)
    s.line([(88, 134), (88, 176)]); s.line([(94, 134), (94, 176)])
    s.line([(86, 140), (86, 170)]); s.line([(97, 142), (97, 168)])
    s.rect(87, 152, 95, 156)
    s.ellipse(88, 176, 94, 182.5)


def hand(s):
    s.ellipse(88, 182.5, 94, 187)
    s.rect(85, 187, 97, 196)
    for x in (86, 89.5, 93, 96.5):
        s.line([(x, 196), (x, 200), (x - 0.3, 203), (x, 207)])
    s.line([(85, 189), (83, 193), (83, 199)])


RIGHT_SIDE = {'srthigh': thigh, 'srlegcyl': leg_cylinder, 'srcalf': calf, 'srfoot': foot,
              'sruarm': upper_arm, 'srlarm': lower_arm, 'srhand': hand}
MIRROR_AXIS = 103


def _layer(draw, *args):
    s = Sketch()
    draw(s, *args)
    return s


def _mirrored(layer):
    flipped = Sketch()
    width = layer.img.width
    shift = width - MIRROR_AXIS * SS
    flipped.img.paste(layer.img.transpose(Image.FLIP_LEFT_RIGHT).crop((shift, 0, width, layer.img.height)), (0, 0))
    return flipped


def _combined(layers):
    s = Sketch()
    arr = np.zeros(np.asarray(s.img).shape, np.uint8)
    for layer in layers:
        arr = np.maximum(arr, np.asarray(layer.img))
    s.img = Image.fromarray(arr)
    return s


def pieces():
    """{name: bit array} for every schematic piece and the spare ones (1 = line)."""
    layers = {'shead': _layer(head), 'schip': _layer(chip), 'storso': _layer(torso),
              'spelvis': _layer(pelvis), 'slneck': _layer(neck, 39.5), 'srneck': _layer(neck, 59.5)}
    layers.update({name: _layer(draw) for name, draw in RIGHT_SIDE.items()})
    left = {'sl' + name[2:]: _mirrored(layer) for name, layer in
            ((n, layers[n]) for n in RIGHT_SIDE)}
    layers['slegflex'] = _combined([left[n] for n in ('slthigh', 'sllegcyl', 'slcalf', 'slfoot')])
    layers['sarmflex'] = _combined([left[n] for n in ('sluarm', 'sllarm', 'slhand')])
    out = {}
    for name, x, y, w, h in inventory.SCHEMATIC:
        if name == 'sbodycyl':
            if name not in out:
                out[name] = _layer(body_cylinder, 27.5).piece(x, y, w, h)
            continue
        out[name] = layers[name].piece(x, y, w, h)
    places = {'slthigh': (20, 153), 'slcalf': (23, 214), 'slfoot': (9, 292), 'sluarm': (5, 71),
              'sllarm': (5, 127), 'slhand': (2, 182), 'sllegcyl': (32, 172)}
    for name, w, h in inventory.SPARE_PIECES:
        if name in places:
            out[name] = left[name].piece(*places[name], w, h)
    out['spelvis1'] = layers['spelvis'].piece(21, 126, 60, 31)
    out['spelvis2'] = layers['spelvis'].piece(40, 144, 22, 15)
    blip = np.zeros((5, 5), np.uint8)
    blip[2, :] = blip[:, 2] = 1
    blip[2, 2] = 0
    out['sblip'] = blip
    return out


def figure(pieces_by_name, with_chip=False):
    """The whole figure as the show draws it, for the contact sheet."""
    canvas = np.zeros((343, 102), np.uint8)
    for name, x, y, w, h in inventory.SCHEMATIC:
        if name == 'schip' and not with_chip:
            continue
        canvas[y:y + h, x:x + w] |= pieces_by_name[name]
    return canvas
