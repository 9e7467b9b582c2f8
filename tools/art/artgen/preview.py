"""A 640 x 480 picture of the still frame, assembled from the tiles the way the show draws
them, so that joins, pipes and wedges can be judged in place."""
import numpy as np

BW = 24


class Picture:
    def __init__(self, tiles):
        self.rgb = np.zeros((480, 640, 3), np.uint8)
        self.tiles = tiles          # name -> (rgb image, rgb mask or None)

    def put(self, name, x, y, w=None, h=None, masked=False):
        image, mask = self.tiles[name]
        h = image.shape[0] if h is None else h
        w = image.shape[1] if w is None else w
        target = self.rgb[y:y + h, x:x + w]
        if masked:
            target &= mask[:h, :w]
            target |= image[:h, :w]
        else:
            target[...] = image[:h, :w]

    def vertical_bar(self, x, y, length):
        self.put('ulcorn', x, y); self.put('urcorn', x + 20, y)
        for xx in range(x + 4, x + 20, 4):
            self.put('top', xx, y); self.put('bottom', xx, y + length - 4)
        yy = y + 4
        while yy < y + length - 4:
            h = min(4, y + length - 4 - yy)
            self.put('left', x, yy, h=h); self.put('vertline', x + 4, yy, h=h)
            self.put('right', x + 20, yy, h=h)
            yy += h
        self.put('blcorn', x, y + length - 4)
        self.put('brcorn', x + 20, y + length - 4)

    def horizontal_bar(self, x, y, length):
        self.put('ulcorn', x, y); self.put('blcorn', x, y + 20)
        for yy in range(y + 4, y + 20, 4):
            self.put('left', x, yy); self.put('right', x + length - 4, yy)
        xx = x + 4
        while xx < x + length - 4:
            w = min(4, x + length - 4 - xx)
            self.put('top', xx, y, w); self.put('horline', xx, y + 4, w)
            self.put('bottom', xx, y + 20, w)
            xx += w
        self.put('urcorn', x + length - 4, y)
        self.put('brcorn', x + length - 4, y + 20)

    def pipe(self, hx, hy, name, vertical, xdir, ydir):
        self.put('hole', hx, hy)
        image, _ = self.tiles[name]
        th, tw = image.shape[:2]
        px, py = hx, hy
        if not vertical:
            px = hx + 2 if xdir == 1 else hx - tw + 11 - 2
            py = hy + 5 - th // 2
        else:
            px = hx + 5 - tw // 2
            py = hy + 2 if ydir == 1 else hy - th + 11 - 2
        slot = ['luppipe', 'ldnpipe', 'ruppipe', 'rdnpipe', 'trtpipe', 'tlfpipe', 'brtpipe', 'blfpipe'].index(name) + 1
        px += {5: 3, 7: 3, 6: -2, 8: -2}.get(slot, 0)
        py += {1: -2, 3: -2, 2: 3, 4: 3}.get(slot, 0)
        self.put(name, px, py, masked=True)


def still_frame(tiles, figure=None):
    p = Picture(tiles)
    for x, y in ((0, 0), (616, 0), (0, 82), (274, 82), (616, 82), (0, 456), (274, 456), (616, 456)):
        p.put('button', x, y)
    p.horizontal_bar(24, 0, 592)
    p.vertical_bar(0, 24, 58); p.vertical_bar(616, 24, 58)
    p.horizontal_bar(24, 82, 250); p.horizontal_bar(298, 82, 318)
    for x in (0, 274, 616):
        p.vertical_bar(x, 106, 350)
    p.horizontal_bar(24, 456, 250); p.horizontal_bar(298, 456, 318)
    p.put('ltri', 294, 265, masked=True); p.put('rtri', 600, 265, masked=True)
    for args in ((281, 268, 'luppipe', 0, 1, 1), (281, 282, 'ldnpipe', 0, 1, 1),
                 (623, 267, 'ruppipe', 0, -1, 1), (623, 283, 'rdnpipe', 0, -1, 1),
                 (39, 89, 'trtpipe', 1, 1, 1), (7, 121, 'ldnpipe', 0, 1, 1),
                 (39, 463, 'brtpipe', 1, 1, -1), (7, 430, 'luppipe', 0, 1, 1),
                 (248, 89, 'tlfpipe', 1, 1, 1), (281, 121, 'rdnpipe', 0, -1, 1),
                 (248, 463, 'blfpipe', 1, 1, -1), (281, 430, 'ruppipe', 0, -1, 1)):
        p.pipe(*args)
    p.put('title', 24, 24)
    if figure is not None:
        p.rgb[110:110 + figure.shape[0], 56:56 + figure.shape[1]] |= figure
    return p.rgb
