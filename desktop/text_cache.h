#pragma once
// Texts drawn with SDL2_ttf, one entry per string, pixel size, weight and edge, packed
// into shared atlas textures (a frame's texts then go out in one draw). An entry holds
// the letters' coverage in its red channel and, in its green one, what lies under them
// (a drop shadow or an outline: the letters moved by a few pixels), so a text with its
// shadow is drawn as one layer. An entry lives while it is drawn; one not drawn for a
// while is let go, and an atlas with none left is freed, so a counting label (a timer,
// the cash) does not pile up textures.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/gl.h"

typedef struct _TTF_Font TTF_Font;

namespace desk {

class TextCache {
 public:
  struct Entry {
    GLuint texture = 0;  ///< the atlas it is in
    glm::vec4 uv{0.0f};  ///< where in it, u0 v0 u1 v1 (the letters and their edge)
    glm::ivec2 size{0};  ///< of the letters, pixels
    /// Pixels of the texture beyond the letters' box on the low (left, top) and high
    /// sides, where the edge reaches out.
    glm::ivec2 pad_low{0}, pad_high{0};
    std::uint64_t last_used = 0;
  };
  enum class Weight { Regular, Bold };
  /// What goes under the letters: their coverage moved by each shift (pixels, y
  /// down), together. None: no shift. One shift is a drop shadow; four round the
  /// letters, an outline.
  struct Edge {
    std::vector<glm::ivec2> shifts;
  };

  /// Needs TTF_Init done; fonts from `font_folder` (DejaVuSans.ttf, DejaVuSans-Bold.ttf).
  explicit TextCache(std::string font_folder);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The text's coverage with `edge` under it, lines split at '\n' and aligned by
  /// `align` (-1 left, 0 centre, 1 right). Null for an empty text or when the font
  /// cannot be had.
  const Entry* get(const std::string& text, int pixel_size, Weight weight, int align, const Edge& edge = {});
  /// How wide the widest line of `text` is, in pixels, without making a texture.
  int width(const std::string& text, int pixel_size, Weight weight);
  /// Ends a frame: textures unused for `kKeepFrames` frames are freed.
  void end_frame();
  std::size_t size() const { return entries_.size(); }
  /// Atlas textures held now.
  std::size_t atlases() const { return atlases_.size(); }
  bool fonts_found() const { return fonts_found_; }

  static constexpr std::uint64_t kKeepFrames = 90;
  /// An atlas's side in texels; a text larger than that gets an atlas of its own size.
  static constexpr int kAtlasSize = 1024;

 private:
  // Filled shelf by shelf, left to right; space is taken back only when every entry
  // in it has gone.
  struct Atlas {
    GLuint texture = 0;
    glm::ivec2 size{0};
    int shelf_y = 0, shelf_height = 0, x = 0;
    int entries = 0;
  };
  TTF_Font* font(int pixel_size, Weight weight);
  /// Room for `size` texels: the atlas's texture and the corner, with a texel's gap all
  /// round so filtering never reaches a neighbour.
  std::pair<Atlas*, glm::ivec2> place(glm::ivec2 size);

  std::string folder_;
  bool fonts_found_ = true;
  std::uint64_t frame_ = 0;
  std::map<std::string, Entry> entries_;
  std::vector<Atlas> atlases_;
  std::map<std::pair<int, Weight>, TTF_Font*> fonts_;
};

/// The folder of the DejaVu fonts on this system.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
/// The fonts an installed game brings in its prefix, else the system's.
std::string font_folder();

}  // namespace desk
