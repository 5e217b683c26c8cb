#pragma once
// The programs the renderer draws with, built from the shader library on
// first use: one per shader, pass, finish features and (for lit surfaces)
// light counts. A source that changes (a mod's shader reloaded) is built
// again; a source that does not build is reported once and drawn with the
// error shader.
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace lex {

class ShaderVariants {
public:
    // The passes a shader is built for: the picture, the glow's (plain light
    // out, see GlowPass), outline strips (alpha times their coverage).
    enum class Pass { Picture, Glow, Outline };
    // The finish's parts that are compiled in or out, as bits.
    enum Feature { VIGNETTE = 1, GRAIN = 2 };

    explicit ShaderVariants(const ShaderLibrary& library) : _library(library) {}

    // Per frame: what every variant built from now on is built for.
    void SetFrame(int directionalLights, int features) {
        _directional = directionalLights;
        _features = features;
    }

    // The shader for `name` built for this many lights, the strongest worked
    // out per pixel unless `perVertex` (lit surfaces only), with this frame's
    // finish (the error shader if it does not build, Standard if there is no
    // such name).
    const Shader* For(const std::string& name, int pointLights, bool perVertex, Pass pass = Pass::Picture);
    // The shader of sprites, particles and world text.
    const Shader* Quads(bool glow);

    // True the first time in `frame` that `shader` (one of these) is asked:
    // its camera and lights are then to be set.
    bool FirstUseIn(const Shader& shader, std::uint64_t frame);

private:
    struct Program {
        std::uint64_t version = 0;
        std::optional<Shader> shader;  // empty when the source does not build
        std::uint64_t frameSet = 0;    // frame whose camera and lights it holds
    };

    const Shader* Compile(const std::string& name, int pointLights, bool perVertex, Pass pass);
    std::string FeatureDefines(Pass pass) const;

    const ShaderLibrary& _library;
    int _directional = 0;
    int _features = 0;
    std::unordered_map<std::string, Program> _programs;  // by name, or name#lights for counted variants
    std::unordered_map<const Shader*, Program*> _programByShader;
    std::unordered_map<int, std::optional<Shader>> _quadShaders;  // by feature bits
    std::set<std::string> _warned;
};

}  // namespace lex
