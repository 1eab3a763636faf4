import os
import re
import shutil
import tempfile
import unittest

import datatest
from tools.checker import check_resources

SHADER = os.path.join(datatest.ASSETS, "gamedata", "CSEWheat.fsh")


class WheatShaderTest(unittest.TestCase):
    def setUp(self):
        with open(SHADER, encoding="utf-8") as fh:
            self.text = fh.read()

    def test_interface_matches_the_renderer(self):
        # the renderer's vertex stage hands over these varyings and binds the texture to u_texture
        for pattern in (r"precision\s+mediump\s+float\s*;",
                        r"varying\s+(lowp\s+)?vec4\s+v_fragmentColor\s*;",
                        r"varying\s+(mediump\s+)?vec2\s+v_texCoord\s*;",
                        r"uniform\s+sampler2D\s+u_texture\s*;",
                        r"uniform\s+float\s+bend_offset\s*;"):
            self.assertRegex(self.text, pattern)
        self.assertNotRegex(self.text, r"#version")  # GLSL ES 1.00 has none

    def test_bend_moves_the_texture_lookup(self):
        self.assertRegex(self.text, r"texture2D\s*\(\s*u_texture\s*,\s*uv\s*\)")
        self.assertRegex(self.text, r"bend_offset\s*\*")

    @unittest.skipUnless(shutil.which("glslangValidator"), "glslangValidator not installed")
    def test_compiles_and_a_broken_shader_does_not(self):
        self.assertIsNone(check_resources.compile_fragment_shader(SHADER))
        with tempfile.TemporaryDirectory() as tmp:
            broken = os.path.join(tmp, "broken.fsh")
            with open(broken, "w", encoding="utf-8") as fh:
                fh.write(re.sub(r"uniform float bend_offset;", "", self.text))
            why = check_resources.compile_fragment_shader(broken)
            self.assertIsNotNone(why)
            self.assertIn("bend_offset", why)


if __name__ == "__main__":
    unittest.main()
