#pragma once
// Texts drawn with SDL2_ttf into GL textures, one per string, pixel size and weight.
// A texture lives while it is drawn; one not drawn for a while is freed, so a
// counting label (a timer, the cash) does not pile up textures.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "desktop/gl.h"

typedef struct _TTF_Font TTF_Font;

namespace desk {

class TextCache {
 public:
  struct Entry {
    GLuint texture = 0;
    glm::ivec2 size{0};  ///< pixels
    std::uint64_t last_used = 0;
  };
  enum class Weight { Regular, Bold };

  /// Needs TTF_Init done; fonts from `font_folder` (DejaVuSans.ttf, DejaVuSans-Bold.ttf).
  explicit TextCache(std::string font_folder);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// White text on clear, lines split at '\n' and aligned by `align` (-1 left, 0 centre,
  /// 1 right). Null for an empty text or when the font cannot be had.
  const Entry* get(const std::string& text, int pixel_size, Weight weight, int align);
  /// Ends a frame: textures unused for `kKeepFrames` frames are freed.
  void end_frame();
  std::size_t size() const { return entries_.size(); }
  bool fonts_found() const { return fonts_found_; }

  static constexpr std::uint64_t kKeepFrames = 90;

 private:
  TTF_Font* font(int pixel_size, Weight weight);

  std::string folder_;
  bool fonts_found_ = true;
  std::uint64_t frame_ = 0;
  std::map<std::string, Entry> entries_;
  std::map<std::pair<int, Weight>, TTF_Font*> fonts_;
};

/// The folder of the DejaVu fonts on this system.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
/// The fonts an installed game brings in its prefix, else the system's.
std::string font_folder();

}  // namespace desk
