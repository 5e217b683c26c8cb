#pragma once
// A linked GL program with its uniforms. Building reports the compiler's
// messages (with the offending source lines) instead of failing silently, so
// a broken game shader shows up in the log and the renderer can fall back.
#include "engine/core/Math.h"
#include "engine/render/GlHandle.h"

#include <cstdint>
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

    // Setting a uniform to the value the program already holds does nothing:
    // most draws of a frame repeat the last one's values, and under software
    // GL a changed uniform is new state for the next draw. The program must be
    // in use, and its uniforms set only through these.
    void Set(const std::string& uniform, float value) const { SetFloats(Location(uniform), GL_FLOAT, &value, 1); }
    void Set(const std::string& uniform, int value) const { SetInt(Location(uniform), value); }
    void Set(const std::string& uniform, const Vec2& value) const { SetFloats(Location(uniform), GL_FLOAT_VEC2, &value.x, 1); }
    void Set(const std::string& uniform, const Vec3& value) const { SetFloats(Location(uniform), GL_FLOAT_VEC3, &value.x, 1); }
    void Set(const std::string& uniform, const Vec4& value) const { SetFloats(Location(uniform), GL_FLOAT_VEC4, &value.x, 1); }
    void Set(const std::string& uniform, const glm::mat3& value) const {
        SetFloats(Location(uniform), GL_FLOAT_MAT3, &value[0][0], 1);
    }
    void Set(const std::string& uniform, const Mat4& value) const { SetFloats(Location(uniform), GL_FLOAT_MAT4, &value[0][0], 1); }
    // `count` elements of `type` (GL_FLOAT, GL_FLOAT_VEC2/3/4, GL_FLOAT_MAT3/4) at `location`.
    void SetFloats(GLint location, GLenum type, const float* values, int count) const;
    void SetInt(GLint location, GLint value) const;
    void SetUint(GLint location, GLuint value) const;

    const std::vector<ShaderUniform>& MaterialUniforms() const { return _materialUniforms; }

private:
    Shader(std::string name, GlProgram program);
    void ReadUniforms();
    // Whether `words` words at `bits` are what `location` holds; if not, they are kept as what it will.
    bool Holds(GLint location, const void* bits, std::size_t words) const;

    std::string _name;
    GlProgram _program;
    mutable std::unordered_map<std::string, GLint> _locations;
    // What the program holds, as set last (whole numbers by their bits).
    mutable std::unordered_map<GLint, std::vector<std::uint32_t>> _values;
    std::vector<ShaderUniform> _materialUniforms;
};

}  // namespace lex
