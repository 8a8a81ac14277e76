/*
 * Turns strings into textures ready to draw, rendering each distinct request once with SDL_ttf and
 * packing the results into shared two-channel GL atlases. get() looks up a request by key; on a
 * miss it takes a font, renders, builds the texels, lets place() find room and uploads. The frame
 * counter ties this to end_frame(), which drops entries left unused too long and then the atlases
 * they emptied. Rendering needs SDL_ttf running and a current GL context.
 */
#include "desktop/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/services/folders.h"

namespace desk {

std::string font_folder() {
  const std::string installed = eng::installed_data_folder("fonts");
  return installed.empty() ? kFontFolder : installed;
}

TextCache::TextCache(std::string font_folder) : folder_(std::move(font_folder)) {}

// SDL_ttf must still be running and the GL context current, since both kinds of handle are
// released here.
TextCache::~TextCache() {
  for (Atlas& a : atlases_) glDeleteTextures(1, &a.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

// A failed open is stored as null too, so a missing file is not tried again on every call. The
// pointer stays owned by the cache, and a later call for a new size may close it.
TTF_Font* TextCache::font(int pixel_size, Weight weight) {
  const auto key = std::make_pair(pixel_size, weight);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Sizes come from the window's scale; after many resizes start the set afresh.
  if (fonts_.size() > 24) {
    for (auto& [k, f] : fonts_)
      if (f) TTF_CloseFont(f);
    fonts_.clear();
  }
  const std::string path = folder_ + (weight == Weight::Bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixel_size);
  if (!f) fonts_found_ = false;
  fonts_[key] = f;
  return f;
}

const TextCache::Entry* TextCache::get(const std::string& text, int pixel_size, Weight weight, int align,
                                       const Edge& edge) {
  if (text.empty()) return nullptr;
  pixel_size = std::clamp(pixel_size, 4, 512);
  std::string key = text;
  // The zero byte parts the text from the numbers: without it "a" at size 14 and "a1" at size 4
  // would both begin "a14".
  key += '\0';
  key += std::to_string(pixel_size) + (weight == Weight::Bold ? "b" : "r") + std::to_string(align);
  for (glm::ivec2 s : edge.shifts) key += ' ' + std::to_string(s.x) + ',' + std::to_string(s.y);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.last_used = frame_;
    return &it->second;
  }
  TTF_Font* f = font(pixel_size, weight);
  if (!f) return nullptr;
  // The alignment is a setting of the shared font, so it is set before each rendering.
  TTF_SetFontWrappedAlign(f, align < 0 ? TTF_WRAPPED_ALIGN_LEFT
                              : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                          : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!rendered) return nullptr;
  // RGBA bytes in memory order: the coverage is every fourth byte.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;
  Entry e;
  e.size = {rgba->w, rgba->h};
  e.last_used = frame_;
  // The padding makes room for the shifted copies: shifts (-1,0) and (1,2) need at least (1,0)
  // before the letters and (1,2) after them.
  for (glm::ivec2 s : edge.shifts) {
    e.pad_low = glm::max(e.pad_low, -s);
    e.pad_high = glm::max(e.pad_high, s);
  }
  // Two bytes a texel: the letters, and what lies under them.
  const glm::ivec2 whole = e.size + e.pad_low + e.pad_high;
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(whole.x) * static_cast<std::size_t>(whole.y) * 2, 0);
  const auto at = [&](int x, int y) { return (static_cast<std::size_t>(y) * static_cast<std::size_t>(whole.x) + static_cast<std::size_t>(x)) * 2; };
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < e.size.y; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < e.size.x; ++x) {
      const std::uint8_t cover = row[x * 4 + 3];
      if (!cover) continue;
      const glm::ivec2 p = glm::ivec2(x, y) + e.pad_low;
      texels[at(p.x, p.y)] = cover;
      for (glm::ivec2 s : edge.shifts) {
        std::uint8_t& under = texels[at(p.x + s.x, p.y + s.y) + 1];
        // Where shifted copies overlap, the strongest coverage wins, so the order of the shifts
        // does not alter the picture.
        under = std::max(under, cover);
      }
    }
  }
  SDL_FreeSurface(rgba);
  const auto [atlas, corner] = place(whole);
  ++atlas->entries;
  e.texture = atlas->texture;
  const glm::vec2 texels_across(atlas->size);
  e.uv = {glm::vec2(corner) / texels_across, glm::vec2(corner + whole) / texels_across};
  glBindTexture(GL_TEXTURE_2D, atlas->texture);
  // Rows are tightly packed at two bytes a texel: one 5 texels wide takes 10 bytes, where an
  // alignment of 4 would read 12.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, whole.x, whole.y, GL_RG, GL_UNSIGNED_BYTE, texels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // end_frame() may erase the entry, so callers should ask again rather than keep the pointer
  // across frames.
  return &entries_.emplace(std::move(key), e).first->second;
}

// Fills atlases in shelves, left to right and then downwards. Each entry takes a texel of gap on
// every side, so 10x5 uses 12x7, and the corner returned lies inside the gap. Room left by a
// dropped entry is not reused; it comes back only when the whole atlas is freed.
std::pair<TextCache::Atlas*, glm::ivec2> TextCache::place(glm::ivec2 size) {
  constexpr int kGap = 1;
  const glm::ivec2 needed = size + 2 * kGap;
  for (Atlas& a : atlases_) {
    if (a.x + needed.x > a.size.x) {  // the shelf is full: the next one
      a.shelf_y += a.shelf_height;
      a.shelf_height = 0;
      a.x = 0;
    }
    if (a.x + needed.x > a.size.x || a.shelf_y + needed.y > a.size.y) continue;
    const glm::ivec2 at{a.x + kGap, a.shelf_y + kGap};
    a.x += needed.x;
    a.shelf_height = std::max(a.shelf_height, needed.y);
    return {&a, at};
  }
  Atlas a;
  // An entry larger than the usual atlas gets one grown to fit it.
  a.size = glm::max(glm::ivec2(kAtlasSize), needed);
  glGenTextures(1, &a.texture);
  glBindTexture(GL_TEXTURE_2D, a.texture);
  // Cleared: the gaps between entries read as nothing.
  const std::vector<std::uint8_t> clear(static_cast<std::size_t>(a.size.x) * static_cast<std::size_t>(a.size.y) * 2, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, a.size.x, a.size.y, 0, GL_RG, GL_UNSIGNED_BYTE, clear.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  a.x = needed.x;
  a.shelf_height = needed.y;
  atlases_.push_back(a);
  return {&atlases_.back(), glm::ivec2(kGap)};
}

// Measures line by line without rendering. "ab\n\ncd" gives the wider of "ab" and "cd"; the empty
// line is skipped. Without a font the width is 0.
int TextCache::width(const std::string& text, int pixel_size, Weight weight) {
  TTF_Font* f = font(std::clamp(pixel_size, 4, 512), weight);
  if (!f) return 0;
  int widest = 0;
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    int w = 0, h = 0;
    if (end > from && TTF_SizeUTF8(f, text.substr(from, end - from).c_str(), &w, &h) == 0) widest = std::max(widest, w);
    from = end + 1;
  }
  return widest;
}

void TextCache::end_frame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 100 goes when the counter reaches 101 + kKeepFrames.
    if (frame_ - it->second.last_used > kKeepFrames) {
      for (Atlas& a : atlases_)
        if (a.texture == it->second.texture) --a.entries;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // An atlas with nothing left in it is freed.
  std::erase_if(atlases_, [](const Atlas& a) {
    if (a.entries > 0) return false;
    // The texture is deleted inside the predicate, which std::erase_if calls once per atlas.
    glDeleteTextures(1, &a.texture);
    return true;
  });
}

}  // namespace desk
