"""Sprite-sheet packer and the Apple XML plist the engine's frame cache reads.

Frames are never rotated and keep 2 px of transparent padding on every side, so
linear filtering never bleeds a neighbour into a frame's edge.
"""
import os
from xml.sax.saxutils import escape

import cairo

PAD = 2
MAX_SIDE = 2048


def _shelf_pack(sizes, width):
    """Place (w, h) boxes on shelves, tallest first; returns positions and total height."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    pos = [None] * len(sizes)
    x = y = shelf_h = 0
    for i in order:
        w, h = sizes[i][0] + 2 * PAD, sizes[i][1] + 2 * PAD
        if x + w > width:
            y += shelf_h
            x = shelf_h = 0
        pos[i] = (x + PAD, y + PAD)
        x += w
        shelf_h = max(shelf_h, h)
    return pos, y + shelf_h


def pack(frames):
    """frames: list of (name, surface). Returns (sheet surface, {name: (x, y, w, h)})."""
    sizes = [(f.get_width(), f.get_height()) for _, f in frames]
    area = sum((w + 2 * PAD) * (h + 2 * PAD) for w, h in sizes)
    width = 128
    widest = max(w for w, _ in sizes) + 2 * PAD
    while width < widest or width * width < area * 1.1:
        width *= 2
    while True:
        pos, height = _shelf_pack(sizes, width)
        if height <= width * 2 or width >= MAX_SIDE:
            break
        width *= 2
    if width > MAX_SIDE or height > MAX_SIDE:
        raise ValueError("sheet too large: %dx%d" % (width, height))
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    cr = cairo.Context(sheet)
    rects = {}
    for (name, surf), (x, y), (w, h) in zip(frames, pos, sizes):
        cr.set_source_surface(surf, x, y)
        cr.rectangle(x, y, w, h)
        cr.fill()
        rects[name] = (x, y, w, h)
    return sheet, rects


def plist_text(texture_name, sheet_size, rects):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for name in sorted(rects):
        x, y, w, h = rects[name]
        out += ['        <key>%s</key>' % escape(name), '        <dict>',
                '            <key>frame</key>', '            <string>{{%d,%d},{%d,%d}}</string>' % (x, y, w, h),
                '            <key>offset</key>', '            <string>{0,0}</string>',
                '            <key>rotated</key>', '            <false/>',
                '            <key>sourceColorRect</key>', '            <string>{{0,0},{%d,%d}}</string>' % (w, h),
                '            <key>sourceSize</key>', '            <string>{%d,%d}</string>' % (w, h),
                '        </dict>']
    out += ['    </dict>', '    <key>metadata</key>', '    <dict>',
            '        <key>format</key>', '        <integer>2</integer>',
            '        <key>textureFileName</key>', '        <string>%s</string>' % escape(texture_name),
            '        <key>size</key>', '        <string>{%d,%d}</string>' % sheet_size,
            '    </dict>', '</dict>', '</plist>', '']
    return "\n".join(out)


def write_sheet(folder, plist_name, frames):
    """Pack frames into <folder>/<plist_name> and its PNG beside it.

    The atlas picture gets a name of its own: "craft_1.png" and "boss_1.png" are also
    loose pictures the game loads, and must not be the sheets' atlases.
    """
    os.makedirs(folder, exist_ok=True)
    png_name = plist_name[:-len(".plist")] + "_atlas.png"
    sheet, rects = pack(frames)
    sheet.write_to_png(os.path.join(folder, png_name))
    with open(os.path.join(folder, plist_name), "w") as f:
        f.write(plist_text(png_name, (sheet.get_width(), sheet.get_height()), rects))
    return rects
