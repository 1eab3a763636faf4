"""Picture tools: the manifest, the drawing recipes, the art library, packing and the contact sheet."""
