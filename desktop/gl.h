#pragma once
// OpenGL ES 3.0 and the little the passes share: shader programs and buffers.

#include <GLES3/gl3.h>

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

/// Declares attribute `index` as `components` floats at `offset` floats into a
/// vertex of `stride` floats, in the bound vertex array.
void float_attribute(GLuint index, int components, int stride, int offset);

}  // namespace desk
