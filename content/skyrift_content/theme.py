"""The colour language of the game: one neon accent per role on deep-space navy."""
from .draw import hexrgb

THEMES = {
    "cyan": dict(top=hexrgb("#1b4a86"), bottom=hexrgb("#0a1838"), rim=hexrgb("#38e8ff"), text=hexrgb("#ffffff")),
    "green": dict(top=hexrgb("#17805a"), bottom=hexrgb("#06301f"), rim=hexrgb("#5dffa8"), text=hexrgb("#ffffff")),
    "orange": dict(top=hexrgb("#a8560e"), bottom=hexrgb("#3a1a04"), rim=hexrgb("#ffc04d"), text=hexrgb("#fff6dc")),
    "magenta": dict(top=hexrgb("#8a1858"), bottom=hexrgb("#2a061c"), rim=hexrgb("#ff5fb4"), text=hexrgb("#ffffff")),
    "blue": dict(top=hexrgb("#2a4fc8"), bottom=hexrgb("#0c1a5a"), rim=hexrgb("#8fb0ff"), text=hexrgb("#ffffff")),
    "red": dict(top=hexrgb("#c8302a"), bottom=hexrgb("#4a0c0a"), rim=hexrgb("#ff9a8f"), text=hexrgb("#ffffff")),
    "gray": dict(top=hexrgb("#3a404c"), bottom=hexrgb("#171a22"), rim=hexrgb("#6a7080"), text=hexrgb("#9aa0aa")),
}

PANEL_TOP = hexrgb("#12244a", 0.97)
PANEL_BOTTOM = hexrgb("#070e22", 0.97)
PANEL_RIM = hexrgb("#38e8ff")
GOLD = hexrgb("#ffd23f")
GOLD_DARK = hexrgb("#b07a10")
TEXT_DARK = hexrgb("#050a18")


def pressed(theme):
    """The pressed look: brighter plate, white-hot rim."""
    t = dict(theme)
    t["top"] = tuple(min(1.0, c * 1.35 + 0.06) for c in theme["top"][:3]) + (1,)
    t["bottom"] = tuple(min(1.0, c * 1.4 + 0.04) for c in theme["bottom"][:3]) + (1,)
    t["rim"] = tuple(min(1.0, c * 0.5 + 0.5) for c in theme["rim"][:3]) + (1,)
    return t
