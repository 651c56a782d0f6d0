"""Collects every generated picture as a loose file, a sheet frame, or both, then writes them."""
import os

from . import sheet


class Assets:
    def __init__(self, root):
        self.root = root
        self.sheets = {}  # (folder, plist) -> {frame name: surface}

    def path(self, rel):
        full = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    def file(self, folder, name, surf):
        surf.flush()
        surf.write_to_png(self.path(os.path.join(folder, name)))

    def frame(self, folder, plist, name, surf):
        frames = self.sheets.setdefault((folder, plist), {})
        if name in frames:
            raise ValueError("frame %s twice in %s" % (name, plist))
        frames[name] = surf

    def both(self, folder, plist, name, surf):
        self.file(folder, name, surf)
        self.frame(folder, plist, name, surf)

    def write_sheets(self):
        summary = {}
        for (folder, plist), frames in sorted(self.sheets.items()):
            items = sorted(frames.items())
            sheet.write_sheet(os.path.join(self.root, folder), plist, items)
            summary[plist] = len(items)
        return summary
