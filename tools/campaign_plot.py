#!/usr/bin/python3
"""Draws a campaign CSV (skyrift_autoplay --campaign --csv) as a PNG, or tables
several campaigns level by level.

Usage: campaign_plot.py CAMPAIGN.csv OUT.png
       campaign_plot.py --table OUT.md PILOT=CAMPAIGN.csv [PILOT=CAMPAIGN.csv ...]

Three panels over the attempts in campaign order: the play time of each
attempt against the level's three star times (wins in green, losses in red),
the profile's gold after each attempt, and the difficulty curve: the peak of
live enemy bullets (bars) and the difficulty figure, that peak weighed up by
the pilot's hits a minute (peak x (1 + hits a minute / 60); the first attempts
of each galaxy joined by a line, a level below an earlier one of its galaxy
ringed), with the hits taken.

The table has one row per level: for every campaign the difficulty figure of
its first attempt, and the peak live bullets with the shares, at that moment,
of the largest single element of the pattern and of the largest repeated ring
(of the first campaign's first attempt), and for every campaign its time,
stars and hits per minute on its winning (else last) attempt.
"""
import csv
import sys

import cairo

WIDTH, HEIGHT = 1400, 1000
LEFT, RIGHT = 80, 40
PANELS = [("time per attempt (s) with the star times", 60, 420),
          ("gold after the attempt and its shopping", 470, 700),
          ("difficulty: peak live enemy bullets (bars) and the difficulty figure (line: first attempts joined, a "
           "dip ringed), left scale; hits taken (dots, right scale)", 750, 960)]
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


def difficulty(r):
    """The campaign's figure; an older CSV without it has the peak alone."""
    return int(r.get("difficulty") or r["peak_bullets"])


def bullets_panel(ctx, rows):
    title, top_y, bottom_y = PANELS[2]
    top, step = nice_top(max(max(int(r["peak_bullets"]), difficulty(r)) for r in rows) + 1)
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
    curve_line(ctx, rows, top_y, bottom_y, top)
    level_labels(ctx, rows, bottom_y)


def curve_line(ctx, rows, top_y, bottom_y, top):
    """Joins each galaxy's first attempts and rings a level that falls below an earlier one."""
    n = len(rows)
    ctx.set_line_width(2.5)
    galaxy, highest = None, 0
    for i, r in enumerate(rows):
        if r["attempt"] != "1":
            continue
        point = (x_of(i, n), y_of(difficulty(r), top_y, bottom_y, top))
        ctx.set_source_rgb(0.1, 0.15, 0.35)
        if r["galaxy"] != galaxy:
            ctx.stroke()
            ctx.move_to(*point)
            galaxy, highest = r["galaxy"], 0
        else:
            ctx.line_to(*point)
        if difficulty(r) < highest:
            ctx.stroke()
            ctx.set_source_rgb(0.95, 0.55, 0.1)
            ctx.arc(point[0], point[1], 8, 0, 6.2832)
            ctx.stroke()
            ctx.set_source_rgb(0.1, 0.15, 0.35)
            ctx.move_to(*point)
        highest = max(highest, difficulty(r))
    ctx.stroke()


def final_attempts(rows):
    """Per level, the winning attempt, else the last one."""
    out = {}
    for r in rows:
        key = (int(r["galaxy"]), int(r["level"]))
        if key not in out or out[key]["outcome"] != "WIN":
            out[key] = r
    return out


def share(row, column):
    value = row.get(column)
    return "?" if value is None else "%.0f %%" % (100 * float(value))


def table(out_path, campaigns):
    names = [name for name, _ in campaigns]
    firsts = [{(int(r["galaxy"]), int(r["level"])): r for r in rows if r["attempt"] == "1"} for _, rows in campaigns]
    finals = [final_attempts(rows) for _, rows in campaigns]
    lines = ["| level | " + " | ".join("difficulty %s" % n for n in names) +
             " | peak live bullets | largest element | largest ring | " +
             " | ".join("%s: time, stars, hits/min" % n for n in names) + " |",
             "|---|" + "---|" * (len(names) * 2 + 3)]
    for key in sorted(firsts[0]):
        first = firsts[0][key]
        figures = ["-" if key not in f else str(difficulty(f[key])) for f in firsts]
        cells = []
        for final in finals:
            r = final.get(key)
            cells.append("-" if r is None else "%s %s s, %s stars, %s" % (
                r["outcome"], r["seconds"], r["stars"], r.get("hits_per_minute", "?")))
        lines.append("| %d-%d | %s | %s | %s | %s | %s |" % (
            key[0], key[1], " | ".join(figures), first["peak_bullets"], share(first, "largest_element_share"),
            share(first, "largest_ring_share"), " | ".join(cells)))
    with open(out_path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main(argv):
    if len(argv) >= 4 and argv[1] == "--table":
        campaigns = []
        for spec in argv[3:]:
            name, _, path = spec.partition("=")
            campaigns.append((name, read(path)))
        table(argv[2], campaigns)
        return 0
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
