"""The asset tools: they turn the text sources of assets/ into the generated Resources tree.

Each folder is a subpackage; its scripts run as files (python3 tools/art/generate.py)
or as modules (python3 -m tools.art.generate) alike."""
