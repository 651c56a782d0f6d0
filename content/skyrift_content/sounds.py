"""Sounds (stub until written)."""

def build(root):
    pass
