#pragma once
// RIFF WAVE files as the game loads them: 16-bit PCM, mono, kSampleRate.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace game::sound {

inline constexpr std::size_t kWavHeaderBytes = 44;

// Samples are clamped to [-1, 1] and rounded to the nearest 16-bit step.
std::vector<std::uint8_t> encode_wav(std::span<const float> samples);
// Throws std::runtime_error when the file cannot be written.
void write_wav(const std::filesystem::path& path, std::span<const float> samples);

}  // namespace game::sound
