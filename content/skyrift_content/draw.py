"""Drawing helpers shared by every picture: surfaces, neon strokes, glows, panels and text.

All art is vector work on cairo surfaces; PNGs come out with straight alpha (cairo's
writer un-premultiplies), which is what the engine's loader expects.
"""
import math

import cairo

# Font faces shipped with the game; cairo finds them through fontconfig by family name.
FACE_TITLE = ("Ferrite Core DX", cairo.FONT_WEIGHT_NORMAL)
FACE_BUTTON = ("Jura", cairo.FONT_WEIGHT_BOLD)
FACE_BOLD = ("League Spartan", cairo.FONT_WEIGHT_BOLD)
FACE_PLAIN = ("DejaVu Sans", cairo.FONT_WEIGHT_BOLD)


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    return s, cairo.Context(s)


def hexrgb(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def rounded_rect(cr, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def chamfer_rect(cr, x, y, w, h, c):
    """Sci-fi plate: a rectangle with cut corners."""
    c = min(c, w / 2.0, h / 2.0)
    cr.move_to(x + c, y)
    cr.line_to(x + w - c, y)
    cr.line_to(x + w, y + c)
    cr.line_to(x + w, y + h - c)
    cr.line_to(x + w - c, y + h)
    cr.line_to(x + c, y + h)
    cr.line_to(x, y + h - c)
    cr.line_to(x, y + c)
    cr.close_path()


def vgrad(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


def radial(cx, cy, r, stops):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    for off, col in stops:
        g.add_color_stop_rgba(off, *col)
    return g


def glow_dot(cr, cx, cy, r, col, core=(1, 1, 1, 1), core_frac=0.35):
    """A soft neon dot: coloured halo fading out, white-hot core."""
    cr.set_source(radial(cx, cy, r, [(0, core), (core_frac, col), (0.7, col[:3] + (col[3] * 0.35,)), (1, col[:3] + (0,))]))
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.fill()


def neon_stroke(cr, path_fn, col, width, glow=3):
    """Stroke a path several times, wide and faint to narrow and bright."""
    for i in range(glow, 0, -1):
        path_fn(cr)
        cr.set_source_rgba(col[0], col[1], col[2], col[3] * 0.18)
        cr.set_line_width(width + i * 2.5)
        cr.stroke()
    path_fn(cr)
    cr.set_source_rgba(*col)
    cr.set_line_width(width)
    cr.stroke()


def set_face(cr, face, size):
    cr.select_font_face(face[0], cairo.FONT_SLANT_NORMAL, face[1])
    cr.set_font_size(size)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    cr.set_font_options(fo)


def fit_text(cr, text, face, size, max_w):
    """Shrink the size until the text fits max_w; returns the size used."""
    while size > 6:
        set_face(cr, face, size)
        if cr.text_extents(text).x_advance <= max_w:
            return size
        size -= 1
    return size


def text_centered(cr, text, cx, cy, face, size, fill, outline=None, outline_w=2.0, max_w=None, shadow=None):
    if max_w:
        size = fit_text(cr, text, face, size, max_w)
    set_face(cr, face, size)
    ext = cr.text_extents(text)
    x = cx - ext.x_advance / 2.0
    asc = cr.font_extents()[0]
    y = cy + (asc * 0.72) / 2.0
    if shadow:
        cr.move_to(x + shadow[0], y + shadow[1])
        cr.text_path(text)
        cr.set_source_rgba(*shadow[2])
        cr.fill()
    cr.move_to(x, y)
    cr.text_path(text)
    if outline:
        cr.set_source_rgba(*outline)
        cr.set_line_width(outline_w * 2)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke_preserve()
    if isinstance(fill, cairo.Pattern):
        cr.set_source(fill)
    else:
        cr.set_source_rgba(*fill)
    cr.fill()
    cr.new_path()


def star_path(cr, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        (cr.move_to if i == 0 else cr.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    cr.close_path()


def save(s, path):
    s.flush()
    s.write_to_png(path)
