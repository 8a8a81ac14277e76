// Writes every clip of the catalog as a WAV file into the output folder. The
// announcer's voices are made from espeak-ng's readings of their lines, found in the
// speech folder under the clips' own file names.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

#include "game/assets/sound/clips.h"
#include "game/assets/sound/synth.h"
#include "game/assets/sound/wav.h"

int main(int argc, char** argv) {
  using namespace game::sound;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SPEECH_FOLDER\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path speech_folder = argv[2];
    std::filesystem::create_directories(folder);
    for (const ClipInfo& clip : kClips) {
      std::optional<Recording> speech;
      if (clip.kind == ClipKind::Voice) speech = read_wav(speech_folder / file_name(clip));
      const std::vector<float> samples = render_clip(clip.id, speech ? &*speech : nullptr);
      write_wav(folder / file_name(clip), samples);
      float peak = 0.0f;
      for (float s : samples) peak = std::max(peak, std::abs(s));
      std::printf("%-20s %6.3f s  peak %5.1f dBFS\n", file_name(clip).c_str(),
                  static_cast<double>(samples.size()) / kSampleRate, 20.0 * std::log10(peak));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ringbots_synth: %s\n", e.what());
    return 1;
  }
  return 0;
}
