#include "desktop/picture_look.h"

#include <cctype>
#include <cmath>
#include <cstdint>

namespace desk {

std::string picture_letters(std::string_view name) {
  std::string words;
  std::string first_word;
  bool in_word = false;
  char previous = ' ';
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    const bool letter = std::isalpha(c) != 0;
    const bool starts = letter && (!in_word || (std::islower(static_cast<unsigned char>(previous)) && std::isupper(c)));
    if (starts && words.size() < 3) words += static_cast<char>(std::toupper(c));
    if (letter && words.size() == 1 && first_word.size() < 2) first_word += static_cast<char>(std::toupper(c));
    in_word = letter;
    previous = ch;
  }
  std::string letters = words.size() == 1 ? first_word : words;
  // A numbered picture keeps its number: "thumb_round_2" is "TR2".
  const std::size_t end = name.find_last_of("0123456789");
  if (end != std::string_view::npos) {
    std::size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    letters += name.substr(start, end - start + 1);
  }
  return letters;
}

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
