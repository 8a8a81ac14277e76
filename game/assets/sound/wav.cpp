/*
 * Converts between float samples and 16-bit PCM WAV bytes. Encoding builds the complete file in
 * memory before write_wav stores it; reading loads the complete file, then walks its chunks until
 * the first data chunk, which must follow a format chunk. Failed reads and writes surface as
 * exceptions that name the path.
 */
#include "game/assets/sound/wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "game/assets/sound/synth.h"

namespace game::sound {
namespace {

// WAV is little-endian whatever the host is, so bytes are written one by one.
class Writer {
 public:
  // Appends to the caller's vector through a reference, so that vector must outlive the writer.
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void tag(std::string_view four) { out_.insert(out_.end(), four.begin(), four.end()); }
  void u16(std::uint32_t v) { put(v, 2); }
  void u32(std::uint32_t v) { put(v, 4); }

 private:
  void put(std::uint32_t v, int bytes) {
    // Low byte first: 0x1234 is stored as 34 12.
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t>& out_;
};

std::uint32_t le(const std::vector<char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // Through unsigned char because plain char may be signed: 0xFF would otherwise widen to all ones
  // and swamp the higher bytes. The caller makes sure the bytes exist.
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  return v;
}

[[noreturn]] void unreadable(const std::filesystem::path& path, const char* why) {
  throw std::runtime_error("cannot read " + path.string() + ": " + why);
}

}  // namespace

std::vector<std::uint8_t> encode_wav(std::span<const float> samples) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);

  std::vector<std::uint8_t> bytes;
  bytes.reserve(kWavHeaderBytes + data_bytes);
  Writer w(bytes);
  w.tag("RIFF");
  // The RIFF size leaves out the tag and itself, 8 bytes: 100 samples give 44 - 8 + 200 = 236.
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
    // Clamped before scaling so the result fits 16 bits. Scaling by 32767 keeps both ends
    // symmetric: -1 becomes -32767.
    const long q = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
    w.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  return bytes;
}

void write_wav(const std::filesystem::path& path, std::span<const float> samples) {
  const std::vector<std::uint8_t> bytes = encode_wav(samples);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Covers a failed open as well, since a stream that failed to open stays failed through the
  // write.
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

Recording read_wav(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) unreadable(path, "cannot open");
  const std::vector<char> b{std::istreambuf_iterator<char>(file), {}};
  if (b.size() < 12 || std::string_view(b.data(), 4) != "RIFF" || std::string_view(b.data() + 8, 4) != "WAVE")
    unreadable(path, "not a WAV file");
  std::uint32_t channels = 0;
  Recording out;
  // Chunks one after another; espeak-ng writes a data size of "unknown" (all ones)
  // when it streams, so the data runs to the end of the file at most.
  for (std::size_t at = 12; b.size() - at >= 8;) {
    const std::string_view tag(b.data() + at, 4);
    const std::size_t size = std::min<std::size_t>(le(b, at + 4, 4), b.size() - at - 8);
    const std::size_t body = at + 8;
    if (tag == "fmt ") {
      // The size test comes first because the fields read here reach 16 bytes into the chunk.
      if (size < 16 || le(b, body, 2) != 1 || le(b, body + 14, 2) != 16) unreadable(path, "not 16-bit PCM");
      // Nonzero from here on, which is how the data branch knows that a format came first.
      channels = le(b, body + 2, 2);
      out.rate = static_cast<int>(le(b, body + 4, 4));
      if ((channels != 1 && channels != 2) || out.rate < 8000 || out.rate > 192000)
        unreadable(path, "unusual channels or rate");
    } else if (tag == "data") {
      if (channels == 0) unreadable(path, "samples before the format");
      const std::size_t frame = 2 * channels;
      // Whole frames only: 10 bytes of stereo give two 4-byte frames, and the last 2 bytes are
      // ignored.
      for (std::size_t i = body; i + frame <= body + size; i += frame) {
        double sum = 0.0;
        // Dividing by 32768 maps the lowest value, -32768, to exactly -1; averaging the channels
        // keeps the sum in range.
        for (std::uint32_t c = 0; c < channels; ++c) sum += static_cast<std::int16_t>(le(b, i + 2 * c, 2)) / 32768.0;
        out.samples.push_back(static_cast<float>(sum / channels));
      }
      return out;
    }
    at = body + size + (size & 1u);
  }
  // Reached when the chunks run out without a data chunk.
  unreadable(path, "no samples");
}

}  // namespace game::sound
