#pragma once
// Plain data the scene graph hands to the renderer: vertices, quads, blend functions.

#include <cstdint>

#include "platform/base/Geometry.h"

namespace mz {

struct Vertex {
    float x = 0, y = 0;  // canvas points (already transformed to world space)
    Color4B color;
    float u = 0, v = 0;
    float z = 0;  // depth the renderer gives each quad for its opaque pass (nodes leave it 0)
};

// Corners in the order the renderer's index buffer expects: bottom-left, bottom-right,
// top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

// GL blend factors (numerically the GL enum values, so files can carry them as integers).
namespace blend {
inline constexpr std::uint32_t kZero = 0;
inline constexpr std::uint32_t kOne = 1;
inline constexpr std::uint32_t kSrcColor = 0x0300;
inline constexpr std::uint32_t kOneMinusSrcColor = 0x0301;
inline constexpr std::uint32_t kSrcAlpha = 0x0302;
inline constexpr std::uint32_t kOneMinusSrcAlpha = 0x0303;
inline constexpr std::uint32_t kDstAlpha = 0x0304;
inline constexpr std::uint32_t kOneMinusDstAlpha = 0x0305;
inline constexpr std::uint32_t kDstColor = 0x0306;
inline constexpr std::uint32_t kOneMinusDstColor = 0x0307;
}  // namespace blend

struct BlendFunc {
    std::uint32_t src = blend::kOne;
    std::uint32_t dst = blend::kOneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
    // Premultiplied textures blend with (ONE, 1-SRC_ALPHA); straight alpha with (SRC_ALPHA, 1-SRC_ALPHA).
    static constexpr BlendFunc premultiplied() { return {blend::kOne, blend::kOneMinusSrcAlpha}; }
    static constexpr BlendFunc alphaNonPremultiplied() {
        return {blend::kSrcAlpha, blend::kOneMinusSrcAlpha};
    }
    static constexpr BlendFunc additive() { return {blend::kSrcAlpha, blend::kOne}; }
    static constexpr BlendFunc disabled() { return {blend::kOne, blend::kZero}; }
};

// Which colour channels a draw writes (the title's alpha-only mask pass turns off r, g, b).
struct ColorMask {
    bool r = true, g = true, b = true, a = true;
    constexpr bool operator==(const ColorMask&) const = default;
};

// Scissor rectangle in framebuffer pixels; `enabled == false` means no clipping.
struct ScissorState {
    bool enabled = false;
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const ScissorState&) const = default;
};

}  // namespace mz
