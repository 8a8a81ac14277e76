// Playing particle effects as additive billboards, after everything solid.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "desktop/scene_painter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"

namespace desk {

namespace {

constexpr int kSpritesPerEffect = 18;
constexpr std::uint32_t kSparksPerBurst = 28;
constexpr float kBurstSeconds = eng::ParticleEffect::kBurstSeconds;

// A stable pseudo-random 0..1 for sprite `i` of an effect, stream `k`.
float hash01(std::uint32_t i, std::uint32_t k) {
  std::uint32_t h = i * 747796405u + k * 2891336453u + 12345u;
  h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
  return static_cast<float>((h >> 22u) ^ h) / 4294967295.0f;
}

}  // namespace

void ScenePainter::draw_particles(const eng::Scene& scene, const glm::mat4& view, const glm::mat4& view_proj,
                                  glm::vec3 eye, double seconds) {
  sprite_vertices_.clear();
  // The camera's right and up in world space: rows of the view's rotation.
  const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
  const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
  auto sprite = [&](glm::vec3 at, float radius, glm::vec4 color) {
    const glm::vec3 r = right * radius, u = up * radius;
    const glm::vec3 corners[4] = {at - r - u, at + r - u, at + r + u, at - r + u};
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    static constexpr float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k : order)
      sprite_vertices_.insert(sprite_vertices_.end(), {corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1],
                                                       color.r, color.g, color.b, color.a});
  };
  std::uint32_t effect_index = 0;
  for (const eng::Component* c : scene.components()) {
    const auto* p = dynamic_cast<const eng::ParticleEffect*>(c);
    if (!p || !p->live() || !p->is_playing()) continue;
    ++effect_index;
    const glm::vec3 at = p->object().position();
    const float size = std::max(p->size, 0.01f);
    if (p->style == eng::ParticleEffect::Style::Burst) {
      // A white-hot flash that swells and fades, and sparks thrown out from it that
      // slow, drop and burn out, all within kBurstSeconds of the blow. Drawn a little
      // towards the eye, so the struck surface does not swallow it.
      const glm::vec3 at = p->object().position() + glm::normalize(eye - p->object().position()) * (size * 1.2f);
      const float phase = std::clamp(p->age / kBurstSeconds, 0.0f, 1.0f);
      const float out = 1.0f - (1.0f - phase) * (1.0f - phase);
      const float core = (1.0f - phase) * (1.0f - phase);
      sprite(at, size * (0.5f + 0.7f * out), glm::vec4(1.0f, 0.97f, 0.9f, core));
      sprite(at, size * (0.9f + 1.1f * out), p->color * glm::vec4(1, 1, 1, 0.7f * core));
      for (std::uint32_t i = 0; i < kSparksPerBurst; ++i) {
        const std::uint32_t id = effect_index * 977u + i;
        const float angle = 6.2831853f * hash01(id, 1), rise = hash01(id, 2) * 2.0f - 1.0f;
        const float flat = std::sqrt(std::max(0.0f, 1.0f - rise * rise));
        const glm::vec3 dir{flat * std::cos(angle), rise, flat * std::sin(angle)};
        const float speed = 0.7f + 0.9f * hash01(id, 3);
        const glm::vec3 pos = at + dir * (size * 2.4f * speed * out) - glm::vec3(0.0f, 0.5f * size * phase * phase, 0.0f);
        glm::vec4 color = glm::mix(glm::vec4(1.0f, 0.95f, 0.75f, 1.0f), p->color, phase);
        color.a = 1.0f - phase;
        sprite(pos, size * (0.09f + 0.08f * hash01(id, 4)) * (1.0f - 0.6f * phase), color);
      }
      continue;
    }
    const float t = static_cast<float>(std::fmod(seconds, 1000.0));
    // A pulsing core, then sparks that fly out, rise and fade, each on its own cycle.
    sprite(at, size * (0.55f + 0.1f * std::sin(t * 9.0f + static_cast<float>(effect_index))), p->color * 0.8f);
    for (std::uint32_t i = 0; i < kSpritesPerEffect; ++i) {
      const std::uint32_t id = effect_index * 131u + i;
      const float phase = std::fmod(t * (1.2f + hash01(id, 1)) + hash01(id, 2), 1.0f);
      const float angle = 6.2831853f * hash01(id, 3), lift = hash01(id, 4);
      const glm::vec3 dir = glm::normalize(glm::vec3(std::cos(angle), lift * 1.4f - 0.3f, std::sin(angle)));
      const glm::vec3 pos = at + dir * (size * 1.6f * phase) + glm::vec3(0.0f, size * 0.7f * phase * phase, 0.0f);
      const float fade = (1.0f - phase) * std::min(1.0f, phase * 6.0f);
      glm::vec4 color = p->color;
      color.a *= fade;
      sprite(pos, size * (0.18f + 0.2f * hash01(id, 5)) * (1.0f - 0.5f * phase), color);
    }
  }
  if (sprite_vertices_.empty()) {
    if (glow_ready_) return;
    // One sprite of no size in the first frame: a software rasteriser compiles the
    // glow's program at its first draw, which would otherwise stall the first blow.
    sprite(eye, 0.0f, glm::vec4(0.0f));
  }
  glow_ready_ = true;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glUseProgram(glow_);
  glUniformMatrix4fv(glow_view_proj_, 1, GL_FALSE, glm::value_ptr(view_proj));
  glBindVertexArray(sprites_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, sprites_.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprite_vertices_.size() * sizeof(float)),
               sprite_vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sprite_vertices_.size() / kSpriteStride));
  glDepthMask(GL_TRUE);
}


}  // namespace desk
