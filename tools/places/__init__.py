"""Place tools: each place's data side in one file (assets/places/<key>.json), and the lists
generated from those files (map, manifests, sound list)."""
