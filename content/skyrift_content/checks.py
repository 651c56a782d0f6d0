"""Measures finished pictures against the colour plan: the readability rules as numbers.

Every check takes pictures as RGBA float arrays (straight alpha, 0..1, rows top down) keyed
by a name, and returns its problems as readable lines ("name: what"); no lines, no fault.

- bullet frames: the frame (the box collision uses) is at most bullet_box_ratio_max times the
  opaque core, and the saturated pixels keep to the enemy hues;
- shots, crafts: their saturated pixels keep to their own hues; nothing on a craft but its
  dead point is in the dead point's hues, and the dead point is there;
- backgrounds: the saturated pixels keep to the background's hues, every pixel of the play
  area is far enough below a bullet's core, and the brightest (the stars) is dimmer than any
  bullet;
- pairs that must be told apart (shot and bullet, bullet and background, dead point and
  craft) stay apart in CIELAB under simulated deuteranopia, protanopia and tritanopia.

Depends on numpy only; reading files is the caller's business (tools/check_content.py).
"""
import numpy as np

from . import plan as colour_plan

# Colour-vision simulation matrices (full severity) acting on linear RGB.
SIMULATIONS = {
    "none": np.eye(3),
    "protanopia": np.array([[0.152286, 1.052583, -0.204868],
                            [0.114503, 0.786281, 0.099216],
                            [-0.003882, -0.048116, 1.051998]]),
    "deuteranopia": np.array([[0.367322, 0.860646, -0.227968],
                              [0.280085, 0.672501, 0.047413],
                              [-0.011820, 0.042940, 0.968881]]),
    "tritanopia": np.array([[1.255528, -0.076749, -0.178779],
                            [-0.078411, 0.930809, 0.147602],
                            [0.004733, 0.691367, 0.303900]]),
}


# A bullet's dark rim is darker than this; everything brighter is its lit core.
RIM_LUMINANCE = 0.02


# ---- colour arithmetic ---------------------------------------------------------------------------

def to_linear(rgb):
    rgb = np.asarray(rgb, dtype=np.float64)
    return np.where(rgb <= 0.04045, rgb / 12.92, ((rgb + 0.055) / 1.055) ** 2.4)


def to_srgb(lin):
    lin = np.clip(lin, 0, 1)
    return np.where(lin <= 0.0031308, lin * 12.92, 1.055 * lin ** (1 / 2.4) - 0.055)


def luminance(rgb):
    """Relative luminance of sRGB colours (last axis r, g, b)."""
    lin = to_linear(rgb)
    return lin[..., 0] * 0.2126 + lin[..., 1] * 0.7152 + lin[..., 2] * 0.0722


def simulate(rgb, kind):
    lin = to_linear(rgb)
    return to_srgb(lin @ SIMULATIONS[kind].T)


def to_lab(rgb):
    lin = to_linear(rgb)
    m = np.array([[0.4124, 0.3576, 0.1805], [0.2126, 0.7152, 0.0722], [0.0193, 0.1192, 0.9505]])
    xyz = lin @ m.T / np.array([0.95047, 1.0, 1.08883])
    f = np.where(xyz > 0.008856, np.cbrt(xyz), 7.787 * xyz + 16 / 116.0)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]), 200 * (f[..., 1] - f[..., 2])], -1)


def delta_e(a, b):
    return float(np.linalg.norm(to_lab(np.asarray(a)) - to_lab(np.asarray(b))))


def hsv(rgb):
    """Hue in degrees, saturation and value of sRGB colours."""
    r, g, b = rgb[..., 0], rgb[..., 1], rgb[..., 2]
    v = np.max(rgb[..., :3], axis=-1)
    c = v - np.min(rgb[..., :3], axis=-1)
    s = np.where(v > 0, c / np.maximum(v, 1e-9), 0)
    safe = np.maximum(c, 1e-9)
    h = np.where(v == r, ((g - b) / safe) % 6, np.where(v == g, (b - r) / safe + 2, (r - g) / safe + 4))
    return np.where(c > 0, h * 60.0, 0.0), s, v


def in_hues(h, hue_range):
    a, b = hue_range
    return (h >= a) & (h <= b) if a <= b else (h >= a) | (h <= b)


# ---- measurements of one picture -----------------------------------------------------------------

def saturated_mask(rgba, key="saturated"):
    rules = colour_plan.plan()[key]
    _, s, v = hsv(rgba[..., :3])
    return (rgba[..., 3] >= 0.5) & (s >= rules["min_saturation"]) & (v >= rules["min_value"])


def box_ratio(rgba):
    """The frame's area over its opaque core's (pixels at least half covered)."""
    core = np.count_nonzero(rgba[..., 3] >= colour_plan.plan()["bullet_core_alpha"])
    h, w = rgba.shape[:2]
    return float("inf") if core == 0 else w * h / core


def body_colour(rgba):
    """The colour a picture is seen as: the mean of its saturated pixels (else of its opaque ones)."""
    mask = saturated_mask(rgba)
    if not mask.any():
        mask = rgba[..., 3] >= 0.5
    if not mask.any():
        return np.zeros(3)
    return to_srgb(to_linear(rgba[..., :3][mask]).mean(axis=0))


def core_luminance(rgba):
    """The bright core: the luminance most of the lit opaque pixels reach (90th percentile)."""
    opaque = rgba[..., 3] >= 0.5
    return float(np.percentile(luminance(rgba[..., :3][opaque]), 90)) if opaque.any() else 0.0


def lit_luminance(rgba):
    """The mean luminance of the lit part: the opaque pixels above the dark rim."""
    opaque = rgba[..., 3] >= 0.5
    lum = luminance(rgba[..., :3][opaque])
    lit = lum[lum > RIM_LUMINANCE]
    return float(lit.mean()) if lit.size else 0.0


def _hue_breaches(name, rgba, role, share=0.98, mask=None):
    sat = saturated_mask(rgba) if mask is None else mask
    n = np.count_nonzero(sat)
    if n == 0:
        return []
    h, _, _ = hsv(rgba[..., :3][sat])
    inside = np.count_nonzero(in_hues(h, colour_plan.hue_range(role)))
    if inside >= share * n:
        return []
    outside = h[~in_hues(h, colour_plan.hue_range(role))]
    return ["%s: %d of %d saturated pixels outside the %s hues %s (e.g. hue %.0f)"
            % (name, n - inside, n, role.replace("_", " "), list(colour_plan.hue_range(role)), outside[0])]


# ---- checks --------------------------------------------------------------------------------------

def check_bullets(frames):
    limit = colour_plan.plan()["bullet_box_ratio_max"]
    problems = []
    for name, rgba in sorted(frames.items()):
        ratio = box_ratio(rgba)
        if ratio > limit:
            problems.append("%s: box %dx%d is %.2f times its opaque core (at most %.2f)"
                            % (name, rgba.shape[1], rgba.shape[0], ratio, limit))
        problems += _hue_breaches(name, rgba, "enemy_bullets")
    return problems


def check_shots(frames):
    problems = []
    for name, rgba in sorted(frames.items()):
        problems += _hue_breaches(name, rgba, "player_shots")
    return problems


def check_craft(name, rgba, dead_xy, ring):
    """dead_xy: the dead point in picture pixels (top-left origin); ring: its drawn radius."""
    h, w = rgba.shape[:2]
    yy, xx = np.mgrid[0:h, 0:w]
    near = (xx + 0.5 - dead_xy[0]) ** 2 + (yy + 0.5 - dead_xy[1]) ** 2 <= (ring + 1.0) ** 2
    sat = saturated_mask(rgba)
    hue, _, _ = hsv(rgba[..., :3])
    red = sat & in_hues(hue, colour_plan.hue_range("dead_point"))
    problems = []
    stray = np.count_nonzero(red & ~near)
    if stray:
        ys, xs = np.nonzero(red & ~near)
        problems.append("%s: %d pixels of the dead point's colour away from it (first at %d,%d)"
                        % (name, stray, xs[0], ys[0]))
    if np.count_nonzero(red & near) < 3:
        problems.append("%s: no dead point drawn at %.0f,%.0f" % (name, dead_xy[0], dead_xy[1]))
    problems += _hue_breaches(name, rgba, "crafts", share=0.99, mask=sat & ~near)
    return problems


def check_background(name, rgba, bullet_frames):
    rules = colour_plan.plan()
    top = rules["play_area"]["top_margin"]
    play = rgba[top:]
    problems = []
    sat = saturated_mask(play, "background_saturated")
    share = rules["background_saturated"]["share_in_range"]
    problems += _hue_breaches(name, play, "background", share=share, mask=sat)
    brightest = float(luminance(play[..., :3]).max())
    need = rules["contrast"]["bullet_core_over_background_min"]
    for bullet, frame in sorted(bullet_frames.items()):
        c = (core_luminance(frame) + 0.05) / (brightest + 0.05)
        if c < need:
            problems.append("%s: %s's core is only %.2f:1 over the brightest pixel (at least %.1f:1)"
                            % (name, bullet, c, need))
        if rules["contrast"]["star_below_bullet_luminance"] and brightest >= lit_luminance(frame):
            problems.append("%s: its brightest star (luminance %.3f) is as bright as %s (%.3f)"
                            % (name, brightest, bullet, lit_luminance(frame)))
    return problems


def bright_nebula_colour(rgba):
    """What a bullet flies over at the brightest: the 99.5th-percentile pixel of the play area."""
    top = colour_plan.plan()["play_area"]["top_margin"]
    flat = rgba[top:, :, :3].reshape(-1, 3)
    lum = luminance(flat)
    return flat[int(np.argsort(lum)[int(len(lum) * 0.995)])]


def check_told_apart(pairs):
    """pairs: (what, colour a, colour b) in sRGB; each must differ under every simulation."""
    rules = colour_plan.plan()["told_apart"]
    problems = []
    for what, a, b in pairs:
        for kind in rules["simulations"]:
            d = delta_e(simulate(np.asarray(a, dtype=np.float64), kind), simulate(np.asarray(b, dtype=np.float64), kind))
            if d < rules["min_delta_e"]:
                problems.append("%s: only %.1f apart under %s (at least %.1f)" % (what, d, kind, rules["min_delta_e"]))
    return problems
