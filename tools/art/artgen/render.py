"""Runs POV-Ray on the part scenes with pinned settings and turns the pictures into
palette-mapped views: stills cropped and fitted one by one, animations cut from one
fixed camera so that their frames line up."""
import os
import subprocess
import tempfile

import numpy as np
from PIL import Image

from . import palettes

SCENES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'scenes')
POVRAY_SETTINGS = ['-D', '-V', '+A0.02', '+AM2', '+R3', '-J', '+WT1', '-GA', '+FN8', '-UA']


def povray(scene, width, height, **declares):
    """Render a scene to a float RGB array (0..255)."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, 'out.png')
        args = ['povray', *POVRAY_SETTINGS, f'+W{width}', f'+H{height}', f'+O{out}',
                f'+L{SCENES}', os.path.join(SCENES, scene)]
        args += [f'Declare={k}={v}' for k, v in declares.items()]
        env = dict(os.environ, HOME=tmp)
        run = subprocess.run(args, capture_output=True, text=True, env=env)
        if run.returncode != 0 or not os.path.exists(out):
            raise RuntimeError(f'povray failed on {scene}: {run.stderr[-2000:]}')
        return np.asarray(Image.open(out).convert('RGB'), np.float32)


def content_box(rgb, threshold=14):
    """Bounding box (x0, y0, x1, y1) of the pixels brighter than threshold."""
    lit = rgb.max(-1) > threshold
    ys, xs = np.nonzero(lit)
    return xs.min(), ys.min(), xs.max() + 1, ys.max() + 1


def downsample(rgb, factor):
    h, w, _ = rgb.shape
    return rgb[:h - h % factor, :w - w % factor].reshape(
        h // factor, factor, w // factor, factor, 3).mean((1, 3))


def fit(rgb, width, height):
    """Crop to the content and scale it, keeping its proportions, to fill width x height."""
    x0, y0, x1, y1 = content_box(rgb)
    crop = Image.fromarray(rgb[y0:y1, x0:x1].clip(0, 255).astype(np.uint8))
    scale = min(width / crop.width, height / crop.height)
    w = max(1, min(width, round(crop.width * scale)))
    h = max(1, min(height, round(crop.height * scale)))
    small = np.asarray(crop.resize((w, h), Image.LANCZOS, reducing_gap=None), np.float32)
    out = np.zeros((height, width, 3), np.float32)
    ox, oy = (width - w) // 2, (height - h) // 2
    out[oy:oy + h, ox:ox + w] = small
    return out


def still_jobs(scene, sizes, supersample=4):
    """POV-Ray jobs for the still views of one part, view index = position."""
    return [(scene, max(w, h) * supersample * 2, max(w, h) * supersample * 2, dict(View=view))
            for view, (w, h) in enumerate(sizes)]


def still_views(pictures, sizes):
    """Crop, fit and palette-map rendered still views to their sizes."""
    return [palettes.quantize(fit(rgb, w, h), palettes.VIEWS)
            for rgb, (w, h) in zip(pictures, sizes)]


def animation(scene, frame_count, canvas, supersample=4, **declares):
    """Render every frame at one camera on a canvas of (width, height) target pixels and
    return the frames as float RGB arrays at target size, uncropped."""
    width, height = canvas
    frames = []
    for frame in range(frame_count):
        rgb = povray(scene, width * supersample, height * supersample, Frame=frame, **declares)
        frames.append(downsample(rgb, supersample))
    return frames


def povray_many(jobs):
    """Render (scene, width, height, declares) jobs in parallel, one POV-Ray thread each,
    so the pictures are the same as when rendered one by one."""
    from concurrent.futures import ThreadPoolExecutor
    workers = max(1, min(len(jobs), os.cpu_count() or 1))
    with ThreadPoolExecutor(workers) as pool:
        return list(pool.map(lambda job: povray(job[0], job[1], job[2], **job[3]), jobs))
