/*
 * Holds the GLSL ES 3.00 sources of the scene's passes as strings: lit surfaces, depth and object
 * ids, the backdrop, and the particles' glow. ScenePainter::init() compiles them in pairs and
 * looks up their uniforms by name, so a uniform renamed only here gets location -1 and its values
 * are silently dropped. The attribute locations must match the order of the parts given to
 * make_vertex_array(). Values cross from a vertex shader to its fragment shader by name and type,
 * so both sides change together.
 */
#include "desktop/scene_shaders.h"

namespace desk::scene_shaders {

// Fog is worked out at the corners and interpolated, which is cheap but coarse on a face with few
// of them. v_local passes on the mesh's own coordinates before any scaling, so paint placed by
// them stretches with the part. The shadow position is pushed along the normal, which has to be
// normalized first because u_normal may change its length. The start and end of the fog must
// differ, or the division fails.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_view_proj;
uniform mat4 u_model;
uniform mat3 u_normal;
uniform mat4 u_light_view_proj;
uniform float u_normal_offset;  // world units: about two texels of the light's map
uniform vec3 u_eye;
uniform vec2 u_fog;             // start, end distance
out vec3 v_world;
out vec3 v_normal;
out vec4 v_light;
out float v_fog;
out vec3 v_local;
invariant gl_Position;  // the depth pass must land on exactly the same depths
void main() {
  v_local = a_pos;
  vec4 world = u_model * vec4(a_pos, 1.0);
  v_fog = clamp((length(u_eye - world.xyz) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
  v_world = world.xyz;
  v_normal = u_normal * a_normal;
  // Looked up a little off the surface, so a face does not shadow itself.
  v_light = u_light_view_proj * vec4(world.xyz + normalize(v_normal) * u_normal_offset, 1.0);
  gl_Position = u_view_proj * world;
}
)";

// Needs the #version and PATTERN lines that init() puts in front. Points outside the light's map
// count as lit. The depth bias grows as the light grazes a face, from half a texel facing it to
// one and a half edge-on. Light above 0.75 is bent towards 1: a value of 1.0 becomes 0.75 + 0.25 *
// (1 - exp(-1)), about 0.91. An emissive of 1 replaces the lighting with the paint and also shuts
// out the fog. The crowd pattern ignores emissive, flash and alpha, so it always comes out opaque.
const char* const kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 v_world;
in vec3 v_normal;
in vec4 v_light;
in float v_fog;
in vec3 v_local;
uniform sampler2DShadow u_shadow;
uniform float u_shadow_texel;
uniform vec4 u_color;
uniform float u_emissive;
uniform float u_flash;
uniform float u_shine;
// PATTERN (defined before this source) picks the surface: 0 plain, 1 ring logo,
// 2 crowd. Each is a program of its own: a software rasteriser runs both sides of
// a branch.
uniform vec4 u_accent;
uniform float u_time;
uniform vec3 u_light;        // towards the light
uniform vec3 u_light_color;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform vec3 u_eye;
uniform vec3 u_fog_color;
out vec4 frag;
// The light's depth map, compared through its 2 x 2 filter: 1 lit, 0 in shadow. One
// tap: a software rasteriser pays for every texture read.
float sunlight(float facing) {
  vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  p.z -= u_shadow_texel * 0.5 * (1.0 + 2.0 * (1.0 - facing));
  return texture(u_shadow, p);
}
#if PATTERN == 1
// The mat's own paint: a border near the ropes and a ring logo in the middle.
vec3 ring_logo(vec3 base) {
  if (v_local.y < 0.49) return base;
  vec2 p = v_local.xz;
  float edge = max(abs(p.x), abs(p.y));
  float d = length(p);
  float ink = step(0.455, edge) * step(edge, 0.475);
  ink = max(ink, step(0.15, d) * step(d, 0.165));
  ink = max(ink, step(0.115, d) * step(d, 0.122));
  // A bolt across the logo: two slanted bars.
  float bolt = step(abs(p.y + (p.x - 0.02) * 1.8), 0.02) * step(abs(p.x), 0.06);
  ink = max(ink, bolt * step(d, 0.11));
  vec3 inner = mix(base, u_accent.rgb, 0.18 * step(d, 0.15));
  // The four lamps over the ring pool their light on it.
  vec2 q = abs(p) - vec2(0.17, 0.37);
  float pool = exp(-dot(q, q) * 60.0);
  return mix(inner, u_accent.rgb, ink) * (1.0 + 0.35 * pool);
}
#endif
#if PATTERN == 2
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
// Rows of fans on the stands, each bobbing to its own beat.
vec3 crowd(vec3 base, vec3 n) {
  if (abs(n.y) > 0.5) return base;  // the tops of the tiers are bare seats
  vec2 at = vec2(v_world.x + v_world.z, v_world.y) / vec2(0.55, 0.6);
  vec2 cell = floor(at);
  vec2 f = fract(at);
  float r = hash(cell);
  float bob = 0.08 * max(0.0, sin(u_time * (3.0 + 4.0 * r) + r * 30.0));
  vec3 shirt = 0.35 + 0.5 * vec3(hash(cell + 1.7), hash(cell + 3.1), hash(cell + 5.3));
  vec3 c = base;
  if (r > 0.2) {
    float body = step(abs(f.x - 0.5), 0.3) * step(f.y, 0.45 + bob);
    float head = step(length(f - vec2(0.5, 0.62 + bob)), 0.17);
    c = mix(c, shirt, body);
    c = mix(c, vec3(0.55, 0.4, 0.32) * (0.7 + 0.6 * hash(cell + 9.0)), head);
  }
  return c;
}
#endif
void main() {
  vec3 n = normalize(v_normal);
#if PATTERN == 2
  // The stands lie far off in the dark: no sun, no shadow, no highlight.
  vec3 fans = crowd(u_color.rgb, n) * (mix(u_ground, u_sky, n.y * 0.5 + 0.5) + 0.25);
  frag = vec4(mix(fans, u_fog_color, v_fog), 1.0);
#else
  vec3 to_eye = normalize(u_eye - v_world);
  float facing = dot(n, u_light);
  float sun = facing > 0.0 ? sunlight(facing) : 0.0;
  float diffuse = max(facing, 0.0) * sun;
  float s = max(dot(n, normalize(u_light + to_eye)), 0.0);
  s *= s; s *= s; s *= s; s *= s; s *= s;  // to the 32nd
  float spec = s * u_shine * sun;
  vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
  float r = 1.0 - max(dot(n, to_eye), 0.0);
  float rim = r * r * r * (0.2 + 0.4 * u_shine);
  vec3 paint = u_color.rgb;
#if PATTERN == 1
  paint = ring_logo(paint);
#endif
  vec3 lit = paint * (ambient + u_light_color * diffuse) + u_light_color * spec + u_sky * rim;
  // Highlights roll off instead of clipping, so a bright ring mat keeps its shading.
  vec3 over = max(lit - 0.75, 0.0);
  lit = min(lit, 0.75) + 0.25 * (1.0 - exp(-over * 4.0));
  vec3 c = mix(lit, paint * 1.15, clamp(u_emissive, 0.0, 1.0));
  c = mix(c, vec3(1.0, 0.96, 0.9), u_flash);
  frag = vec4(mix(c, u_fog_color, v_fog * (1.0 - u_emissive)), u_color.a);
#endif
}
)";

// Used by both the shadow pass and the object-id pass. It reads only the position, so it can draw
// the same vertex arrays as the lit programs and leave their normals alone.
const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
uniform mat4 u_light_view_proj;  // the light's, or the camera's for the depth pass
uniform mat4 u_model;
invariant gl_Position;
void main() {
  vec4 world = u_model * vec4(a_pos, 1.0);
  gl_Position = u_light_view_proj * world;
}
)";

// The colour goes nowhere when the shadow map is bound, since that framebuffer has no colour
// output; only the depth counts.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
out vec4 frag;
void main() { frag = vec4(1.0); }
)";

// The object-id pass: each object's parts in one flat colour, no light.
const char* const kIdFragment = R"(#version 300 es
precision mediump float;
uniform vec4 u_id;
out vec4 frag;
void main() { frag = u_id; }
)";

// Builds one triangle from the vertex number alone, so no buffer is needed: (-1, -1), (3, -1) and
// (-1, 3) cover the whole screen without a diagonal seam. With z equal to w the depth comes out as
// 1, the far plane. v_height runs from 0 at the bottom edge of the screen to 1 at the top.
const char* const kBackdropVertex = R"(#version 300 es
out float v_height;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_height = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The lowest fifth of the screen keeps the low colour, and the blend reaches the high one at the
// top edge; at a height of 0.6 the two are mixed evenly.
const char* const kBackdropFragment = R"(#version 300 es
precision mediump float;
in float v_height;
out vec4 frag;
void main() {
  vec3 low = vec3(0.17, 0.13, 0.24);
  vec3 high = vec3(0.02, 0.03, 0.08);
  frag = vec4(mix(low, high, smoothstep(0.2, 1.0, v_height)), 1.0);
}
)";

// Corners arrive already placed in the world, so there is no model matrix.
const char* const kGlowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_view_proj * vec4(a_pos, 1.0);
}
)";

// A round glow inside a square sprite: d is 0 at the centre and 1 at the middle of each side. The
// exponential alone would still show a faint edge there, so smoothstep takes it down to 0 from
// 0.75 outwards, and the corners stay black. The colour is already multiplied by its strength and
// alpha is a constant 1, which suits adding it to the picture.
const char* const kGlowFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
out vec4 frag;
void main() {
  float d = length(v_uv * 2.0 - 1.0);
  float a = exp(-d * d * 3.5) * (1.0 - smoothstep(0.75, 1.0, d)) * v_color.a;
  frag = vec4(v_color.rgb * a, 1.0);
}
)";

}  // namespace desk::scene_shaders
