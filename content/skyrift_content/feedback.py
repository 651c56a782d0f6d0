"""Pictures of the battle's feedback: the spark where a shot ends on a boss, the ring of the
craft's death, and the warning banner of each boss's entry with the boss's name on it.

The spark and the ring join the bullet sheet, which every battle has loaded; the banners are
loose pictures named by boss id ("boss_warning_<id>.png", and "boss_warning.png" for a boss
without a name here), read once when a level starts.
"""
import math

from . import plan
from .draw import FACE_BOLD, FACE_TITLE, chamfer_rect, radial, star_path, surface, text_centered, vgrad

SHEET = "bullets.plist"
FOLDER = "gfx/bullets"
BANNER_FOLDER = "gfx/boss"
BANNER_W, BANNER_H = 440, 86

# By boss id, in the order the galaxies meet them.
BOSS_NAMES = {
    1: "SENTINEL", 2: "WARDEN", 3: "HALO", 4: "MANTIS", 5: "CORONA", 6: "LANTERN", 7: "VESPER",
    8: "TALON", 9: "PRISM", 10: "GORGON", 11: "NEBULA QUEEN", 12: "OBELISK", 13: "HYDRA",
    14: "ECLIPSE", 15: "MONOLITH", 16: "CHIMERA", 17: "SERAPH", 18: "KRAKEN", 19: "TEMPEST",
    20: "LEVIATHAN", 21: "ORACLE", 22: "BASILISK", 23: "PHANTOM", 24: "COLOSSUS", 25: "WRAITH",
    26: "TITAN", 27: "AURORA", 28: "DREADNOUGHT", 29: "SINGULARITY", 30: "RIFT EMPEROR",
    31: "SENTINEL PRIME",
}


def spark(d=18):
    """A four-point flash in the shots' own colours, white in the middle."""
    s, cr = surface(d, d)
    c = d / 2.0
    cr.arc(c, c, c, 0, 2 * math.pi)
    col = plan.colour("shot", 1)
    cr.set_source(radial(c, c, c, [(0, (1, 1, 1, 0.9)), (0.4, col[:3] + (0.5,)), (1, col[:3] + (0,))]))
    cr.fill()
    star_path(cr, c, c, c, c * 0.22, points=4, rot=0)
    cr.set_source(radial(c, c, c, [(0, (1, 1, 1, 1)), (0.6, (0.85, 1, 1, 1)), (1, col[:3] + (0.6,))]))
    cr.fill()
    return s


def death_ring(d=96):
    """A thin bright shock ring: scaled up and faded out over the craft's death."""
    s, cr = surface(d, d)
    c = d / 2.0
    for width, alpha in ((8, 0.25), (4, 0.55), (2, 1.0)):
        cr.arc(c, c, c - 5, 0, 2 * math.pi)
        cr.set_source_rgba(1, 0.95, 0.85, alpha)
        cr.set_line_width(width)
        cr.stroke()
    return s


def banner(name):
    """Warning stripes, "WARNING" and the boss's name, on a dark plate."""
    w, h = BANNER_W, BANNER_H
    s, cr = surface(w, h)
    chamfer_rect(cr, 2, 2, w - 4, h - 4, 14)
    cr.set_source(vgrad(0, h, [(0, (0.16, 0.02, 0.04, 0.92)), (1, (0.06, 0.0, 0.02, 0.92))]))
    cr.fill_preserve()
    cr.set_source_rgba(1, 0.25, 0.25, 1)
    cr.set_line_width(2.5)
    cr.stroke()
    cr.save()
    chamfer_rect(cr, 2, 2, w - 4, h - 4, 14)
    cr.clip()
    for band_y in (4, h - 14):
        for i in range(-2, w // 20 + 2):
            x = i * 20
            cr.move_to(x, band_y)
            cr.line_to(x + 10, band_y)
            cr.line_to(x + 20, band_y + 10)
            cr.line_to(x + 10, band_y + 10)
            cr.close_path()
        cr.set_source_rgba(1, 0.78, 0.2, 0.85)
        cr.fill()
    cr.restore()
    text_centered(cr, "WARNING", w / 2.0, 30, FACE_TITLE, 22, (1, 0.35, 0.3, 1))
    text_centered(cr, name, w / 2.0, 58, FACE_BOLD, 28, (1, 1, 1, 1), outline=(0.3, 0.0, 0.02, 1),
                  max_w=w - 40)
    return s


def build(a):
    a.frame(FOLDER, SHEET, "fx_spark.png", spark())
    a.frame(FOLDER, SHEET, "fx_death_ring.png", death_ring())
    a.file(BANNER_FOLDER, "boss_warning.png", banner("INCOMING"))
    for boss_id, name in sorted(BOSS_NAMES.items()):
        a.file(BANNER_FOLDER, "boss_warning_%d.png" % boss_id, banner(name))
