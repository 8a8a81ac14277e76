/*
 * Compiles and links shader programs and lays out vertex buffers. build_program sends both sources
 * through compile and links the result; a failure at either stage returns 0 with GL's message in
 * `error`, after deleting what was created on the way.
 */
#include "desktop/gl.h"

#include <cstdint>
#include <vector>

namespace desk {

namespace {

GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL's length includes the closing zero. At least one zeroed char is kept, so the text ends
  // properly even when the driver has no message.
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLuint build_program(const char* vertex_source, const char* fragment_source, std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and goes when the program does, so both can be
  // let go here, whether or not the link worked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  char log[1024] = {};
  glGetProgramInfoLog(program, sizeof log, nullptr, log);
  error = std::string("link: ") + log;
  glDeleteProgram(program);
  return 0;
}

void VertexArray::destroy() {
  if (ibo) glDeleteBuffers(1, &ibo);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
  // Zeroed so that a second call finds nothing to delete.
  vao = vbo = ibo = 0;
  count = 0;
}

// The caller owns the result and frees it with destroy. No data is uploaded here, and `ibo` and
// `count` stay 0.
VertexArray make_vertex_array(std::initializer_list<int> components) {
  VertexArray va;
  glGenVertexArrays(1, &va.vao);
  glGenBuffers(1, &va.vbo);
  glBindVertexArray(va.vao);
  glBindBuffer(GL_ARRAY_BUFFER, va.vbo);
  int stride = 0;
  for (int c : components) stride += c;
  GLuint index = 0;
  std::uintptr_t offset = 0;
  for (int c : components) {
    glEnableVertexAttribArray(index);
    // Records the buffer bound at this moment, so the vbo must be bound first. Components {2, 4}
    // give a stride of 24 bytes and offsets 0 and 8.
    glVertexAttribPointer(index++, c, GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<std::uintptr_t>(c);
  }
  return va;
}

}  // namespace desk
