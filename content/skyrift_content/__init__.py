"""Sky Rift content generator: every picture, sheet, particle, sound and font of the game."""
