#pragma once
// The tint of a named picture's ground, from its name alone, so a picture looks
// the same in every run (its art: picture_art.h).

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace desk {

/// A light, saturated colour picked by a hash of `name`.
glm::vec4 picture_color(std::string_view name);

/// Perceived brightness 0..1 of a colour.
float luminance(glm::vec3 c);

}  // namespace desk
