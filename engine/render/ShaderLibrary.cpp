/*
 * Keeps shader source text by name and assembles it from shared pieces; nothing is compiled here.
 * A surface supplies only its own code: RegisterSurface wraps it in ComposeSurface's fragment
 * stage and pairs it with the one mesh vertex stage. Register stores the pair under a new version
 * number, and Find hands out the stored entry.
 */
#include "engine/render/ShaderLibrary.h"

#include "engine/render/Material.h"
#include "engine/render/ShaderSources.h"

#include <algorithm>

namespace lex {

ShaderLibrary::ShaderLibrary() {
    RegisterSurface(STANDARD, ShaderSources::STANDARD_SURFACE, SurfaceLighting::Lit);
    RegisterSurface(UNLIT, ShaderSources::UNLIT_SURFACE, SurfaceLighting::Unlit);
    RegisterSurface(ERROR_SHADER, ShaderSources::ERROR_SURFACE, SurfaceLighting::Unlit);
    // Registered directly, not as a surface, because it brings its own vertex and fragment code:
    // the light functions go into the vertex stage.
    Register(PerVertexName(STANDARD),
             ShaderSources::WithVertexFinish(std::string(ShaderSources::MESH_VERTEX_INPUTS) + ShaderSources::LIGHT_UNIFORMS +
                                             ShaderSources::LIGHT_FUNCTIONS + ShaderSources::STANDARD_PER_VERTEX_VERTEX),
             ShaderSources::WithFinish(ShaderSources::STANDARD_PER_VERTEX_FRAGMENT));
}

std::string ShaderLibrary::PerVertexName(const std::string& name) { return name + "/PerVertex"; }

void ShaderLibrary::RegisterSurface(const std::string& name, const std::string& surfaceCode, SurfaceLighting lighting,
                                    std::vector<std::string> glowFrom) {
    Register(name, MeshVertexSource(), ComposeSurface(surfaceCode, lighting));
    // Must follow Register, which replaces the whole entry and so empties any earlier glow list.
    _sources[name].glowFrom = std::move(glowFrom);
}

// With a glow list, only the listed colours count, from a peak above 0.25; a bright colour outside
// the list is ignored. Without one, or for an unknown shader, a peak above 1 counts, or any above
// 0 if the name contains "Emission". So 0.5 in "_EmissionColor" glows, but in "_Color" does not.
// Alpha plays no part.
bool ShaderLibrary::GlowsFor(const std::string& name, const std::vector<MaterialProperty>& properties) const {
    const ShaderSource* source = Find(name);
    const auto peak = [](const MaterialProperty& p) { return std::max({p.value.x, p.value.y, p.value.z}); };
    for (const MaterialProperty& property : properties) {
        if (property.type != MaterialPropertyType::Color) continue;
        if (source && !source->glowFrom.empty()) {
            const auto& from = source->glowFrom;
            if (peak(property) > 0.25f && std::find(from.begin(), from.end(), property.name) != from.end()) return true;
        } else if (peak(property) > 1.0f || (peak(property) > 0.0f && property.name.find("Emission") != std::string::npos)) {
            return true;
        }
    }
    return false;
}

void ShaderLibrary::Register(const std::string& name, std::string vertexSource, std::string fragmentSource) {
    // Registering a name again overwrites its entry under a higher version, which tells the new
    // text from the old.
    _sources[name] = ShaderSource{std::move(vertexSource), std::move(fragmentSource), _nextVersion++};
}

const ShaderSource* ShaderLibrary::Find(const std::string& name) const {
    const auto found = _sources.find(name);
    return found == _sources.end() ? nullptr : &found->second;
}

std::string ShaderLibrary::ComposeSurface(const std::string& surfaceCode, SurfaceLighting lighting) {
    std::string source = ShaderSources::WithFinish(ShaderSources::SURFACE_PRELUDE);
    source += ShaderSources::LIGHT_UNIFORMS;
    source += surfaceCode;
    // Keeps a surface whose last line has no newline from running into the next piece.
    source += "\n";
    if (lighting == SurfaceLighting::Lit) {
        // GLSL needs functions declared before use, so these come before the main that follows;
        // the surface code precedes them and sees only the light uniforms.
        source += ShaderSources::LIGHT_FUNCTIONS;
        source += ShaderSources::SURFACE_LIT_MAIN;
    } else {
        source += ShaderSources::SURFACE_UNLIT_MAIN;
    }
    return source;
}

const char* ShaderLibrary::MeshVertexSource() {
    // Built once on first use and static, so the returned pointer stays valid after the call.
    static const std::string source = ShaderSources::WithVertexFinish(
        std::string(ShaderSources::MESH_VERTEX_INPUTS) + ShaderSources::MESH_VERTEX_OUTPUTS + ShaderSources::LIGHT_UNIFORMS +
        "#ifdef POINT_LIGHTS\n" + ShaderSources::LIGHT_FUNCTIONS + "#endif\n" + ShaderSources::MESH_VERTEX_MAIN);
    return source.c_str();
}

}  // namespace lex
