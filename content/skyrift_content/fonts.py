"""Fonts under the names the game asks for, copied from Debian font packages.

livewired.ttf (HUD figures and labels)  <- Jura Bold (fonts-jura), a technical sans
batmfa__.ttf  (titles, result figures)  <- League Spartan Bold (fonts-league-spartan)
aspace_demo.otf (galaxy names)          <- Ferrite Core DX Display (fonts-ferrite-core)
tahoma.ttf (the system font)            <- DejaVu Sans (fonts-dejavu-core)
"""
import os
import shutil

SOURCES = {
    "livewired.ttf": ("fonts-jura", ["/usr/share/fonts/opentype/jura/Jura-Bold.otf"]),
    "batmfa__.ttf": ("fonts-league-spartan", ["/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf"]),
    "aspace_demo.otf": ("fonts-ferrite-core", ["/usr/share/fonts/opentype/ferrite-core/FerriteCoreDX-Display.otf"]),
    "tahoma.ttf": ("fonts-dejavu-core", ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"]),
}
FALLBACK = ("fonts-dejavu-core", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
# Each font travels with its licence: the copyright file of the Debian package it came from.
COPYRIGHT = "/usr/share/doc/%s/copyright"


def build(root):
    out = os.path.join(root, "fonts")
    licences = os.path.join(root, "licenses")
    os.makedirs(out, exist_ok=True)
    os.makedirs(licences, exist_ok=True)
    index = ["Licences of the fonts bundled in fonts/ (each the copyright file of its Debian package):", ""]
    for name, (package, candidates) in sorted(SOURCES.items()):
        src = next((c for c in candidates if os.path.exists(c)), None)
        if src is None:
            print("content: font for %s not installed, using %s" % (name, FALLBACK[1]))
            package, src = FALLBACK
        shutil.copyfile(src, os.path.join(out, name))
        shutil.copyfile(COPYRIGHT % package, os.path.join(licences, package + ".copyright"))
        index.append("fonts/%s: %s from %s, see %s.copyright" % (name, os.path.basename(src), package, package))
    with open(os.path.join(licences, "FONTS.txt"), "w") as f:
        f.write("\n".join(index) + "\n")
