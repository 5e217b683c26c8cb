#pragma once
// A linked GL program with its uniforms. Building reports the compiler's
// messages (with the offending source lines) instead of failing silently, so
// a broken game shader shows up in the log and the renderer can fall back.
#include "engine/core/Math.h"
#include "engine/render/GlHandle.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lex {

// A uniform a material may set: by convention their names start with '_'
// ("_Color", "_EmissionColor"). `initial` is the value the source gave it,
// restored when a material does not set it.
struct ShaderUniform {
    std::string name;
    GLint location = -1;
    GLenum type = 0;  // GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D, ...
    Vec4 initial{0.0f};
};

class Shader {
public:
    // Compiles and links; on failure logs every message under `name` and
    // returns nothing. `defines` ("#define X 1\n" lines) go after each
    // stage's #version line.
    static std::optional<Shader> Build(std::string_view name, const std::string& vertexSource,
                                       const std::string& fragmentSource, const std::string& defines = {});

    GLuint Id() const { return _program.Id(); }
    void Use() const { glUseProgram(_program.Id()); }
    const std::string& Name() const { return _name; }

    // -1 when the program has no such active uniform (setting it is then a no-op).
    GLint Location(const std::string& uniform) const;

    void Set(const std::string& uniform, float value) const { glUniform1f(Location(uniform), value); }
    void Set(const std::string& uniform, int value) const { glUniform1i(Location(uniform), value); }
    void Set(const std::string& uniform, const Vec2& value) const { glUniform2f(Location(uniform), value.x, value.y); }
    void Set(const std::string& uniform, const Vec3& value) const;
    void Set(const std::string& uniform, const Vec4& value) const;
    void Set(const std::string& uniform, const Mat4& value) const;

    const std::vector<ShaderUniform>& MaterialUniforms() const { return _materialUniforms; }

private:
    Shader(std::string name, GlProgram program);
    void ReadUniforms();

    std::string _name;
    GlProgram _program;
    mutable std::unordered_map<std::string, GLint> _locations;
    std::vector<ShaderUniform> _materialUniforms;
};

}  // namespace lex
