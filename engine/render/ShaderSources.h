#pragma once
// The engine's own GLSL, kept in one place.
namespace lex::ShaderSources {

extern const char* const MESH_VERTEX_HEAD;  // attributes, outputs, the frame's lights when VERTEX_LIGHTING
extern const char* const MESH_VERTEX_MAIN;
extern const char* const SURFACE_PRELUDE;   // inputs, frame uniforms, the Surface struct
extern const char* const LIGHT_FUNCTIONS;   // light and fog sums, shared by both stages
extern const char* const SURFACE_LIT_MAIN;  // lighting and fog around SurfaceMain
extern const char* const SURFACE_UNLIT_MAIN;
extern const char* const STANDARD_SURFACE;
extern const char* const UNLIT_SURFACE;
extern const char* const ERROR_SURFACE;

extern const char* const WORLD_QUAD_VERTEX;  // sprites, particles, world text
extern const char* const WORLD_QUAD_FRAGMENT;

extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;

extern const char* const FULLSCREEN_VERTEX;
extern const char* const BLOOM_PREFILTER_FRAGMENT;
extern const char* const BLOOM_DOWNSAMPLE_FRAGMENT;
extern const char* const BLOOM_BLUR_FRAGMENT;
extern const char* const TONE_MAP_FUNCTIONS;  // after the #version line of the two below
extern const char* const GRADING_LUT_FRAGMENT;
extern const char* const POST_VERTEX;
extern const char* const POST_FRAGMENT;
extern const char* const UPSCALE_FRAGMENT;

}  // namespace lex::ShaderSources
