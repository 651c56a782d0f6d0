"""Full-screen space backgrounds: fractal nebula, star field and a faint grid, per galaxy palette.

Kept dark on purpose (peak brightness about a third) so the neon enemy bullets, which have
white cores and dark rims, read against every one of them.
"""
import math

import cairo
import numpy as np

from .draw import hexrgb, radial

# Every palette keeps to the background's hues of the colour plan (blue to violet), which no
# bullet and no shot uses.
PALETTES = {
    1: [hexrgb("#04101f"), hexrgb("#0b3f7e"), hexrgb("#1d62aa"), hexrgb("#6a3fb0")],
    2: [hexrgb("#0c0618"), hexrgb("#4a1670"), hexrgb("#7a28a0"), hexrgb("#2a56b0")],
    3: [hexrgb("#0e0716"), hexrgb("#4c1a68"), hexrgb("#86389e"), hexrgb("#3a1a8a")],
    0: [hexrgb("#050a1c"), hexrgb("#153a78"), hexrgb("#2a60a8"), hexrgb("#5a2a90")],
}
# The brightest a star may be (alpha of a white dot over the nebula): dimmer than any bullet.
STAR_ALPHA = 0.26
GLINT_ALPHA = 0.1
# The brightest the nebula itself gets, per channel.
NEBULA_MAX = 0.36


def _noise(w, h, rng, octaves=6, base=3):
    acc = np.zeros((h, w), dtype=np.float64)
    amp, total = 1.0, 0.0
    for o in range(octaves):
        gw, gh = base * 2 ** o + 1, int(base * 2 ** o * h / w) + 2
        grid = rng.random_sample((gh, gw))
        ys = np.linspace(0, gh - 1.001, h)
        xs = np.linspace(0, gw - 1.001, w)
        y0 = ys.astype(int)
        x0 = xs.astype(int)
        fy = (ys - y0)[:, None]
        fx = (xs - x0)[None, :]
        fy = fy * fy * (3 - 2 * fy)
        fx = fx * fx * (3 - 2 * fx)
        a = grid[y0][:, x0]
        b = grid[y0][:, x0 + 1]
        c = grid[y0 + 1][:, x0]
        d = grid[y0 + 1][:, x0 + 1]
        acc += amp * ((a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy)
        total += amp
        amp *= 0.55
    return acc / total


def _to_surface(rgb):
    h, w, _ = rgb.shape
    arr = np.zeros((h, w, 4), dtype=np.uint8)
    arr[..., 0] = np.clip(rgb[..., 2] * 255, 0, 255)
    arr[..., 1] = np.clip(rgb[..., 1] * 255, 0, 255)
    arr[..., 2] = np.clip(rgb[..., 0] * 255, 0, 255)
    arr[..., 3] = 255
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = s.get_stride()
    buf = s.get_data()
    view = np.ndarray(shape=(h, stride // 4, 4), dtype=np.uint8, buffer=buf)
    view[:, :w, :] = arr
    s.mark_dirty()
    return s


def space(w, h, seed, palette=1, brightness=1.0, stars=260, grid=False, planet=None):
    rng = np.random.RandomState(seed)
    pal = [np.array(c[:3]) for c in PALETTES[palette]]
    n1 = _noise(w, h, rng)
    n2 = _noise(w, h, rng, octaves=5, base=2)
    # ridge the first field into wisps, keep the second as broad colour zones
    wisps = np.clip(1.0 - np.abs(n1 - 0.5) * 3.2, 0, 1) ** 2.2
    zone = np.clip((n2 - 0.3) * 2.2, 0, 1)
    yy = np.linspace(0, 1, h)[:, None]
    vign = 1.0 - 0.55 * (np.abs(np.linspace(-1, 1, w))[None, :] ** 2)
    rgb = pal[0][None, None, :] * (0.8 + 0.4 * yy[..., None])
    neb = (pal[1][None, None, :] * (1 - zone[..., None]) + pal[3][None, None, :] * zone[..., None])
    rgb = rgb + neb * (wisps * 0.55 * brightness)[..., None] * vign[..., None]
    rgb = rgb + pal[2][None, None, :] * ((wisps ** 3) * 0.35 * brightness * zone)[..., None]
    rgb = np.clip(rgb, 0, NEBULA_MAX)
    s = _to_surface(rgb)
    cr = cairo.Context(s)
    if planet:
        px, py, pr, pc = planet
        cr.arc(px, py, pr, 0, 2 * math.pi)
        cr.set_source(radial(px - pr * 0.4, py - pr * 0.4, pr * 1.6, [(0, pc[:3] + (0.4,)), (0.6, tuple(c * 0.35 for c in pc[:3]) + (0.6,)), (1, (0, 0, 0, 0.7))]))
        cr.fill()
        cr.arc(px, py, pr, 0, 2 * math.pi)
        cr.set_source_rgba(pc[0], pc[1], pc[2], 0.35)
        cr.set_line_width(2)
        cr.stroke()
    # stars: many faint pixels, some soft glints with a cross flare
    for i in range(stars):
        x, y = rng.random_sample() * w, rng.random_sample() * h
        m = rng.random_sample() ** 3
        r = 0.5 + m * 1.4
        a = 0.25 + 0.6 * m
        tint = [(1, 1, 1), (0.75, 0.85, 1), (1, 0.9, 0.75)][rng.randint(3)]
        cr.arc(x, y, r, 0, 2 * math.pi)
        cr.set_source_rgba(tint[0], tint[1], tint[2], a / 0.85 * STAR_ALPHA)
        cr.fill()
        if m > 0.55:
            cr.set_source(radial(x, y, 7 * r, [(0, tint + (GLINT_ALPHA,)), (1, tint + (0,))]))
            cr.arc(x, y, 7 * r, 0, 2 * math.pi)
            cr.fill()
    if grid:
        cr.set_line_width(1)
        for gy in range(0, h, 40):
            cr.move_to(0, gy + 0.5)
            cr.line_to(w, gy + 0.5)
        for gx in range(0, w, 40):
            cr.move_to(gx + 0.5, 0)
            cr.line_to(gx + 0.5, h)
        cr.set_source_rgba(0.4, 0.9, 1.0, 0.045)
        cr.stroke()
    return s
