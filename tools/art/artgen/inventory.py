"""Names, sizes and depths of every bitmap the program carries."""

# Still views of each part: stem -> sizes of its frames, in catalogue order.
STILL_PARTS = {
    'skull': [(77, 127), (116, 120), (114, 116)],
    'chip': [(112, 87), (102, 111), (77, 138), (59, 156)],
    'uarm': [(49, 127), (62, 126), (31, 128)],
    'hand': [(125, 81), (130, 91), (125, 87)],
    'thigh': [(46, 133), (45, 136), (49, 133)],
    'calf': [(220, 99), (221, 97), (228, 90)],
    'foot': [(141, 97), (144, 101), (147, 111)],
    'torso': [(148, 137), (99, 135), (143, 132)],
    'larm': [(169, 53), (164, 55), (163, 62)],
    'pelvs': [(104, 116), (108, 117), (103, 114)],
}

PART_ORDER = ['skull', 'chip', 'uarm', 'hand', 'armflx', 'thigh', 'calf', 'foot', 'legflx',
              'torso', 'larm', 'pelvs']

# Frame sizes of the arm flex that the program's tables fix; the others follow the motion.
ARMFLX_FIXED = {0: (59, 166), 8: (191, 114), 19: (155, 118)}
ARMFLX_MAX = (191, 166)
LEGFLX_WIDTHS = (187, 216)
LEGFLX_HEIGHTS = (61, 82)
LEGFLX_OFFSETS = [19, 25, 30, 30, 28, 28, 9, 0, 3, 15, 15, 15, 15, 15, 15, 15, 15, 14, 12, 9]

# Schematic pieces of the figure (name, x, y, width, height), and the spare pieces.
SCHEMATIC = [
    ('shead', 38, 20, 27, 41), ('schip', 49, 21, 5, 12), ('storso', 18, 60, 66, 66),
    ('spelvis', 21, 126, 60, 46), ('sbodycyl', 27, 119, 9, 22), ('sbodycyl', 65, 119, 9, 22),
    ('slneck', 39, 48, 5, 19), ('slegflex', 8, 153, 55, 175), ('sarmflex', 1, 71, 19, 139),
    ('srneck', 59, 48, 5, 19), ('srlegcyl', 57, 172, 14, 36), ('srthigh', 61, 153, 22, 70),
    ('srcalf', 65, 214, 15, 79), ('srfoot', 60, 292, 34, 22), ('sruarm', 84, 71, 14, 64),
    ('srlarm', 85, 127, 13, 56), ('srhand', 82, 182, 19, 26),
]
SPARE_PIECES = [
    ('spelvis1', 60, 31), ('spelvis2', 22, 15), ('slthigh', 22, 70), ('slcalf', 15, 79),
    ('slfoot', 34, 22), ('sluarm', 14, 64), ('sllarm', 13, 56), ('slhand', 19, 26),
    ('sllegcyl', 14, 36), ('sblip', 5, 5),
]

# Decoration tiles: name -> (width, height, depth); masks separately.
TILES = {
    'button': (24, 24), 'luppipe': (33, 10), 'ldnpipe': (33, 10), 'ruppipe': (33, 10),
    'rdnpipe': (33, 10), 'trtpipe': (10, 33), 'tlfpipe': (10, 33), 'brtpipe': (10, 33),
    'blfpipe': (10, 33), 'vertline': (16, 4), 'horline': (4, 16), 'ltri': (20, 33),
    'rtri': (20, 33), 'title': (592, 58), 'ulcorn': (4, 4), 'urcorn': (4, 4),
    'blcorn': (4, 4), 'brcorn': (4, 4), 'top': (4, 4), 'bottom': (4, 4), 'left': (4, 4),
    'right': (4, 4), 'hole': (11, 11), 'logo': (110, 57),
}
PIPES = ['luppipe', 'ldnpipe', 'ruppipe', 'rdnpipe', 'trtpipe', 'tlfpipe', 'brtpipe', 'blfpipe']
LOGO16 = (155, 79)
ABOUT = {'aboutbox': (200, 265), 'ok2': (80, 28), 'ok4': (80, 28)}
