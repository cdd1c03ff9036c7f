/*
 * Ties the lifetime of GL objects to C++ values: the Make functions ask GL for a name and wrap it,
 * and the handle passes it to its Deleter when it is reset, overwritten or destroyed. The name 0,
 * which GL never generates, marks an empty handle. Deleters call GL, so a handle that still owns
 * something must go while its context is current.
 */
#pragma once

#include "platform/GlApi.h"

#include <utility>

namespace Platform
{

// A GL object name owned like a std::unique_ptr: moved, never copied, deleted once.
template <typename Deleter> class GlHandle
{
public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : _id(id) {}
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    GlHandle(GlHandle&& other) noexcept : _id(std::exchange(other._id, 0U)) {}
    GlHandle& operator=(GlHandle&& other) noexcept
    {
        if (this != &other)
        {
            // With 5 held here and 3 in `other`, 5 is deleted, 3 is taken over and `other` is left
            // with 0, so its destructor deletes nothing.
            Reset(std::exchange(other._id, 0U));
        }
        return *this;
    }
    ~GlHandle() { Reset(); }

    GLuint Get() const { return _id; }
    explicit operator bool() const { return _id != 0U; }
    void Reset(GLuint id = 0U)
    {
        if (_id != 0U)
        {
            Deleter{}(_id);
        }
        _id = id;
    }

private:
    GLuint _id = 0U;
};

struct GlBufferDeleter
{
    void operator()(GLuint id) const { glDeleteBuffers(1, &id); }
};
struct GlVertexArrayDeleter
{
    void operator()(GLuint id) const { glDeleteVertexArrays(1, &id); }
};
struct GlTextureDeleter
{
    void operator()(GLuint id) const { glDeleteTextures(1, &id); }
};
struct GlShaderDeleter
{
    void operator()(GLuint id) const { glDeleteShader(id); }
};
struct GlProgramDeleter
{
    void operator()(GLuint id) const { glDeleteProgram(id); }
};

using GlBuffer = GlHandle<GlBufferDeleter>;
using GlVertexArray = GlHandle<GlVertexArrayDeleter>;
using GlTexture = GlHandle<GlTextureDeleter>;
using GlShader = GlHandle<GlShaderDeleter>;
using GlProgram = GlHandle<GlProgramDeleter>;

inline GlBuffer MakeGlBuffer()
{
    GLuint id = 0U;
    glGenBuffers(1, &id);
    return GlBuffer{id};
}
inline GlVertexArray MakeGlVertexArray()
{
    GLuint id = 0U;
    glGenVertexArrays(1, &id);
    return GlVertexArray{id};
}
// glGenTextures only reserves a name; the first bind decides what kind of texture it is.
inline GlTexture MakeGlTexture()
{
    GLuint id = 0U;
    glGenTextures(1, &id);
    return GlTexture{id};
}

} // namespace Platform
