"""Small vector glyphs drawn inside icon buttons, sized to a box of side s centred at (cx, cy)."""
import math

from .draw import rounded_rect, star_path


def _fill(cr, col):
    cr.set_source_rgba(*col)
    cr.fill()


def _stroke(cr, col, w):
    cr.set_source_rgba(*col)
    cr.set_line_width(w)
    cr.set_line_cap(1)
    cr.set_line_join(1)
    cr.stroke()


def pause(cr, cx, cy, s, col):
    for dx in (-0.2, 0.08):
        rounded_rect(cr, cx + dx * s, cy - 0.28 * s, 0.13 * s, 0.56 * s, 0.03 * s)
    _fill(cr, col)


def play(cr, cx, cy, s, col):
    cr.move_to(cx - 0.18 * s, cy - 0.28 * s)
    cr.line_to(cx + 0.28 * s, cy)
    cr.line_to(cx - 0.18 * s, cy + 0.28 * s)
    cr.close_path()
    _fill(cr, col)


def cross(cr, cx, cy, s, col):
    d = 0.22 * s
    cr.move_to(cx - d, cy - d)
    cr.line_to(cx + d, cy + d)
    cr.move_to(cx + d, cy - d)
    cr.line_to(cx - d, cy + d)
    _stroke(cr, col, 0.11 * s)


def check(cr, cx, cy, s, col):
    cr.move_to(cx - 0.25 * s, cy + 0.0 * s)
    cr.line_to(cx - 0.07 * s, cy + 0.2 * s)
    cr.line_to(cx + 0.27 * s, cy - 0.22 * s)
    _stroke(cr, col, 0.12 * s)


def gear(cr, cx, cy, s, col):
    teeth = 8
    r1, r2 = 0.36 * s, 0.27 * s
    for i in range(teeth * 2):
        a0 = i * math.pi / teeth
        r = r1 if i % 2 == 0 else r2
        a_start, a_end = a0 - math.pi / teeth / 2, a0 + math.pi / teeth / 2
        if i == 0:
            cr.move_to(cx + r * math.cos(a_start), cy + r * math.sin(a_start))
        cr.arc(cx, cy, r, a_start, a_end)
    cr.close_path()
    cr.new_sub_path()
    cr.arc_negative(cx, cy, 0.12 * s, 2 * math.pi, 0)
    cr.set_fill_rule(0)
    _fill(cr, col)


def note(cr, cx, cy, s, col):
    cr.arc(cx - 0.12 * s, cy + 0.2 * s, 0.1 * s, 0, 2 * math.pi)
    _fill(cr, col)
    cr.arc(cx + 0.18 * s, cy + 0.14 * s, 0.1 * s, 0, 2 * math.pi)
    _fill(cr, col)
    cr.move_to(cx - 0.03 * s, cy + 0.2 * s)
    cr.line_to(cx - 0.03 * s, cy - 0.26 * s)
    cr.line_to(cx + 0.27 * s, cy - 0.32 * s)
    cr.line_to(cx + 0.27 * s, cy + 0.14 * s)
    _stroke(cr, col, 0.06 * s)
    cr.move_to(cx - 0.03 * s, cy - 0.14 * s)
    cr.line_to(cx + 0.27 * s, cy - 0.2 * s)
    _stroke(cr, col, 0.08 * s)


def speaker(cr, cx, cy, s, col):
    cr.move_to(cx - 0.3 * s, cy - 0.1 * s)
    cr.line_to(cx - 0.15 * s, cy - 0.1 * s)
    cr.line_to(cx + 0.02 * s, cy - 0.26 * s)
    cr.line_to(cx + 0.02 * s, cy + 0.26 * s)
    cr.line_to(cx - 0.15 * s, cy + 0.1 * s)
    cr.line_to(cx - 0.3 * s, cy + 0.1 * s)
    cr.close_path()
    _fill(cr, col)
    for r in (0.14, 0.26):
        cr.arc(cx + 0.04 * s, cy, r * s, -0.8, 0.8)
        _stroke(cr, col, 0.05 * s)


def slash(cr, cx, cy, s, col):
    cr.move_to(cx - 0.3 * s, cy + 0.3 * s)
    cr.line_to(cx + 0.3 * s, cy - 0.3 * s)
    _stroke(cr, (0.1, 0.02, 0.05, 1), 0.14 * s)
    cr.move_to(cx - 0.3 * s, cy + 0.3 * s)
    cr.line_to(cx + 0.3 * s, cy - 0.3 * s)
    _stroke(cr, col, 0.08 * s)


def arrow_right(cr, cx, cy, s, col):
    cr.move_to(cx - 0.12 * s, cy - 0.3 * s)
    cr.line_to(cx + 0.16 * s, cy)
    cr.line_to(cx - 0.12 * s, cy + 0.3 * s)
    _stroke(cr, col, 0.12 * s)


def arrow_left(cr, cx, cy, s, col):
    cr.move_to(cx + 0.12 * s, cy - 0.3 * s)
    cr.line_to(cx - 0.16 * s, cy)
    cr.line_to(cx + 0.12 * s, cy + 0.3 * s)
    _stroke(cr, col, 0.12 * s)


def back(cr, cx, cy, s, col):
    cr.move_to(cx + 0.25 * s, cy + 0.2 * s)
    cr.curve_to(cx + 0.25 * s, cy - 0.1 * s, cx + 0.05 * s, cy - 0.12 * s, cx - 0.15 * s, cy - 0.12 * s)
    _stroke(cr, col, 0.09 * s)
    cr.move_to(cx - 0.3 * s, cy - 0.12 * s)
    cr.line_to(cx - 0.08 * s, cy - 0.3 * s)
    cr.line_to(cx - 0.08 * s, cy + 0.06 * s)
    cr.close_path()
    _fill(cr, col)


def cart(cr, cx, cy, s, col):
    cr.move_to(cx - 0.34 * s, cy - 0.22 * s)
    cr.line_to(cx - 0.22 * s, cy - 0.22 * s)
    cr.line_to(cx - 0.12 * s, cy + 0.12 * s)
    cr.line_to(cx + 0.24 * s, cy + 0.12 * s)
    cr.line_to(cx + 0.32 * s, cy - 0.12 * s)
    cr.line_to(cx - 0.18 * s, cy - 0.12 * s)
    _stroke(cr, col, 0.07 * s)
    for dx in (-0.08, 0.2):
        cr.arc(cx + dx * s, cy + 0.24 * s, 0.06 * s, 0, 2 * math.pi)
        _fill(cr, col)


def box(cr, cx, cy, s, col):
    rounded_rect(cr, cx - 0.28 * s, cy - 0.18 * s, 0.56 * s, 0.44 * s, 0.04 * s)
    _stroke(cr, col, 0.07 * s)
    cr.move_to(cx - 0.28 * s, cy - 0.02 * s)
    cr.line_to(cx + 0.28 * s, cy - 0.02 * s)
    cr.move_to(cx, cy - 0.18 * s)
    cr.line_to(cx, cy + 0.26 * s)
    _stroke(cr, col, 0.06 * s)


def info(cr, cx, cy, s, col):
    cr.arc(cx, cy - 0.22 * s, 0.07 * s, 0, 2 * math.pi)
    _fill(cr, col)
    rounded_rect(cr, cx - 0.06 * s, cy - 0.08 * s, 0.12 * s, 0.38 * s, 0.03 * s)
    _fill(cr, col)


def lock(cr, cx, cy, s, col):
    cr.arc(cx, cy - 0.08 * s, 0.17 * s, math.pi, 2 * math.pi)
    _stroke(cr, col, 0.08 * s)
    rounded_rect(cr, cx - 0.26 * s, cy - 0.08 * s, 0.52 * s, 0.4 * s, 0.06 * s)
    _fill(cr, col)
    cr.arc(cx, cy + 0.08 * s, 0.06 * s, 0, 2 * math.pi)
    cr.set_source_rgba(0.05, 0.08, 0.16, 1)
    cr.fill()


def star(cr, cx, cy, s, col):
    star_path(cr, cx, cy, 0.34 * s, 0.15 * s)
    _fill(cr, col)


def trophy(cr, cx, cy, s, col):
    cr.move_to(cx - 0.22 * s, cy - 0.26 * s)
    cr.line_to(cx + 0.22 * s, cy - 0.26 * s)
    cr.curve_to(cx + 0.22 * s, cy + 0.06 * s, cx + 0.05 * s, cy + 0.08 * s, cx, cy + 0.1 * s)
    cr.curve_to(cx - 0.05 * s, cy + 0.08 * s, cx - 0.22 * s, cy + 0.06 * s, cx - 0.22 * s, cy - 0.26 * s)
    _fill(cr, col)
    cr.rectangle(cx - 0.04 * s, cy + 0.08 * s, 0.08 * s, 0.12 * s)
    cr.rectangle(cx - 0.16 * s, cy + 0.2 * s, 0.32 * s, 0.07 * s)
    _fill(cr, col)


def letter(text):
    def paint(cr, cx, cy, s, col):
        from .draw import FACE_BOLD, text_centered
        text_centered(cr, text, cx, cy + 0.02 * s, FACE_BOLD, 0.62 * s, col)
    return paint


def gift(cr, cx, cy, s, col):
    rounded_rect(cr, cx - 0.26 * s, cy - 0.06 * s, 0.52 * s, 0.34 * s, 0.04 * s)
    _fill(cr, col)
    rounded_rect(cr, cx - 0.3 * s, cy - 0.16 * s, 0.6 * s, 0.12 * s, 0.03 * s)
    _fill(cr, col)
    cr.rectangle(cx - 0.04 * s, cy - 0.16 * s, 0.08 * s, 0.44 * s)
    cr.set_source_rgba(0.9, 0.15, 0.3, 1)
    cr.fill()
    for sx in (-1, 1):
        cr.arc(cx + sx * 0.1 * s, cy - 0.22 * s, 0.08 * s, 0, 2 * math.pi)
        _stroke(cr, (0.9, 0.15, 0.3, 1), 0.04 * s)


def wheel(cr, cx, cy, s, col):
    cr.arc(cx, cy, 0.3 * s, 0, 2 * math.pi)
    _stroke(cr, col, 0.07 * s)
    for i in range(6):
        a = i * math.pi / 3
        cr.move_to(cx, cy)
        cr.line_to(cx + 0.3 * s * math.cos(a), cy + 0.3 * s * math.sin(a))
    _stroke(cr, col, 0.04 * s)
    cr.arc(cx, cy, 0.07 * s, 0, 2 * math.pi)
    _fill(cr, col)


def mail(cr, cx, cy, s, col):
    rounded_rect(cr, cx - 0.3 * s, cy - 0.2 * s, 0.6 * s, 0.4 * s, 0.04 * s)
    _stroke(cr, col, 0.06 * s)
    cr.move_to(cx - 0.28 * s, cy - 0.17 * s)
    cr.line_to(cx, cy + 0.05 * s)
    cr.line_to(cx + 0.28 * s, cy - 0.17 * s)
    _stroke(cr, col, 0.06 * s)


def people(cr, cx, cy, s, col):
    for dx, r in ((-0.13, 0.09), (0.13, 0.09)):
        cr.arc(cx + dx * s, cy - 0.12 * s, r * s, 0, 2 * math.pi)
        _fill(cr, col)
        cr.arc(cx + dx * s, cy + 0.22 * s, 0.16 * s, math.pi, 2 * math.pi)
        _fill(cr, col)


def person(cr, cx, cy, s, col):
    cr.arc(cx, cy - 0.12 * s, 0.14 * s, 0, 2 * math.pi)
    _fill(cr, col)
    cr.arc(cx, cy + 0.32 * s, 0.28 * s, math.pi, 2 * math.pi)
    _fill(cr, col)
