#include "desktop/picture_look.h"

#include <cmath>
#include <cstdint>

namespace desk {

glm::vec4 picture_color(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  const float hue = static_cast<float>(h % 360u) / 60.0f;
  // A bright hue wheel point, softened towards white so tints and labels both read.
  const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
  glm::vec3 rgb = hue < 1 ? glm::vec3(1, x, 0)
                  : hue < 2 ? glm::vec3(x, 1, 0)
                  : hue < 3 ? glm::vec3(0, 1, x)
                  : hue < 4 ? glm::vec3(0, x, 1)
                  : hue < 5 ? glm::vec3(x, 0, 1)
                            : glm::vec3(1, 0, x);
  rgb = glm::mix(rgb, glm::vec3(1.0f), 0.35f) * 0.85f;
  return {rgb, 1.0f};
}

float luminance(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace desk
