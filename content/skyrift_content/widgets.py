"""Painters for the recurring UI shapes: plate buttons, round icon buttons, panels, captions."""
import math

from . import glyphs
from .draw import (FACE_BUTTON, FACE_TITLE, chamfer_rect, hexrgb, neon_stroke, radial, rounded_rect, surface,
                   text_centered, vgrad)
from .theme import PANEL_BOTTOM, PANEL_RIM, PANEL_TOP, THEMES, pressed


def _theme(name, state):
    t = THEMES["gray"] if state == "disabled" else THEMES[name]
    return pressed(t) if state == "pressed" else t


def plate_button(w, h, label, theme="cyan", state="normal", glyph=None, face=FACE_BUTTON, label_at=0.5, label_size=0.42):
    s, cr = surface(w, h)
    t = _theme(theme, state)
    m = 4
    dy = 1 if state == "pressed" else 0
    c = min(12, h * 0.3)
    # soft outer glow
    chamfer_rect(cr, m - 2, m - 2 + dy, w - 2 * m + 4, h - 2 * m + 4, c + 2)
    cr.set_source_rgba(t["rim"][0], t["rim"][1], t["rim"][2], 0.25)
    cr.fill()
    chamfer_rect(cr, m, m + dy, w - 2 * m, h - 2 * m, c)
    cr.set_source(vgrad(m, h - m, [(0, t["top"]), (0.55, t["bottom"]), (1, t["bottom"])]))
    cr.fill_preserve()
    cr.set_source_rgba(*t["rim"])
    cr.set_line_width(2)
    cr.stroke()
    # glass highlight across the top half
    chamfer_rect(cr, m + 3, m + 3 + dy, w - 2 * m - 6, (h - 2 * m) * 0.42, c * 0.7)
    cr.set_source(vgrad(m, m + h * 0.45, [(0, (1, 1, 1, 0.28)), (1, (1, 1, 1, 0.04))]))
    cr.fill()
    tx = w / 2.0
    if glyph:
        gs = h * 0.62
        getattr(glyphs, glyph)(cr, m + 6 + gs / 2, h / 2.0 + dy, gs, t["text"]) if isinstance(glyph, str) else glyph(cr, m + 6 + gs / 2, h / 2.0 + dy, gs, t["text"])
        tx = (m + 6 + gs + w - m) / 2.0
    if label:
        avail = w - 2 * m - 16 - (h * 0.62 + 6 if glyph else 0)
        text_centered(cr, label, tx, h * label_at + dy, face, h * label_size, t["text"], outline=(0.02, 0.04, 0.1, 0.85),
                      outline_w=1.6, max_w=avail)
    return s


def round_button(d, glyph, theme="cyan", state="normal"):
    s, cr = surface(d, d)
    t = _theme(theme, state)
    r = d / 2.0 - 3
    cx = cy = d / 2.0
    cr.arc(cx, cy, r + 2, 0, 2 * math.pi)
    cr.set_source_rgba(t["rim"][0], t["rim"][1], t["rim"][2], 0.25)
    cr.fill()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.set_source(radial(cx, cy - r * 0.4, r * 1.5, [(0, t["top"]), (1, t["bottom"])]))
    cr.fill_preserve()
    cr.set_source_rgba(*t["rim"])
    cr.set_line_width(2)
    cr.stroke()
    cr.arc(cx, cy - r * 0.35, r * 0.6, math.pi, 2 * math.pi)
    cr.set_source_rgba(1, 1, 1, 0.12)
    cr.fill()
    g = getattr(glyphs, glyph) if isinstance(glyph, str) else glyph
    g(cr, cx, cy, d * 0.9, t["text"])
    return s


def panel(w, h, rim=PANEL_RIM, corner=14, title=None, inset=0):
    """A dark glass panel; the frame stays inside the nine-slice caps the screens use."""
    s, cr = surface(w, h)
    m = 3 + inset
    chamfer_rect(cr, m, m, w - 2 * m, h - 2 * m, corner)
    cr.set_source(vgrad(0, h, [(0, PANEL_TOP), (1, PANEL_BOTTOM)]))
    cr.fill()

    def rim_path(c):
        chamfer_rect(c, m, m, w - 2 * m, h - 2 * m, corner)
    neon_stroke(cr, rim_path, rim, 2, glow=2)
    # thin inner line for depth
    chamfer_rect(cr, m + 5, m + 5, w - 2 * m - 10, h - 2 * m - 10, max(2, corner - 4))
    cr.set_source_rgba(rim[0], rim[1], rim[2], 0.25)
    cr.set_line_width(1)
    cr.stroke()
    if title:
        text_centered(cr, title, w / 2.0, 30, FACE_TITLE, 26, hexrgb("#ffffff"), outline=(0, 0, 0, 0.6), max_w=w - 40)
    return s


def caption(w, h, text, fill=hexrgb("#ffffff"), rim=hexrgb("#38e8ff"), face=FACE_TITLE, size=None):
    s, cr = surface(w, h)
    size = size or h * 0.8
    # neon glow behind the letters
    for i, a in ((6, 0.10), (4, 0.16), (2, 0.3)):
        text_centered(cr, text, w / 2.0, h / 2.0, face, size, (0, 0, 0, 0), outline=rim[:3] + (a,), outline_w=i,
                      max_w=w - 16)
    fill_pat = vgrad(0, h, [(0, (1, 1, 1, 1)), (0.5, fill), (1, tuple(c * 0.8 for c in fill[:3]) + (1,))])
    text_centered(cr, text, w / 2.0, h / 2.0, face, size, fill_pat, outline=(0.02, 0.03, 0.08, 1), outline_w=1.2,
                  max_w=w - 16)
    return s


def icon(d, glyph, col, back=None):
    s, cr = surface(d, d)
    if back:
        cr.arc(d / 2.0, d / 2.0, d / 2.0 - 2, 0, 2 * math.pi)
        cr.set_source_rgba(*back)
        cr.fill()
    g = getattr(glyphs, glyph) if isinstance(glyph, str) else glyph
    g(cr, d / 2.0, d / 2.0, d, col)
    return s


def coin(w, h):
    s, cr = surface(w, h)
    cx, cy = w / 2.0, h / 2.0
    rx, ry = w / 2.0 - 1.5, h / 2.0 - 1.5
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx, ry)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source(radial(cx - w * 0.15, cy - h * 0.2, w * 0.7, [(0, hexrgb("#fff6b0")), (0.5, hexrgb("#ffcc22")),
                                                                  (1, hexrgb("#b07000"))]))
    cr.fill_preserve()
    cr.set_source_rgba(0.45, 0.25, 0, 1)
    cr.set_line_width(1.5)
    cr.stroke()
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx * 0.68, ry * 0.68)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(0.6, 0.35, 0, 0.8)
    cr.set_line_width(1.2)
    cr.stroke()
    from .draw import FACE_BOLD
    text_centered(cr, "$", cx, cy + 1, FACE_BOLD, h * 0.55, hexrgb("#8a5200"))
    return s
