"""Runs the colour-plan and hit-box checks over a generated asset tree: reads the bullet and
craft sheets, the level backgrounds and Craft.json from the tree and hands the pictures to
checks.py. Depends on cairo (PNG reading) and numpy.
"""
import json
import os
import plistlib
import re

import cairo
import numpy as np

from . import checks, crafts, plan


def surface_to_rgba(surf):
    """Cairo's premultiplied BGRA as straight RGBA floats."""
    surf.flush()
    h, w, stride = surf.get_height(), surf.get_width(), surf.get_stride()
    raw = np.ndarray(shape=(h, stride // 4, 4), dtype=np.uint8, buffer=surf.get_data())[:, :w, :]
    bgra = raw.astype(np.float64) / 255.0
    a = bgra[..., 3:4]
    rgb = np.where(a > 0, bgra[..., 2::-1] / np.maximum(a, 1e-9), 0)
    return np.concatenate([np.clip(rgb, 0, 1), a], axis=-1)


def read_png(path):
    return surface_to_rgba(cairo.ImageSurface.create_from_png(path))


def read_sheet(plist_path):
    """{frame name: RGBA array} of one sheet."""
    with open(plist_path, "rb") as f:
        doc = plistlib.load(f)
    atlas = read_png(os.path.join(os.path.dirname(plist_path), doc["metadata"]["textureFileName"]))
    frames = {}
    for name, entry in doc["frames"].items():
        x, y, w, h = (int(v) for v in re.findall(r"-?\d+", entry["frame"]))
        frames[name] = atlas[y:y + h, x:x + w]
    return frames


def craft_records(root):
    with open(os.path.join(root, "data", "Craft.json")) as f:
        return {c["textureId"]: list(zip(c["deadX"], c["deadY"])) for c in json.load(f)["Craft"]}


def check_tree(root):
    sheet = read_sheet(os.path.join(root, "gfx", "bullets", "bullets.plist"))
    bullets = {n: f for n, f in sheet.items() if n.startswith("boss_bullet_")}
    shots = {n: f for n, f in sheet.items() if n.startswith("craft_bullet_")}
    problems = checks.check_bullets(bullets) + checks.check_shots(shots)
    pairs = [("%s and %s" % (s, b), checks.body_colour(sf), checks.body_colour(bf))
             for s, sf in sorted(shots.items()) for b, bf in sorted(bullets.items())]
    dead = plan.colour("dead_point")[:3]
    # a bullet that looks like the dead point hides where the craft can be hit
    pairs += [("dead point and %s" % b, dead, checks.body_colour(bf)) for b, bf in sorted(bullets.items())]
    for texture, points in sorted(craft_records(root).items()):
        frames = read_sheet(os.path.join(root, "gfx", "craft", "craft_%d.plist" % texture))
        for name, rgba in sorted(frames.items()):
            level = int(re.search(r"_lv(\d+)_", name).group(1))
            x, y = points[level - 1] if level <= len(points) else (rgba.shape[1] / 2, rgba.shape[0] / 2)
            problems += checks.check_craft(name, rgba, (x, rgba.shape[0] - y), crafts.DEAD_RING)
        first = frames.get("craft_%d_lv1_1.png" % texture)
        if first is not None:
            opaque = first[..., 3] >= 0.5
            hull = checks.to_srgb(checks.to_linear(first[..., :3][opaque]).mean(axis=0))
            pairs += [("dead point and craft %d's hull" % texture, dead, hull),
                      ("dead point and craft %d's trim" % texture, dead, checks.body_colour(first))]
    bg_dir = os.path.join(root, "gfx", "bg")
    for name in sorted(os.listdir(bg_dir)):
        # the level backgrounds are the play area; bg_N.png are the map's pages
        if not (name.startswith("level_bg_") and name.endswith(".png")):
            continue
        rgba = read_png(os.path.join(bg_dir, name))
        problems += checks.check_background(name, rgba, bullets)
        nebula = checks.bright_nebula_colour(rgba)
        pairs += [("%s and %s" % (b, name), checks.body_colour(bf), nebula) for b, bf in sorted(bullets.items())]
    return problems + checks.check_told_apart(pairs)
