/*
 * Writes a game session as text, reads it back under strict checks and plays it again. Recorder
 * collects frame lines and input lines in the order they happened; write_recording adds the header
 * and a closing check line, and read_recording accepts only that layout. Playback then walks the
 * events, runs the frames through the caller's function and sends the inputs through apply_input.
 * A leading '@' marks an input that came inside the frame above it, and recorder, reader and
 * playback must agree on that.
 */
#include "engine/services/recording.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/compat/charconv.h"
#include "engine/engine.h"
#include "engine/services/named_values.h"

namespace eng {

namespace {

constexpr std::string_view kMagic = "ringbots-recording ";

std::string_view word(std::string_view& rest) { return next_word(rest); }

// Reads a number only when it fills the whole text: "12" passes, while "12x" and an empty text do
// not. Floating types also refuse infinities and NaN, so later range checks compare real numbers.
template <class T>
std::optional<T> number(std::string_view text) {
  T v{};
  if (text.empty()) return std::nullopt;
  auto [p, ec] = compat::from_chars_number(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// The words of an input line, each checked as what it will be applied as.
enum class Word {
  Id,     // a pointer's number: any 64-bit integer
  Pad,    // a pad's number: a 32-bit integer
  Point,  // a coordinate of the reference frame, as a float
  Stick,  // a stick's axis, as a float from -1 to 1
  Name,   // a word
  Rest,   // the rest of the line, not empty
};

// Checks the words in order and fails when one is missing or text is left after the last kind. For
// Pad, Stick, Stick the line "0 0.5 -1" passes, and "0 0.5" fails at the third kind. `rest` is a
// copy, so the caller's own position does not move. Rest answers at once and therefore has to be
// the last kind.
bool words_are(std::string_view rest, std::initializer_list<Word> kinds) {
  for (Word k : kinds) {
    if (k == Word::Rest) return !rest.empty() && rest.size() <= kLongestInputText;
    if (rest.empty()) return false;
    const std::string_view w = word(rest);
    if (k == Word::Id && !number<std::int64_t>(w)) return false;
    if (k == Word::Pad && !number<int>(w)) return false;
    if (k == Word::Point) {
      const auto v = number<float>(w);
      if (!v || std::fabs(*v) > kFarthestPoint) return false;
    }
    if (k == Word::Stick) {
      const auto v = number<float>(w);
      if (!v || std::fabs(*v) > 1.0f) return false;
    }
    if (k == Word::Name && w.empty()) return false;
  }
  return rest.empty();
}

// What a recorded console line may do: the commands that change the game as a player's
// input would. Nothing that runs frames of its own, loads, quits or reads.
bool recordable_console_line(std::string_view line) {
  if (line.empty() || line.size() > kLongestInputText) return false;
  // A line break inside the text would split one event into two lines of the recording. The
  // unsigned type matters: as negative chars, UTF-8 bytes would fall below 0x20 and be refused.
  for (unsigned char c : line)
    if (c < 0x20 || c == 0x7f) return false;
  std::string_view rest = line;
  const std::string_view verb = word(rest);
  return verb == "call" || verb == "set" || verb == "press" || verb == "release" || verb == "ads";
}

struct FrameLine {
  double seconds = 0.0;
  long long count = 0;
};
// Reads "f <seconds>" with an optional count: "f 0.5 3" stands for three frames of 0.5 s, and a
// missing count means one.
std::optional<FrameLine> frame_line(std::string_view line) {
  if (line.rfind("f ", 0) != 0) return std::nullopt;
  std::string_view rest = line.substr(2);
  const auto s = number<double>(word(rest));
  const auto n = rest.empty() ? std::optional<long long>(1) : number<long long>(word(rest));
  if (!s || *s < 0.0 || *s > kLongestRecordedFrame || !n || *n < 1 || *n > kMostRecordedFrames || !rest.empty())
    return std::nullopt;
  return FrameLine{*s, *n};
}

// Marks the router's calls as a replay's own while a recorded line is applied.
struct Recorded {
  Recorded(InputRouter& r, bool on) : router(r), on(on) {
    if (on) router.begin_recorded();
  }
  // Runs on every way out of apply_input, the early return for an untaken console line included,
  // so each begin_recorded gets its end.
  ~Recorded() {
    if (on) router.end_recorded();
  }
  InputRouter& router;
  bool on;
};

}  // namespace

// Cuts at a single blank and moves `rest` past it; without a blank the whole text is the word and
// `rest` becomes empty. Two blanks in a row give an empty word between them, which is why callers
// check for one.
std::string_view next_word(std::string_view& rest) {
  const auto cut = rest.find(' ');
  const std::string_view w = rest.substr(0, cut);
  rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
  return w;
}

// Passing an earlier result as `hash` continues it over further bytes. The unsigned char keeps
// bytes above 0x7f from being sign-extended into the upper bits.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// Always 16 digits, with leading zeros, because read_recording compares the hash as text: 255
// gives "00000000000000ff".
std::string hex64(std::uint64_t value) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value));
  return buf;
}

std::string exact(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

// A double needs 17 digits for the same: 0.1 gives "0.10000000000000001".
std::string exact(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

bool valid_event(std::string_view line) {
  // Tried before the '@' is taken off, so "@f 1" is neither a frame nor an input.
  if (frame_line(line)) return true;
  if (!line.empty() && line.front() == '@') line.remove_prefix(1);
  std::string_view rest = line;
  const std::string_view verb = word(rest);
  if (verb == "pointer_down") return words_are(rest, {Word::Id, Word::Point, Word::Point});
  if (verb == "pointer_up") return words_are(rest, {Word::Id});
  if (verb == "key_down" || verb == "key_up") return words_are(rest, {Word::Rest});
  if (verb == "console") return recordable_console_line(rest);
  if (verb == "pad_down" || verb == "pad_up") {
    if (!words_are(rest, {Word::Pad, Word::Name})) return false;
    // words_are worked on a copy, so the pad number still has to be skipped to reach the button's
    // name.
    word(rest);
    return pad_button_named(rest).has_value();
  }
  if (verb == "pad_stick") return words_are(rest, {Word::Pad, Word::Stick, Word::Stick});
  if (verb == "pad_removed") return words_are(rest, {Word::Pad});
  if (verb == "focus_lost") return rest.empty();
  if (verb == "load") {
    const auto n = number<int>(rest);
    return n && *n >= 0 && *n <= kHighestScene;
  }
  return false;
}

// Takes inputs only; a frame line is answered with false, since running frames is Playback's work.
// The caller removes a leading '@' first, because valid_event accepts it but no verb below matches
// it.
bool apply_input(Engine& engine, std::string_view line, bool as_recorded) {
  if (!valid_event(line) || frame_line(line)) return false;
  // Checked above: every number below reads as the type it is applied as.
  std::string_view rest = line;
  const std::string_view verb = word(rest);
  InputRouter& router = engine.router();
  const Recorded mark(router, as_recorded);
  auto pad_number = [&] { return *number<int>(word(rest)); };
  // Each call takes the next word off the line, so the reads below must stay in the order the
  // words are written.
  auto real = [&] { return *number<float>(word(rest)); };
  if (verb == "pointer_down") {
    const auto id = *number<std::int64_t>(word(rest));
    const float x = real();
    const float y = real();
    router.pointer_down(id, {x, y});
  } else if (verb == "pointer_up") {
    router.pointer_up(*number<std::int64_t>(rest));
  } else if (verb == "key_down") {
    router.key_down(rest);
  } else if (verb == "key_up") {
    router.key_up(rest);
  } else if (verb == "pad_down" || verb == "pad_up") {
    const int pad = pad_number();
    const PadButton b = *pad_button_named(rest);
    if (verb == "pad_down")
      router.pad_down(pad, b);
    else
      router.pad_up(pad, b);
  } else if (verb == "pad_stick") {
    const int pad = pad_number();
    const float x = real();
    const float y = real();
    router.pad_stick(pad, {x, y});
  } else if (verb == "pad_removed") {
    router.pad_removed(pad_number());
  } else if (verb == "focus_lost") {
    router.focus_lost();
  } else if (verb == "load") {
    engine.load_now(*number<int>(rest));
  } else if (verb == "console") {
    if (engine.console_lines().empty()) {
      engine.log().write("replay: a console input with no console to take it");
      return false;
    }
    engine.console_lines().notify(rest);
  }
  return true;
}

// The order of the groups is part of the format: read_recording goes through them once, front to
// back.
std::string write_recording(const Recording& r) {
  std::string out;
  long long lines = 0;
  auto put = [&](const std::string& line) {
    out += line;
    out += '\n';
    ++lines;
  };
  put(std::string(kMagic) + std::to_string(kRecordingVersion));
  put("build " + r.build);
  put("seed " + std::to_string(r.seed));
  put("mode " + r.mode);
  put("ads " + r.ads);
  for (const auto& [key, value] : r.values) put("value " + key + " " + std::to_string(value));
  for (const std::string& s : r.state) put("state " + s);
  for (const std::string& e : r.events) put(e);
  if (!r.end_hash.empty()) put("hash " + r.end_hash);
  // The right side is worked out before anything is appended, so the count and the hash cover all
  // lines but this one. The five header lines and two events, with nothing else, give "end 7".
  out += "end " + std::to_string(lines) + " " + hex64(fnv1a(out)) + "\n";
  return out;
}

// Sets `why` only on failure. The version is compared before the hash, so a recording of another
// format is reported as such and not as a changed file.
std::optional<Recording> read_recording(std::string_view text, std::string& why) {
  auto fail = [&](std::string reason) -> std::optional<Recording> {
    why = std::move(reason);
    return std::nullopt;
  };
  if (text.rfind(kMagic, 0) != 0) return fail("not a recording");
  const std::string_view version = text.substr(kMagic.size(), text.find('\n') - kMagic.size());
  if (version != std::to_string(kRecordingVersion))
    return fail("recording format version " + std::string(version) + ", this build reads version " +
                std::to_string(kRecordingVersion));
  // The check line first: a cut or edited file fails here before anything is read.
  if (text.empty() || text.back() != '\n') return fail("the recording is cut short");
  // Starts before the final line break to find the one that ends the body. In "a\nb\n" it finds
  // position 1, which leaves "a\n" as the body and "b" as the check line.
  const auto last_start = text.rfind('\n', text.size() - 2);
  if (last_start == std::string_view::npos) return fail("the recording is cut short");
  const std::string_view body = text.substr(0, last_start + 1);
  std::string_view check = text.substr(last_start + 1, text.size() - last_start - 2);
  if (word(check) != "end") return fail("the recording is cut short");
  const auto count = number<long long>(word(check));
  if (!count || check != hex64(fnv1a(body))) return fail("the recording was changed after it was written");

  Recording r;
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < body.size();) {
    const auto nl = body.find('\n', at);
    // The body ends with a line break, so the search finds one for every line.
    lines.push_back(body.substr(at, nl - at));
    at = nl + 1;
  }
  if (static_cast<long long>(lines.size()) != *count) return fail("the recording's line count is wrong");
  std::size_t i = 1;
  auto header = [&](std::string_view name, std::string& out) {
    if (i >= lines.size() || lines[i].rfind(std::string(name) + " ", 0) != 0) return false;
    out = std::string(lines[i++].substr(name.size() + 1));
    return true;
  };
  std::string seed;
  if (!header("build", r.build) || !header("seed", seed) || !header("mode", r.mode) || !header("ads", r.ads))
    return fail("the recording's header is incomplete");
  const auto s = number<std::uint64_t>(seed);
  if (!s) return fail("the recording's seed is not a number");
  r.seed = *s;
  if (r.ads != "headless" && r.ads != "overlay") return fail("the recording's ads mode is unknown");
  // Values come before states: a value line after a state line reaches the event loop and is
  // refused there.
  for (; i < lines.size() && lines[i].rfind("value ", 0) == 0; ++i) {
    std::string_view rest = lines[i].substr(6);
    const std::string_view key = word(rest);
    const auto v = number<int>(rest);
    if (key.empty() || !v) return fail("line " + std::to_string(i + 1) + " is not a stored value");
    r.values.emplace_back(std::string(key), *v);
  }
  for (; i < lines.size() && lines[i].rfind("state ", 0) == 0; ++i) r.state.emplace_back(lines[i].substr(6));
  long long frames = 0;
  for (; i < lines.size(); ++i) {
    // A hash line counts only as the very last line; anywhere else valid_event refuses it.
    if (lines[i].rfind("hash ", 0) == 0 && i + 1 == lines.size()) {
      r.end_hash = std::string(lines[i].substr(5));
      break;
    }
    if (!valid_event(lines[i])) return fail("line " + std::to_string(i + 1) + " is not an input or a frame");
    // The total is checked after every addition and each count is itself limited, so the sum
    // cannot grow past twice the limit.
    if (const auto f = frame_line(lines[i]); f && (frames += f->count) > kMostRecordedFrames)
      return fail("line " + std::to_string(i + 1) + " makes the recording longer than " +
                  std::to_string(kMostRecordedFrames) + " frames");
    // An '@' input needs a frame line or another '@' input directly above it. After "f 0.5" both
    // "@key_down J" and "@key_up J" may follow, but not once a plain input stands between.
    if (lines[i].front() == '@' && (r.events.empty() || !frame_line(r.events.back())) &&
        (r.events.empty() || r.events.back().front() != '@'))
      return fail("line " + std::to_string(i + 1) + " is an input inside no frame");
    r.events.emplace_back(lines[i]);
  }
  return r;
}

// Equal frames in a row share one line, rewritten with a higher count: three frames of 0.5 s leave
// just "f 0.5 3". The times are compared exactly, so a replay gets the very same values.
void Recorder::frame(double real_seconds) {
  auto& events = recording_.events;
  if (last_is_frame_ && real_seconds == last_seconds_) {
    ++last_count_;
    // Appended piece by piece: g++ 12 misreads `"literal" + std::string` here (-Wrestrict).
    std::string line = "f ";
    line += exact(real_seconds);
    if (last_count_ > 1) {
      line += ' ';
      line += std::to_string(last_count_);
    }
    events.back() = std::move(line);
    return;
  }
  events.push_back("f " + exact(real_seconds));
  last_is_frame_ = true;
  last_seconds_ = real_seconds;
  last_count_ = 1;
}

void Recorder::input(std::string_view line, bool in_frame) {
  // An input inside a frame belongs to the frame line above it: that line must end there.
  std::string event = in_frame ? "@" : "";
  event += line;
  recording_.events.push_back(std::move(event));
  // Makes the next frame start a line of its own; otherwise it would overwrite this input, now the
  // last event.
  last_is_frame_ = false;
}

Playback::Playback(std::vector<std::string> events, bool as_recorded)
    : events_(std::move(events)), as_recorded_(as_recorded) {
  for (std::size_t i = 0; i < events_.size(); ++i)
    if (frame_line(events_[i])) last_frame_line_ = i;
}

bool Playback::finished() const { return left_in_line_ == 0 && next_ >= events_.size(); }

// Adds what remains of the current line to the counts of the lines not yet reached.
long long Playback::frames_left() const {
  long long n = left_in_line_;
  for (std::size_t i = next_; i < events_.size(); ++i)
    if (auto f = frame_line(events_[i])) n += f->count;
  return n;
}

// Applies inputs at once until a frame line comes up, then loads its time and count. When the
// events run out first, left_in_line_ stays 0, which step takes as the end.
void Playback::apply_until_frame(Engine& engine) {
  while (next_ < events_.size()) {
    const std::string& e = events_[next_];
    if (auto f = frame_line(e)) {
      seconds_ = f->seconds;
      left_in_line_ = f->count;
      ++next_;
      return;
    }
    ++next_;
    apply_input(engine, e.front() == '@' ? std::string_view(e).substr(1) : std::string_view(e), as_recorded_);
  }
}

// Runs one frame, or answers false when none is left. With "f 0.5 2", "@key_up J", "key_down K",
// the first call runs a plain frame, the second posts the key_up, runs its frame and then applies
// the key_down, and the third answers false.
bool Playback::step(Engine& engine, const std::function<void(double)>& run_frame) {
  if (left_in_line_ == 0) apply_until_frame(engine);
  if (left_in_line_ == 0) return false;
  // The recorder ends a frame line at the first input, so '@' inputs belong to the line's last
  // frame. They are posted before that frame runs, each with its own copy of the text; the engine
  // is held by reference and must outlive them.
  if (--left_in_line_ == 0)
    for (; next_ < events_.size() && events_[next_].front() == '@'; ++next_)
      engine.post([&engine, line = events_[next_].substr(1), marked = as_recorded_] {
        apply_input(engine, line, marked);
      });
  run_frame(seconds_);
  // Inputs right after the last frame came before the run ended: they belong to it.
  if (left_in_line_ == 0 && next_ > last_frame_line_) apply_until_frame(engine);
  return true;
}

}  // namespace eng
