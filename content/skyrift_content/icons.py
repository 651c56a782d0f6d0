"""The application icon at the sizes desktops look for, drawn from the game's own art.

A rounded tile of deep space with a few stars, a fan of enemy bullets (bright core, dark rim)
and the first craft, nose up, on its halo. Each size is drawn afresh from the vectors, so the
small ones stay sharp. Written to icons/hicolor/NxN/apps/ beside the assets, ready to install
into a system's icon theme.
"""
import math
import os

from .crafts import craft_picture, size
from .draw import glow_dot, hexrgb, radial, rounded_rect, surface, vgrad

APP_ID = "com.orvo.kt.game.skyrift"
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
# Star positions in the unit square, fixed so the icon never changes between builds.
STARS = [(0.18, 0.2, 0.8), (0.8, 0.16, 1.0), (0.66, 0.34, 0.6), (0.3, 0.44, 0.5), (0.86, 0.6, 0.7), (0.12, 0.7, 0.6)]
BULLET_CORE = hexrgb("#fff4f0")
BULLET_GLOW = hexrgb("#ff4d6d")
BULLET_RIM = hexrgb("#3a0612")


def icon(d):
    s, cr = surface(d, d)
    margin = d * 0.04
    side = d - 2 * margin
    rounded_rect(cr, margin, margin, side, side, side * 0.2)
    cr.set_source(vgrad(margin, margin + side, [(0, hexrgb("#070b24")), (1, hexrgb("#24104a"))]))
    cr.fill_preserve()
    cr.clip()
    if d >= 32:
        for x, y, k in STARS:
            cr.set_source_rgba(0.75, 0.82, 1.0, 0.35 * k)
            cr.arc(margin + x * side, margin + y * side, max(0.6, d * 0.008 * k), 0, 2 * math.pi)
            cr.fill()
    # A fan of five bullets coming down at the craft.
    for i in range(5):
        a = math.radians(-40 + 20 * i)
        cx = d / 2.0 + math.sin(a) * side * 0.34
        cy = margin + side * 0.5 - math.cos(a) * side * 0.32
        r = max(1.2, d * 0.05)
        glow_dot(cr, cx, cy, r * 1.6, BULLET_GLOW, core=BULLET_GLOW)
        cr.set_source_rgba(*BULLET_RIM)
        cr.arc(cx, cy, r * 0.62, 0, 2 * math.pi)
        cr.fill()
        cr.set_source_rgba(*BULLET_CORE)
        cr.arc(cx, cy, r * 0.45, 0, 2 * math.pi)
        cr.fill()
    cr.set_source(radial(d / 2.0, margin + side * 0.68, side * 0.3,
                         [(0, hexrgb("#38e8ff", 0.45)), (1, hexrgb("#38e8ff", 0.0))]))
    cr.paint()
    w, h = size(1, 3)
    k = side * 0.58 / max(w, h)
    pic = craft_picture(1, 3, 0, scale=k)
    cr.set_source_surface(pic, d / 2.0 - pic.get_width() / 2.0, margin + side * 0.68 - pic.get_height() / 2.0)
    cr.paint()
    return s


def build(root):
    for d in SIZES:
        folder = os.path.join(root, "icons", "hicolor", "%dx%d" % (d, d), "apps")
        os.makedirs(folder, exist_ok=True)
        icon(d).write_to_png(os.path.join(folder, APP_ID + ".png"))
