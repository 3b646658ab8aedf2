#pragma once

// The OpenGL entry points: through epoxy on the desktop, WebGL 2 as OpenGL ES 3.0 in a browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
