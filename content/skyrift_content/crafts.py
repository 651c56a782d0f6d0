"""The player's crafts: four hull families, five upgrade levels each, four engine-flicker frames.

A level adds size, wing plates, trim stripes and the gun pods that sit exactly on the slot
positions of Craft.json, so the look of a craft grows with what it can do.
"""
import json
import math
import os

from . import plan
from .draw import glow_dot, hexrgb, mix, radial, surface, vgrad

BASE_W = {1: 60, 2: 64, 3: 68, 4: 76}
BASE_H = {1: 68, 2: 72, 3: 76, 4: 80}
FRAMES = 4

# Hull, trim and flame keep to the crafts' hues of the colour plan, so no part of a craft
# looks like an enemy bullet and its dead point is the only red on it.
STYLE = {
    1: dict(hull=hexrgb("#d8f4ff"), dark=hexrgb("#2a6a9a"), accent=plan.colour("craft_accent", 1),
            flame=hexrgb("#40c8ff")),
    2: dict(hull=hexrgb("#c8ffe0"), dark=hexrgb("#1a7a4a"), accent=plan.colour("craft_accent", 2),
            flame=hexrgb("#6affb0")),
    3: dict(hull=hexrgb("#f4d8ff"), dark=hexrgb("#6a2a9a"), accent=plan.colour("craft_accent", 3),
            flame=hexrgb("#b07dff")),
    4: dict(hull=hexrgb("#eef0ff"), dark=hexrgb("#34448a"), accent=plan.colour("craft_accent", 4),
            flame=hexrgb("#8ab0ff")),
}

# Half outlines (right side, x from the centre line 0..0.5, y 0 = nose .. 1 = tail) per family.
HULL = {
    1: [(0, 0.02), (0.08, 0.25), (0.1, 0.6), (0.08, 0.9), (0, 0.86)],
    2: [(0, 0.0), (0.07, 0.2), (0.11, 0.55), (0.1, 0.92), (0, 0.88)],
    3: [(0, 0.05), (0.14, 0.2), (0.2, 0.45), (0.16, 0.8), (0.06, 0.92), (0, 0.9)],
    4: [(0, 0.04), (0.12, 0.14), (0.16, 0.5), (0.16, 0.88), (0.06, 0.95), (0, 0.93)],
}
WING = {
    1: [(0.08, 0.4), (0.48, 0.72), (0.47, 0.82), (0.1, 0.76)],
    2: [(0.09, 0.62), (0.46, 0.36), (0.49, 0.46), (0.12, 0.86)],
    3: [(0.16, 0.4), (0.44, 0.55), (0.48, 0.75), (0.15, 0.78)],
    4: [(0.12, 0.3), (0.5, 0.5), (0.5, 0.78), (0.14, 0.82)],
}
# extra plates unlocked by level (index 0 = from level 2)
PLATES = [
    [(0.1, 0.66), (0.34, 0.84), (0.3, 0.94), (0.1, 0.9)],
    [(0.12, 0.22), (0.28, 0.36), (0.26, 0.44), (0.12, 0.4)],
    [(0.3, 0.5), (0.5, 0.58), (0.5, 0.66), (0.32, 0.62)],
    [(0.06, 0.92), (0.2, 0.98), (0.1, 1.0), (0.04, 0.98)],
]


def size(craft, level):
    return BASE_W[craft] + 6 * (level - 1), BASE_H[craft] + 6 * (level - 1)


_SLOTS = {}
_DEAD = {}


def _read_catalogue():
    path = os.path.join(os.path.dirname(__file__), "..", "data", "Craft.json")
    with open(path) as f:
        for c in json.load(f)["Craft"]:
            _SLOTS[c["textureId"]] = [[(p["x"], p["y"]) for p in lvl] for lvl in c["slot_position"]]
            _DEAD[c["textureId"]] = list(zip(c["deadX"], c["deadY"]))


def slot_positions(craft, level):
    """Slot positions of Craft.json (bottom-left origin), so the pods line up with the guns."""
    if not _SLOTS:
        _read_catalogue()
    return _SLOTS.get(craft, [[]] * 5)[level - 1]


def dead_point(craft, level):
    """The dead point of Craft.json in picture coordinates (top-left origin), or the centre."""
    if not _DEAD:
        _read_catalogue()
    w, h = size(craft, level)
    points = _DEAD.get(craft, [])
    if level - 1 >= len(points):
        return w / 2.0, h / 2.0
    x, y = points[level - 1]
    return float(x), float(h - y)


DEAD_DOT = 2.2      # the bright dot, a little wider than the 2 x 2 point it marks
DEAD_RING = 4.0     # the dark ring that parts it from the hull


def draw_dead_point(cr, x, y, scale=1.0):
    """A bright dot with a dark ring: the one place that bullets hurt."""
    cr.arc(x, y, DEAD_RING * scale, 0, 2 * math.pi)
    cr.set_source_rgba(*plan.colour("dead_point_ring"))
    cr.fill()
    cr.arc(x, y, DEAD_DOT * scale, 0, 2 * math.pi)
    cr.set_source(radial(x, y, DEAD_DOT * scale, [(0, (1, 1, 1, 1)), (0.35, (1, 0.85, 0.85, 1)),
                                                  (0.6, plan.colour("dead_point")), (1, plan.colour("dead_point"))]))
    cr.fill()


def _poly(cr, pts, w, h, mirror, inset_y=0.0):
    top = 0.14 * h
    body = h - top
    for i, (x, y) in enumerate(pts):
        px = w / 2.0 + (x if not mirror else -x) * w
        py = top * inset_y + y * body
        (cr.move_to if i == 0 else cr.line_to)(px, py)
    cr.close_path()


def _sym_fill(cr, pts, w, h, src, rim, lw=1.2):
    for m in (False, True):
        _poly(cr, pts, w, h, m)
        cr.set_source(src)
        cr.fill_preserve()
        cr.set_source_rgba(*rim)
        cr.set_line_width(lw)
        cr.stroke()


def craft_picture(craft, level, frame, scale=1.0):
    """One frame of a craft; `scale` draws the same vector art at a larger pixel size."""
    w, h = size(craft, level)
    st = STYLE[craft]
    s, cr = surface(math.ceil(w * scale), math.ceil(h * scale))
    cr.scale(scale, scale)
    cr.set_line_join(1)
    flick = [1.0, 0.8, 0.95, 0.7][frame % 4]
    engines = [0.0] if level < 3 else ([-0.09, 0.09] if level < 5 else [-0.14, 0.0, 0.14])
    top = 0.14 * h
    rim = mix(st["dark"], (0, 0, 0, 1), 0.4)
    wing_src = vgrad(0, h, [(0, st["dark"]), (1, mix(st["dark"], st["accent"], 0.35))])
    _sym_fill(cr, WING[craft], w, h, wing_src, rim)
    for p in PLATES[:level - 1]:
        _sym_fill(cr, p, w, h, vgrad(0, h, [(0, mix(st["dark"], st["accent"], 0.5)), (1, st["dark"])]), rim, 1.0)
    # hull as one closed outline of both halves
    pts = HULL[craft]
    body = h - top
    cr.move_to(w / 2.0 + pts[0][0] * w, pts[0][1] * body + top * 0.2)
    for x, y in pts[1:]:
        cr.line_to(w / 2.0 + x * w, y * body + top)
    for x, y in reversed(pts[:-1]):
        cr.line_to(w / 2.0 - x * w, y * body + top)
    cr.close_path()
    g = radial(w / 2.0 - w * 0.05, h * 0.35, h * 0.7, [(0, (1, 1, 1, 1)), (0.45, st["hull"]), (1, mix(st["hull"], st["dark"], 0.7))])
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgba(*rim)
    cr.set_line_width(1.4)
    cr.stroke()
    # trim stripes, one per level above the first
    for i in range(level - 1):
        y = top + body * (0.5 + 0.07 * i)
        cr.move_to(w / 2.0 - w * 0.07, y)
        cr.line_to(w / 2.0 + w * 0.07, y)
        cr.set_source_rgba(*st["accent"])
        cr.set_line_width(1.6)
        cr.stroke()
    # cockpit
    cy = top + body * 0.28
    cr.save()
    cr.translate(w / 2.0, cy)
    cr.scale(w * 0.055, h * 0.1)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source(radial(w / 2.0 - 1, cy - 3, h * 0.1, [(0, (1, 1, 1, 1)), (0.4, st["accent"]), (1, (0.02, 0.05, 0.15, 1))]))
    cr.fill()
    # gun pods exactly at the slot positions
    for (sx, sy) in slot_positions(craft, level):
        px, py = sx, h - sy
        cr.rectangle(px - 2, py - 1, 4, 7)
        cr.set_source_rgba(*mix(st["dark"], (0, 0, 0, 1), 0.3))
        cr.fill()
        glow_dot(cr, px, py, 3.2, st["accent"])
    # wing-tip lights blink across the frames; pale, never red, so the dead point stands alone
    lit = frame % 2 == 0
    wingtips = plan.plan()["colours"]["wingtip"]
    wt = WING[craft][1]
    for m in (-1, 1):
        x = w / 2.0 + m * wt[0] * w * 0.96
        y = top + wt[1] * body
        glow_dot(cr, x, y, 3.5 if lit else 2.2, hexrgb(wingtips[0 if m < 0 else 1]))
    # flames over the tail, drawn last so they glow past the hull edge
    for ex in engines:
        fx = w / 2.0 + ex * w
        fl = h * (0.1 + 0.05 * level / 5.0) * flick
        base = top + body * (HULL[craft][-2][1] - 0.02)
        g = vgrad(base, base + fl, [(0, (1, 1, 1, 0.95)), (0.35, st["flame"]), (1, st["flame"][:3] + (0,))])
        cr.move_to(fx - w * 0.05, base)
        cr.line_to(fx + w * 0.05, base)
        cr.line_to(fx, min(h - 0.5, base + fl))
        cr.close_path()
        cr.set_source(g)
        cr.fill()
    draw_dead_point(cr, *dead_point(craft, level))
    return s


def craft_icon(craft, level, d=160):
    """Shop and HUD portrait: the level-1 frame scaled up on a soft halo."""
    s, cr = surface(d, d)
    st = STYLE[craft]
    cr.set_source(radial(d / 2.0, d / 2.0, d / 2.0, [(0, st["accent"][:3] + (0.35,)), (1, st["accent"][:3] + (0,))]))
    cr.arc(d / 2.0, d / 2.0, d / 2.0, 0, 2 * math.pi)
    cr.fill()
    pic = craft_picture(craft, level, 0)
    k = (d * 0.82) / max(pic.get_width(), pic.get_height())
    cr.translate(d / 2.0 - pic.get_width() * k / 2.0, d / 2.0 - pic.get_height() * k / 2.0)
    cr.scale(k, k)
    cr.set_source_surface(pic, 0, 0)
    cr.paint()
    return s


def build(a):
    for t in BASE_W:
        for lvl in range(1, 6):
            for i in range(FRAMES):
                a.frame("gfx/craft", "craft_%d.plist" % t, "craft_%d_lv%d_%d.png" % (t, lvl, i + 1),
                        craft_picture(t, lvl, i))
            a.frame("gfx/ui", "craft_icons.plist", "craft_icon_%d_%d.png" % (t, lvl), craft_icon(t, lvl))
    # names the constant table gives as both files and frames
    a.file("gfx/craft", "craft_1.png", craft_icon(1, 1))
    a.frame("gfx/ui", "mainui_1.plist", "craft_1.png", craft_icon(1, 1))
    a.file("gfx/craft", "craft_1_lv1_1.png", craft_picture(1, 1, 0))
    a.frame("gfx/ui", "craft_icons.plist", "craft_1_lv1_1.png", craft_picture(1, 1, 0))
