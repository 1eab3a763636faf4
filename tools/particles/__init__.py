"""Particle descriptions with their textures."""
