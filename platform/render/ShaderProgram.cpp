/*
 * Supplies the GLSL text of the built-in shader stages and builds program objects that carry
 * sources and uniform values. Both the file and alpha-test factories go through createWithSources,
 * which rejects empty text and otherwise just stores it, so compile errors cannot surface here.
 * Uniforms collect in a map by name, and a revision counter marks each change that differs from
 * the stored value.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/base/Log.h"
#include "platform/data/FileUtils.h"
#include "platform/render/GpuReleaseQueue.h"

namespace mz {

// Depth comes from a_depth; the z of a_position is ignored, and w is fixed at 1.
const char* ShaderProgram::defaultVertexSource() {
    return R"(attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_depth;
uniform mat4 u_mvp;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * vec4(a_position.xy, a_depth, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";
}

const char* ShaderProgram::textureColorFragmentSource() {
    return R"(precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";
}

const char* ShaderProgram::colorFragmentSource() {
    return R"(precision mediump float;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";
}

// The test reads the texture's own alpha before the vertex colour is applied, so fading a sprite
// does not change which texels are cut. At a threshold of 0.5, alpha 0.5 itself is discarded.
const char* ShaderProgram::alphaTestFragmentSource() {
    return R"(precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    if (texColor.a <= u_alphaValue) discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";
}

RefPtr<ShaderProgram> ShaderProgram::createAlphaTest(float threshold) {
    RefPtr<ShaderProgram> p = createWithSources(defaultVertexSource(), alphaTestFragmentSource());
    if (p) p->setUniformFloat("u_alphaValue", threshold);
    return p;
}

ShaderProgram::~ShaderProgram() {
    GpuReleaseQueue::push(GpuReleaseQueue::Kind::Program, gpu_.program, gpu_.context);
}

RefPtr<ShaderProgram> ShaderProgram::createWithSources(const std::string& vertexSource,
                                                       const std::string& fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty()) {
        log("ShaderProgram: empty shader source");
        return {};
    }
    RefPtr<ShaderProgram> p(new ShaderProgram());
    p->vertex_ = vertexSource;
    p->fragment_ = fragmentSource;
    return p;
}

RefPtr<ShaderProgram> ShaderProgram::createWithFragmentFile(const std::string& fragmentPath) {
    std::string source = FileUtils::shared().getStringFromFile(fragmentPath);
    if (source.empty()) {
        log("ShaderProgram: fragment shader \"%s\" missing or empty", fragmentPath.c_str());
        return {};
    }
    RefPtr<ShaderProgram> p = createWithSources(defaultVertexSource(), source);
    if (p) p->fileName_ = fragmentPath;
    return p;
}

void ShaderProgram::setUniform(const std::string& name, std::array<float, 4> v, int n) {
    Uniform& u = uniforms_[name];
    // The component count is compared too, since a float 1 and a vec2 (1, 0) fill the array
    // identically. Setting an equal value again leaves the revision alone, so it does not split
    // draws.
    if (u.value == v && u.components == n) return;
    u.value = v;
    u.components = n;
    ++uniformRevision_;
}

}  // namespace mz
