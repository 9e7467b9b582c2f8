"""Device-independent bitmap files written byte by byte, so that depth, header kind and
colour table are exactly what the resource inventory needs."""
import struct

import numpy as np


def _packed_rows(indices, depth):
    """Pack an array of palette indices into bottom-up rows padded to 32 bits."""
    height, width = indices.shape
    per_byte = 8 // depth
    row_bytes = ((width * depth + 31) // 32) * 4
    out = bytearray()
    for y in range(height - 1, -1, -1):
        row = indices[y].astype(np.uint8)
        if depth == 8:
            packed = bytes(row)
        else:
            padded = np.zeros(((width + per_byte - 1) // per_byte) * per_byte, np.uint8)
            padded[:width] = row
            groups = padded.reshape(-1, per_byte)
            value = np.zeros(len(groups), np.uint16)
            for k in range(per_byte):
                value = (value << depth) | groups[:, k]
            packed = bytes(value.astype(np.uint8))
        out += packed + bytes(row_bytes - len(packed))
    return bytes(out)


def encode(indices, palette, depth, core_header=False):
    """Return the bytes of a BMP file: `indices` is an H x W array of palette indices,
    `palette` a list of (r, g, b) with exactly 2**depth entries."""
    indices = np.asarray(indices)
    height, width = indices.shape
    assert depth in (1, 4, 8)
    assert len(palette) == 1 << depth
    assert int(indices.max(initial=0)) < len(palette)
    bits = _packed_rows(indices, depth)
    if core_header:
        header = struct.pack('<IHHHH', 12, width, height, 1, depth)
        table = b''.join(struct.pack('BBB', b, g, r) for r, g, b in palette)
    else:
        header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, depth, 0, len(bits),
                             2835, 2835, 0, 0)
        table = b''.join(struct.pack('BBBB', b, g, r, 0) for r, g, b in palette)
    offset = 14 + len(header) + len(table)
    file_header = struct.pack('<2sIHHI', b'BM', offset + len(bits), 0, 0, offset)
    return file_header + header + table + bits


def decode(data):
    """Read back (indices, palette, depth, header size) from bytes written by `encode`."""
    offset, = struct.unpack_from('<I', data, 10)
    header_size, = struct.unpack_from('<I', data, 14)
    if header_size == 12:
        width, height, _, depth = struct.unpack_from('<HHHH', data, 18)
        entry = 3
    else:
        width, height, _, depth = struct.unpack_from('<iiHH', data, 18)
        entry = 4
    table_at = 14 + header_size
    palette = [tuple(data[table_at + i * entry + 2 - c] for c in range(3))
               for i in range(1 << depth)]
    row_bytes = ((width * depth + 31) // 32) * 4
    indices = np.zeros((height, width), np.uint8)
    per_byte = 8 // depth
    for y in range(height):
        row = data[offset + (height - 1 - y) * row_bytes:][:row_bytes]
        for x in range(width):
            byte = row[x // per_byte]
            shift = 8 - depth * (x % per_byte + 1)
            indices[y, x] = (byte >> shift) & ((1 << depth) - 1)
    return indices, palette, depth, header_size


def encode_icon(indices, palette, opaque):
    """An icon file with one 32 x 32, 16-colour image and its transparency mask."""
    indices = np.asarray(indices)
    height, width = indices.shape
    xor_bits = _packed_rows(np.where(opaque, indices, 0), 4)
    and_bits = _packed_rows(np.where(opaque, 0, 1).astype(np.uint8), 1)
    header = struct.pack('<IiiHHIIiiII', 40, width, height * 2, 1, 4, 0,
                         len(xor_bits) + len(and_bits), 0, 0, 0, 0)
    table = b''.join(struct.pack('BBBB', b, g, r, 0) for r, g, b in palette)
    image = header + table + xor_bits + and_bits
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', width, height, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image
