"""Bosses: ten hull designs in three galaxy liveries, four frames each (pulsing core, turning ring).

Each galaxy also adds its own hardware, so a family met again later reads as a new, stronger
ship and not as a recolour: the second galaxy's bosses carry outboard engine pods and a dorsal
fin, the third's a crown of armour spikes and a second, counter-turning ring.

Every boss is drawn from its own parameter record (boss_params): its hull design, its
galaxy's livery and hardware, its size, and a tilt of the livery's hull colour, so two bosses
of one galaxy never share a silhouette and each galaxy's tenth boss, its finale, is a good
deal larger than the rest. The HUD icon is the same picture shrunk into a disc.

Frames are named "1.png" .. "4.png" in "boss_<textureId>.plist"; the game plays them forward
and back, so frame 4 is the peak of the pulse. contact_sheet() lays all the bosses out side by
side for review.
"""
import math

import cairo

from .draw import glow_dot, hexrgb, mix, radial, surface, vgrad

FRAMES = 4

LIVERY = {
    1: dict(hull=hexrgb("#9aa8c0"), dark=hexrgb("#2a3450"), core=hexrgb("#ff3a3a"), trim=hexrgb("#ffb020")),
    2: dict(hull=hexrgb("#b89ad8"), dark=hexrgb("#34184e"), core=hexrgb("#3aff8a"), trim=hexrgb("#ff5fd8")),
    3: dict(hull=hexrgb("#d8b088"), dark=hexrgb("#4a2410"), core=hexrgb("#3ae8ff"), trim=hexrgb("#ff7a2a")),
}

# (width, height, half hull outline, half wing outline, turret x fractions, ring radius fraction)
# Outlines are (x from centre 0..0.5, y 0 = top .. 1 = bottom); the nose points down.
DESIGNS = [
    (170, 120, [(0, 0.05), (0.2, 0.1), (0.3, 0.45), (0.18, 0.85), (0, 0.98)],
     [(0.22, 0.3), (0.5, 0.55), (0.42, 0.95), (0.3, 0.7)], [0.36], 0.16),
    (220, 120, [(0, 0.1), (0.14, 0.1), (0.2, 0.5), (0.08, 0.95), (0, 1.0)],
     [(0.14, 0.15), (0.5, 0.35), (0.48, 0.5), (0.2, 0.75)], [0.3, 0.44], 0.12),
    (170, 160, [(0, 0.08), (0.22, 0.14), (0.34, 0.5), (0.22, 0.86), (0, 0.92)],
     [(0.3, 0.35), (0.5, 0.5), (0.3, 0.65)], [0.4], 0.26),
    (200, 140, [(0, 0.05), (0.3, 0.05), (0.34, 0.6), (0.2, 0.9), (0, 0.95)],
     [(0.34, 0.1), (0.5, 0.15), (0.5, 0.6), (0.34, 0.7)], [0.2, 0.44], 0.14),
    (180, 150, [(0, 0.2), (0.16, 0.2), (0.24, 0.5), (0.12, 0.8), (0, 1.0)],
     [(0.16, 0.3), (0.46, 0.0), (0.5, 0.2), (0.26, 0.6)], [0.42], 0.15),
    (190, 150, [(0, 0.0), (0.2, 0.12), (0.3, 0.35), (0.3, 0.65), (0.2, 0.88), (0, 1.0)],
     [(0.3, 0.4), (0.46, 0.3), (0.5, 0.5), (0.46, 0.7), (0.3, 0.6)], [0.22], 0.2),
    (230, 130, [(0, 0.1), (0.1, 0.12), (0.16, 0.55), (0.06, 0.98), (0, 1.0)],
     [(0.14, 0.3), (0.5, 0.6), (0.44, 1.0), (0.36, 0.72), (0.16, 0.6)], [0.3, 0.46], 0.12),
    (190, 170, [(0, 0.0), (0.12, 0.3), (0.5, 0.35), (0.18, 0.55), (0.3, 0.95), (0, 0.72)],
     [], [0.26], 0.22),
    (200, 150, [(0, 0.0), (0.24, 0.08), (0.32, 0.4), (0.16, 0.7), (0.1, 1.0), (0, 0.9)],
     [(0.28, 0.2), (0.5, 0.3), (0.44, 0.45), (0.3, 0.45)], [0.38, 0.2], 0.14),
    (240, 170, [(0, 0.02), (0.26, 0.05), (0.34, 0.3), (0.3, 0.7), (0.14, 0.95), (0, 1.0)],
     [(0.32, 0.2), (0.5, 0.3), (0.5, 0.7), (0.32, 0.8)], [0.14, 0.3, 0.44], 0.18),
]


def _outline(cr, pts, w, h, close_mirror=True):
    cr.move_to(w / 2.0 + pts[0][0] * w, pts[0][1] * h)
    for x, y in pts[1:]:
        cr.line_to(w / 2.0 + x * w, y * h)
    if close_mirror:
        for x, y in reversed(pts[:-1]):
            cr.line_to(w / 2.0 - x * w, y * h)
    cr.close_path()


def _half(cr, pts, w, h, side):
    for i, (x, y) in enumerate(pts):
        (cr.move_to if i == 0 else cr.line_to)(w / 2.0 + side * x * w, y * h)
    cr.close_path()


def _pods(cr, w, h, liv, pulse, rim):
    """Outboard engine pods with glowing intakes (second galaxy)."""
    for side in (-1, 1):
        x = w / 2.0 + side * w * 0.43
        cr.save()
        cr.translate(x, h * 0.46)
        cr.scale(w * 0.055, h * 0.26)
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()
        cr.set_source(vgrad(h * 0.2, h * 0.72, [(0, mix(liv["hull"], (1, 1, 1, 1), 0.25)), (1, liv["dark"])]))
        cr.fill_preserve()
        cr.set_source_rgba(*rim)
        cr.set_line_width(1.8)
        cr.stroke()
        cr.move_to(x, h * 0.24)
        cr.line_to(x, h * 0.68)
        cr.set_source_rgba(*liv["trim"])
        cr.set_line_width(1.5)
        cr.stroke()
        glow_dot(cr, x, h * 0.72, 3 + 2.5 * pulse, liv["core"])


def _fin(cr, w, h, liv, rim):
    cr.move_to(w / 2.0, 0.5)
    cr.line_to(w / 2.0 + w * 0.05, h * 0.3)
    cr.line_to(w / 2.0 - w * 0.05, h * 0.3)
    cr.close_path()
    cr.set_source(vgrad(0, h * 0.3, [(0, liv["trim"]), (1, liv["dark"])]))
    cr.fill_preserve()
    cr.set_source_rgba(*rim)
    cr.set_line_width(1.4)
    cr.stroke()


def _crown(cr, w, h, liv, rim):
    """Armour spikes along the rear edge (third galaxy)."""
    for i, fx in enumerate((-0.3, -0.15, 0.0, 0.15, 0.3)):
        x = w / 2.0 + fx * w
        tall = h * (0.16 if i % 2 == 0 else 0.11)
        cr.move_to(x - w * 0.035, h * 0.2)
        cr.line_to(x, h * 0.2 - tall)
        cr.line_to(x + w * 0.035, h * 0.2)
        cr.close_path()
        cr.set_source(vgrad(h * 0.2 - tall, h * 0.2, [(0, liv["trim"]), (1, liv["dark"])]))
        cr.fill_preserve()
        cr.set_source_rgba(*rim)
        cr.set_line_width(1.3)
        cr.stroke()


# A galaxy's finale is this much larger than the galaxy's other bosses.
FINALE_SCALE = 1.3


def boss_params(tex):
    """The record a boss is drawn from: design, galaxy, finale, size and hull tint."""
    galaxy = (tex - 1) // 10 + 1
    place = (tex - 1) % 10 + 1
    finale = place == 10
    # later galaxies field bigger versions of the same families
    scale = (1.0 + 0.08 * (galaxy - 1)) * (FINALE_SCALE if finale else 1.0)
    liv = dict(LIVERY[min(galaxy, len(LIVERY))])
    # a small, fixed tilt of the hull towards the trim colour tells a galaxy's bosses apart
    liv["hull"] = mix(liv["hull"], liv["trim"], 0.06 * ((place * 3) % 5))
    return dict(design=DESIGNS[place - 1], galaxy=galaxy, place=place, finale=finale, scale=scale, livery=liv)


def boss_picture(tex, frame):
    p = boss_params(tex)
    liv = p["livery"]
    bw, bh, hull, wing, turrets, ring = p["design"]
    w, h = int(bw * p["scale"]), int(bh * p["scale"])
    s, cr = surface(w, h)
    cr.set_line_join(1)
    pulse = [0.55, 0.7, 0.85, 1.0][frame]
    rim = mix(liv["dark"], (0, 0, 0, 1), 0.5)
    galaxy = p["galaxy"]
    if galaxy == 2:
        _pods(cr, w, h, liv, pulse, rim)
    if galaxy == 3:
        _crown(cr, w, h, liv, rim)
    if wing:
        for side in (-1, 1):
            _half(cr, wing, w, h, side)
            cr.set_source(vgrad(0, h, [(0, liv["dark"]), (1, mix(liv["dark"], liv["hull"], 0.45))]))
            cr.fill_preserve()
            cr.set_source_rgba(*rim)
            cr.set_line_width(2)
            cr.stroke()
            # trim line along the wing's leading edge
            cr.move_to(w / 2.0 + side * wing[0][0] * w, wing[0][1] * h)
            cr.line_to(w / 2.0 + side * wing[1][0] * w, wing[1][1] * h)
            cr.set_source_rgba(*liv["trim"])
            cr.set_line_width(2)
            cr.stroke()
    _outline(cr, hull, w, h)
    cr.set_source(radial(w / 2.0, h * 0.35, max(w, h) * 0.6,
                         [(0, mix(liv["hull"], (1, 1, 1, 1), 0.4)), (0.5, liv["hull"]), (1, liv["dark"])]))
    cr.fill_preserve()
    cr.set_source_rgba(*rim)
    cr.set_line_width(2.2)
    cr.stroke()
    if galaxy == 2 or p["finale"]:
        _fin(cr, w, h, liv, rim)
    # panel seams
    for fy in (0.3, 0.55, 0.75):
        cr.move_to(w * 0.5 - w * 0.12, h * fy)
        cr.line_to(w * 0.5 + w * 0.12, h * fy)
    cr.set_source_rgba(liv["dark"][0], liv["dark"][1], liv["dark"][2], 0.7)
    cr.set_line_width(1.2)
    cr.stroke()
    # turrets, barrels pointing down
    for tx in turrets:
        for side in (-1, 1):
            x, y = w / 2.0 + side * tx * w, h * 0.52
            cr.rectangle(x - 2.5, y, 5, h * 0.18)
            cr.set_source_rgba(*liv["dark"])
            cr.fill()
            cr.arc(x, y, 7, 0, 2 * math.pi)
            cr.set_source(radial(x - 2, y - 2, 8, [(0, liv["hull"]), (1, liv["dark"])]))
            cr.fill_preserve()
            cr.set_source_rgba(*rim)
            cr.set_line_width(1.2)
            cr.stroke()
            glow_dot(cr, x, y + h * 0.18, 3 + 2 * pulse, liv["trim"])
    # spinning ring around the core
    cx, cy = w / 2.0, h * 0.45
    rr = ring * min(w, h) * 1.6
    cr.arc(cx, cy, rr, 0, 2 * math.pi)
    cr.set_source_rgba(0.02, 0.02, 0.05, 0.85)
    cr.fill()
    for i in range(8):
        a = i * math.pi / 4 + frame * math.pi / 16
        cr.arc(cx, cy, rr - 2, a, a + math.pi / 6)
        cr.set_source_rgba(*liv["trim"])
        cr.set_line_width(3)
        cr.stroke()
    if galaxy == 3:
        for i in range(6):
            a = i * math.pi / 3 - frame * math.pi / 12
            cr.arc(cx, cy, rr + 5, a, a + math.pi / 5)
            cr.set_source_rgba(*liv["core"][:3], 0.9)
            cr.set_line_width(2.5)
            cr.stroke()
    # pulsing core
    core = liv["core"]
    cr.set_source(radial(cx, cy, rr * 1.4, [(0, core[:3] + (0.55 * pulse,)), (1, core[:3] + (0,))]))
    cr.arc(cx, cy, rr * 1.4, 0, 2 * math.pi)
    cr.fill()
    glow_dot(cr, cx, cy, rr * (0.55 + 0.2 * pulse), core, core_frac=0.3)
    return s


def boss_icon(tex, d=52):
    s, cr = surface(d, d)
    liv = boss_params(tex)["livery"]
    cr.arc(d / 2.0, d / 2.0, d / 2.0 - 1, 0, 2 * math.pi)
    cr.set_source_rgba(0.03, 0.05, 0.12, 1)
    cr.fill()
    pic = boss_picture(tex, 3)
    k = (d - 8) / float(max(pic.get_width(), pic.get_height()))
    cr.save()
    cr.arc(d / 2.0, d / 2.0, d / 2.0 - 2, 0, 2 * math.pi)
    cr.clip()
    cr.translate(d / 2.0 - pic.get_width() * k / 2.0, d / 2.0 - pic.get_height() * k / 2.0)
    cr.scale(k, k)
    cr.set_source_surface(pic, 0, 0)
    cr.paint()
    cr.restore()
    cr.arc(d / 2.0, d / 2.0, d / 2.0 - 1.5, 0, 2 * math.pi)
    cr.set_source_rgba(*liv["core"])
    cr.set_line_width(2)
    cr.stroke()
    return s


def contact_sheet(textures, path, cell=270):
    """All the bosses in a grid, ten to a row (one galaxy a row), each labelled with its
    texture id and size, on the play area's dark blue."""
    cols = 10
    rows = (len(textures) + cols - 1) // cols
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * cell, rows * (cell + 20))
    cr = cairo.Context(s)
    cr.set_source_rgb(0.04, 0.05, 0.12)
    cr.paint()
    cr.select_font_face("DejaVu Sans", 0, 1)
    cr.set_font_size(14)
    for i, tex in enumerate(textures):
        pic = boss_picture(tex, 3)
        x, y = (i % cols) * cell, (i // cols) * (cell + 20)
        k = min(1.0, (cell - 10) / float(max(pic.get_width(), pic.get_height())))
        cr.save()
        cr.translate(x + (cell - pic.get_width() * k) / 2.0, y + (cell - pic.get_height() * k) / 2.0)
        cr.scale(k, k)
        cr.set_source_surface(pic, 0, 0)
        cr.paint()
        cr.restore()
        cr.set_source_rgb(0.9, 0.92, 1)
        cr.move_to(x + 8, y + cell + 14)
        cr.show_text("boss_%d  %dx%d%s" % (tex, pic.get_width(), pic.get_height(),
                                           "  finale" if boss_params(tex)["finale"] else ""))
    s.write_to_png(path)


def build(a, textures):
    for tex in textures:
        for i in range(FRAMES):
            a.frame("gfx/boss", "boss_%d.plist" % tex, "%d.png" % (i + 1), boss_picture(tex, i))
        a.frame("gfx/ui", "mainui_1.plist", "boss_icon_%d.png" % tex, boss_icon(tex))
    a.file("gfx/boss", "boss_1.png", boss_picture(1, 0))
    a.frame("gfx/ui", "mainui_1.plist", "boss_1.png", boss_picture(1, 0))
