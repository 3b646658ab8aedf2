#pragma once

// The OpenGL entry points: through epoxy on the desktop, WebGL 2 as OpenGL ES 3.0 in a browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// WebGL uploads no BGRA; only desktop OpenGL takes the window's byte order.
inline constexpr GLenum kDesktopWindowByteOrder = GL_RGBA;
#else
#include <epoxy/gl.h>
inline constexpr GLenum kDesktopWindowByteOrder = GL_BGRA;
#endif
