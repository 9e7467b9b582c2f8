"""The two flex animations. Each is rendered with one orthographic camera and one scale;
the poses are solved so that the frames take the sizes and placements the program
expects, and every frame is cut from the same picture grid so that the frames line up."""
import numpy as np

from . import inventory, palettes, render

PREVIEW_UNITS = 0.12        # world units per pixel of the trial renders


def _camera(left, top, width, height, units):
    return dict(CamX=left + width * units / 2, CamY=top - height * units / 2,
                CamW=width * units, CamH=height * units)


def _render_all(scene, camera, canvas, poses, supersample=4):
    jobs = [(scene, canvas[0] * supersample, canvas[1] * supersample, dict(camera, **pose))
            for pose in poses]
    shots = []
    for rgb in render.povray_many(jobs):
        small = render.downsample(rgb, supersample)
        shots.append((small, render.content_box(small)))
    return shots


def _smooth(t):
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------- arm

ARM_REST = (-8.0, 22.0, 55.0)     # shoulder, elbow, finger curl
ARM_LEFT, ARM_TOP = -4.0, 4.0


def _arm_poses(reach, fold):
    """Shoulder and elbow angles for the 20 frames: raise and reach out to frame 8, then
    fold the forearm in toward frame 19."""
    poses = []
    for frame in range(20):
        if frame <= 8:
            t = _smooth(frame / 8)
            poses.append(tuple(a + (b - a) * t for a, b in zip(ARM_REST, reach)))
        else:
            t = _smooth((frame - 8) / 11)
            poses.append(tuple(a + (b - a) * t for a, b in zip(reach, fold)))
    return poses


def _arm_declares(pose):
    return dict(S=pose[0], E=pose[1], Curl=pose[2])


def _arm_trials(poses):
    camera = _camera(ARM_LEFT, ARM_TOP, 300, 260, PREVIEW_UNITS)
    shots = _render_all('armflx.pov', camera, (300, 260), [_arm_declares(p) for p in poses],
                        supersample=1)
    return [box for _, box in shots]


def _solve_arm_pose(target, scale, origin, candidates):
    best = None
    for pose, (x0, y0, x1, y1) in zip(candidates, _arm_trials(candidates)):
        size = ((x1 - origin[0]) * scale, (y1 - origin[1]) * scale)
        error = abs(size[0] - target[0]) + abs(size[1] - target[1])
        if best is None or error < best[0]:
            best = (error, pose)
    return best[1]


def arm_frames():
    x0, y0, x1, y1 = _arm_trials([ARM_REST])[0]
    scale = min(inventory.ARMFLX_FIXED[0][0] / (x1 - x0), inventory.ARMFLX_FIXED[0][1] / (y1 - y0))
    origin = (x0, y0)
    grid = [(s, e, 0.0) for s in range(30, 111, 8) for e in range(-20, 91, 10)]
    reach = _solve_arm_pose(inventory.ARMFLX_FIXED[8], scale, origin, grid)
    # The second half folds the forearm up, so its pose must bend the elbow well beyond the reach.
    grid = [(s, e, 35.0) for s in range(0, 81, 6) for e in range(int(reach[1]) + 50, 156, 8)]
    fold = _solve_arm_pose(inventory.ARMFLX_FIXED[19], scale, origin, grid)
    units = PREVIEW_UNITS / scale
    margin = 6
    canvas = (inventory.ARMFLX_MAX[0] + 2 * margin, inventory.ARMFLX_MAX[1] + 2 * margin)
    left = ARM_LEFT + x0 * PREVIEW_UNITS - margin * units
    top = ARM_TOP - y0 * PREVIEW_UNITS + margin * units
    camera = _camera(left, top, canvas[0], canvas[1], units)
    shots = _render_all('armflx.pov', camera, canvas,
                        [_arm_declares(p) for p in _arm_poses(reach, fold)])
    fx = min(b[0] for _, b in shots)
    fy = min(b[1] for _, b in shots)
    frames = []
    for index, (rgb, box) in enumerate(shots):
        size = inventory.ARMFLX_FIXED.get(index)
        if size is None:
            size = (min(box[2] - fx, inventory.ARMFLX_MAX[0]), min(box[3] - fy, inventory.ARMFLX_MAX[1]))
        _check_inside(box, fx, fy, size, slack=2 if index in inventory.ARMFLX_FIXED else 0)
        frames.append(_cut(rgb, fx, fy, size))
    return frames


def _check_inside(box, left, top, size, slack=0):
    """A frame must hold all of its picture; a fixed size may shave off a faint edge."""
    x0, y0, x1, y1 = box
    if x0 < left or y0 < top or x1 > left + size[0] + slack or y1 > top + size[1] + slack:
        raise RuntimeError(f'frame of {size} at ({left}, {top}) cuts its picture {box}')


def _cut(rgb, left, top, size):
    width, height = size
    pad = max(width, height)
    padded = np.pad(rgb, ((pad, pad), (pad, pad), (0, 0)))
    out = padded[top + pad:top + pad + height, left + pad:left + pad + width]
    return palettes.quantize(out, palettes.VIEWS)


# ---------------------------------------------------------------- leg

LEG_LEFT, LEG_TOP = -3.0, 14.0
LEG_SAMPLES = 13


def _leg_pose(t):
    return dict(H=-5.0, K=24 * t)


def leg_frames():
    offsets = inventory.LEGFLX_OFFSETS
    samples = np.linspace(0, 1, LEG_SAMPLES)
    camera = _camera(LEG_LEFT, LEG_TOP, 300, 220, PREVIEW_UNITS)
    boxes = [box for _, box in _render_all('legflx.pov', camera, (300, 220),
                                           [_leg_pose(t) for t in samples], supersample=1)]
    straight = boxes[0]
    scale = min(214 / max(b[2] - b[0] for b in boxes), 80 / max(b[3] - b[1] for b in boxes))
    tops = np.array([b[1] for b in boxes], float) * scale
    rise = tops[0] - tops                     # how far the top has climbed, increasing with t
    lift = max(offsets) - np.array(offsets, float)
    if rise[-1] < lift.max():
        raise RuntimeError(f'leg flex climbs only {rise[-1]:.1f} pixels')
    poses = [float(np.interp(v, rise, samples)) for v in lift]
    units = PREVIEW_UNITS / scale
    margin = 8
    canvas = (int((straight[2] - straight[0]) * scale) + 2 * margin + 20,
              int(max(b[3] - b[1] for b in boxes) * scale) + max(offsets) + 2 * margin)
    left = LEG_LEFT + straight[0] * PREVIEW_UNITS - margin * units
    top = LEG_TOP - min(b[1] for b in boxes) * PREVIEW_UNITS + margin * units
    camera = _camera(left, top, canvas[0], canvas[1], units)
    shots = _render_all('legflx.pov', camera, canvas, [_leg_pose(t) for t in poses])
    base = min(box[1] - off for (_, box), off in zip(shots, offsets))
    centre = (min(box[0] for _, box in shots) + max(box[2] for _, box in shots)) // 2
    sizes = []
    for (_, box), off in zip(shots, offsets):
        half = max(centre - box[0], box[2] - centre)
        width = int(np.clip(2 * half, *inventory.LEGFLX_WIDTHS))
        height = int(np.clip(box[3] - (base + off), *inventory.LEGFLX_HEIGHTS))
        sizes.append([width, height])
    widest = max(range(20), key=lambda i: sizes[i][0])
    tallest = max(range(20), key=lambda i: sizes[i][1])
    sizes[widest][0] = inventory.LEGFLX_WIDTHS[1]
    sizes[tallest][1] = inventory.LEGFLX_HEIGHTS[1]
    frames = []
    for (rgb, box), off, (width, height) in zip(shots, offsets, sizes):
        _check_inside(box, centre - width // 2, base + off, (width, height))
        frames.append(_cut(rgb, centre - width // 2, base + off, (width, height)))
    return frames
