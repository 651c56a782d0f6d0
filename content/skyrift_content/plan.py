"""The colour plan of content/colour_plan.json: role hue ranges, thresholds and the colours
the pictures draw with, read once. Pictures take their colours from here, and the content
checks measure the finished pictures against the same file."""
import json
import os

from .draw import hexrgb

_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "colour_plan.json")
_PLAN = None


def plan():
    global _PLAN
    if _PLAN is None:
        with open(_PATH) as f:
            _PLAN = json.load(f)
    return _PLAN


def colour(role, key=None):
    """A plan colour as an RGBA tuple: colour("enemy", 3), colour("dead_point")."""
    entry = plan()["colours"][role]
    return hexrgb(entry if key is None else entry[str(key)])


def hue_range(role):
    return tuple(plan()["hues"][role])
