#pragma once
// OpenGL ES 3.0 and the little the passes share: shader programs and buffers.

#include <GLES3/gl3.h>

#include <initializer_list>
#include <string>

namespace desk {

/// Compiles and links a "#version 300 es" program; 0 on failure, the reason in `error`.
GLuint build_program(const char* vertex_source, const char* fragment_source, std::string& error);

/// A vertex array with one interleaved float buffer and, optionally, 16-bit indices.
struct VertexArray {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;  ///< indices when ibo is set, else vertices
  void destroy();
};

/// A vertex array over one float buffer whose vertices are attributes 0, 1, ... of
/// `components` floats each, in that order. Left bound, with its buffer.
VertexArray make_vertex_array(std::initializer_list<int> components);

}  // namespace desk
