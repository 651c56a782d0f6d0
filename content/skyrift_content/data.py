"""Catalogues, galaxy and level files, and the pattern documents, copied as written."""
import glob
import os
import shutil

HERE = os.path.join(os.path.dirname(__file__), "..")


def build(root):
    for sub, pattern in (("data", "data/*.json"), ("data/level", "data/level/*.json"), ("xml", "patterns/*.xml")):
        out = os.path.join(root, sub)
        os.makedirs(out, exist_ok=True)
        for src in sorted(glob.glob(os.path.join(HERE, pattern))):
            shutil.copyfile(src, os.path.join(out, os.path.basename(src)))
