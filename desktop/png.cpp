/*
 * Moves 8-bit RGBA pictures between memory and PNG files through the stb libraries, whose bodies
 * are compiled here.
 */
#include "desktop/png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>

namespace desk {

bool write_png(const std::string& path, const Pixels& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

std::optional<Pixels> read_png(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand each image to RGBA whatever `channels` reports, which is why the
  // copy below takes w * h * 4 bytes.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) return std::nullopt;
  Pixels p{w, h, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4)};
  stbi_image_free(data);
  return p;
}

}  // namespace desk
