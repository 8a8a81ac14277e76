// Writes every clip of the catalog as a WAV file into the folder given.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "game/assets/sound/clips.h"
#include "game/assets/sound/synth.h"
#include "game/assets/sound/wav.h"

int main(int argc, char** argv) {
  using namespace game::sound;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const ClipInfo& clip : kClips) {
      const std::vector<float> samples = render_clip(clip.id);
      write_wav(folder / file_name(clip), samples);
      std::printf("%-18s %6.3f s\n", file_name(clip).c_str(), static_cast<double>(samples.size()) / kSampleRate);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ringbots_synth: %s\n", e.what());
    return 1;
  }
  return 0;
}
