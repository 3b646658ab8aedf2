/*
 * Compiles and links shader programs and refills streaming vertex buffers. Build reports failure
 * through its return value and the error text; after a failed link the program keeps its id until
 * Clear or the destructor deletes it. StreamBuffer needs Create before Upload, and both classes
 * need a current context, also when destroyed.
 */
#include "platform/window/gl_program.h"

#include <vector>

namespace sr {

namespace {

GLuint Compile(GLenum stage, const char* source, bool gles, const std::string& defines,
               std::string& log) {
  const char* header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                            : "#version 330 core\n";
  // GLSL wants #version before any other code, so the header leads and the defines follow, ahead
  // of the source that tests them.
  const char* parts[] = {header, defines.c_str(), source};
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so the text is a terminated string even when the log is empty.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    log = text.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() { Clear(); }

void GlProgram::Clear() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
}

bool GlProgram::Build(const char* name, const char* vertex, const char* fragment, bool gles,
                      std::string& error, const std::string& defines) {
  std::string log;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, gles, defines, log);
  const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, gles, defines, log) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    error = std::string("The ") + name + " shader does not compile: " + log;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // The attached shaders are only marked here and go when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetProgramInfoLog(id_, length, nullptr, text.data());
    error = std::string("The ") + name + " shader does not link: " + text.data();
    return false;
  }
  return true;
}

StreamBuffer::~StreamBuffer() {
  if (id_) glDeleteBuffers(1, &id_);
}

void StreamBuffer::Upload(const void* data, std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, id_);
  // Grows by half as much again: 1000 bytes over a capacity of 800 makes it 1500.
  if (bytes > capacity_) {
    capacity_ = bytes + bytes / 2;
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace sr
