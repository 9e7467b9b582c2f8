#!/usr/bin/python3
"""Regenerates every bitmap, sound and the resource script of Ossivant in resources/,
and a contact sheet of all bitmaps in tools/art/out/contact.png."""
import argparse
import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artgen import (bmp, contact, frame, inventory, lettering, palettes, preview,  # noqa: E402
                    schematic, script, sound, views)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RESOURCES = os.path.join(ROOT, 'resources')
OUT = os.path.join(ROOT, 'tools', 'art', 'out')
TARGET = RESOURCES  # where the files go; the views the frame group reads stay in resources/


def write(name, data):
    with open(os.path.join(TARGET, name), 'wb') as f:
        f.write(data)


def write_bitmap(name, indices, palette, depth, core_header=False):
    write(name + '.bmp', bmp.encode(indices, palette, depth, core_header))
    return name, indices, palette


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--only', choices=['views', 'frame', 'sounds', 'script'],
                        help='regenerate one group only')
    parser.add_argument('--out', help='write the files into this folder instead of resources/')
    args = parser.parse_args()
    global TARGET
    TARGET = args.out or RESOURCES
    os.makedirs(TARGET, exist_ok=True)
    os.makedirs(OUT, exist_ok=True)
    sheet = []
    if args.only in (None, 'views'):
        for stem, frames in views.part_views().items():
            for i, frame in enumerate(frames):
                sheet.append(write_bitmap(f'{stem}{i:02d}', frame, palettes.VIEWS, 4))
    if args.only in (None, 'frame'):
        sheet += frame_group()
    if args.only in (None, 'sounds'):
        for name, data in sound.sounds().items():
            write(name, data)
    if args.only in (None, 'script'):
        write('ossivant.rc', script.script())
    if sheet:
        contact.save(os.path.join(OUT, 'contact.png'), sheet)


def _mask_table(depth):
    return [(0, 0, 0)] * ((1 << depth) - 1) + [(255, 255, 255)]


def frame_group():
    sheet = []
    tiles = frame.frame_tiles()
    tiles['title'] = (lettering.title(), None)
    tiles['logo'] = (lettering.logo(), None)
    looks = {}
    for name in inventory.TILES:
        image, mask = tiles[name]
        sheet.append(write_bitmap(name, image, palettes.FRAME, 4))
        mask_rgb = None
        if mask is not None:
            depth = 8 if name in ('ltri', 'rtri') else 4
            white = (1 << depth) - 1
            sheet.append(write_bitmap('m' + name, np.where(mask == 1, white, 0), _mask_table(depth),
                                      depth, core_header=(name == 'rtri')))
            mask_rgb = np.where(mask[..., None] == 1, 255, 0).astype(np.uint8).repeat(3, -1)
        looks[name] = (palettes.colours(image, palettes.FRAME), mask_rgb)
    sheet.append(write_bitmap('logo16', lettering.logo16(), palettes.MONO, 1))
    skull = bmp.decode(open(os.path.join(RESOURCES, 'skull01.bmp'), 'rb').read())
    skull_rgb = palettes.colours(skull[0], skull[1]).astype(np.float32)
    sheet.append(write_bitmap('aboutbox', lettering.about_box(skull_rgb), palettes.FRAME, 4))
    sheet.append(write_bitmap('ok2', lettering.ok_face(False), palettes.FRAME, 4))
    sheet.append(write_bitmap('ok4', lettering.ok_face(True), palettes.FRAME, 4))
    indices, opaque = lettering.icon()
    write('kardax.ico', bmp.encode_icon(indices, lettering.VGA, opaque))
    sheet.append(('kardax.ico', indices, lettering.VGA))
    pieces = schematic.pieces()
    for name, bits in pieces.items():
        sheet.append(write_bitmap(name, bits, palettes.MONO, 1))
    figure = schematic.figure(pieces) * 255
    picture = preview.still_frame(looks, np.repeat(figure[..., None], 3, -1))
    Image.fromarray(picture).save(os.path.join(OUT, 'frame.png'))
    return sheet


if __name__ == '__main__':
    main()
