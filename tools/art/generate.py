#!/usr/bin/python3
"""Regenerates every bitmap, sound and the resource script of Ossivant in resources/,
and a contact sheet of all bitmaps in tools/art/out/contact.png."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artgen import bmp, contact, palettes, views  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RESOURCES = os.path.join(ROOT, 'resources')
OUT = os.path.join(ROOT, 'tools', 'art', 'out')


def write(name, data):
    with open(os.path.join(RESOURCES, name), 'wb') as f:
        f.write(data)


def write_bitmap(name, indices, palette, depth, core_header=False):
    write(name + '.bmp', bmp.encode(indices, palette, depth, core_header))
    return name, indices, palette


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--only', choices=['views', 'frame', 'sounds', 'script'],
                        help='regenerate one group only')
    args = parser.parse_args()
    os.makedirs(RESOURCES, exist_ok=True)
    os.makedirs(OUT, exist_ok=True)
    sheet = []
    if args.only in (None, 'views'):
        for stem, frames in views.part_views().items():
            for i, frame in enumerate(frames):
                sheet.append(write_bitmap(f'{stem}{i:02d}', frame, palettes.VIEWS, 4))
    contact.save(os.path.join(OUT, 'contact.png'), sheet)


if __name__ == '__main__':
    main()
