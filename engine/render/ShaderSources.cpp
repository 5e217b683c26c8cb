#include "engine/render/ShaderSources.h"

namespace lex::ShaderSources {

// ---- Meshes -------------------------------------------------------------

const char* const MESH_VERTEX_HEAD = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProj;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
#ifdef VERTEX_LIGHTING
uniform vec3 u_cameraPos;
uniform vec3 u_dirToLight[4];
uniform vec3 u_dirColor[4];
uniform vec3 u_pointPosition[4];
uniform vec3 u_pointColor[4];
uniform float u_pointInvRange2[4];
uniform float u_fogDensity;
uniform float u_vertexShininess;  // from the material's _Smoothness
out vec3 v_diffuseLight;
out vec3 v_specularLight;
out float v_fogVisibility;
#endif
)";

const char* const MESH_VERTEX_MAIN = R"(
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    // For rotation-and-scale matrices the inverse transpose is M * S^-2:
    // three dot products instead of a matrix inverse per vertex.
    mat3 m = mat3(a_model);
    v_normal = m * (a_normal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
    v_uv = a_uv;
    v_color = a_color;
#ifdef VERTEX_LIGHTING
    GatherLights(v_worldPos, normalize(v_normal), u_vertexShininess, v_diffuseLight, v_specularLight);
    v_fogVisibility = FogVisibility(v_worldPos);
#endif
    gl_Position = u_viewProj * world;
}
)";

const char* const SURFACE_PRELUDE = R"(#version 330 core
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;

uniform vec3 u_cameraPos;
uniform vec3 u_ambient;
uniform int u_dirCount;
uniform vec3 u_dirToLight[4];
uniform vec3 u_dirColor[4];
uniform int u_pointCount;
uniform vec3 u_pointPosition[4];
uniform vec3 u_pointColor[4];
uniform float u_pointInvRange2[4];
uniform vec3 u_fogColor;
uniform float u_fogDensity;

// Scene pictures hold sRGB colours in plain RGBA8 and are decoded here, once
// per sample after filtering (a fit within one 8-bit step of the exact
// curve). Surface code keeps calling texture() as usual.
vec3 DecodeSrgb(vec3 c) {
    return c * (0.055598 + c * (0.405673 + c * (0.82909 - 0.29036 * c)));
}
vec4 SceneTexture(sampler2D t, vec2 uv) {
    vec4 c = texture(t, uv);
    return vec4(DecodeSrgb(c.rgb), c.a);
}
vec4 SceneTexture(sampler2D t, vec2 uv, float bias) {
    vec4 c = texture(t, uv, bias);
    return vec4(DecodeSrgb(c.rgb), c.a);
}
#define texture SceneTexture

struct Surface {
    vec3 albedo;
    float alpha;
    vec3 emission;
    vec3 normal;
    float smoothness;
    float metallic;
    vec2 uv;
    vec4 vertexColor;
    vec3 worldPos;
};

Surface DefaultSurface() {
    Surface s;
    s.albedo = vec3(1.0);
    s.alpha = 1.0;
    s.emission = vec3(0.0);
    s.normal = normalize(gl_FrontFacing ? v_normal : -v_normal);
    s.smoothness = 0.3;
    s.metallic = 0.0;
    s.uv = v_uv;
    s.vertexColor = v_color;
    s.worldPos = v_worldPos;
    return s;
}

vec3 ApplyFog(vec3 color, vec3 worldPos) {
    float d = u_fogDensity * distance(u_cameraPos, worldPos);
    return mix(u_fogColor, color, exp(-d * d));
}
)";

// Blinn-Phong with a normalised highlight (Schlick's cheap stand-in for
// pow) and a metallic blend. Light counts are compile-time constants: the
// renderer builds one variant per count it meets and hands each object only
// the torches that reach it, because every light costs every pixel. The sums
// are kept apart (light on the diffuse colour, light on f0) so they can be
// gathered at the corners of a surface lit per vertex and finished per pixel.
const char* const LIGHT_FUNCTIONS = R"(
#ifndef DIR_LIGHTS
#define DIR_LIGHTS 4
#endif
#ifndef POINT_LIGHTS
#define POINT_LIGHTS 4
#endif
void AddLight(inout vec3 diffuseLight, inout vec3 specularLight, float shininess, vec3 n, vec3 v, vec3 l, vec3 radiance) {
    float nl = max(dot(n, l), 0.0);
    float nh = max(dot(n, normalize(l + v)), 0.0);
    float highlight = nh / (shininess - shininess * nh + nh);
    vec3 light = radiance * nl;
    diffuseLight += light;
    specularLight += light * ((shininess + 8.0) * 0.125 * highlight);
}

void GatherLights(vec3 worldPos, vec3 n, float shininess, out vec3 diffuseLight, out vec3 specularLight) {
    vec3 v = normalize(u_cameraPos - worldPos);
    diffuseLight = vec3(0.0);
    specularLight = vec3(0.0);
    for (int i = 0; i < DIR_LIGHTS; ++i) {
        AddLight(diffuseLight, specularLight, shininess, n, v, u_dirToLight[i], u_dirColor[i]);
    }
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = u_pointPosition[i] - worldPos;
        float d2 = dot(toLight, toLight);
        float x = d2 * u_pointInvRange2[i];
        float window = clamp(1.0 - x * x, 0.0, 1.0);
        float attenuation = window * window / (1.0 + 25.0 * x);
        AddLight(diffuseLight, specularLight, shininess, n, v, toLight * inversesqrt(max(d2, 1e-8)),
                 u_pointColor[i] * attenuation);
    }
}

float FogVisibility(vec3 worldPos) {
    float d = u_fogDensity * distance(u_cameraPos, worldPos);
    return exp(-d * d);
}
)";

// VERTEX_LIGHTING (a material's choice) takes the sums from the corners and
// ignores the surface's per-pixel normal and smoothness.
const char* const SURFACE_LIT_MAIN = R"(
#ifdef VERTEX_LIGHTING
in vec3 v_diffuseLight;
in vec3 v_specularLight;
in float v_fogVisibility;
#endif
void main() {
    Surface s = DefaultSurface();
    SurfaceMain(s);
    vec3 diffuse = s.albedo * (1.0 - s.metallic);
    vec3 f0 = mix(vec3(0.04), s.albedo, s.metallic);
#ifdef VERTEX_LIGHTING
    vec3 diffuseLight = v_diffuseLight;
    vec3 specularLight = v_specularLight;
    float visibility = v_fogVisibility;
#else
    vec3 diffuseLight, specularLight;
    float shininess = exp2(10.0 * clamp(s.smoothness, 0.0, 1.0) + 1.0);
    GatherLights(s.worldPos, normalize(s.normal), shininess, diffuseLight, specularLight);
    float visibility = FogVisibility(s.worldPos);
#endif
    vec3 color = u_ambient * s.albedo + s.emission + diffuse * diffuseLight + f0 * specularLight;
    o_color = vec4(mix(u_fogColor, color, visibility), s.alpha);
}
)";

const char* const SURFACE_UNLIT_MAIN = R"(
void main() {
    Surface s = DefaultSurface();
    SurfaceMain(s);
    o_color = vec4(ApplyFog(s.albedo + s.emission, s.worldPos), s.alpha);
}
)";

const char* const STANDARD_SURFACE = R"(
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _EmissionColor = vec4(0.0);
uniform float _Emission = 1.0;
uniform float _Smoothness = 0.3;
uniform float _Metallic = 0.0;
void SurfaceMain(inout Surface s) {
    vec4 base = texture(_MainTex, s.uv * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * s.vertexColor;
    s.albedo = base.rgb;
    s.alpha = base.a;
    s.emission = _EmissionColor.rgb * _Emission;
    s.smoothness = _Smoothness;
    s.metallic = _Metallic;
}
)";

const char* const UNLIT_SURFACE = R"(
uniform vec4 _Color = vec4(1.0);
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
void SurfaceMain(inout Surface s) {
    vec4 base = texture(_MainTex, s.uv * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * s.vertexColor;
    s.albedo = base.rgb;
    s.alpha = base.a;
}
)";

const char* const ERROR_SURFACE = R"(
void SurfaceMain(inout Surface s) { s.albedo = vec3(1.0, 0.0, 1.0); }
)";

// ---- Sprites, particles, world text ----------------------------------------

const char* const WORLD_QUAD_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec3 v_worldPos;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_worldPos = a_position;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* const WORLD_QUAD_FRAGMENT = R"(#version 330 core
in vec3 v_worldPos;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_texture;
uniform float u_alphaOnly;
uniform float u_additive;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform float u_fogDensity;
void main() {
    vec4 t = texture(u_texture, v_uv);
    t.rgb *= 0.055598 + t.rgb * (0.405673 + t.rgb * (0.82909 - 0.29036 * t.rgb));  // sRGB to linear, as for surfaces
    vec4 c = v_color * mix(t, vec4(1.0, 1.0, 1.0, t.a), u_alphaOnly);
    float d = u_fogDensity * distance(u_cameraPos, v_worldPos);
    float visible = exp(-d * d);
    // Glow fades into fog; blended surfaces take on its colour.
    c.rgb = mix(mix(u_fogColor, c.rgb, visible), c.rgb * visible, u_additive);
    o_color = c;
}
)";

// ---- Screen interface ------------------------------------------------------

const char* const UI_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_windowSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x / u_windowSize.x * 2.0 - 1.0, 1.0 - a_position.y / u_windowSize.y * 2.0, 0.0, 1.0);
}
)";

const char* const UI_FRAGMENT = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_texture;
uniform float u_alphaOnly;
void main() {
    vec4 t = texture(u_texture, v_uv);
    o_color = v_color * mix(t, vec4(1.0, 1.0, 1.0, t.a), u_alphaOnly);
}
)";

// ---- Full-screen passes ----------------------------------------------------

// One triangle larger than the screen: no vertex buffer, no diagonal seam.
const char* const FULLSCREEN_VERTEX = R"(#version 330 core
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Full size to a quarter in one pass: four bilinear taps cover the 4x4 block,
// then only what is brighter than the threshold is kept.
const char* const BLOOM_PREFILTER_FRAGMENT = R"(#version 330 core
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_sourceTexel;
uniform float u_threshold;
void main() {
    vec3 c = texture(u_source, v_uv + u_sourceTexel * vec2(-1.0, -1.0)).rgb
           + texture(u_source, v_uv + u_sourceTexel * vec2(1.0, -1.0)).rgb
           + texture(u_source, v_uv + u_sourceTexel * vec2(-1.0, 1.0)).rgb
           + texture(u_source, v_uv + u_sourceTexel * vec2(1.0, 1.0)).rgb;
    c = min(c * 0.25, vec3(64.0));  // one blazing pixel must not flood the screen
    float brightness = max(c.r, max(c.g, c.b));
    float knee = 0.5 * u_threshold;
    float soft = clamp(brightness - u_threshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float keep = max(soft, brightness - u_threshold) / max(brightness, 1e-4);
    o_color = vec4(c * keep, 1.0);
}
)";

const char* const BLOOM_DOWNSAMPLE_FRAGMENT = R"(#version 330 core
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_sourceTexel;
void main() {
    vec3 c = texture(u_source, v_uv + u_sourceTexel * vec2(-0.5, -0.5)).rgb
           + texture(u_source, v_uv + u_sourceTexel * vec2(0.5, -0.5)).rgb
           + texture(u_source, v_uv + u_sourceTexel * vec2(-0.5, 0.5)).rgb
           + texture(u_source, v_uv + u_sourceTexel * vec2(0.5, 0.5)).rgb;
    o_color = vec4(c * 0.25, 1.0);
}
)";

// Nine-tap Gaussian from five bilinear taps along u_direction (one texel long).
const char* const BLOOM_BLUR_FRAGMENT = R"(#version 330 core
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_direction;
void main() {
    vec2 o1 = u_direction * 1.3846154;
    vec2 o2 = u_direction * 3.2307692;
    vec3 c = texture(u_source, v_uv).rgb * 0.2270270
           + (texture(u_source, v_uv + o1).rgb + texture(u_source, v_uv - o1).rgb) * 0.3162162
           + (texture(u_source, v_uv + o2).rgb + texture(u_source, v_uv - o2).rgb) * 0.0702703;
    o_color = vec4(c, 1.0);
}
)";

// The colour passes' shared curves, placed after their #version line. The
// tone curve is a filmic fit; the fitted sRGB encoding (three square roots
// instead of a pow) is within a tenth of an 8-bit step of the exact one.
const char* const TONE_MAP_FUNCTIONS = R"(
vec3 ToneMap(vec3 x) {
    x *= 0.6;
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

vec3 Encode(vec3 c) {
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

vec3 EncodeFast(vec3 c) {
    vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
    return mix(c * 12.92, 0.5569614 * s1 + 0.8951183 * s2 - 0.4858115 * s3 + 0.0341459, step(vec3(0.0031308), c));
}
)";

// Colour grading and tone mapping baked into a 32x32x32 table, remade only
// when the grading changes. The table is indexed by sqrt(c / (1 + c)): all
// of HDR fits in [0, 1) and the dark tones of a dungeon get most entries.
const char* const GRADING_LUT_FRAGMENT = R"(#version 330 core
out vec4 o_color;
uniform float u_slice;
uniform float u_contrast;
uniform mat3 u_colorMatrix;
uniform vec3 u_lift;
uniform vec3 u_invGamma;
uniform vec3 u_gain;

void main() {
    vec3 e = vec3(gl_FragCoord.xy - 0.5, u_slice) / 31.0;
    vec3 q = min(e * e, vec3(0.99995));
    vec3 c = q / (1.0 - q);
    // Contrast pivots on middle grey in log space, so it never clips the highlights.
    c = 0.18 * pow(c * (1.0 / 0.18), vec3(u_contrast));
    c = max(u_colorMatrix * c, vec3(0.0));
    c = pow(max(c * u_gain + u_lift, vec3(0.0)), u_invGamma);
    o_color = vec4(Encode(ToneMap(c)), 1.0);
}
)";

// The colour pass is drawn as screen rectangles (the glow's lit tiles get the
// BLOOM variant, the rest go without), uv 0..1 across the screen.
const char* const POST_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 a_uv;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The colour pass, at the scene's size. Features that are off are compiled
// out (BLOOM, VIGNETTE, GRAIN, and NEUTRAL_GRADE, which tone maps directly: a
// 3D table read is the dearest thing in the pass under software GL).
const char* const POST_FRAGMENT = R"(#version 330 core
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_scene;
uniform sampler2D u_bloom;
uniform sampler3D u_lut;
uniform float u_bloomIntensity;
uniform float u_exposure;
uniform vec4 u_vignette;       // centre, intensity, smoothness
uniform vec4 u_vignetteColor;  // rgb, horizontal stretch
uniform vec2 u_grain;          // intensity, response
uniform uint u_grainSeed;

float Hash(uvec2 p) {
    uint h = p.x * 1664525u + p.y * 1013904223u + u_grainSeed;
    h ^= h >> 16; h *= 0x7feb352du;
    h ^= h >> 15; h *= 0x846ca68bu;
    h ^= h >> 16;
    return float(h) * (1.0 / 4294967296.0);
}

void main() {
    vec3 c = texelFetch(u_scene, ivec2(gl_FragCoord.xy), 0).rgb;
#ifdef BLOOM
    c += texture(u_bloom, v_uv).rgb * u_bloomIntensity;
#endif
    c *= u_exposure;
#ifdef VIGNETTE
    vec2 d = abs(v_uv - u_vignette.xy) * u_vignette.z;
    d.x *= u_vignetteColor.w;
    c *= mix(u_vignetteColor.rgb, vec3(1.0), pow(clamp(1.0 - dot(d, d), 0.0, 1.0), u_vignette.w));
#endif
#ifdef NEUTRAL_GRADE
    c = EncodeFast(ToneMap(max(c, vec3(0.0))));
#else
    vec3 e = sqrt(max(c, vec3(0.0)) / (1.0 + max(c, vec3(0.0))));
    c = texture(u_lut, e * (31.0 / 32.0) + 0.5 / 32.0).rgb;
#endif
#ifdef GRAIN
    float grain = Hash(uvec2(gl_FragCoord.xy)) * 2.0 - 1.0;
    float response = mix(1.0, 1.0 - sqrt(dot(c, vec3(0.2126, 0.7152, 0.0722))), u_grain.y);
    c += c * grain * u_grain.x * response;
#endif
    o_color = vec4(c, 1.0);
}
)";

// The finished picture stretched to the screen when the scene is drawn smaller.
const char* const UPSCALE_FRAGMENT = R"(#version 330 core
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
void main() {
    o_color = vec4(texture(u_source, v_uv).rgb, 1.0);
}
)";

}  // namespace lex::ShaderSources
