"""Enemy bullets, the player's shots and the shop's bullet icons.

Enemy bullets are small, saturated and white-hot in the middle with a dark rim, so they pop
out of every nebula; elongated ones point up, because the game turns a bullet's picture to
its heading (0 = up). Colours come from the colour plan: enemy bullets and the player's
shots each keep to their own hues.
"""
import math

from . import plan
from .draw import glow_dot, hexrgb, radial, star_path, surface, vgrad

SHEET = "bullets.plist"
FOLDER = "gfx/bullets"


# Every enemy bullet is a dark, fully opaque body that fills its frame edge to edge, with
# the bright core drawn inside it: the frame is the collision box, so nothing that does not
# hurt (glow, transparent margin) may widen it. An elliptical body fills 4/pi of its box.
RIM = (0.02, 0.0, 0.06, 1.0)


def _body(cr, w, h):
    _ellipse(cr, w / 2.0, h / 2.0, w / 2.0, h / 2.0)
    cr.set_source_rgba(*RIM)
    cr.fill()


def _orb(d, col):
    s, cr = surface(d, d)
    c = d / 2.0
    _body(cr, d, d)
    r = c - max(1.2, d * 0.08)
    cr.arc(c, c, r, 0, 2 * math.pi)
    cr.set_source(radial(c, c, r, [(0, (1, 1, 1, 1)), (0.45, (1, 1, 1, 1)), (0.72, col), (1, col)]))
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
    _body(cr, w, h)
    _ellipse(cr, c, h / 2.0, c - 1, h / 2.0 - 1.2)
    cr.set_source(vgrad(0, h, [(0, (1, 1, 1, 1)), (0.5, col), (1, col)]))
    cr.fill()
    _ellipse(cr, c, h * 0.42, max(0.8, c * 0.38), h * 0.2)
    cr.set_source_rgba(1, 1, 1, 0.95)
    cr.fill()
    return s


def _diamond(w, h, col):
    s, cr = surface(w, h)
    c = w / 2.0
    _body(cr, w, h)
    cr.move_to(c, 1.2)
    cr.line_to(w - 1.6, h / 2.0)
    cr.line_to(c, h - 1.2)
    cr.line_to(1.6, h / 2.0)
    cr.close_path()
    cr.set_source(radial(c, h / 2.0, h / 2.0, [(0, (1, 1, 1, 1)), (0.35, (1, 1, 1, 1)), (0.8, col)]))
    cr.fill()
    return s


def _ring(d, col):
    s, cr = surface(d, d)
    c = d / 2.0
    _body(cr, d, d)
    # a lit centre, so the hollow ring still reads as a solid threat over a nebula of its own hue
    cr.arc(c, c, c * 0.45, 0, 2 * math.pi)
    cr.set_source(radial(c, c, c * 0.45, [(0, (1, 1, 1, 0.8)), (1, col[:3] + (0.45,))]))
    cr.fill()
    cr.arc(c, c, c * 0.66, 0, 2 * math.pi)
    cr.set_source_rgba(*col)
    cr.set_line_width(c * 0.36)
    cr.stroke()
    cr.arc(c, c, c * 0.66, 0, 2 * math.pi)
    cr.set_source_rgba(1, 1, 1, 1)
    cr.set_line_width(c * 0.2)
    cr.stroke()
    return s


def _star(d, col):
    s, cr = surface(d, d)
    c = d / 2.0
    _body(cr, d, d)
    star_path(cr, c, c, c * 0.92, c * 0.38, points=4, rot=0)
    cr.set_source(radial(c, c, c * 0.9, [(0, (1, 1, 1, 1)), (0.45, (1, 1, 1, 1)), (1, col)]))
    cr.fill()
    return s


def _arrowhead(w, h, col):
    s, cr = surface(w, h)
    c = w / 2.0
    _body(cr, w, h)
    cr.move_to(c, 1.2)
    cr.line_to(w - 2.2, h - 3)
    cr.line_to(c, h * 0.7)
    cr.line_to(2.2, h - 3)
    cr.close_path()
    cr.set_source(vgrad(0, h, [(0, (1, 1, 1, 1)), (0.45, (1, 1, 1, 1)), (0.75, col), (1, col)]))
    cr.fill()
    return s


# Sizes are the old frames' dark rims: the bodies keep their look, the margins are gone.
SHAPES = {
    1: (_orb, (12,)),
    2: (_orb, (15,)),
    3: (_needle, (7, 22)),
    4: (_orb, (11,)),
    5: (_orb, (20,)),
    6: (_diamond, (12, 18)),
    7: (_ring, (18,)),
    8: (_star, (16,)),
    9: (_needle, (8, 17)),
    10: (_arrowhead, (12, 18)),
    11: (_orb, (23,)),
    12: (_needle, (6, 15)),
}


def enemy_picture(kind):
    fn, size = SHAPES[kind]
    return fn(*size, plan.colour("enemy", kind))


ENEMY = {k: (lambda k=k: enemy_picture(k)) for k in SHAPES}


def _shot(kind):
    if kind == 1:  # pulse: short cyan bolt
        s, cr = surface(8, 22)
        _ellipse(cr, 4, 11, 3.8, 10.5)
        cr.set_source(vgrad(0, 22, [(0, (1, 1, 1, 1)), (0.4, hexrgb("#7ff4ff")), (1, plan.colour("shot", 1)[:3] + (0.2,))]))
        cr.fill()
        return s
    if kind == 2:  # ricochet: green spinning disc
        s, cr = surface(14, 14)
        glow_dot(cr, 7, 7, 7, plan.colour("shot", 2), core_frac=0.3)
        return s
    if kind == 3:  # beam: long thin violet lance
        s, cr = surface(6, 34)
        cr.rectangle(1, 0, 4, 34)
        cr.set_source(vgrad(0, 34, [(0, (1, 1, 1, 1)), (0.3, plan.colour("shot", 3)), (1, plan.colour("shot", 3)[:3] + (0.1,))]))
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
    cr.set_source_rgba(*plan.colour("shot", 4))
    cr.fill()
    cr.move_to(4, 20)
    cr.line_to(8, 20)
    cr.line_to(6, 30)
    cr.close_path()
    cr.set_source(vgrad(20, 30, [(0, (0.85, 1, 1, 1)), (1, plan.colour("shot", 4)[:3] + (0,))]))
    cr.fill()
    return s


NAMES = {1: "PULSE", 2: "RICOCHET", 3: "BEAM", 4: "MISSILE"}
ICON_COL = {k: plan.colour("shot", k) for k in range(1, 5)}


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
