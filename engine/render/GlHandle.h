/*
 * Wraps a GL object's name in a move-only owner, with the functions that make and delete it given
 * as template arguments, so each kind of object is a distinct type and the handle stores just the
 * name. Zero stands for empty throughout: moving leaves zero behind, and Reset skips it. Deleting
 * calls GL, so a handle that holds a name must be destroyed or reset while its context is current.
 */
#pragma once
// Owning handles for GL objects: each deletes its object when it goes away,
// so no renderer piece leaks or double-frees a GL name. Move-only.
#include <epoxy/gl.h>

#include <utility>

namespace lex {

template <GLuint (*Make)(), void (*Free)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    // Takes over a name made elsewhere; no other handle may hold the same one, or it would be
    // deleted twice.
    explicit GlHandle(GLuint id) : _id(id) {}
    GlHandle(GlHandle&& other) noexcept : _id(std::exchange(other._id, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this check, assigning a handle to itself would delete its own object in Reset.
        if (this != &other) {
            Reset();
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    ~GlHandle() { Reset(); }

    // For GlShaderObject this gives an empty handle, because its maker returns 0.
    static GlHandle Create() { return GlHandle(Make()); }

    GLuint Id() const { return _id; }
    explicit operator bool() const { return _id != 0; }
    void Reset() {
        if (_id != 0) Free(_id);
        _id = 0;
    }

private:
    GLuint _id = 0;
};

namespace GlNames {
// GL makes and deletes these names through arrays, so each pair of functions adapts that to one
// name at a time, the shape GlHandle expects.
inline GLuint MakeBuffer() { GLuint id = 0; glGenBuffers(1, &id); return id; }
inline void FreeBuffer(GLuint id) { glDeleteBuffers(1, &id); }
inline GLuint MakeVertexArray() { GLuint id = 0; glGenVertexArrays(1, &id); return id; }
inline void FreeVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline GLuint MakeTexture() { GLuint id = 0; glGenTextures(1, &id); return id; }
inline void FreeTexture(GLuint id) { glDeleteTextures(1, &id); }
inline GLuint MakeFramebuffer() { GLuint id = 0; glGenFramebuffers(1, &id); return id; }
inline void FreeFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline GLuint MakeRenderbuffer() { GLuint id = 0; glGenRenderbuffers(1, &id); return id; }
inline void FreeRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
inline GLuint MakeProgram() { return glCreateProgram(); }
inline void FreeProgram(GLuint id) { glDeleteProgram(id); }
// Shader objects need a stage, so they are made with glCreateShader and adopted.
inline GLuint MakeNothing() { return 0; }
inline void FreeShader(GLuint id) { glDeleteShader(id); }
}  // namespace GlNames

using GlBuffer = GlHandle<GlNames::MakeBuffer, GlNames::FreeBuffer>;
using GlVertexArray = GlHandle<GlNames::MakeVertexArray, GlNames::FreeVertexArray>;
using GlTexture = GlHandle<GlNames::MakeTexture, GlNames::FreeTexture>;
using GlFramebuffer = GlHandle<GlNames::MakeFramebuffer, GlNames::FreeFramebuffer>;
using GlRenderbuffer = GlHandle<GlNames::MakeRenderbuffer, GlNames::FreeRenderbuffer>;
using GlProgram = GlHandle<GlNames::MakeProgram, GlNames::FreeProgram>;
using GlShaderObject = GlHandle<GlNames::MakeNothing, GlNames::FreeShader>;

}  // namespace lex
