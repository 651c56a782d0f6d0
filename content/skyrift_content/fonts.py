"""Fonts under the names the game asks for, copied from Debian font packages.

livewired.ttf (HUD figures and labels)  <- Jura Bold (fonts-jura), a technical sans
batmfa__.ttf  (titles, result figures)  <- League Spartan Bold (fonts-league-spartan)
aspace_demo.otf (galaxy names)          <- Ferrite Core DX Display (fonts-ferrite-core)
tahoma.ttf (the system font)            <- DejaVu Sans (fonts-dejavu-core)
"""
import os
import shutil

SOURCES = {
    "livewired.ttf": ["/usr/share/fonts/opentype/jura/Jura-Bold.otf"],
    "batmfa__.ttf": ["/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf"],
    "aspace_demo.otf": ["/usr/share/fonts/opentype/ferrite-core/FerriteCoreDX-Display.otf"],
    "tahoma.ttf": ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"],
}
FALLBACK = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def build(root):
    out = os.path.join(root, "fonts")
    os.makedirs(out, exist_ok=True)
    for name, candidates in SOURCES.items():
        src = next((c for c in candidates if os.path.exists(c)), None)
        if src is None:
            print("content: font for %s not installed, using %s" % (name, FALLBACK))
            src = FALLBACK
        shutil.copyfile(src, os.path.join(out, name))
