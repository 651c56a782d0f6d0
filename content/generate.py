#!/usr/bin/python3
"""Builds the whole asset tree of Sky Rift from the sources beside this script.

Usage: generate.py OUT_DIR [STAMP_FILE]
With a stamp file, the review pictures (the bosses' contact sheet) are written beside it.
Output is deterministic: fixed seeds, no clock, sorted iteration.
"""
import json
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from skyrift_content import (assets, bosses, bullets, crafts, data, feedback, fonts, icons,  # noqa: E402
                             particles, scenery, sounds, tree_check, ui)


def boss_textures():
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "Boss.json")) as f:
        return sorted({b["textureId"] for b in json.load(f)["Boss"]})


def main(argv):
    out = os.path.abspath(argv[1])
    started = time.monotonic()
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    data.build(out)
    fonts.build(out)
    a = assets.Assets(out)
    ui.build(a)
    crafts.build(a)
    bosses.build(a, boss_textures())
    bullets.build(a)
    feedback.build(a)
    scenery.build(a, [1, 2, 3])
    summary = a.write_sheets()
    particles.build(out)
    sounds.build(out)
    icons.build(out)
    for plist, n in sorted(summary.items()):
        print("content: %-22s %4d frames" % (plist, n))
    problems = tree_check.check_tree(out)
    for line in problems:
        print("content check: " + line)
    if problems:
        # no stamp: the build stops here and tries again next time
        sys.exit("content: %d problems with the colour plan or the bullet boxes" % len(problems))
    print("content: generated and checked in %.1f s" % (time.monotonic() - started))
    if len(argv) > 2:
        # review pictures go beside the stamp, outside the shipped tree
        bosses.contact_sheet(boss_textures(), os.path.join(os.path.dirname(os.path.abspath(argv[2])),
                                                           "boss_contact_sheet.png"))
        with open(argv[2], "w") as f:
            f.write("ok\n")


if __name__ == "__main__":
    main(sys.argv)
