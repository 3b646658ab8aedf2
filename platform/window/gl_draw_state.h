#pragma once

#include <cstddef>

#include "platform/core/math.h"
#include "platform/window/gl_api.h"

// Small pieces of GL state that several of the renderer's draws set the same way.
namespace sr::gl {

// Attribute `index` read from the bound buffer: `count` floats at `offset` every `stride`.
inline void FloatAttribute(GLuint index, int count, std::size_t stride, std::size_t offset,
                    GLuint divisor = 0) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
  glVertexAttribDivisor(index, divisor);
}

inline void SetColor3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

inline void BlendOver() {
  // Straight alpha over the scene; the framebuffer's own alpha is left alone.
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

}  // namespace sr::gl
