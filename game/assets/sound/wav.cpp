#include "game/assets/sound/wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "game/assets/sound/synth.h"

namespace game::sound {
namespace {

// WAV is little-endian whatever the host is, so bytes are written one by one.
class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void tag(std::string_view four) { out_.insert(out_.end(), four.begin(), four.end()); }
  void u16(std::uint32_t v) { put(v, 2); }
  void u32(std::uint32_t v) { put(v, 4); }

 private:
  void put(std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t>& out_;
};

}  // namespace

std::vector<std::uint8_t> encode_wav(std::span<const float> samples) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);

  std::vector<std::uint8_t> bytes;
  bytes.reserve(kWavHeaderBytes + data_bytes);
  Writer w(bytes);
  w.tag("RIFF");
  w.u32(static_cast<std::uint32_t>(kWavHeaderBytes) - 8 + data_bytes);
  w.tag("WAVE");
  w.tag("fmt ");
  w.u32(16);  // size of the PCM format block
  w.u16(1);   // PCM
  w.u16(kChannels);
  w.u32(kSampleRate);
  w.u32(kSampleRate * kChannels * kBytesPerSample);
  w.u16(kChannels * kBytesPerSample);
  w.u16(8 * kBytesPerSample);
  w.tag("data");
  w.u32(data_bytes);
  for (float s : samples) {
    const long q = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
    w.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  return bytes;
}

void write_wav(const std::filesystem::path& path, std::span<const float> samples) {
  const std::vector<std::uint8_t> bytes = encode_wav(samples);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace game::sound
