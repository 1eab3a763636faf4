"""Shared set-up of the data tool tests: where the sources, tools and generated tree are."""
import os
import sys
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
ASSETS = os.environ.get("MZ_ASSETS_DIR", os.path.join(REPO, "assets"))
LITE = os.environ.get("MZ_LITE_DIR", "")
# the lists the build assembles from assets/ and the place files (manifest/, sounds/, levels/, map/)
LISTS = os.environ.get("MZ_LISTS_DIR", os.path.join(REPO, "build", "asset-lists"))
sys.path.insert(0, REPO)  # the tools are imported as the package they are


def needs_tree(test):
    """Skips a test when no generated resources tree was handed in."""
    return unittest.skipUnless(LITE and os.path.isdir(LITE), "MZ_LITE_DIR not set to a generated tree")(test)
