"""Particle definitions (stub until written)."""

def build(root):
    pass
