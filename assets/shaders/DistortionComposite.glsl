// Composites the camera's image through the distortion buffer: red and green are an offset
// around 0.5 (0.5 is "no displacement"), scaled by _DistortionScale in texture units. An 8-bit
// buffer stores 0.5 as 128/255, so offsets are measured from that: the clear colour then
// displaces nothing at all.
#ifdef VERTEX
in vec2 a_position;
in vec2 a_uv;
uniform mat4 u_matrix;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = u_matrix * vec4(a_position, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _DistortionRT;
uniform float _DistortionScale;
out vec4 fragColor;
void main() {
    vec2 offset = (texture(_DistortionRT, v_uv).rg - 128.0 / 255.0) * 2.0 * _DistortionScale;
    fragColor = texture(_MainTex, v_uv + offset);
}
#endif
