#pragma once
// RIFF WAVE files as the game loads them: 16-bit PCM, mono, kSampleRate; and the
// recordings of the announcer's lines that espeak-ng writes at build time.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace game::sound {

inline constexpr std::size_t kWavHeaderBytes = 44;

// Sound read from a file, at the rate it was recorded.
struct Recording {
  std::vector<float> samples;  // mono, -1..1
  int rate = 0;
};

// Samples are clamped to [-1, 1] and rounded to the nearest 16-bit step.
std::vector<std::uint8_t> encode_wav(std::span<const float> samples);
// Throws std::runtime_error when the file cannot be written.
void write_wav(const std::filesystem::path& path, std::span<const float> samples);
// Reads 16-bit PCM, mono or stereo (folded to mono), as espeak-ng writes it. Throws
// std::runtime_error for a file that is missing, cut short or in another format.
Recording read_wav(const std::filesystem::path& path);

}  // namespace game::sound
