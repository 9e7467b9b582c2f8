"""A contact sheet of bitmaps at three times their size, labelled, for looking at."""
import numpy as np
from PIL import Image, ImageDraw, ImageFont

SCALE = 3
WIDTH = 1800
LABEL = 14


def save(path, bitmaps):
    """bitmaps: (name, indices, palette) triples, laid out in rows."""
    font = ImageFont.truetype('/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf', 11)
    placed, x, y, row_h = [], 8, 8, 0
    for name, indices, palette in bitmaps:
        h, w = indices.shape
        w, h = w * SCALE, h * SCALE
        if x + w > WIDTH - 8:
            x, y, row_h = 8, y + row_h + LABEL + 10, 0
        placed.append((name, indices, palette, x, y))
        x += max(w, 60) + 10
        row_h = max(row_h, h)
    sheet = Image.new('RGB', (WIDTH, y + row_h + LABEL + 16), (40, 0, 40))
    draw = ImageDraw.Draw(sheet)
    for name, indices, palette, x, y in placed:
        rgb = np.asarray(palette, np.uint8)[indices]
        img = Image.fromarray(rgb).resize((indices.shape[1] * SCALE, indices.shape[0] * SCALE),
                                          Image.NEAREST)
        sheet.paste(img, (x, y + LABEL))
        draw.text((x, y), name, fill=(255, 255, 160), font=font)
    sheet.save(path)
