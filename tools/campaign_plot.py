#!/usr/bin/python3
"""Draws a campaign CSV (skyrift_autoplay --campaign --csv) as a PNG.

Usage: campaign_plot.py CAMPAIGN.csv OUT.png

Three panels over the attempts in campaign order: the play time of each
attempt against the level's three star times (wins in green, losses in red),
the profile's gold after each attempt, and the peak of live enemy bullets
with the hits taken.
"""
import csv
import sys

import cairo

WIDTH, HEIGHT = 1400, 1000
LEFT, RIGHT = 80, 40
PANELS = [("time per attempt (s) with the star times", 60, 420),
          ("gold after the attempt and its shopping", 470, 700),
          ("peak live enemy bullets (bars, left scale) and hits taken (dots, right scale)", 750, 960)]
INK = (0.12, 0.13, 0.16)
GRID = (0.85, 0.86, 0.88)
STAR_COLOURS = [(0.75, 0.55, 0.2), (0.55, 0.55, 0.6), (0.85, 0.7, 0.1)]


def read(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def nice_top(value):
    step = 10
    while value / step > 8:
        step *= 2 if str(step)[0] in "15" else 2.5
    return max(step, int((value // step + 1) * step)), step


def axis(ctx, title, top_y, bottom_y, top_value, step, n):
    ctx.set_font_size(13)
    ctx.set_source_rgb(*INK)
    ctx.move_to(LEFT, top_y - 10)
    ctx.show_text(title)
    v = 0
    while v <= top_value:
        y = bottom_y - (bottom_y - top_y) * v / top_value
        ctx.set_source_rgb(*GRID)
        ctx.move_to(LEFT, y)
        ctx.line_to(WIDTH - RIGHT, y)
        ctx.stroke()
        ctx.set_source_rgb(*INK)
        ctx.move_to(10, y + 4)
        ctx.show_text("%g" % v)
        v += step


def x_of(i, n):
    return LEFT + (WIDTH - LEFT - RIGHT) * (i + 0.5) / max(n, 1)


def y_of(value, top_y, bottom_y, top_value):
    return bottom_y - (bottom_y - top_y) * min(value, top_value) / top_value


def level_labels(ctx, rows, bottom_y):
    ctx.set_font_size(10)
    ctx.set_source_rgb(*INK)
    for i, r in enumerate(rows):
        if r["attempt"] == "1":
            ctx.move_to(x_of(i, len(rows)) - 9, bottom_y + 14)
            ctx.show_text("%s-%s" % (r["galaxy"], r["level"]))


def time_panel(ctx, rows):
    title, top_y, bottom_y = PANELS[0]
    top, step = nice_top(max([int(r["seconds"]) for r in rows] + [int(r["star1"]) for r in rows] + [150]))
    axis(ctx, title, top_y, bottom_y, top, step, len(rows))
    n = len(rows)
    half = (WIDTH - LEFT - RIGHT) / max(n, 1) / 2
    for s, colour in enumerate(STAR_COLOURS):
        ctx.set_source_rgb(*colour)
        ctx.set_line_width(2)
        for i, r in enumerate(rows):
            y = y_of(int(r["star%d" % (s + 1)]), top_y, bottom_y, top)
            ctx.move_to(x_of(i, n) - half, y)
            ctx.line_to(x_of(i, n) + half, y)
            ctx.stroke()
    ctx.set_dash([6, 4])
    ctx.set_source_rgb(0.3, 0.3, 0.9)
    for limit in (40, 150):
        y = y_of(limit, top_y, bottom_y, top)
        ctx.move_to(LEFT, y)
        ctx.line_to(WIDTH - RIGHT, y)
        ctx.stroke()
    ctx.set_dash([])
    for i, r in enumerate(rows):
        won = r["outcome"] == "WIN"
        ctx.set_source_rgb(*((0.15, 0.6, 0.3) if won else (0.85, 0.2, 0.2)))
        ctx.arc(x_of(i, n), y_of(int(r["seconds"]), top_y, bottom_y, top), 5, 0, 6.2832)
        ctx.fill()
    level_labels(ctx, rows, bottom_y)


def gold_panel(ctx, rows):
    title, top_y, bottom_y = PANELS[1]
    top, step = nice_top(max(int(r["gold_after"]) for r in rows) + 1)
    axis(ctx, title, top_y, bottom_y, top, step, len(rows))
    ctx.set_source_rgb(0.8, 0.6, 0.1)
    ctx.set_line_width(2.5)
    for i, r in enumerate(rows):
        point = (x_of(i, len(rows)), y_of(int(r["gold_after"]), top_y, bottom_y, top))
        (ctx.move_to if i == 0 else ctx.line_to)(*point)
    ctx.stroke()


def bullets_panel(ctx, rows):
    title, top_y, bottom_y = PANELS[2]
    top, step = nice_top(max(int(r["peak_bullets"]) for r in rows) + 1)
    axis(ctx, title, top_y, bottom_y, top, step, len(rows))
    # The hits have a scale of their own, on the right: a few dozen at most
    # against hundreds of bullets.
    hits_top, hits_step = nice_top(max(int(r["hits"]) for r in rows) + 1)
    ctx.set_source_rgb(0.85, 0.2, 0.2)
    v = 0
    while v <= hits_top:
        ctx.move_to(WIDTH - RIGHT + 4, y_of(v, top_y, bottom_y, hits_top) + 4)
        ctx.show_text("%g" % v)
        v += hits_step
    n = len(rows)
    half = (WIDTH - LEFT - RIGHT) / max(n, 1) / 2 * 0.7
    for i, r in enumerate(rows):
        ctx.set_source_rgb(0.35, 0.45, 0.8)
        y = y_of(int(r["peak_bullets"]), top_y, bottom_y, top)
        ctx.rectangle(x_of(i, n) - half, y, 2 * half, bottom_y - y)
        ctx.fill()
        ctx.set_source_rgb(0.85, 0.2, 0.2)
        ctx.arc(x_of(i, n), y_of(int(r["hits"]), top_y, bottom_y, hits_top), 4, 0, 6.2832)
        ctx.fill()
    level_labels(ctx, rows, bottom_y)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    rows = read(argv[1])
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, WIDTH, HEIGHT)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.select_font_face("DejaVu Sans")
    if not rows:
        print("campaign_plot: %s holds no attempts" % argv[1], file=sys.stderr)
    else:
        time_panel(ctx, rows)
        gold_panel(ctx, rows)
        bullets_panel(ctx, rows)
    surface.write_to_png(argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
