#pragma once
// The engine's own GLSL, kept in one place.
#include <string>

namespace lex::ShaderSources {

extern const char* const LIGHT_UNIFORMS;    // the frame's lights
extern const char* const LIGHT_FUNCTIONS;   // light sums, shared by both stages
extern const char* const MESH_VERTEX_INPUTS;   // attributes, the frame's camera and fog
extern const char* const MESH_VERTEX_OUTPUTS;  // what surfaces read
extern const char* const MESH_VERTEX_MAIN;  // lights at the corners (lit surfaces), fog
extern const char* const GRADE_FUNCTIONS;   // GradeColor: the colour matrix and curve
extern const char* const VIGNETTE_FUNCTIONS;  // VignetteAt, for vertex stages
extern const char* const PIXEL_FINISH_FUNCTIONS;  // FinishColor, AddGrain
extern const char* const SURFACE_PRELUDE;   // inputs, frame uniforms, the Surface struct
extern const char* const SURFACE_LIT_MAIN;  // lighting and fog around SurfaceMain
extern const char* const SURFACE_UNLIT_MAIN;
extern const char* const STANDARD_SURFACE;
extern const char* const UNLIT_SURFACE;
extern const char* const ERROR_SURFACE;
extern const char* const STANDARD_PER_VERTEX_VERTEX;  // after the mesh head, lights and grading
extern const char* const STANDARD_PER_VERTEX_FRAGMENT;

extern const char* const WORLD_QUAD_VERTEX;  // sprites, particles, world text
extern const char* const WORLD_QUAD_FRAGMENT;

extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;

extern const char* const FULLSCREEN_VERTEX;
extern const char* const GLOW_PREFILTER_FRAGMENT;
extern const char* const GLOW_COMPOSITE_VERTEX;
extern const char* const GLOW_COMPOSITE_FRAGMENT;

// A fragment stage with the grading and pixel finish put right after its
// #version line; with `vertexVignette` it reads the vignette from v_vignette.
std::string WithFinish(const char* source, bool vertexVignette = false);
// A vertex stage with the grading and the vignette put right after its #version line.
std::string WithVertexFinish(const std::string& source);

}  // namespace lex::ShaderSources
