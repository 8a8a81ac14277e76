/*
 * Draws the 3D view into an offscreen framebuffer and then stretches the result over another
 * framebuffer with one textured triangle. init() comes first and needs a current GL context. Each
 * frame then calls begin(), draws the scene and calls end(), which reads the size, sample count
 * and GL names that begin() left in the members. Those names are kept from frame to frame until
 * the size or sample count differs, or destroy() is called.
 */
#include "desktop/view_target.h"

namespace desk {

namespace {

// One triangle over the whole viewport; its texture coordinates run 0..1 across it.
const char* kVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
  v_uv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_view;
out vec4 frag;
void main() { frag = texture(u_view, v_uv); }
)";

GLuint make_texture(glm::ivec2 size) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamped so that linear filtering at the picture's border does not blend in texels from the
  // opposite side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

bool ViewTarget::init(std::string& error) {
  program_ = build_program(kVertex, kFragment, error);
  if (!program_) return false;
  glUseProgram(program_);
  // The sampler's unit is stored in the program, so setting it once is enough; end() binds the
  // picture to that same unit 0.
  glUniform1i(glGetUniformLocation(program_, "u_view"), 0);
  glUseProgram(0);
  glGenVertexArrays(1, &triangle_.vao);
  return true;
}

void ViewTarget::forget_target() {
  for (GLuint* f : {&fbo_, &resolved_fbo_})
    if (*f) glDeleteFramebuffers(1, f), *f = 0;
  // samples_ tells which kind of object color_ names, so it must still hold the old count here;
  // begin() stores the new one only after this call.
  if (samples_ > 1 && color_) glDeleteRenderbuffers(1, &color_);
  if (samples_ <= 1 && color_) glDeleteTextures(1, &color_);
  color_ = 0;
  if (depth_) glDeleteRenderbuffers(1, &depth_), depth_ = 0;
  if (resolved_color_) glDeleteTextures(1, &resolved_color_), resolved_color_ = 0;
  size_ = glm::ivec2(0);
  samples_ = 0;
}

void ViewTarget::destroy() {
  forget_target();
  triangle_.destroy();
  if (program_) glDeleteProgram(program_), program_ = 0;
}

// The viewport is not set and nothing is cleared here: both are left to the caller.
void ViewTarget::begin(glm::ivec2 size, int samples) {
  if (size != size_ || samples != samples_) {
    forget_target();
    size_ = size;
    samples_ = samples;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    if (samples > 1) {
      glGenRenderbuffers(1, &color_);
      glBindRenderbuffer(GL_RENDERBUFFER, color_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
      // Making the colour buffer took the renderbuffer binding, so depth is bound again before it
      // gets storage, with the same sample count as the colour.
      glBindRenderbuffer(GL_RENDERBUFFER, depth_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
      resolved_color_ = make_texture(size);
      glGenFramebuffers(1, &resolved_fbo_);
      glBindFramebuffer(GL_FRAMEBUFFER, resolved_fbo_);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolved_color_, 0);
      // The depth attachment below goes to whichever framebuffer is bound, so fbo_ has to be back
      // in place of the resolving one.
      glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    } else {
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
      color_ = make_texture(size);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void ViewTarget::end(GLuint target, glm::ivec2 target_size) {
  GLuint picture = color_;
  if (samples_ > 1) {
    // A multisampled picture can only be resolved at its own size; scaling comes after.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_fbo_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    picture = resolved_color_;
  }
  // Nothing of what is under the picture is kept: the driver need not read it back.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // Only depth is listed, since without multisampling the colour is still to be sampled below.
  const GLenum depth = GL_DEPTH_ATTACHMENT;
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, target_size.x, target_size.y);
  // These three stay off and the program stays bound after the call, so later 3D drawing must set
  // its own state again.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture);
  glBindVertexArray(triangle_.vao);
  // Vertices 0, 1 and 2 land on (-1,-1), (3,-1) and (-1,3); the viewport cuts off what lies past
  // 1, where the texture coordinates would exceed 1.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace desk
