#pragma once

#include "platform/window/gl_api.h"

#include <cstddef>
#include <string>

namespace sr {

// A linked vertex + fragment program. The sources carry no #version line: it is added for
// the context at hand, OpenGL 3.3 core or OpenGL ES 3.0, whose GLSL our shaders keep to.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // `defines` go after the #version line, e.g. "#define KIND 1\n".
  bool Build(const char* name, const char* vertex, const char* fragment, bool gles,
             std::string& error, const std::string& defines = {});
  GLuint id() const { return id_; }
  // Forgets a program that failed to build.
  void Clear();
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

// A vertex buffer refilled every frame: grows to the largest frame seen and is orphaned
// before each fill so the driver never waits for the frame still being drawn.
class StreamBuffer {
 public:
  StreamBuffer() = default;
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  void Create() { glGenBuffers(1, &id_); }
  void Upload(const void* data, std::size_t bytes);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace sr
