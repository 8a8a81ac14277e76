// ringbots_icon FOLDER APP_ID SIZE...: the game's icon as FOLDER/SIZExSIZE/apps/APP_ID.png
// for each size, the hicolor theme's layout. Run by the build.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "dist/icon/icon_picture.h"

// Takes the sizes in order and stops at the first failure, so icons already written for earlier
// sizes stay. Exit code 2 means bad arguments, 1 a PNG that could not be written.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: ringbots_icon FOLDER APP_ID SIZE...\n");
    return 2;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    // atoi gives 0 for text that does not start with a number, so the lower bound turns that away
    // too.
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "error: %s is not an icon size (1 to 1024)\n", argv[i]);
      return 2;
    }
    const std::string n = std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / (n + "x" + n) / "apps";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / (std::string(argv[2]) + ".png")).string();
    const auto rgba = icon::draw_icon(size);
    // Rows are packed without padding, hence the stride: 256 bytes for 64 pixels.
    if (!stbi_write_png(file.c_str(), size, size, 4, rgba.data(), size * 4)) {
      std::fprintf(stderr, "error: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
