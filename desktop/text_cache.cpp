#include "desktop/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/services/folders.h"

namespace desk {

std::string font_folder() {
  const std::string installed = eng::installed_data_folder("fonts");
  return installed.empty() ? kFontFolder : installed;
}

TextCache::TextCache(std::string font_folder) : folder_(std::move(font_folder)) {}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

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

const TextCache::Entry* TextCache::get(const std::string& text, int pixel_size, Weight weight, int align) {
  if (text.empty()) return nullptr;
  pixel_size = std::clamp(pixel_size, 4, 512);
  std::string key = text;
  key += '\0';
  key += std::to_string(pixel_size) + (weight == Weight::Bold ? "b" : "r") + std::to_string(align);
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.last_used = frame_;
    return &it->second;
  }
  TTF_Font* f = font(pixel_size, weight);
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, align < 0 ? TTF_WRAPPED_ALIGN_LEFT
                              : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                          : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!rendered) return nullptr;
  // RGBA bytes in memory order, as GL_RGBA takes them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;
  Entry e;
  e.size = {rgba->w, rgba->h};
  e.last_used = frame_;
  glGenTextures(1, &e.texture);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return &entries_.emplace(std::move(key), e).first->second;
}

void TextCache::end_frame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.last_used > kKeepFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace desk
