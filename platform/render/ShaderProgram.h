#pragma once
// A custom shader program: GLSL ES 1.00 sources plus uniform values set by name. The program is
// plain data so the GL back end can compile it lazily and rebuild it after a context loss.
// Vertex attributes are bound at a_position 0, a_color 1, a_texCoord 2 (and a_depth 3, which
// only the built-in programs use: custom ones draw in order, without the opaque pass); the back end supplies
// the uniforms u_mvp (projection x model-view) and u_texture (sampler of texture unit 0).

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"

namespace mz {

class ShaderProgram : public Ref {
public:
    // The vertex stage the built-in programs use; custom programs usually only replace the fragment.
    static const char* defaultVertexSource();
    static RefPtr<ShaderProgram> createWithSources(const std::string& vertexSource,
                                                   const std::string& fragmentSource);
    // Fragment shader from a file (path through FileUtils), default vertex stage. Null with a log
    // line when the file is missing or empty.
    static RefPtr<ShaderProgram> createWithFragmentFile(const std::string& fragmentPath);
    // Fragment stages of the built-in programs (textured-coloured, untextured colour, alpha test).
    static const char* textureColorFragmentSource();
    static const char* colorFragmentSource();
    static const char* alphaTestFragmentSource();
    // Textured drawing that discards fragments whose alpha is not above `threshold` (uniform
    // "u_alphaValue").
    static RefPtr<ShaderProgram> createAlphaTest(float threshold = 0.5f);

    void setUniformFloat(const std::string& name, float v) { setUniform(name, {v, 0, 0, 0}, 1); }
    void setUniformVec2(const std::string& name, float x, float y) { setUniform(name, {x, y, 0, 0}, 2); }
    void setUniformVec4(const std::string& name, float x, float y, float z, float w) {
        setUniform(name, {x, y, z, w}, 4);
    }

    struct Uniform {
        std::array<float, 4> value{};
        int components = 1;
    };
    const std::map<std::string, Uniform>& uniforms() const { return uniforms_; }
    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }
    // What log lines call the program: its fragment file, empty for one made from sources.
    const std::string& fileName() const { return fileName_; }
    // Bumped on every uniform change, so the renderer never merges draws across a change.
    std::uint32_t uniformRevision() const { return uniformRevision_; }

    struct GpuHandle {
        std::uint32_t program = 0;
        std::uint32_t context = 0;
        bool failed = false;  // compile or link failed: drawn with the built-in program instead
    };
    GpuHandle& gpu() const { return gpu_; }

protected:
    ~ShaderProgram() override;

private:
    ShaderProgram() = default;
    void setUniform(const std::string& name, std::array<float, 4> v, int n);
    std::string vertex_, fragment_, fileName_;
    std::map<std::string, Uniform> uniforms_;
    std::uint32_t uniformRevision_ = 0;
    mutable GpuHandle gpu_;
};

}  // namespace mz
