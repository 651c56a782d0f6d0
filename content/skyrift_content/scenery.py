"""Level backgrounds (one per level, tinted by galaxy) and the map page of each galaxy."""
from . import backgrounds
from .draw import hexrgb

PLANET = {1: hexrgb("#3a8ae0"), 2: hexrgb("#c04ad0"), 3: hexrgb("#8a6ae0")}


def build(a, galaxies, levels_per_galaxy=10):
    for g in galaxies:
        a.file("gfx/bg", "bg_%d.png" % g, backgrounds.space(480, 800, 100 + g, palette=g, brightness=1.15, stars=320,
                                                           grid=True))
        for lvl in range(1, levels_per_galaxy + 1):
            planet = None
            if lvl % 3 == 1:
                # a planet low on the screen behind the player, never behind the boss
                planet = (60 + (lvl * 97) % 360, 700 + (lvl % 2) * 40, 60 + lvl * 6, PLANET[g])
            a.file("gfx/bg", "level_bg_%d_%d.png" % (g, lvl),
                   backgrounds.space(480, 800, g * 1000 + lvl, palette=g, brightness=0.75 + 0.03 * lvl, planet=planet))
