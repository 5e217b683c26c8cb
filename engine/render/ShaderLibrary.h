#pragma once
// Shader sources by name. The standard lit shader and an unlit one are built
// in; game code registers its own (a plate with a border mask, a dial face
// with overlays) either as a surface function, which keeps the engine's
// lighting and fog, or as complete vertex and fragment sources. Pure data:
// it works headless, and the renderer compiles what materials ask for.
//
// A surface function is GLSL defining `void SurfaceMain(inout Surface s)`.
// `Surface` holds albedo (vec3), alpha, emission (vec3, linear, may be far
// above 1), normal, smoothness, metallic, and the inputs uv (v = 0 at the
// picture's top), vertexColor and worldPos. Material properties are uniforms
// whose names start with '_' ("uniform vec4 _BorderColor = vec4(1.0);");
// colours arrive linear. The frame's camera, lights and fog are u_* uniforms
// (see ShaderSources.cpp) for complete sources that want them; a source that
// mentions POINT_LIGHTS is built once per light count (DIR_LIGHTS,
// POINT_LIGHTS and PIXEL_LIGHTS, how many of them the fragment stage works
// out, defined), others once; all are built for the frame's finish
// (VIGNETTE, GRAIN defined when on). Every fragment stage ends with
// FinishColor (linear light to the window's colour). In surface code texture()
// returns colours already decoded to linear (scene pictures are stored sRGB).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace lex {

struct MaterialProperty;

struct ShaderSource {
    std::string vertex;
    std::string fragment;
    std::uint64_t version = 0;  // changes on every registration, so the renderer rebuilds
    // Colour properties that make a surface glow when they are bright (see
    // GlowsFor); empty: any colour property named ...Emission..., or above 1.
    std::vector<std::string> glowFrom;
};

enum class SurfaceLighting { Lit, Unlit };

class ShaderLibrary {
public:
    static constexpr const char* STANDARD = "Standard";
    static constexpr const char* UNLIT = "Unlit";
    // Drawn instead of a shader that does not build: loud magenta, so it is seen.
    static constexpr const char* ERROR_SHADER = "Hidden/Error";

    ShaderLibrary();

    void RegisterSurface(const std::string& name, const std::string& surfaceCode,
                         SurfaceLighting lighting = SurfaceLighting::Lit, std::vector<std::string> glowFrom = {});
    void Register(const std::string& name, std::string vertexSource, std::string fragmentSource);

    const ShaderSource* Find(const std::string& name) const;
    // Whether a surface of this shader with these properties may glow, so it
    // is drawn again, small, for the glow (GlowPass): cheap to ask per draw.
    bool GlowsFor(const std::string& name, const std::vector<MaterialProperty>& properties) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }

    // The complete fragment source around a surface function.
    static std::string ComposeSurface(const std::string& surfaceCode, SurfaceLighting lighting);
    // The vertex stage every surface shader shares (mesh attributes 0..3, model matrix at 4..7).
    static const char* MeshVertexSource();
    // A shader registered under this name is used instead of `name` for
    // materials lit per vertex (the standard one has such a shader).
    static std::string PerVertexName(const std::string& name);

private:
    std::unordered_map<std::string, ShaderSource> _sources;
    std::uint64_t _nextVersion = 1;
};

}  // namespace lex
