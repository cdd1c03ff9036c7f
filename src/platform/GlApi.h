#pragma once

// The OpenGL entry points: OpenGL 3.3 core through libepoxy on the desktop, OpenGL ES 3.0 (WebGL2)
// in the browser. The renderer uses only what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Platform
{

// The first lines of every shader: the language version, and on OpenGL ES the default precision.
#ifdef __EMSCRIPTEN__
inline constexpr const char* ShaderHeader = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr const char* ShaderHeader = "#version 330 core\n";
#endif

} // namespace Platform
