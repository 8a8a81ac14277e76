#include "desktop/view_target.h"

namespace desk {

void ViewTarget::destroy() {
  for (GLuint* f : {&fbo_, &resolved_fbo_})
    if (*f) glDeleteFramebuffers(1, f), *f = 0;
  for (GLuint* r : {&color_, &depth_, &resolved_color_})
    if (*r) glDeleteRenderbuffers(1, r), *r = 0;
  size_ = glm::ivec2(0);
  samples_ = 0;
}

void ViewTarget::begin(glm::ivec2 size, int samples) {
  if (size != size_ || samples != samples_) {
    destroy();
    size_ = size;
    samples_ = samples;
    const GLsizei n = samples > 1 ? samples : 0;
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (samples > 1) {
      glGenRenderbuffers(1, &resolved_color_);
      glBindRenderbuffer(GL_RENDERBUFFER, resolved_color_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
      glGenFramebuffers(1, &resolved_fbo_);
      glBindFramebuffer(GL_FRAMEBUFFER, resolved_fbo_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved_color_);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void ViewTarget::end(GLuint target, glm::ivec2 target_size) {
  GLuint source = fbo_;
  // A multisampled picture can only be resolved at its own size; scaling comes after.
  if (samples_ > 1 && size_ != target_size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_fbo_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolved_fbo_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, target_size.x, target_size.y, GL_COLOR_BUFFER_BIT,
                    size_ == target_size ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace desk
