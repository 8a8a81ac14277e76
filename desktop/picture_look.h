#pragma once
// No image files ship with the game: a named picture is drawn as a tinted pattern
// with its name's first letters. The tint and the letters come from the name alone,
// so a picture looks the same in every run.

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace desk {

/// Up to three capitals: the first letter of each word of `name` (words split at
/// spaces, '_', '-', '.', digits and lower-to-upper changes), or the first two letters
/// of a one-word name, then the name's last number. "punch_button" -> "PB",
/// "SuperKick" -> "SK", "Mirage" -> "MI", "thumb_round_2" -> "TR2".
std::string picture_letters(std::string_view name);

/// A light, saturated colour picked by a hash of `name`.
glm::vec4 picture_color(std::string_view name);

/// Perceived brightness 0..1 of a colour.
float luminance(glm::vec3 c);

}  // namespace desk
