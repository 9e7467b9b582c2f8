"""Generator of Ossivant's bitmaps, sounds, texts and resource script."""
