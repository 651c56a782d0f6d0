"""Particle definitions of the explosion effects and the soft textures they draw with.

Each definition is an Apple XML plist holding every key the engine's particle system reads
(plus the eight width/height scale keys of the game's extension). The texture is written
twice: as a PNG beside the plist (textureFileName) and embedded as base64 of the gzipped PNG
(textureImageData), so the definition works on its own wherever it is copied.

Colours follow the game's palette: hot white cores, amber and ember for fire, cyan for the
energy of the player's craft, a cool violet for boss shock waves.
"""
import base64
import gzip
import io
import math
import os
import plistlib

import cairo

ADDITIVE = (770, 1)      # src alpha, one: glows add up to white
NORMAL = (770, 771)      # src alpha, one minus src alpha: smoke and dust hide what is behind

# folder under particles/ -> definitions kept there (the search paths list every folder)
FOLDERS = {
    "flare": ["burningFlare", "burstFlare", "chaoticFlare", "pangFlare", "candleFlare", "implodingFlare",
              "growingFlare", "sparkFlare"],
    "glow": ["circleGlow", "starGlow", "fadeGlow", "flatGlow", "implodingGlow", "blastWave"],
    "smoke": ["armCloud", "toonCloud"],
    "dust": ["dustBurst", "dustRise", "dustFlare"],
}


# ---- textures ------------------------------------------------------------------------------------

def _soft_dot(size=64):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    cr = cairo.Context(s)
    c = size / 2.0
    g = cairo.RadialGradient(c, c, 0, c, c, c)
    for off, a in ((0.0, 1.0), (0.25, 0.85), (0.55, 0.35), (0.8, 0.08), (1.0, 0.0)):
        g.add_color_stop_rgba(off, 1, 1, 1, a)
    cr.set_source(g)
    cr.paint()
    return s


def _star_flare(size=64):
    """A bright core with four thin rays: reads as a lens flare when it spins."""
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    cr = cairo.Context(s)
    c = size / 2.0
    g = cairo.RadialGradient(c, c, 0, c, c, c * 0.45)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.set_source(g)
    cr.paint()
    for angle in (0, math.pi / 2):
        cr.save()
        cr.translate(c, c)
        cr.rotate(angle)
        ray = cairo.LinearGradient(-c, 0, c, 0)
        for off, a in ((0, 0), (0.5, 0.9), (1, 0)):
            ray.add_color_stop_rgba(off, 1, 1, 1, a)
        cr.set_source(ray)
        cr.move_to(-c, 0)
        cr.curve_to(-c * 0.3, -2.2, c * 0.3, -2.2, c, 0)
        cr.curve_to(c * 0.3, 2.2, -c * 0.3, 2.2, -c, 0)
        cr.fill()
        cr.restore()
    return s


def _ring(size=128):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    cr = cairo.Context(s)
    c = size / 2.0
    g = cairo.RadialGradient(c, c, c * 0.55, c, c, c)
    for off, a in ((0, 0), (0.55, 0.25), (0.8, 1.0), (0.9, 0.5), (1, 0)):
        g.add_color_stop_rgba(off, 1, 1, 1, a)
    cr.set_source(g)
    cr.paint()
    return s


def _puff(size=64):
    """A lumpy smoke puff: a few overlapping soft discs, fixed layout so the build is repeatable."""
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    cr = cairo.Context(s)
    for dx, dy, r, a in ((0, 0, 0.46, 0.7), (-0.16, -0.1, 0.28, 0.55), (0.17, -0.06, 0.3, 0.5),
                         (0.05, 0.17, 0.27, 0.5), (-0.12, 0.14, 0.22, 0.45)):
        cx, cy, rr = size * (0.5 + dx), size * (0.5 + dy), size * r
        g = cairo.RadialGradient(cx, cy, 0, cx, cy, rr)
        g.add_color_stop_rgba(0, 1, 1, 1, a)
        g.add_color_stop_rgba(0.6, 1, 1, 1, a * 0.6)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        cr.set_source(g)
        cr.paint()
    return s


def _grain(size=32):
    """Dust grain: small, hard-edged, so a burst of it reads as debris rather than glow."""
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    cr = cairo.Context(s)
    c = size / 2.0
    g = cairo.RadialGradient(c, c, 0, c, c, c)
    for off, a in ((0, 1), (0.45, 0.9), (0.7, 0.3), (1, 0)):
        g.add_color_stop_rgba(off, 1, 1, 1, a)
    cr.set_source(g)
    cr.arc(c, c, c, 0, 2 * math.pi)
    cr.fill()
    return s


TEXTURES = {
    "particle_glow.png": _soft_dot,
    "particle_flare.png": _star_flare,
    "particle_ring.png": _ring,
    "particle_puff.png": _puff,
    "particle_grain.png": _grain,
}


def _png_bytes(surf):
    buf = io.BytesIO()
    surf.write_to_png(buf)
    return buf.getvalue()


# ---- definitions ---------------------------------------------------------------------------------

def _base():
    """Every key the engine reads, at neutral values; each effect overrides what it uses."""
    d = {
        "emitterType": 0, "maxParticles": 50, "duration": 0.2, "emissionRate": 0.0,
        "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
        "angle": 90.0, "angleVariance": 180.0, "speed": 100.0, "speedVariance": 0.0,
        "startParticleSize": 32.0, "startParticleSizeVariance": 0.0,
        "finishParticleSize": 8.0, "finishParticleSizeVariance": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "gravityx": 0.0, "gravityy": 0.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "blendFuncSource": ADDITIVE[0], "blendFuncDestination": ADDITIVE[1],
        "startHeightScale": 1.0, "startHeightScaleVar": 0.0, "endHeightScale": 1.0, "endHeightScaleVar": 0.0,
        "startWidthScale": 1.0, "startWidthScaleVar": 0.0, "endWidthScale": 1.0, "endWidthScaleVar": 0.0,
    }
    _colour(d, "start", (1, 1, 1, 1))
    _colour(d, "finish", (1, 1, 1, 0))
    return d


def _colour(d, prefix, rgba, var=(0, 0, 0, 0)):
    for name, v, dv in zip(("Red", "Green", "Blue", "Alpha"), rgba, var):
        d["%sColor%s" % (prefix, name)] = float(v)
        d["%sColorVariance%s" % (prefix, name)] = float(dv)


def _def(texture, blend=ADDITIVE, start=(1, 1, 1, 1), finish=(1, 1, 1, 0), start_var=(0, 0, 0, 0),
         finish_var=(0, 0, 0, 0), **keys):
    d = _base()
    d["textureFileName"] = texture
    d["blendFuncSource"], d["blendFuncDestination"] = blend
    _colour(d, "start", start, start_var)
    _colour(d, "finish", finish, finish_var)
    for k, v in keys.items():
        if k not in d:
            raise KeyError("unknown particle key " + k)
        d[k] = float(v) if isinstance(v, float) else v
    # A burst emits all of its particles within its duration.
    if d["emissionRate"] == 0:
        d["emissionRate"] = float(d["maxParticles"]) / max(d["duration"], 0.02)
    return d


EMBER = (1.0, 0.55, 0.15, 1.0)
AMBER = (1.0, 0.78, 0.3, 1.0)
HOT = (1.0, 0.96, 0.85, 1.0)
CYAN = (0.35, 0.9, 1.0, 1.0)
VIOLET = (0.62, 0.45, 1.0, 1.0)
DUST = (0.72, 0.58, 0.42, 0.9)


def definitions():
    return {
        # The player's craft breaks up: a ball of burning fragments, amber cooling to ember red.
        "burningFlare": _def("particle_flare.png", start=HOT, finish=(0.9, 0.25, 0.05, 0.0),
                             start_var=(0, 0.1, 0.15, 0), maxParticles=140, duration=0.5,
                             particleLifespan=0.9, particleLifespanVariance=0.35, speed=140.0,
                             speedVariance=90.0, startParticleSize=46.0, startParticleSizeVariance=16.0,
                             finishParticleSize=10.0, finishParticleSizeVariance=6.0, rotationEnd=360.0,
                             rotationEndVariance=180.0, gravityy=-60.0, radialAcceleration=-40.0,
                             sourcePositionVariancex=10.0, sourcePositionVariancey=10.0),
        "burstFlare": _def("particle_flare.png", start=HOT, finish=(*CYAN[:3], 0.0), maxParticles=60,
                           duration=0.08, particleLifespan=0.55, particleLifespanVariance=0.15, speed=320.0,
                           speedVariance=90.0, startParticleSize=34.0, startParticleSizeVariance=10.0,
                           finishParticleSize=4.0, radialAcceleration=-300.0),
        # Radius mode: sparks wheel outwards from the centre in a loose vortex.
        "chaoticFlare": _def("particle_flare.png", start=AMBER, finish=(*EMBER[:3], 0.0),
                             start_var=(0, 0.15, 0.1, 0), emitterType=1, maxParticles=80, duration=0.4,
                             particleLifespan=1.1, particleLifespanVariance=0.3, startParticleSize=26.0,
                             startParticleSizeVariance=8.0, finishParticleSize=6.0, maxRadius=10.0,
                             maxRadiusVariance=6.0, minRadius=150.0, minRadiusVariance=50.0,
                             rotatePerSecond=160.0, rotatePerSecondVariance=120.0),
        "pangFlare": _def("particle_flare.png", start=HOT, finish=(*AMBER[:3], 0.0), maxParticles=14,
                          duration=0.06, particleLifespan=0.35, particleLifespanVariance=0.1, speed=40.0,
                          speedVariance=20.0, startParticleSize=70.0, startParticleSizeVariance=20.0,
                          finishParticleSize=120.0, rotationStartVariance=180.0),
        "candleFlare": _def("particle_glow.png", start=AMBER, finish=(*EMBER[:3], 0.0), maxParticles=60,
                            duration=0.6, angle=90.0, angleVariance=18.0, particleLifespan=0.8,
                            particleLifespanVariance=0.25, speed=90.0, speedVariance=30.0,
                            startParticleSize=40.0, startParticleSizeVariance=10.0, finishParticleSize=6.0,
                            gravityy=40.0, sourcePositionVariancex=14.0),
        "implodingFlare": _def("particle_flare.png", start=HOT, finish=(*VIOLET[:3], 0.0), maxParticles=40,
                               duration=0.1, particleLifespan=0.5, particleLifespanVariance=0.05, speed=150.0,
                               startParticleSize=28.0, startParticleSizeVariance=8.0, finishParticleSize=14.0,
                               rotationEnd=180.0, rotationEndVariance=90.0),
        "growingFlare": _def("particle_flare.png", start=HOT, finish=(*AMBER[:3], 0.0), maxParticles=36,
                             duration=0.1, particleLifespan=1.0, particleLifespanVariance=0.1, speed=220.0,
                             speedVariance=60.0, startParticleSize=40.0, startParticleSizeVariance=12.0,
                             finishParticleSize=40.0, rotationEndVariance=120.0),
        "sparkFlare": _def("particle_grain.png", start=HOT, finish=(*CYAN[:3], 0.0), maxParticles=90,
                           duration=0.12, particleLifespan=0.8, particleLifespanVariance=0.25, speed=300.0,
                           speedVariance=120.0, startParticleSize=10.0, startParticleSizeVariance=4.0,
                           finishParticleSize=2.0, gravityy=-250.0),

        # The boss goes down: a white-hot core, a star flash, a horizontal streak and a collapse.
        "circleGlow": _def("particle_glow.png", start=(1.0, 0.92, 0.75, 0.95), finish=(1.0, 0.5, 0.2, 0.0),
                           maxParticles=2, duration=0.05, particleLifespan=1.3, particleLifespanVariance=0.1,
                           speed=0.0, angleVariance=0.0, startParticleSize=160.0, startParticleSizeVariance=20.0,
                           finishParticleSize=420.0),
        "starGlow": _def("particle_flare.png", start=(1.0, 0.95, 0.9, 1.0), finish=(0.7, 0.85, 1.0, 0.0),
                         maxParticles=3, duration=0.05, particleLifespan=1.1, particleLifespanVariance=0.05,
                         speed=0.0, angleVariance=0.0, startParticleSize=300.0, finishParticleSize=300.0,
                         rotationStartVariance=45.0, rotationEnd=40.0),
        "fadeGlow": _def("particle_glow.png", start=(*CYAN[:3], 0.8), finish=(*VIOLET[:3], 0.0), maxParticles=6,
                         duration=0.1, particleLifespan=1.8, particleLifespanVariance=0.2, speed=20.0,
                         speedVariance=10.0, startParticleSize=120.0, startParticleSizeVariance=30.0,
                         finishParticleSize=120.0),
        "flatGlow": _def("particle_glow.png", start=(0.8, 0.95, 1.0, 0.9), finish=(0.6, 0.8, 1.0, 0.0),
                         maxParticles=2, duration=0.05, particleLifespan=0.95, speed=0.0, angleVariance=0.0,
                         startParticleSize=40.0, finishParticleSize=40.0),
        "implodingGlow": _def("particle_glow.png", start=(*VIOLET[:3], 0.9), finish=(*VIOLET[:3], 0.9),
                              maxParticles=1, duration=0.05, particleLifespan=1.0, speed=0.0,
                              angleVariance=0.0, startParticleSize=160.0, finishParticleSize=160.0),
        "blastWave": _def("particle_ring.png", start=(0.75, 0.85, 1.0, 0.9), finish=(*VIOLET[:3], 0.0),
                          maxParticles=2, duration=0.05, particleLifespan=0.7, particleLifespanVariance=0.05,
                          speed=0.0, angleVariance=0.0, startParticleSize=30.0, finishParticleSize=460.0,
                          finishParticleSizeVariance=30.0),

        # Smoke: drawn over what is behind, so it uses normal blending.
        "armCloud": _def("particle_puff.png", blend=NORMAL, start=(0.45, 0.42, 0.48, 0.85),
                         finish=(0.2, 0.2, 0.24, 0.0), maxParticles=24, duration=0.15, particleLifespan=1.2,
                         particleLifespanVariance=0.3, speed=90.0, speedVariance=30.0, startParticleSize=44.0,
                         startParticleSizeVariance=12.0, finishParticleSize=96.0, finishParticleSizeVariance=20.0,
                         rotationStartVariance=180.0, rotationEndVariance=90.0, radialAcceleration=-60.0),
        "toonCloud": _def("particle_puff.png", blend=NORMAL, start=(0.85, 0.85, 0.9, 0.95),
                          finish=(0.5, 0.5, 0.58, 0.0), maxParticles=18, duration=0.1, particleLifespan=1.3,
                          particleLifespanVariance=0.3, speed=55.0, speedVariance=20.0, startParticleSize=60.0,
                          startParticleSizeVariance=16.0, finishParticleSize=110.0, rotationStartVariance=180.0,
                          radialAcceleration=-30.0),

        # Ground hits throw up dust: brown grains that fall back.
        "dustBurst": _def("particle_grain.png", blend=NORMAL, start=DUST, finish=(*DUST[:3], 0.0),
                          start_var=(0.08, 0.08, 0.06, 0), maxParticles=70, duration=0.1, angle=90.0,
                          angleVariance=70.0, particleLifespan=1.0, particleLifespanVariance=0.3, speed=170.0,
                          speedVariance=70.0, startParticleSize=12.0, startParticleSizeVariance=5.0,
                          finishParticleSize=6.0, gravityy=-260.0, sourcePositionVariancex=16.0),
        "dustRise": _def("particle_puff.png", blend=NORMAL, start=(*DUST[:3], 0.7), finish=(*DUST[:3], 0.0),
                         maxParticles=20, duration=0.2, angle=90.0, angleVariance=15.0, particleLifespan=1.2,
                         particleLifespanVariance=0.3, speed=130.0, speedVariance=40.0, startParticleSize=50.0,
                         startParticleSizeVariance=14.0, finishParticleSize=90.0, sourcePositionVariancex=20.0),
        # Its size hook grows the particle through its second second, so it lives past 1 s.
        "dustFlare": _def("particle_glow.png", start=(1.0, 0.85, 0.6, 0.9), finish=(1.0, 0.6, 0.3, 0.9),
                          maxParticles=12, duration=0.1, particleLifespan=2.0, particleLifespanVariance=0.2,
                          angle=90.0, angleVariance=60.0, speed=160.0, speedVariance=40.0,
                          startParticleSize=60.0, startParticleSizeVariance=20.0, finishParticleSize=60.0),
    }


def build(root):
    textures = {name: _png_bytes(fn()) for name, fn in sorted(TEXTURES.items())}
    defs = definitions()
    placed = {n for names in FOLDERS.values() for n in names}
    if placed != set(defs):
        raise ValueError("particle folders and definitions disagree: %s" % sorted(placed ^ set(defs)))
    for folder, names in sorted(FOLDERS.items()):
        out = os.path.join(root, "particles", folder)
        os.makedirs(out, exist_ok=True)
        for name in names:
            d = dict(defs[name])
            png = textures[d["textureFileName"]]
            d["textureImageData"] = base64.b64encode(gzip.compress(png, mtime=0)).decode("ascii")
            with open(os.path.join(out, d["textureFileName"]), "wb") as f:
                f.write(png)
            with open(os.path.join(out, name + ".plist"), "wb") as f:
                plistlib.dump(d, f, sort_keys=True)
    return len(defs)
