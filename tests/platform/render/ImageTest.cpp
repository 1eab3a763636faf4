// PNG decoding: every alpha value premultiplies with the same rounding, whichever shortcut the
// decoder takes for fully opaque and fully transparent pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

class ImageTest : public DirectorFixture {};

TEST_F(ImageTest, PremultipliesEveryAlphaWithTheSameRounding) {
    // One row per colour value of the table, one column per alpha value 0..255.
    const std::uint8_t colours[] = {0, 1, 2, 127, 128, 129, 200, 254, 255};
    const int width = 256, height = static_cast<int>(sizeof colours);
    std::vector<std::uint8_t> rgba;
    for (std::uint8_t c : colours)
        for (int a = 0; a < width; ++a) {
            std::uint8_t other = static_cast<std::uint8_t>(255 - c);
            rgba.insert(rgba.end(),
                        {c, other, static_cast<std::uint8_t>(a ^ c), static_cast<std::uint8_t>(a)});
        }
    std::string path = (tempDir() / "alphas.png").string();
    ASSERT_TRUE(Image::writePng(path, width, height, rgba.data()));

    Image straight, premultiplied;
    ASSERT_TRUE(straight.initWithPngFile(path, false));
    ASSERT_TRUE(premultiplied.initWithPngFile(path, true));
    EXPECT_EQ(straight.pixels(), rgba) << "without premultiplying, the file's pixels come back as written";
    ASSERT_EQ(premultiplied.pixels().size(), rgba.size());
    EXPECT_TRUE(premultiplied.premultiplied());
    int wrong = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            auto want = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
            if (premultiplied.pixels()[i + c] != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << i / 4 << " channel " << c << ": "
                              << int{premultiplied.pixels()[i + c]} << ", want " << int{want};
        }
        EXPECT_EQ(premultiplied.pixels()[i + 3], a);
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace mz
