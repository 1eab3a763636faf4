// Wheat sway for the dig place. The picture's top row (texture y = 0) leans sideways by
// bend_offset texture units while the stalks' roots (y = 1) stay put; the lean grows with the
// square of the height so the stalks curve rather than shear. Samples that the lean pushes past the
// picture's sides come out transparent instead of smearing the edge texels.
precision mediump float;

varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;

uniform sampler2D u_texture;
uniform float bend_offset;

void main()
{
    float height = 1.0 - v_texCoord.y;
    vec2 uv = vec2(v_texCoord.x + bend_offset * height * height, v_texCoord.y);
    float inside = step(0.0, uv.x) * step(uv.x, 1.0);
    gl_FragColor = v_fragmentColor * texture2D(u_texture, uv) * inside;
}
