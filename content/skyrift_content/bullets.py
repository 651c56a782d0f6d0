"""Enemy bullets, the player's shots and the shop's bullet icons.

Enemy bullets are small, saturated and white-hot in the middle with a dark rim, so they pop
out of every nebula; elongated ones point up, because the game turns a bullet's picture to
its heading (0 = up).
"""
import math

from .draw import glow_dot, hexrgb, radial, star_path, surface, vgrad

SHEET = "bullets.plist"
FOLDER = "gfx/bullets"


def _orb(d, col):
    s, cr = surface(d, d)
    c = d / 2.0
    cr.arc(c, c, c - 0.5, 0, 2 * math.pi)
    cr.set_source(radial(c, c, c, [(0, col[:3] + (0.5,)), (1, col[:3] + (0,))]))
    cr.fill()
    r = c * 0.62
    cr.arc(c, c, r + 1.2, 0, 2 * math.pi)
    cr.set_source_rgba(0.02, 0.0, 0.06, 0.9)
    cr.fill()
    cr.arc(c, c, r, 0, 2 * math.pi)
    cr.set_source(radial(c, c, r, [(0, (1, 1, 1, 1)), (0.45, (1, 1, 1, 1)), (0.7, col), (1, col)]))
    cr.fill()
    return s


def _ellipse(cr, cx, cy, rx, ry):
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx, ry)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()


def _needle(w, h, col):
    s, cr = surface(w, h)
    c = w / 2.0
    _ellipse(cr, c, h / 2.0, c - 0.5, h / 2.0 - 0.5)
    cr.set_source(radial(c, h / 2.0, h / 2.0, [(0, col[:3] + (0.55,)), (1, col[:3] + (0,))]))
    cr.fill()
    _ellipse(cr, c, h / 2.0, c * 0.6 + 1, h * 0.42 + 1)
    cr.set_source_rgba(0.02, 0.0, 0.06, 0.9)
    cr.fill()
    _ellipse(cr, c, h / 2.0, c * 0.6, h * 0.42)
    cr.set_source(vgrad(0, h, [(0, (1, 1, 1, 1)), (0.5, col), (1, col)]))
    cr.fill()
    _ellipse(cr, c, h * 0.42, c * 0.25, h * 0.2)
    cr.set_source_rgba(1, 1, 1, 0.95)
    cr.fill()
    return s


def _diamond(w, h, col):
    s, cr = surface(w, h)
    c = w / 2.0
    glow_dot(cr, c, h / 2.0, h / 2.0, col[:3] + (0.5,), core=col[:3] + (0.6,))
    for grow, src in ((1.3, (0.02, 0, 0.06, 0.9)), (0, None)):
        cr.move_to(c, 2 - grow)
        cr.line_to(w - 3 + grow, h / 2.0)
        cr.line_to(c, h - 2 + grow)
        cr.line_to(3 - grow, h / 2.0)
        cr.close_path()
        if src:
            cr.set_source_rgba(*src)
        else:
            cr.set_source(radial(c, h / 2.0, h / 2.0, [(0, (1, 1, 1, 1)), (0.35, (1, 1, 1, 1)), (0.8, col)]))
        cr.fill()
    return s


def _ring(d, col):
    s, cr = surface(d, d)
    c = d / 2.0
    cr.arc(c, c, c - 0.5, 0, 2 * math.pi)
    # a lit centre, so the hollow ring still reads as a solid threat over a nebula of its own hue
    cr.set_source(radial(c, c, c, [(0, (1, 1, 1, 0.55)), (0.3, col[:3] + (0.35,)), (0.7, col[:3] + (0.5,)),
                                   (1, col[:3] + (0,))]))
    cr.fill()
    cr.arc(c, c, c * 0.58, 0, 2 * math.pi)
    cr.set_source_rgba(0.02, 0, 0.06, 0.9)
    cr.set_line_width(c * 0.36)
    cr.stroke()
    cr.arc(c, c, c * 0.58, 0, 2 * math.pi)
    cr.set_source_rgba(*col)
    cr.set_line_width(c * 0.22)
    cr.stroke()
    cr.arc(c, c, c * 0.58, 0, 2 * math.pi)
    cr.set_source_rgba(1, 1, 1, 0.95)
    cr.set_line_width(c * 0.12)
    cr.stroke()
    return s


def _star(d, col):
    s, cr = surface(d, d)
    c = d / 2.0
    glow_dot(cr, c, c, c, col[:3] + (0.45,), core=col[:3] + (0.5,))
    star_path(cr, c, c, c * 0.9, c * 0.4, points=4, rot=0)
    cr.set_source_rgba(0.02, 0, 0.06, 0.9)
    cr.fill()
    star_path(cr, c, c, c * 0.75, c * 0.3, points=4, rot=0)
    cr.set_source(radial(c, c, c * 0.75, [(0, (1, 1, 1, 1)), (0.5, (1, 1, 1, 1)), (1, col)]))
    cr.fill()
    return s


def _arrowhead(w, h, col):
    s, cr = surface(w, h)
    c = w / 2.0
    glow_dot(cr, c, h / 2.0, h / 2.0, col[:3] + (0.45,), core=col[:3] + (0.5,))
    for grow, fill in ((1.3, None), (0, col)):
        cr.move_to(c, 1.5 - grow)
        cr.line_to(w - 2 + grow, h - 2 + grow)
        cr.line_to(c, h * 0.72)
        cr.line_to(2 - grow, h - 2 + grow)
        cr.close_path()
        if fill is None:
            cr.set_source_rgba(0.02, 0, 0.06, 0.9)
        else:
            cr.set_source(vgrad(0, h, [(0, (1, 1, 1, 1)), (0.6, col), (1, col)]))
        cr.fill()
    return s


ENEMY = {
    1: lambda: _orb(16, hexrgb("#38e8ff")),
    2: lambda: _orb(20, hexrgb("#ff3ad8")),
    3: lambda: _needle(9, 24, hexrgb("#ffe83a")),
    4: lambda: _orb(14, hexrgb("#6dff7a")),
    5: lambda: _orb(28, hexrgb("#ff8a1a")),
    6: lambda: _diamond(14, 20, hexrgb("#ff3a4a")),
    7: lambda: _ring(22, hexrgb("#6aa8ff")),
    8: lambda: _star(20, hexrgb("#fff4a0")),
    9: lambda: _needle(11, 19, hexrgb("#ff7ac8")),
    10: lambda: _arrowhead(13, 20, hexrgb("#b8ff3a")),
    11: lambda: _orb(34, hexrgb("#a64aff")),
    12: lambda: _needle(8, 17, hexrgb("#3affe0")),
}


def _shot(kind):
    if kind == 1:  # pulse: short cyan bolt
        s, cr = surface(8, 22)
        _ellipse(cr, 4, 11, 3.8, 10.5)
        cr.set_source(vgrad(0, 22, [(0, (1, 1, 1, 1)), (0.4, hexrgb("#7ff4ff")), (1, hexrgb("#1a8aff", 0.2))]))
        cr.fill()
        return s
    if kind == 2:  # ricochet: green spinning disc
        s, cr = surface(14, 14)
        glow_dot(cr, 7, 7, 7, hexrgb("#5dffa8"), core_frac=0.3)
        return s
    if kind == 3:  # beam: long thin violet lance
        s, cr = surface(6, 34)
        cr.rectangle(1, 0, 4, 34)
        cr.set_source(vgrad(0, 34, [(0, (1, 1, 1, 1)), (0.3, hexrgb("#e0a0ff")), (1, hexrgb("#a040ff", 0.1))]))
        cr.fill()
        return s
    # missile: body, fins and a flame, nose up
    s, cr = surface(12, 30)
    cr.move_to(6, 1)
    cr.curve_to(10, 6, 9, 14, 9, 20)
    cr.line_to(3, 20)
    cr.curve_to(3, 14, 2, 6, 6, 1)
    cr.set_source(vgrad(0, 20, [(0, hexrgb("#ffffff")), (1, hexrgb("#8a9ab0"))]))
    cr.fill()
    cr.move_to(3, 15)
    cr.line_to(0, 22)
    cr.line_to(3, 20)
    cr.move_to(9, 15)
    cr.line_to(12, 22)
    cr.line_to(9, 20)
    cr.set_source_rgba(*hexrgb("#ff5a3a"))
    cr.fill()
    cr.move_to(4, 20)
    cr.line_to(8, 20)
    cr.line_to(6, 30)
    cr.close_path()
    cr.set_source(vgrad(20, 30, [(0, (1, 1, 0.8, 1)), (1, hexrgb("#ff8a1a", 0))]))
    cr.fill()
    return s


NAMES = {1: "PULSE", 2: "RICOCHET", 3: "BEAM", 4: "MISSILE"}
ICON_COL = {1: hexrgb("#38e8ff"), 2: hexrgb("#5dffa8"), 3: hexrgb("#d07dff"), 4: hexrgb("#ff8a3a")}


def bullet_icon(kind, d=110):
    s, cr = surface(d, d)
    col = ICON_COL[kind]
    cr.arc(d / 2.0, d / 2.0, d / 2.0 - 2, 0, 2 * math.pi)
    cr.set_source(radial(d / 2.0, d / 2.0, d / 2.0, [(0, col[:3] + (0.35,)), (1, col[:3] + (0,))]))
    cr.fill()
    shot = _shot(kind)
    k = d * 0.55 / max(shot.get_width(), shot.get_height())
    for dx in ((-0.22, 0, 0.22) if kind != 4 else (0,)):
        cr.save()
        cr.translate(d / 2.0 + dx * d - shot.get_width() * k / 2.0, d / 2.0 - shot.get_height() * k / 2.0 - abs(dx) * d * 0.3 * -1)
        cr.scale(k, k)
        cr.set_source_surface(shot, 0, 0)
        cr.paint()
        cr.restore()
    return s


def build(a):
    for i, fn in ENEMY.items():
        # also loose files: the daily gift shows one of them as a plain picture
        a.both(FOLDER, SHEET, "boss_bullet_%d.png" % i, fn())
    for k in range(1, 5):
        a.frame(FOLDER, SHEET, "craft_bullet_%d.png" % k, _shot(k))
        a.frame("gfx/ui", "bullet_icons.plist", "bullet_icon_%d.png" % k, bullet_icon(k))
