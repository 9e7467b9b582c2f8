"""The show texts: read from texts/show.txt, checked against the forms the readers expect
(ids, line counts, line lengths, widths in the show's face), and encoded as Windows-1252."""
import os
import re

from PIL import ImageFont

SOURCE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'texts', 'show.txt')
NARROW = '/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf'
TEXT_AREA = 298
ABSENT = {2, 11, 14, 17, 20, 23, 29, 32}

# Text blocks by part: (first description id, descriptions, component data).
PART_BLOCKS = [(33, 2, 1), (36, 15, 1), (52, 2, 2), (56, 2, 3), (61, 8, 8), (77, 2, 6),
               (85, 2, 2), (89, 2, 1), (92, 6, 11), (109, 3, 9), (121, 2, 2), (125, 2, 3)]
INFO_LINES = {130: 2, 131: 1, 132: 6, 133: 4, 134: 5, 135: 7}


def rules():
    """id -> (min lines, max lines, max characters, cell height or None, capitals)."""
    table = {}
    for i in range(32):
        if i not in ABSENT:
            lines = 3 if i == 7 else 1
            table[i] = (lines, lines, 60, None, True)
    for first, descriptions, components in PART_BLOCKS:
        for i in range(first, first + descriptions):
            table[i] = (3, 5, 46, 17, False)
        for i in range(first + descriptions, first + descriptions + components):
            table[i] = (3, 4, 48, 15, False)
    for i, lines in INFO_LINES.items():
        table[i] = (lines, lines, 41, 17, False)
    return table


def parse(path=SOURCE):
    texts, current = {}, None
    with open(path, encoding='utf-8') as f:
        for raw in f:
            line = raw.rstrip('\n')
            if line.startswith('#') or not line.strip():
                current = None if not line.strip() else current
                continue
            marker = re.fullmatch(r'\[(\d+)\]', line)
            if marker:
                current = int(marker.group(1))
                if current in texts:
                    raise ValueError(f'text {current} given twice')
                texts[current] = []
            elif current is None:
                raise ValueError(f'line outside a text: {line!r}')
            else:
                texts[current].append(line)
    return texts


def _font(cell):
    """The narrow face at the size whose ascent plus descent is `cell` pixels."""
    size = cell
    while size > 4:
        font = ImageFont.truetype(NARROW, size)
        ascent, descent = font.getmetrics()
        if ascent + descent <= cell:
            return font
        size -= 1
    raise ValueError(cell)


def check(texts):
    table = rules()
    problems = []
    if set(texts) != set(table):
        problems.append(f'ids differ: missing {sorted(set(table) - set(texts))}, '
                        f'extra {sorted(set(texts) - set(table))}')
    fonts = {cell: _font(cell) for cell in (15, 17)}
    for i, lines in sorted(texts.items()):
        if i not in table:
            continue
        low, high, width, cell, capitals = table[i]
        if not low <= len(lines) <= high:
            problems.append(f'{i}: {len(lines)} lines, wants {low} to {high}')
        for line in lines:
            if len(line) > width:
                problems.append(f'{i}: {len(line)} characters: {line}')
            if capitals and line != line.upper():
                problems.append(f'{i}: not in capitals: {line}')
            if cell and fonts[cell].getlength(line + 'X') > TEXT_AREA:
                problems.append(f'{i}: {fonts[cell].getlength(line + "X"):.0f} px: {line}')
            line.encode('cp1252')
        if len('\n'.join(lines)) + 1 > 210:
            problems.append(f'{i}: longer than 210 characters')
    if problems:
        raise ValueError('show texts:\n  ' + '\n  '.join(problems))
    return texts


def show_texts():
    """id -> text with its final line break, in Windows-1252 terms (str, cp1252-safe)."""
    return {i: '\n'.join(lines) + '\n' for i, lines in sorted(check(parse()).items())}
