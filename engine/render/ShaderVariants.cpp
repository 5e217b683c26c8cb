#include "engine/render/ShaderVariants.h"

#include "engine/core/Log.h"
#include "engine/render/SceneLights.h"
#include "engine/render/ShaderSources.h"

#include <algorithm>

namespace lex {

std::string ShaderVariants::FeatureDefines(Pass pass) const {
    std::string defines = pass == Pass::Glow ? "#define GLOW_PASS 1\n" : pass == Pass::Outline ? "#define OUTLINE 1\n" : "";
    if (_features & VIGNETTE) defines += "#define VIGNETTE 1\n";
    if (_features & GRAIN) defines += "#define GRAIN 1\n";
    return defines;
}

const Shader* ShaderVariants::Compile(const std::string& name, int pointLights, bool perVertex, Pass pass) {
    const int passKey = static_cast<int>(pass);
    const ShaderSource* source = _library.Find(name);
    if (!source) return nullptr;
    // Shaders that count lights (lit surfaces) get two variants: without
    // torches, and with room for all an object may have (the missing ones
    // black, worked out at the corners, which costs next to nothing). One
    // program for every lit thing keeps the frame's program changes few:
    // under software GL a draw with other state costs as much as a few
    // thousand pixels. Those with torches get a per-pixel light unless lit
    // per vertex.
    const bool counted = source->fragment.find("POINT_LIGHTS") != std::string::npos ||
                         source->vertex.find("POINT_LIGHTS") != std::string::npos;
    pointLights = !counted ? 0 : pointLights > 0 ? SceneLights::MAX_POINT_PER_OBJECT : 0;
    const int pixelLights = counted && !perVertex && pointLights > 0 ? 1 : 0;
    const std::string key = counted ? fmt::format("{}#{}.{}.{}.{}p{}", name, _directional, pointLights, pixelLights, _features, passKey)
                                    : fmt::format("{}#{}p{}", name, _features, passKey);
    Program& program = _programs[key];
    if (program.version != source->version) {
        program.version = source->version;
        program.frameSet = 0;
        std::string defines = FeatureDefines(pass);
        if (counted) {
            defines += fmt::format("#define DIR_LIGHTS {}\n#define POINT_LIGHTS {}\n#define PIXEL_LIGHTS {}\n", _directional,
                                   pointLights, pixelLights);
        }
        // Variants of a broken source would all fail alike: say it once.
        const bool reported = std::any_of(_programs.begin(), _programs.end(), [&](const auto& other) {
            return &other.second != &program && other.first.rfind(name + "#", 0) == 0 && other.second.version == source->version &&
                   !other.second.shader;
        });
        if (reported) program.shader.reset();
        else program.shader = Shader::Build(name, source->vertex, source->fragment, defines);
        if (program.shader) _programByShader[&*program.shader] = &program;
    }
    return program.shader ? &*program.shader : nullptr;
}

const Shader* ShaderVariants::For(const std::string& name, int pointLights, bool perVertex, Pass pass) {
    if (perVertex && pass == Pass::Picture && _library.Has(ShaderLibrary::PerVertexName(name))) {
        if (const Shader* shader = Compile(ShaderLibrary::PerVertexName(name), pointLights, true, pass)) return shader;
    }
    if (!_library.Has(name)) {
        if (_warned.insert(name).second) Log::Warning("Renderer: no shader named '{}'; drawing with Standard", name);
        return Compile(ShaderLibrary::STANDARD, pointLights, perVertex, pass);
    }
    if (const Shader* shader = Compile(name, pointLights, perVertex, pass)) return shader;
    return pass != Pass::Picture ? nullptr : Compile(ShaderLibrary::ERROR_SHADER, 0, false, pass);
}

const Shader* ShaderVariants::Quads(bool glow) {
    const int key = _features * 2 + (glow ? 1 : 0);
    auto found = _quadShaders.find(key);
    if (found == _quadShaders.end()) {
        found = _quadShaders.emplace(key, Shader::Build("WorldQuads", ShaderSources::WithVertexFinish(ShaderSources::WORLD_QUAD_VERTEX),
                                                        ShaderSources::WithFinish(ShaderSources::WORLD_QUAD_FRAGMENT, true),
                                                        FeatureDefines(glow ? Pass::Glow : Pass::Picture))).first;
    }
    return found->second ? &*found->second : nullptr;
}

bool ShaderVariants::FirstUseIn(const Shader& shader, std::uint64_t frame) {
    Program& program = *_programByShader.at(&shader);
    if (program.frameSet == frame) return false;
    program.frameSet = frame;
    return true;
}

}  // namespace lex
