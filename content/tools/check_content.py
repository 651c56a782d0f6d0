#!/usr/bin/python3
"""Checks a generated asset tree against the colour plan and the bullet hit-box rule.

Usage: check_content.py ASSETS_DIR
Prints one line per problem and a summary, and exits 1 when there is any problem. The
content build runs the same checks on what it has just written.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from skyrift_content import tree_check  # noqa: E402


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip())
        return 2
    problems = tree_check.check_tree(argv[1])
    for line in problems:
        print("content check: " + line)
    print("content check: %d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
