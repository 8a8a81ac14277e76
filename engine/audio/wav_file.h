#pragma once
// The master mix written to a WAV file as the run plays (--audio-out): 16-bit stereo
// at kAudioRate, every sample the mixer makes, in order. The header's sizes are kept
// true as it goes, so a run that ends early still leaves a file players open.

#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/audio.h"

namespace eng {

class WavFileSink : public MixSink {
 public:
  /// Creates (or empties) `path`; null with the reason in `why` when it cannot.
  static std::unique_ptr<WavFileSink> open(const std::string& path, std::string& why);
  ~WavFileSink() override;
  WavFileSink(const WavFileSink&) = delete;
  WavFileSink& operator=(const WavFileSink&) = delete;

  void write(const float* stereo, int frames, long long first) override;
  long long frames_written() const { return frames_; }

 private:
  explicit WavFileSink(std::FILE* file) : file_(file) {}
  void write_header();
  std::FILE* file_;
  long long frames_ = 0;
  long long frames_in_header_ = 0;
};

}  // namespace eng
