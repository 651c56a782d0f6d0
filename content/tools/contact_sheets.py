#!/usr/bin/python3
"""Renders one labelled contact sheet per sprite sheet (and one of the backgrounds) for review.

Usage: contact_sheets.py ASSETS_DIR OUT_DIR
Frames sit on a mid-grey / dark checker so both light and dark edges show.
"""
import glob
import math
import os
import plistlib
import random
import re
import sys

import cairo


def _rect(text):
    n = [int(v) for v in re.findall(r"-?\d+", text)]
    return n[0], n[1], n[2], n[3]


def _checker(cr, x, y, w, h):
    cr.save()
    cr.rectangle(x, y, w, h)
    cr.clip()
    for j in range(0, h, 8):
        for i in range(0, w, 8):
            v = 0.16 if ((i + j) // 8) % 2 == 0 else 0.24
            cr.set_source_rgb(v, v, v + 0.02)
            cr.rectangle(x + i, y + j, 8, 8)
            cr.fill()
    cr.restore()


def sheet(plist_path, out_path, max_cell=200):
    with open(plist_path, "rb") as f:
        meta = plistlib.load(f)
    png = os.path.join(os.path.dirname(plist_path), meta["metadata"]["textureFileName"])
    tex = cairo.ImageSurface.create_from_png(png)
    frames = sorted(meta["frames"].items())
    cell = min(max_cell, max(max(_rect(v["frame"])[2], _rect(v["frame"])[3]) for _, v in frames) + 16)
    cell = max(cell, 90)
    cols = max(1, min(len(frames), 1200 // cell))
    rows = (len(frames) + cols - 1) // cols
    W, H = cols * cell, rows * (cell + 16) + 30
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
    cr = cairo.Context(s)
    cr.set_source_rgb(0.05, 0.06, 0.1)
    cr.paint()
    cr.set_source_rgb(1, 1, 1)
    cr.select_font_face("DejaVu Sans", 0, 1)
    cr.set_font_size(14)
    cr.move_to(6, 20)
    cr.show_text("%s  (%d frames, %dx%d)" % (os.path.basename(plist_path), len(frames), tex.get_width(), tex.get_height()))
    cr.set_font_size(10)
    for idx, (name, v) in enumerate(frames):
        x, y, w, h = _rect(v["frame"])
        cx, cy = (idx % cols) * cell, 30 + (idx // cols) * (cell + 16)
        _checker(cr, cx + 2, cy + 2, cell - 4, cell - 4)
        k = min(1.0, (cell - 8) / float(max(w, h)))
        cr.save()
        cr.translate(cx + cell / 2.0 - w * k / 2.0, cy + cell / 2.0 - h * k / 2.0)
        cr.scale(k, k)
        cr.rectangle(0, 0, w, h)
        cr.clip()
        cr.set_source_surface(tex, -x, -y)
        cr.paint()
        cr.restore()
        cr.set_source_rgb(0.8, 0.9, 1)
        cr.move_to(cx + 3, cy + cell + 11)
        cr.show_text("%s %dx%d" % (name[:24], w, h))
    s.write_to_png(out_path)


def backgrounds(root, out_path):
    files = sorted(glob.glob(os.path.join(root, "gfx", "bg", "*.png"))) + \
        sorted(glob.glob(os.path.join(root, "gfx", "loading", "loading_bg.png"))) + \
        [p for p in (os.path.join(root, "gfx", "ui", n) for n in ("menu_bg.png", "bg_shop.png")) if os.path.exists(p)]
    tw, th = 120, 200
    cols = 10
    rows = (len(files) + cols - 1) // cols
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * tw, rows * (th + 14))
    cr = cairo.Context(s)
    cr.select_font_face("DejaVu Sans", 0, 0)
    cr.set_font_size(9)
    for i, f in enumerate(files):
        img = cairo.ImageSurface.create_from_png(f)
        x, y = (i % cols) * tw, (i // cols) * (th + 14)
        cr.save()
        cr.translate(x, y)
        cr.scale(tw / float(img.get_width()), th / float(img.get_height()))
        cr.set_source_surface(img, 0, 0)
        cr.paint()
        cr.restore()
        cr.set_source_rgb(1, 1, 1)
        cr.move_to(x + 2, y + th + 11)
        cr.show_text(os.path.basename(f))
    s.write_to_png(out_path)


def _simulate(d, seconds, rng):
    """The engine's plain emitter rules (no game hooks): returns live particles at `seconds`."""
    live, emitted, t, dt = [], 0.0, 0.0, 1 / 60.0
    rate = d.get("emissionRate") or d["maxParticles"] / max(d["duration"], 0.02)

    def var(base, key):
        return base + d.get(key, 0) * rng.uniform(-1, 1)

    while t < seconds:
        if d["duration"] < 0 or t <= d["duration"]:
            emitted += dt * rate
            while emitted >= 1 and len(live) < d["maxParticles"]:
                emitted -= 1
                life = max(0.01, var(d["particleLifespan"], "particleLifespanVariance"))
                a = math.radians(var(d["angle"], "angleVariance"))
                sp = var(d["speed"], "speedVariance")
                p = dict(x=var(0, "sourcePositionVariancex"), y=var(0, "sourcePositionVariancey"),
                         vx=math.cos(a) * sp, vy=math.sin(a) * sp, life=life, age=0.0,
                         s0=max(0, var(d["startParticleSize"], "startParticleSizeVariance")),
                         s1=max(0, var(d["finishParticleSize"], "finishParticleSizeVariance")),
                         rad=var(d["maxRadius"], "maxRadiusVariance"), rad1=var(d["minRadius"], "minRadiusVariance"),
                         ang=a, dps=math.radians(var(d["rotatePerSecond"], "rotatePerSecondVariance")),
                         ra=var(d["radialAcceleration"], "radialAccelVariance"),
                         ta=var(d["tangentialAcceleration"], "tangentialAccelVariance"))
                for k, pre in (("c0", "startColor"), ("c1", "finishColor")):
                    p[k] = [min(1, max(0, var(d[pre + c], pre + "Variance" + c))) for c in ("Red", "Green", "Blue", "Alpha")]
                live.append(p)
        for p in live:
            p["age"] += dt
            if d["emitterType"] == 1:
                p["ang"] += p["dps"] * dt
                r = p["rad"] + (p["rad1"] - p["rad"]) * min(1, p["age"] / p["life"])
                p["x"], p["y"] = -math.cos(p["ang"]) * r, -math.sin(p["ang"]) * r
            else:
                n = math.hypot(p["x"], p["y"]) or 1
                rx, ry = p["x"] / n, p["y"] / n
                p["vx"] += (rx * p["ra"] - ry * p["ta"] + d["gravityx"]) * dt
                p["vy"] += (ry * p["ra"] + rx * p["ta"] + d["gravityy"]) * dt
                p["x"] += p["vx"] * dt
                p["y"] += p["vy"] * dt
        live = [p for p in live if p["age"] < p["life"]]
        t += dt
    return live


def particles(root, out_path):
    """Each definition at three moments, drawn with its own texture and blending on night sky."""
    files = sorted(glob.glob(os.path.join(root, "particles", "*", "*.plist")))
    moments = (0.15, 0.45, 0.9)
    cell = 200
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, cell * len(moments), len(files) * (cell + 14))
    cr = cairo.Context(s)
    cr.set_source_rgb(0.03, 0.05, 0.12)
    cr.paint()
    cr.select_font_face("DejaVu Sans", 0, 0)
    cr.set_font_size(10)
    for row, f in enumerate(files):
        with open(f, "rb") as fh:
            d = plistlib.load(fh)
        tex = cairo.ImageSurface.create_from_png(os.path.join(os.path.dirname(f), d["textureFileName"]))
        additive = d["blendFuncDestination"] == 1
        for col, at in enumerate(moments):
            live = _simulate(d, at, random.Random(7))
            x0, y0 = col * cell, row * (cell + 14)
            cr.save()
            cr.rectangle(x0, y0, cell, cell)
            cr.clip()
            cr.set_operator(cairo.OPERATOR_ADD if additive else cairo.OPERATOR_OVER)
            for p in live:
                k = min(1, p["age"] / p["life"])
                size = p["s0"] + (p["s1"] - p["s0"]) * k
                c = [a + (b - a) * k for a, b in zip(p["c0"], p["c1"])]
                if size <= 0.5 or c[3] <= 0.01:
                    continue
                cr.save()
                cr.translate(x0 + cell / 2 + p["x"] * 0.5, y0 + cell / 2 - p["y"] * 0.5)
                sc = size * 0.5 / tex.get_width()
                cr.scale(sc, sc)
                cr.translate(-tex.get_width() / 2, -tex.get_height() / 2)
                cr.set_source_rgba(c[0], c[1], c[2], c[3])
                cr.mask_surface(tex, 0, 0)
                cr.restore()
            cr.restore()
            cr.set_source_rgb(0.8, 0.9, 1)
            cr.move_to(x0 + 3, y0 + cell + 11)
            cr.show_text("%s  t=%.2fs  %d live (half scale)" % (os.path.basename(f), at, len(live)))
    s.write_to_png(out_path)


def main(root, out):
    os.makedirs(out, exist_ok=True)
    for plist in sorted(glob.glob(os.path.join(root, "gfx", "**", "*.plist"), recursive=True)):
        sheet(plist, os.path.join(out, os.path.basename(plist)[:-6] + ".png"))
    backgrounds(root, os.path.join(out, "backgrounds.png"))
    particles(root, os.path.join(out, "particles.png"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
