/*
 * Builds GL programs from source text and keeps uniform writes to a minimum. Build adds the
 * defines, compiles both stages, links them, and logs all gathered messages with the source lines
 * they name. A successful program becomes a Shader, whose constructor lists the material uniforms
 * and their starting values. From then on setters go through Location, which caches lookups, and
 * Holds, which remembers the last value sent. That memory is right only while nothing else writes
 * this program's uniforms.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"

#include <glm/gtc/type_ptr.hpp>

#include <charconv>
#include <cstring>
#include <sstream>

namespace lex {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing NUL and is 0 when there is no log, so at least one character
    // is reserved. The trailing NULs and newlines are trimmed below.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Drivers print "0:12(5): error ..." (Mesa) or "0(12) : error ..." (others);
// returns the line number, or 0 when the message carries none.
int MessageLine(const std::string& message) {
    // Parses the digits right after the first ':' or '(': "0:12(5): error" and "0(12) : error"
    // both give 12. If no digit follows directly, from_chars leaves the line at 0 and Annotate
    // quotes nothing.
    const std::size_t start = message.find_first_of(":(");
    if (start == std::string::npos) return 0;
    int line = 0;
    const char* first = message.data() + start + 1;
    std::from_chars(first, message.data() + message.size(), line);
    return line;
}

// Lines count from 1, as in the drivers' messages; a number past the end gives an empty string.
std::string SourceLine(const std::string& source, int number) {
    std::istringstream in(source);
    std::string line;
    for (int i = 1; std::getline(in, line); ++i) {
        if (i == number) return line;
    }
    return {};
}

// Each message line followed by the source line it is about.
std::string Annotate(const std::string& log, const std::string& source) {
    std::istringstream in(log);
    std::string out, message;
    while (std::getline(in, message)) {
        out += "\n    " + message;
        const int line = MessageLine(message);
        if (line > 0) out += "\n      > " + SourceLine(source, line);
    }
    return out;
}

// The #version line must stay first; defines follow it. Messages then count
// lines of the text with the defines in, which is the text they are quoted from.
std::string WithDefines(const std::string& source, const std::string& defines) {
    if (defines.empty()) return source;
    const std::size_t lineEnd = source.find('\n');
    if (source.rfind("#version", 0) != 0 || lineEnd == std::string::npos) return defines + source;
    // The defines go in as they are, so they must end in a newline, or the last one would swallow
    // the source's next line.
    return source.substr(0, lineEnd + 1) + defines + source.substr(lineEnd + 1);
}

// On failure the messages are added to `errors` and an empty handle is returned, which Build
// tests. `source` must be the text with the defines in, or the quoted lines would be shifted.
GlShaderObject Compile(GLenum stage, const std::string& source, std::string& errors) {
    GlShaderObject shader(glCreateShader(stage));
    const char* text = source.c_str();
    glShaderSource(shader.Id(), 1, &text, nullptr);
    glCompileShader(shader.Id());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.Id(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        errors += std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage:" +
                  Annotate(InfoLog(shader.Id(), false), source) + "\n";
        return {};
    }
    return shader;
}

}  // namespace

std::optional<Shader> Shader::Build(std::string_view name, const std::string& vertexSource,
                                    const std::string& fragmentSource, const std::string& defines) {
    std::string errors;
    GlShaderObject vertex = Compile(GL_VERTEX_SHADER, WithDefines(vertexSource, defines), errors);
    // Compiled even when the vertex stage failed, so one build reports the errors of both.
    GlShaderObject fragment = Compile(GL_FRAGMENT_SHADER, WithDefines(fragmentSource, defines), errors);
    std::optional<Shader> result;
    if (vertex && fragment) {
        GlProgram program = GlProgram::Create();
        glAttachShader(program.Id(), vertex.Id());
        glAttachShader(program.Id(), fragment.Id());
        glLinkProgram(program.Id());
        GLint ok = GL_FALSE;
        glGetProgramiv(program.Id(), GL_LINK_STATUS, &ok);
        // GL keeps a deleted shader object alive while it is attached to a program, so both are
        // detached whether or not the link worked.
        glDetachShader(program.Id(), vertex.Id());
        glDetachShader(program.Id(), fragment.Id());
        if (ok == GL_TRUE) {
            // The constructor is private, so optional cannot call it; the Shader is made here and
            // moved in.
            result.emplace(Shader(std::string(name), std::move(program)));
        } else {
            errors += "link:\n    " + InfoLog(program.Id(), true) + "\n";
        }
    }
    if (!result) Log::Error("Shader '{}' does not build:\n{}", name, errors);
    return result;
}

Shader::Shader(std::string name, GlProgram program) : _name(std::move(name)), _program(std::move(program)) {
    ReadUniforms();
}

// Runs from the constructor, before any setter, so the values read back are those the source gave.
// Lists only single uniforms whose names start with '_'; arrays are left out by the size test.
void Shader::ReadUniforms() {
    GLint count = 0;
    glGetProgramiv(_program.Id(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char buffer[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program.Id(), static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
        std::string name(buffer, static_cast<std::size_t>(length));
        if (name.empty() || name[0] != '_' || size != 1) continue;
        ShaderUniform uniform{name, glGetUniformLocation(_program.Id(), name.c_str()), type, Vec4(0.0f)};
        if (type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 || type == GL_FLOAT_VEC4) {
            float values[4] = {0, 0, 0, 0};
            glGetUniformfv(_program.Id(), uniform.location, values);
            uniform.initial = Vec4(values[0], values[1], values[2], values[3]);
        } else if (type == GL_INT) {
            GLint value = 0;
            glGetUniformiv(_program.Id(), uniform.location, &value);
            // Whole numbers share the Vec4 with the floats, in x. Samplers are listed too, with
            // zeros as their initial value.
            uniform.initial.x = static_cast<float>(value);
        } else if (type != GL_SAMPLER_2D) {
            continue;  // other kinds are the shader's own business
        }
        _materialUniforms.push_back(std::move(uniform));
    }
}

GLint Shader::Location(const std::string& uniform) const {
    const auto found = _locations.find(uniform);
    if (found != _locations.end()) return found->second;
    const GLint location = glGetUniformLocation(_program.Id(), uniform.c_str());
    // A missing name is cached as -1 too, so asking for it each draw costs no further GL query.
    _locations.emplace(uniform, location);
    return location;
}

// Tests and records in one step: after false the caller must send the value, or later equal writes
// would be skipped wrongly. A location not set before has an empty record, so its first write
// always goes through. Bits are compared, so 0.0 and -0.0 count as different.
bool Shader::Holds(GLint location, const void* bits, std::size_t words) const {
    std::vector<std::uint32_t>& held = _values[location];
    if (held.size() == words && std::memcmp(held.data(), bits, words * sizeof(std::uint32_t)) == 0) return true;
    held.resize(words);
    std::memcpy(held.data(), bits, words * sizeof(std::uint32_t));
    return false;
}

void Shader::SetFloats(GLint location, GLenum type, const float* values, int count) const {
    if (location < 0 || count <= 0) return;
    int width = 1;
    switch (type) {
        case GL_FLOAT_VEC2: width = 2; break;
        case GL_FLOAT_VEC3: width = 3; break;
        case GL_FLOAT_VEC4: width = 4; break;
        case GL_FLOAT_MAT3: width = 9; break;
        case GL_FLOAT_MAT4: width = 16; break;
        default: break;
    }
    // The size is compared as well: four vec3 make 12 words, and a later write of one vec3 is sent
    // even if its 3 words match.
    if (Holds(location, values, static_cast<std::size_t>(width) * static_cast<std::size_t>(count))) return;
    switch (type) {
        case GL_FLOAT: glUniform1fv(location, count, values); break;
        case GL_FLOAT_VEC2: glUniform2fv(location, count, values); break;
        case GL_FLOAT_VEC3: glUniform3fv(location, count, values); break;
        case GL_FLOAT_VEC4: glUniform4fv(location, count, values); break;
        case GL_FLOAT_MAT3: glUniformMatrix3fv(location, count, GL_FALSE, values); break;
        case GL_FLOAT_MAT4: glUniformMatrix4fv(location, count, GL_FALSE, values); break;
        // Nothing was sent for an unknown type, so the record Holds just made is dropped again.
        default: _values.erase(location); break;
    }
}

void Shader::SetInt(GLint location, GLint value) const {
    // Compared by bits like the floats, in the same table.
    if (location >= 0 && !Holds(location, &value, 1)) glUniform1i(location, value);
}

void Shader::SetUint(GLint location, GLuint value) const {
    if (location >= 0 && !Holds(location, &value, 1)) glUniform1ui(location, value);
}

}  // namespace lex
