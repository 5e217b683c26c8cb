#include "engine/render/ShaderSources.h"

namespace lex::ShaderSources {

// ---- Meshes -------------------------------------------------------------

// The frame's lights, for both stages of a lit surface.
const char* const LIGHT_UNIFORMS = R"(
uniform vec3 u_dirToLight[4];
uniform vec3 u_dirColor[4];
uniform vec3 u_pointPosition[4];
uniform vec3 u_pointColor[4];
uniform float u_pointInvRange2[4];
)";

// Blinn-Phong with a normalised highlight (Schlick's cheap stand-in for
// pow) and a metallic blend. Light counts are compile-time constants: the
// renderer builds one variant per count it meets and hands each object only
// the torches that reach it. The sums are kept apart (light on the diffuse
// colour, light on f0) so the lights gathered at a mesh's corners and the one
// worked out per pixel add up. The first PIXEL_LIGHTS point lights (the
// strongest) are the fragment stage's, the rest and the directional ones the
// vertex stage's: on software GL every light worked out per pixel costs
// every pixel, while the corners are few.
const char* const LIGHT_FUNCTIONS = R"(
#ifndef DIR_LIGHTS
#define DIR_LIGHTS 4
#endif
#ifndef POINT_LIGHTS
#define POINT_LIGHTS 4
#endif
#ifndef PIXEL_LIGHTS
#define PIXEL_LIGHTS 0
#endif
void AddLight(inout vec3 diffuseLight, inout vec3 specularLight, float shininess, vec3 n, vec3 v, vec3 l, vec3 radiance) {
    float nl = max(dot(n, l), 0.0);
    float nh = max(dot(n, normalize(l + v)), 0.0);
    float highlight = nh / (shininess - shininess * nh + nh);
    vec3 light = radiance * nl;
    diffuseLight += light;
    specularLight += light * ((shininess + 8.0) * 0.125 * highlight);
}

void AddPointLight(inout vec3 diffuseLight, inout vec3 specularLight, float shininess, vec3 n, vec3 v, vec3 worldPos, int i) {
    vec3 toLight = u_pointPosition[i] - worldPos;
    float d2 = dot(toLight, toLight);
    float x = d2 * u_pointInvRange2[i];
    float window = clamp(1.0 - x * x, 0.0, 1.0);
    float attenuation = window * window / (1.0 + 25.0 * x);
    AddLight(diffuseLight, specularLight, shininess, n, v, toLight * inversesqrt(max(d2, 1e-8)), u_pointColor[i] * attenuation);
}

// Every light but the per-pixel ones.
void GatherVertexLights(vec3 worldPos, vec3 n, float shininess, out vec3 diffuseLight, out vec3 specularLight) {
    vec3 v = normalize(u_cameraPos - worldPos);
    diffuseLight = vec3(0.0);
    specularLight = vec3(0.0);
    for (int i = 0; i < DIR_LIGHTS; ++i) {
        AddLight(diffuseLight, specularLight, shininess, n, v, u_dirToLight[i], u_dirColor[i]);
    }
    for (int i = PIXEL_LIGHTS; i < POINT_LIGHTS; ++i) AddPointLight(diffuseLight, specularLight, shininess, n, v, worldPos, i);
}
)";

const char* const MESH_VERTEX_INPUTS = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform float u_fogDensity;
uniform float u_vertexShininess;  // from the material's _Smoothness
#ifdef OUTLINE
layout(location = 8) in float a_coverage;  // outline strips (see OutlineFins)
out float v_coverage;
#endif
)";

const char* const MESH_VERTEX_OUTPUTS = R"(
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out float v_fogVisibility;
#ifdef POINT_LIGHTS
out vec3 v_diffuseLight;
out vec3 v_specularLight;
#endif
)";

// Fog changes slowly across a surface: worked out at the corners.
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
#ifdef POINT_LIGHTS
    GatherVertexLights(v_worldPos, normalize(v_normal), u_vertexShininess, v_diffuseLight, v_specularLight);
#endif
    float d = u_fogDensity * distance(u_cameraPos, v_worldPos);
    v_fogVisibility = exp(-d * d);
    gl_Position = u_viewProj * world;
#ifdef OUTLINE
    v_coverage = a_coverage;
#endif
}
)";

// The grading every colour of the scene gets on its way to the 8-bit window:
// the colour matrix and the per-channel curve (see ColorGrade). Surfaces lit
// per vertex grade at their corners, everything else per pixel.
const char* const GRADE_FUNCTIONS = R"(
uniform mat3 u_gradeMatrix;
uniform vec3 u_gradeCurve[7];

vec3 GradeDomain(vec3 c) {
    c = max(u_gradeMatrix * c, vec3(0.0));
    return sqrt(c / (1.0 + c));
}

vec3 GradeColor(vec3 c) {
    vec3 t = GradeDomain(c);
    vec3 o = u_gradeCurve[6];
    o = o * t + u_gradeCurve[5];
    o = o * t + u_gradeCurve[4];
    o = o * t + u_gradeCurve[3];
    o = o * t + u_gradeCurve[2];
    o = o * t + u_gradeCurve[1];
    return o * t + u_gradeCurve[0];
}
)";

// The vignette's falloff at a point of the picture (0..1 across it).
const char* const VIGNETTE_FUNCTIONS = R"(
uniform vec4 u_vignette;       // centre, intensity, horizontal stretch
uniform float u_vignettePower;
float VignetteAt(vec2 uv) {
    vec2 d = abs(uv - u_vignette.xy) * u_vignette.z;
    d.x *= u_vignette.w;
    return pow(clamp(1.0 - dot(d, d), 0.0, 1.0), u_vignettePower);
}
// At a corner of a mesh. A corner behind the camera counts as far off screen
// (dark), which is also what the part of its triangle that is drawn shows.
float VignetteAt(vec4 clip) { return VignetteAt(clip.xy / max(clip.w, 1e-4) * 0.5 + 0.5); }
)";

// What each pixel adds: the vignette and film grain. Blending happens in
// finished colour, so light that adds to what is behind (additive, and a
// see-through surface's own light, which is premultiplied by its alpha: a
// glowing glass stays bright over the dark behind it) has what black turns
// into taken off, so adding nothing leaves the picture as it was. Stages that define VERTEX_VIGNETTE take the vignette from their
// corners (v_vignette): a pixel's share of it costs as much as a fifth of a
// scene under software GL, and it changes slowly across the screen, but it
// needs the corners a fine grid or a small thing has.
const char* const PIXEL_FINISH_FUNCTIONS = R"(
uniform vec3 u_finishBlack;
uniform float u_additive;      // 1: blended as added light
uniform float u_premultiply;   // 1: blended with its alpha premultiplied
uniform vec3 u_vignetteColor;  // linear
uniform vec2 u_pixelScale;     // 1 / the picture's size in pixels
uniform vec2 u_grain;          // intensity, response
uniform uint u_grainSeed;
#ifdef OUTLINE
in float v_coverage;
#endif
#ifdef VIGNETTE
#ifdef VERTEX_VIGNETTE
in float v_vignette;
float PixelVignette() { return v_vignette; }
#else
float PixelVignette() { return VignetteAt(gl_FragCoord.xy * u_pixelScale); }
#endif
#endif

// A small hash is enough for grain that changes every 1/30 s.
float GrainNoise(uvec2 p) {
    uint h = (p.x * 0x9E3779B1u) ^ (p.y * 0x85EBCA77u) ^ u_grainSeed;
    h *= 0xC2B2AE3Du;
    h ^= h >> 15;
    return float(h) * (2.0 / 4294967296.0) - 1.0;
}

// Bright parts hide the grain (u_grain.y says how much).
vec3 AddGrain(vec3 o) {
#ifdef GRAIN
    float response = 1.0 - u_grain.y * clamp(dot(o, vec3(0.2126, 0.7152, 0.0722)), 0.0, 1.0);
    o += o * (GrainNoise(uvec2(gl_FragCoord.xy)) * u_grain.x * response);
#endif
    return o;
}

// Linear scene light to the window's colour.
vec3 FinishColor(vec3 c) {
#ifdef VIGNETTE
    c *= mix(u_vignetteColor, vec3(1.0), PixelVignette());
#endif
    return AddGrain(GradeColor(c));
}

// A pixel of linear light and its alpha, ready for the frame's blending. In
// the glow's pass (GLOW_PASS) the light itself, unfinished.
vec4 FinishPixel(vec3 c, float alpha) {
#ifdef OUTLINE
    alpha *= clamp(v_coverage, 0.0, 1.0);
#endif
    float share = mix(1.0, alpha, u_premultiply);
#ifdef GLOW_PASS
    return vec4(c * share, alpha);
#else
    return vec4(FinishColor(c * share) - u_finishBlack * (u_additive + u_premultiply * (1.0 - alpha)), alpha);
#endif
}
)";

const char* const SURFACE_PRELUDE = R"(#version 330 core
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in float v_fogVisibility;
out vec4 o_color;

uniform vec3 u_cameraPos;
uniform vec3 u_ambient;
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

// The lights gathered at the corners light a surface's front; the per-pixel
// one follows the surface's own normal and smoothness.
const char* const SURFACE_LIT_MAIN = R"(
in vec3 v_diffuseLight;
in vec3 v_specularLight;
void main() {
    Surface s = DefaultSurface();
    SurfaceMain(s);
    vec3 diffuse = s.albedo * (1.0 - s.metallic);
    vec3 f0 = mix(vec3(0.04), s.albedo, s.metallic);
    vec3 diffuseLight = v_diffuseLight;
    vec3 specularLight = v_specularLight;
#if PIXEL_LIGHTS > 0
    float shininess = exp2(10.0 * clamp(s.smoothness, 0.0, 1.0) + 1.0);
    AddPointLight(diffuseLight, specularLight, shininess, normalize(s.normal), normalize(u_cameraPos - s.worldPos),
                  s.worldPos, 0);
#endif
    vec3 color = u_ambient * s.albedo + s.emission + diffuse * diffuseLight + f0 * specularLight;
    o_color = FinishPixel(mix(u_fogColor, color, v_fogVisibility), s.alpha);
}
)";

const char* const SURFACE_UNLIT_MAIN = R"(
void main() {
    Surface s = DefaultSurface();
    SurfaceMain(s);
    o_color = FinishPixel(mix(u_fogColor, s.albedo + s.emission, v_fogVisibility), s.alpha);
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

// The standard surface lit per vertex (large matte surfaces on fine grids):
// everything is worked out at the corners for the picture's average colour,
// graded there, and each pixel only brings in how its texel differs from
// that average. A texel r times the average (as stored, sRGB) is about r^2.2
// times the light, which the curve turns into about r^e times the finished
// colour, e being 2.2 times the curve's slope (in logs) at the corner: the
// pixel takes r^e as 1 + e(r-1) + e(e-1)/2 (r-1)^2, per channel, e from a
// fit like the curve's (ColorGrade::Slope), times the share of the light the
// texture scales (highlights, glow and fog do not follow it). So a pixel
// costs a texture read and a few multiply-adds instead of lights, fog and
// grading.
const char* const STANDARD_PER_VERTEX_VERTEX = R"(
uniform vec3 u_ambient;
uniform vec3 u_fogColor;
uniform vec3 u_vignetteColor;
uniform vec3 u_gradeSlope[7];
uniform vec4 _Color = vec4(1.0);
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _MainTex_Mean = vec4(1.0);  // the picture's average texel, as stored (sRGB)
uniform vec4 _EmissionColor = vec4(0.0);
uniform float _Emission = 1.0;
uniform float _Metallic = 0.0;
out vec3 v_shade;
out vec3 v_detail;
out vec2 v_uv;
out float v_alpha;
vec3 DecodeSrgb(vec3 c) {
    return c * (0.055598 + c * (0.405673 + c * (0.82909 - 0.29036 * c)));
}
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    mat3 m = mat3(a_model);
    vec3 n = normalize(m * (a_normal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
    vec3 diffuseLight, specularLight;
    GatherVertexLights(world.xyz, n, u_vertexShininess, diffuseLight, specularLight);
    vec3 albedo = _Color.rgb * a_color.rgb * DecodeSrgb(_MainTex_Mean.rgb);
    vec3 f0 = mix(vec3(0.04), albedo, _Metallic);
    float d = u_fogDensity * distance(u_cameraPos, world.xyz);
    float visibility = exp(-d * d);
    // The part of the light that the texture scales: not the highlight, glow or fog.
    vec3 scaled = (u_ambient * albedo + albedo * (1.0 - _Metallic) * diffuseLight) * visibility;
    vec3 c = scaled + (_EmissionColor.rgb * _Emission + f0 * specularLight) * visibility + u_fogColor * (1.0 - visibility);
    vec3 share = scaled / max(c, vec3(1e-6));
    gl_Position = u_viewProj * world;
#ifdef VIGNETTE
    c *= mix(u_vignetteColor, vec3(1.0), VignetteAt(gl_Position));
#endif
    v_shade = GradeColor(c);
    vec3 t = GradeDomain(c);
    vec3 e = u_gradeSlope[6];
    for (int i = 5; i >= 0; --i) e = e * t + u_gradeSlope[i];
    v_detail = clamp(e, 0.0, 4.0) * share;
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_alpha = _Color.a * a_color.a;
}
)";

const char* const STANDARD_PER_VERTEX_FRAGMENT = R"(#version 330 core
in vec3 v_shade;
in vec3 v_detail;
in vec2 v_uv;
in float v_alpha;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_InvMean = vec4(1.0);  // 1 / the picture's average texel
void main() {
    vec4 t = texture(_MainTex, v_uv);
    vec3 d = t.rgb * _MainTex_InvMean.rgb - 1.0;
    vec3 e = v_detail;
    vec3 detail = max(1.0 + d * (e + d * (e * (e - 1.0) * 0.5)), 0.0);
    float alpha = v_alpha * t.a;
    o_color = vec4(AddGrain(v_shade * detail) * mix(1.0, alpha, u_premultiply), alpha);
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
uniform vec3 u_cameraPos;
uniform float u_fogDensity;
out vec2 v_uv;
out vec4 v_color;
out float v_fogVisibility;
#ifdef VIGNETTE
out float v_vignette;
#endif
void main() {
    v_uv = a_uv;
    v_color = a_color;
    float d = u_fogDensity * distance(u_cameraPos, a_position);
    v_fogVisibility = exp(-d * d);
    gl_Position = u_viewProj * vec4(a_position, 1.0);
#ifdef VIGNETTE
    v_vignette = VignetteAt(gl_Position);
#endif
}
)";

// Glow fades into fog; blended surfaces take on its colour. Quads are small:
// the vignette comes from their corners.
const char* const WORLD_QUAD_FRAGMENT = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in float v_fogVisibility;
out vec4 o_color;
uniform sampler2D u_texture;
uniform float u_alphaOnly;
uniform vec3 u_fogColor;
void main() {
    vec4 t = texture(u_texture, v_uv);
    t.rgb *= 0.055598 + t.rgb * (0.405673 + t.rgb * (0.82909 - 0.29036 * t.rgb));  // sRGB to linear, as for surfaces
    vec4 c = v_color * mix(t, vec4(1.0, 1.0, 1.0, t.a), u_alphaOnly);
    c.rgb = mix(mix(u_fogColor, c.rgb, v_fogVisibility), c.rgb * v_fogVisibility, u_additive);
    o_color = FinishPixel(c.rgb, c.a);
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

// Three variants: a picture times the colour, COVERAGE (glyph atlases: only
// the alpha counts) and PLAIN colour, which reads no texture at all (under
// software GL a texture read is most of an interface pixel's cost).
const char* const UI_FRAGMENT = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_texture;
void main() {
#if defined(PLAIN)
    o_color = v_color;
#elif defined(COVERAGE)
    o_color = vec4(v_color.rgb, v_color.a * texture(u_texture, v_uv).a);
#else
    o_color = texture(u_texture, v_uv) * v_color;
#endif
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

// The glowing things' light (drawn at half size) to a sixteenth: sixteen
// bilinear taps, each the average of a 2x2 block, and of each only what is
// brighter than the threshold is kept, softly.
const char* const GLOW_PREFILTER_FRAGMENT = R"(#version 330 core
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_sourceTexel;
uniform float u_threshold;
vec3 Kept(vec3 c) {
    c = min(c, vec3(64.0));  // one blazing pixel must not flood the screen
    float brightness = max(c.r, max(c.g, c.b));
    float knee = 0.5 * u_threshold;
    float soft = clamp(brightness - u_threshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    return c * (max(soft, brightness - u_threshold) / max(brightness, 1e-4));
}
void main() {
    vec3 sum = vec3(0.0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            sum += Kept(texture(u_source, v_uv + u_sourceTexel * vec2(float(x) * 2.0 - 3.0, float(y) * 2.0 - 3.0)).rgb);
        }
    }
    o_color = vec4(sum * (1.0 / 16.0), 1.0);
}
)";

// The glow's triangles, already in what they add to the finished colour.
const char* const GLOW_COMPOSITE_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec3 a_color;
out vec3 v_color;
void main() {
    v_color = a_color;
    gl_Position = vec4(a_position * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const GLOW_COMPOSITE_FRAGMENT = R"(#version 330 core
in vec3 v_color;
out vec4 o_color;
void main() {
    o_color = vec4(v_color, 1.0);
}
)";

std::string WithVertexFinish(const std::string& source) {
    std::string text = source;
    return text.insert(text.find('\n') + 1, std::string(GRADE_FUNCTIONS) + VIGNETTE_FUNCTIONS);
}

std::string WithFinish(const char* source, bool vertexVignette) {
    std::string text = source;
    const std::string finish = std::string(vertexVignette ? "#define VERTEX_VIGNETTE 1\n" : "") + GRADE_FUNCTIONS +
                               VIGNETTE_FUNCTIONS + PIXEL_FINISH_FUNCTIONS;
    return text.insert(text.find('\n') + 1, finish);
}

}  // namespace lex::ShaderSources
