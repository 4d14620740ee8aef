// Text drawn from a signed-distance glyph atlas: _MainTex.r is 0.5 on the outline, rising to 1
// one spread inside and falling to 0 one spread outside. Widths are fractions of the spread.
// Face colour: the vertex colour. Optional outline (_OutlineWidth > 0) and, with GLOW_ON, a
// glow behind the letters that fades out over _GlowOuter.
#ifdef VERTEX
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_matrix * vec4(a_position, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform float _FaceDilate;    // -1..1: thinner or bolder letters
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;  // 0..1
#ifdef GLOW_ON
uniform vec4 _GlowColor;
uniform float _GlowOuter;     // 0..1: how far the glow reaches outside the letters
uniform float _GlowPower;     // > 0: how fast it fades (1 linear)
#endif
out vec4 fragColor;

void main() {
    float d = texture(_MainTex, v_uv).r;
    // Half a screen pixel of distance either side of an edge keeps it smooth at every size.
    float aa = max(fwidth(d) * 0.5, 1.0 / 255.0);
    float edge = 0.5 - 0.5 * clamp(_FaceDilate, -1.0, 1.0);
    float outlineEdge = edge - 0.5 * clamp(_OutlineWidth, 0.0, 1.0);

    float face = smoothstep(edge - aa, edge + aa, d);
    float body = smoothstep(outlineEdge - aa, outlineEdge + aa, d);
    vec4 colour = mix(vec4(_OutlineColor.rgb, _OutlineColor.a * v_color.a), v_color, face);
    float alpha = colour.a * body;
    vec3 rgb = colour.rgb;

#ifdef GLOW_ON
    float reach = max(0.5 * clamp(_GlowOuter, 0.0, 1.0), 1.0 / 255.0);
    float glow = clamp((d - (outlineEdge - reach)) / reach, 0.0, 1.0);
    glow = pow(glow, max(_GlowPower, 0.01)) * _GlowColor.a * v_color.a;
    // The letters over their glow.
    float under = glow * (1.0 - alpha);
    float total = alpha + under;
    rgb = total > 0.0 ? (rgb * alpha + _GlowColor.rgb * under) / total : rgb;
    alpha = total;
#endif
    fragColor = vec4(rgb, alpha);
}
#endif
