#pragma once
// PNG files for screenshots (stb_image_write) and for checking them (stb_image).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desk {

struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  ///< rows top to bottom, 4 bytes a pixel
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

bool write_png(const std::string& path, const Pixels& image);
/// Null for a missing or unreadable file.
std::optional<Pixels> read_png(const std::string& path);

}  // namespace desk
