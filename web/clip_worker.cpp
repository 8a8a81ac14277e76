// The browser page's clip maker, run in a Web Worker (web/page/clip_worker.js): the
// same synthesizer as the desktop build's, so that making the clips takes nothing
// from the page's frames. A voice is made from its reading, which the page writes
// to /speech first.

#include <emscripten.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <vector>

#include "game/assets/sound/clips.h"
#include "game/assets/sound/wav.h"

namespace {
std::vector<std::uint8_t> made;
}  // namespace

extern "C" {

/// Makes clip `index` of the catalog; its WAV file's bytes stay until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* make_clip(int index) {
  namespace snd = game::sound;
  made.clear();
  if (index < 0 || static_cast<std::size_t>(index) >= std::size(snd::kClips)) return nullptr;
  const snd::ClipInfo& clip = snd::kClips[static_cast<std::size_t>(index)];
  std::optional<snd::Recording> speech;
  if (clip.kind == snd::ClipKind::Voice) speech = snd::read_wav(std::filesystem::path("/speech") / snd::file_name(clip));
  made = snd::encode_wav(snd::render_clip(clip.id, speech ? &*speech : nullptr));
  return made.data();
}

EMSCRIPTEN_KEEPALIVE int made_size() { return static_cast<int>(made.size()); }

}  // extern "C"

int main() { return 0; }
