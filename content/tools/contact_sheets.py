#!/usr/bin/python3
"""Renders one labelled contact sheet per sprite sheet (and one of the backgrounds) for review.

Usage: contact_sheets.py ASSETS_DIR OUT_DIR
Frames sit on a mid-grey / dark checker so both light and dark edges show.
"""
import glob
import os
import plistlib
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


def main(root, out):
    os.makedirs(out, exist_ok=True)
    for plist in sorted(glob.glob(os.path.join(root, "gfx", "**", "*.plist"), recursive=True)):
        sheet(plist, os.path.join(out, os.path.basename(plist)[:-6] + ".png"))
    backgrounds(root, os.path.join(out, "backgrounds.png"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
