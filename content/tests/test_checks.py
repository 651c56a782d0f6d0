"""The content checks find what they are meant to find: a bullet frame wider than its core,
colours outside their role's hues, a stray red or a missing dead point on a craft, a star
brighter than a bullet, colours that only colour-blind eyes confuse; and a planted bad frame
in a real asset tree stops the check tool. SKYRIFT_ASSETS names the generated tree."""
import os
import plistlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from skyrift_content import checks, tree_check  # noqa: E402

ASSETS = os.environ.get("SKYRIFT_ASSETS", "")


def picture(w, h, rgb, shape="disc", margin=0.0, glow=0.0):
    """A bullet-like fixture: a filled ellipse of `rgb` inset by `margin` px, with an optional
    faint glow (alpha `glow`) over the rest of the frame; or a rhombus."""
    yy, xx = np.mgrid[0:h, 0:w] + 0.5
    rx, ry = w / 2.0 - margin, h / 2.0 - margin
    u, v = (xx - w / 2.0) / rx, (yy - h / 2.0) / ry
    inside = (np.abs(u) + np.abs(v) <= 1) if shape == "rhombus" else (u * u + v * v <= 1)
    out = np.zeros((h, w, 4))
    out[..., :3] = rgb
    out[..., 3] = np.where(inside, 1.0, glow)
    return out


RED, CYAN, VIOLET = (1.0, 0.23, 0.23), (0.22, 0.91, 1.0), (0.3, 0.1, 0.5)


class BulletFrames(unittest.TestCase):
    CASES = [
        # name, fixture, expected words in the problems (empty: clean)
        ("tight disc", picture(16, 16, RED), []),
        ("tight needle", picture(7, 22, RED), []),
        ("disc in a glow margin", picture(22, 22, RED, margin=3, glow=0.3), ["times its opaque core"]),
        ("rhombus", picture(14, 20, RED, shape="rhombus"), ["times its opaque core"]),
        ("cyan like a shot", picture(16, 16, CYAN), ["outside the enemy bullets hues"]),
    ]

    def test_each_frame_is_judged_on_its_box_and_hue(self):
        for name, frame, expected in self.CASES:
            with self.subTest(name):
                problems = checks.check_bullets({"f.png": frame})
                if not expected:
                    self.assertEqual(problems, [])
                for words in expected:
                    self.assertTrue(any(words in p for p in problems), problems)

    def test_shots_keep_to_their_own_hues(self):
        self.assertEqual(checks.check_shots({"s.png": picture(8, 20, CYAN)}), [])
        self.assertTrue(checks.check_shots({"s.png": picture(8, 20, RED)}))


class Crafts(unittest.TestCase):
    def craft(self, light=None, dead=True):
        rgba = picture(40, 40, (0.3, 0.8, 1.0))
        if light:
            rgba[4:9, 4:9, :3] = light
        if dead:
            rgba[19:22, 19:22, :3] = RED
        return rgba

    def test_only_the_dead_point_is_red_and_it_is_there(self):
        cases = [("clean", self.craft(), []),
                 ("red wingtip light", self.craft(light=RED), ["dead point's colour away from it"]),
                 ("no dead point", self.craft(dead=False), ["no dead point drawn"]),
                 ("orange trim", self.craft(light=(1.0, 0.55, 0.1)), ["outside the crafts hues"])]
        for name, rgba, expected in cases:
            with self.subTest(name):
                problems = checks.check_craft("c.png", rgba, (20.5, 20.5), 4.0)
                self.assertEqual(bool(problems), bool(expected), problems)
                for words in expected:
                    self.assertTrue(any(words in p for p in problems), problems)


class Backgrounds(unittest.TestCase):
    def test_a_star_brighter_than_a_bullet_is_caught(self):
        bg = np.zeros((200, 100, 4))
        bg[..., :3] = (0.03, 0.04, 0.12)
        bg[..., 3] = 1
        bullet = picture(12, 12, (0.9, 0.2, 0.2))
        self.assertEqual(checks.check_background("bg.png", bg, {"b.png": bullet}), [])
        bg[150, 50, :3] = (0.95, 0.95, 0.95)
        problems = checks.check_background("bg.png", bg, {"b.png": bullet})
        self.assertTrue(any("as bright as b.png" in p for p in problems), problems)
        self.assertTrue(any("over the brightest pixel" in p for p in problems), problems)

    def test_a_nebula_in_a_bullet_hue_is_caught(self):
        bg = np.zeros((200, 100, 4))
        bg[..., :3] = (0.35, 0.12, 0.02)
        bg[..., 3] = 1
        problems = checks.check_background("bg.png", bg, {})
        self.assertTrue(any("outside the background hues" in p for p in problems), problems)


class ColourBlindness(unittest.TestCase):
    def test_a_pair_only_a_protanope_confuses_is_caught_under_protanopia_alone(self):
        # Move a grey along the direction the protanopia matrix loses (linear RGB).
        _, _, vt = np.linalg.svd(checks.SIMULATIONS["protanopia"])
        lost = vt[-1] / np.max(np.abs(vt[-1]))
        a_lin = np.array([0.25, 0.25, 0.25])
        b_lin = np.clip(a_lin + 0.2 * lost, 0, 1)
        a, b = checks.to_srgb(a_lin), checks.to_srgb(b_lin)
        problems = checks.check_told_apart([("pair", a, b)])
        self.assertTrue(any("protanopia" in p for p in problems), problems)
        self.assertFalse(any("under none" in p for p in problems), problems)

    def test_simulations_keep_greys(self):
        for kind in checks.SIMULATIONS:
            with self.subTest(kind):
                grey = np.array([0.5, 0.5, 0.5])
                self.assertLess(checks.delta_e(checks.simulate(grey, kind), grey), 1.0)


@unittest.skipUnless(os.path.isdir(ASSETS), "SKYRIFT_ASSETS is not a generated tree")
class GeneratedTree(unittest.TestCase):
    def test_the_shipped_content_passes(self):
        self.assertEqual(tree_check.check_tree(ASSETS), [])

    def test_a_planted_glowing_frame_stops_the_check_tool(self):
        with tempfile.TemporaryDirectory() as tmp:
            for part in ("data", os.path.join("gfx", "bullets"), os.path.join("gfx", "craft"),
                         os.path.join("gfx", "bg")):
                shutil.copytree(os.path.join(ASSETS, part), os.path.join(tmp, part))
            plist = os.path.join(tmp, "gfx", "bullets", "bullets.plist")
            with open(plist, "rb") as f:
                doc = plistlib.load(f)
            x, y, w, h = (int(v) for v in re.findall(r"\d+", doc["frames"]["boss_bullet_1.png"]["frame"]))
            _plant_glow(os.path.join(tmp, "gfx", "bullets", doc["metadata"]["textureFileName"]), x, y, w, h)
            tool = os.path.join(HERE, "..", "tools", "check_content.py")
            run = subprocess.run([sys.executable, tool, tmp], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1, run.stdout)
            self.assertIn("boss_bullet_1.png: box", run.stdout)


def _plant_glow(atlas_path, x, y, w, h):
    """Shrinks the frame's body to a dot in a faint halo: the look of a glowing sprite."""
    import cairo
    surf = cairo.ImageSurface.create_from_png(atlas_path)
    cr = cairo.Context(surf)
    cr.rectangle(x, y, w, h)
    cr.set_operator(cairo.OPERATOR_SOURCE)
    cr.set_source_rgba(1, 0.2, 0.2, 0.3)
    cr.fill()
    cr.arc(x + w / 2.0, y + h / 2.0, w / 4.0, 0, 6.2832)
    cr.set_source_rgba(1, 0.2, 0.2, 1)
    cr.fill()
    surf.write_to_png(atlas_path)


if __name__ == "__main__":
    unittest.main()
