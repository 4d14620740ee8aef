// Textured, vertex-tinted quads: sprites, particles and UI images.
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
// 0: the picture as tinted; 1: the locked look, a dark grey of the picture's own shading that
// ignores the tint's colour (a black-tinted locked skin still shows its shape). Between: a blend.
uniform float _Effect;
out vec4 fragColor;
void main() {
    vec4 picture = texture(_MainTex, v_uv);
    fragColor = picture * v_color;
    // A uniform branch: pictures without the effect pay nothing per pixel.
    if (_Effect > 0.0) {
        float grey = 0.12 + 0.3 * dot(picture.rgb, vec3(0.299, 0.587, 0.114));
        fragColor.rgb = mix(fragColor.rgb, vec3(grey), clamp(_Effect, 0.0, 1.0));
    }
}
#endif
