/*
 * Turns float stereo into 16-bit PCM behind a 44-byte header that is rewritten in place as the
 * file grows. open() writes that header first with zero sizes, which reserves its bytes, and
 * write() appends samples after it. Both size fields are derived from frames_, at intervals while
 * writing and a last time in the destructor.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace eng {

namespace {
constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * 2;
constexpr long long kHeaderEvery = kAudioRate;  // frames between header updates
// A RIFF size field holds 32 bits: past that the file stops growing.
constexpr long long kMaxFrames = (0xFFFFFFFFLL - 44) / kBytesPerFrame;

// Low byte first, as RIFF wants on any host: 0x1234 is stored as 34 12.
void put16(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* p, std::uint32_t v) {
  put16(p, v & 0xFFFF);
  put16(p + 2, v >> 16);
}
}  // namespace

std::unique_ptr<WavFileSink> WavFileSink::open(const std::string& path, std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    why = std::strerror(errno);
    return nullptr;
  }
  // The sink owns the file from here, so the failure return below closes it through the
  // destructor.
  std::unique_ptr<WavFileSink> sink(new WavFileSink(file));
  sink->write_header();
  if (std::ferror(file)) {
    why = "cannot write to it";
    return nullptr;
  }
  return sink;
}

WavFileSink::~WavFileSink() {
  write_header();
  std::fclose(file_);
}

void WavFileSink::write_header() {
  unsigned char h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  const auto data = static_cast<std::uint32_t>(frames_ * kBytesPerFrame);
  // The RIFF size leaves out its own first 8 bytes: 1000 frames give data 4000 and 4036 here.
  put32(h + 4, 36 + data);
  put32(h + 16, 16);
  put16(h + 20, 1);  // PCM
  put16(h + 22, kChannels);
  put32(h + 24, kAudioRate);
  put32(h + 28, kAudioRate * kBytesPerFrame);
  put16(h + 32, kBytesPerFrame);
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, data);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, file_);
  // Back to the end, or the next samples would overwrite the first ones.
  std::fseek(file_, 0, SEEK_END);
  std::fflush(file_);
  frames_in_header_ = frames_;
}

void WavFileSink::write(const float* stereo, int frames, long long) {
  // Room left is compared in 64 bits before narrowing; a full file gives 0 and the call writes
  // nothing.
  frames = static_cast<int>(std::min<long long>(frames, kMaxFrames - frames_));
  if (frames <= 0) return;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(frames) * kBytesPerFrame);
  for (int i = 0; i < frames * kChannels; ++i) {
    const float s = std::clamp(stereo[i], -1.0f, 1.0f);
    const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    put16(&bytes[static_cast<std::size_t>(i) * 2], static_cast<std::uint16_t>(v));
  }
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
  frames_ += frames;
  if (frames_ - frames_in_header_ >= kHeaderEvery) write_header();
}

}  // namespace eng
