/*
 * Turns a line of text into an action on the engine and a text answer, for a stream of commands as
 * well as for code that builds its own lines. A line enters at run(), which checks it, splits off
 * the first word, looks that up in a fixed table, notes it as an input of the run where the table
 * says so, and calls the handler through a member pointer. Words outside the table go to the input
 * commands. Failures are answers that start with "error: ", and an empty answer means there is
 * nothing to print. What a handler may do also depends on whether the router has a replay on show.
 */
#include "app/console.h"

#include "app/console_input.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <vector>

#include "app/console_help.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/services/static_value.h"
#include "engine/ui/widgets.h"
#include "game/replay/ReplayControls.h"
#include "game/replay/state_hash.h"

namespace app {

namespace {

// Bounds a single command, so a mistyped count is refused instead of keeping the loop in frames()
// busy.
constexpr long long kMaxFrames = 10'000'000;

// Returns a view into the caller's text, which must outlive it. The carriage return is stripped so
// that lines with CRLF endings still match their command names.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` keeps what follows (object names may hold blanks).
std::string_view first_word(std::string_view s, std::string_view& rest) {
  // `s` is this function's own copy of the view, so `rest` may be the very variable the caller
  // passed in. "  param Robot A speed " gives "param" and leaves "Robot A speed"; a blank line
  // gives two empty views.
  s = trim(s);
  const auto end = s.find_first_of(" \t");
  rest = end == std::string_view::npos ? std::string_view{} : trim(s.substr(end));
  return s.substr(0, end);
}

std::string error(std::string why) { return "error: " + why; }

std::string vec_text(const glm::vec3& v) {
  return eng::format_value(v.x) + " " + eng::format_value(v.y) + " " + eng::format_value(v.z);
}

// Keeps a text with line breaks on one line of the answer, since whoever reads the answers takes
// them line by line.
std::string escape_newlines(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

// The answer of the commands that list: one line each, then "end".
std::string lines_then_end(const std::vector<std::string>& lines) {
  // The closing "end" has no line break of its own because run_stream adds one; an empty list is
  // answered by "end" alone.
  std::string out;
  for (const auto& l : lines) out += escape_newlines(l) + "\n";
  return out + "end";
}

bool printable(std::string_view s) {
  // Read as unsigned, bytes from 0x80 up pass, so UTF-8 object names are accepted; as a signed
  // char they would be negative and fail the test below.
  for (unsigned char c : s)
    if (c < 0x20 && c != '\t') return false;
  return true;
}

}  // namespace

// The callback holds `this`, so the console must stay at its address while it is registered.
// Answers to recorded lines are dropped there.
Console::Console(eng::Engine& engine) : engine_(engine) {
  // The first console takes the recorded lines; a second would run each again.
  if (engine_.console_lines().empty()) listening_ = engine_.console_lines().add([this](std::string_view line) { run(line); });
}

Console::~Console() = default;

// Either the quit command or the application itself can end the session.
bool Console::finished() const { return quit_ || engine_.app().quit_requested(); }

std::string Console::frames(long long count) {
  if (count < 0 || count > kMaxFrames) return error("frame count must be 0 to " + std::to_string(kMaxFrames));
  // A quit asked for during a frame ends the loop early, and the answer is still "ok". A count of
  // 0 runs nothing.
  for (long long i = 0; i < count && !engine_.app().quit_requested(); ++i) engine_.frame(kFrameSeconds);
  return "ok";
}

std::string Console::get(std::string_view name) {
  // The size test lets a bare "pref." through to the named values below, so a preference is never
  // looked up under an empty key.
  if (name.rfind("pref.", 0) == 0 && name.size() > 5) return eng::format_value(engine_.prefs().get_int(name.substr(5)));
  const eng::Reading r = eng::names().get(engine_, name);
  return r.ok ? r.text : error(r.text);
}

std::string Console::set(std::string_view name, std::string_view value) {
  if (value.empty()) return error("set needs a name and a value");
  if (name.rfind("pref.", 0) == 0 && name.size() > 5) {
    // Parsed in full before the store is touched, so a bad value leaves the preference as it was.
    auto v = eng::parse_int(value);
    if (!v) return error("pref values are integers");
    engine_.prefs().set_int(name.substr(5), *v);
    return "ok";
  }
  const std::string why = eng::names().set(engine_, name, value);
  return why.empty() ? "ok" : error(why);
}

// Also runs when called directly, but only run() notes the line as an input, so a call that a
// replay must repeat has to go through run().
std::string Console::call(std::string_view rest) {
  std::string_view after_class, after_op;
  const std::string_view cls = first_word(rest, after_class);
  const std::string_view op_name = first_word(after_class, after_op);
  if (cls.empty() || op_name.empty()) return error("call needs a class and an operation");
  eng::Component* target = engine_.scene() ? engine_.scene()->find_component(cls) : nullptr;
  if (!target) return error("no component " + std::string(cls) + " in this scene");
  // Tested on the component and not in the command table, because a replay's own controls must
  // remain callable while it is on show. It comes before the operation lookup, so a misspelt
  // operation is then answered "ignored" too.
  if (replay_on_show() && !dynamic_cast<game::replay::ReplayControls*>(target)) return "ignored";
  const eng::Operation* o = target->operations().find(op_name);
  if (!o) return error(std::string(cls) + " has no operation " + std::string(op_name));
  eng::OpArg arg;
  if (o->kind == eng::ArgKind::Int) {
    auto v = eng::parse_int(after_op);
    if (!v) return error(std::string(op_name) + " takes an integer");
    arg = *v;
  } else if (o->kind == eng::ArgKind::String) {
    // Takes everything after the operation's name, inner blanks included, and may be empty.
    arg = std::string(after_op);
  } else if (!after_op.empty()) {
    return error(std::string(op_name) + " takes no argument");
  }
  const std::string why = eng::invoke(*target, op_name, arg);
  return why.empty() ? "ok" : error(why);
}

std::string Console::press(std::string_view object_name, bool down) {
  eng::GameObject* obj = engine_.scene() ? engine_.scene()->find_any(object_name) : nullptr;
  if (!obj) return error("no object " + std::string(object_name));
  auto* button = obj->get<eng::Button>();
  if (!button) return error(std::string(object_name) + " is not a button");
  // Holds for releases as well: a button hidden or disabled since its press answers "ignored" and
  // its release handler is not run from here.
  if (!obj->active() || !button->enabled) return "ignored";
  // While a replay is on show, only its controls take the player's presses.
  if (replay_on_show() && !engine_.router().live_only(*button)) return "ignored";
  // Acts on the button itself and not through the router, so where the button lies on the screen
  // plays no part.
  if (down)
    button->press();
  else
    button->release();
  return "ok";
}

// A replay plays its tape's inputs and no others; the player's own reach only its
// controls (the router keeps them apart while a replay is on show).
bool Console::replay_on_show() const {
  const eng::InputRouter& router = engine_.router();
  // An installed `live_only` filter is the sign of a replay. While the router applies recorded
  // inputs this is false, or the tape's own lines would be held back with the player's.
  return router.live_only && !router.applying_recorded();
}

// Every command by its first word: whether it is an input of the run (recorded; `scene`
// is recorded as its load, taps, keys and pads by the router), whether a replay on show
// ignores it (a call, a set or a video's outcome the tape does not hold would play
// another round than the one taped; calls are held by call() itself), and what runs it.
struct Console::Command {
  std::string_view name;
  bool recorded;
  bool held_in_replay;
  // Takes the command word as well, so that one handler can serve several names, as press_command
  // does for press and release.
  std::string (Console::*run)(std::string_view cmd, std::string_view rest);
};

const Console::Command* Console::command(std::string_view name) {
  // Static because the function returns pointers into it. A new command that changes the run needs
  // `recorded` set, or a replay will lack it.
  static constexpr Command kCommands[] = {
      {"scene", false, false, &Console::scene_command},
      {"frames", false, false, &Console::frames_command},
      {"seconds", false, false, &Console::seconds_command},
      {"call", true, false, &Console::call_command},
      {"press", true, false, &Console::press_command},
      {"release", true, false, &Console::press_command},
      {"get", false, false, &Console::get_command},
      {"set", true, true, &Console::set_command},
      {"shown", false, false, &Console::object_command},
      {"text", false, false, &Console::object_command},
      {"pos", false, false, &Console::object_command},
      {"state", false, false, &Console::animator_command},
      {"param", false, false, &Console::animator_command},
      {"ads", true, true, &Console::ads_command},
      {"log", false, false, &Console::list_command},
      {"help", false, false, &Console::list_command},
      {"objects", false, false, &Console::list_command},
      {"hash", false, false, &Console::hash_command},
      {"quit", false, false, &Console::quit_command},
  };
  for (const Command& c : kCommands)
    if (c.name == name) return &c;
  return nullptr;
}

std::string Console::run(std::string_view line) {
  // Measured before trimming, so surrounding blanks count towards the limit.
  if (line.size() > kMaxLine) return error("line longer than " + std::to_string(kMaxLine) + " characters");
  line = trim(line);
  // Blank lines and # comments give no answer at all, which lets a script hold them without extra
  // output.
  if (line.empty() || line.front() == '#') return {};
  if (!printable(line)) return error("control characters in command");
  std::string_view rest;
  const std::string_view cmd = first_word(line, rest);
  const Command* c = command(cmd);
  // Noted ahead of the handler, so the note precedes whatever the command causes, and a line that
  // then fails or is ignored has been noted too. The text is the trimmed line: " set a 1 " becomes
  // "console set a 1".
  if (c && c->recorded) engine_.note_input("console " + std::string(line));
  if (c && c->held_in_replay && replay_on_show()) return "ignored";
  if (c) return (this->*c->run)(cmd, rest);
  // The ways a player presses: tap, key, pad, focus, rect.
  if (auto answer = run_input_command(engine_, cmd, rest); !answer.empty()) return answer;
  return error("unknown command " + std::string(cmd));
}

// An empty result means success and `out` is set; otherwise the result is the finished error
// answer, for the handler to return as it is.
std::string Console::need_object(std::string_view cmd, std::string_view name, eng::GameObject*& out) {
  if (name.empty()) return error(std::string(cmd) + " needs an object name");
  out = engine_.scene() ? engine_.scene()->find_any(name) : nullptr;
  return out ? std::string{} : error("no object " + std::string(name));
}

std::string Console::scene_command(std::string_view, std::string_view rest) {
  auto n = eng::parse_int(rest);
  if (!n) return error("scene takes a scene number");
  if (!engine_.has_scene(*n)) return error("no scene number " + std::string(rest));
  engine_.load_now(*n);
  return "ok";
}

std::string Console::frames_command(std::string_view, std::string_view rest) {
  auto n = eng::parse_int(rest);
  if (!n) return error("frames takes a whole number");
  return frames(*n);
}

std::string Console::seconds_command(std::string_view, std::string_view rest) {
  auto s = eng::parse_float(rest);
  // Checked before it is turned into a frame count, which could not hold 1e30.
  constexpr double kMostSeconds = static_cast<double>(kMaxFrames) * kFrameSeconds;
  if (!s || *s < 0.0f || *s > kMostSeconds)
    return error("seconds takes a number from 0 to " + std::to_string(static_cast<long long>(kMostSeconds)));
  // Part of a frame counts as a whole one: 0.5 seconds gives 30 frames, 0.51 gives 30.6 and so 31.
  // The small subtraction keeps a product that rounding left a hair above a whole number from
  // costing an extra frame.
  return frames(static_cast<long long>(std::ceil(static_cast<double>(*s) * 60.0 - 1e-9)));
}

std::string Console::call_command(std::string_view, std::string_view rest) { return call(rest); }

std::string Console::press_command(std::string_view cmd, std::string_view rest) {
  if (rest.empty()) return error(std::string(cmd) + " needs an object name");
  // Any word other than "press" means release, so the table must send only those two here.
  return press(rest, cmd == "press");
}

std::string Console::get_command(std::string_view, std::string_view rest) {
  if (rest.empty()) return error("get needs a name");
  return get(rest);
}

std::string Console::set_command(std::string_view, std::string_view rest) {
  std::string_view value;
  const std::string_view name = first_word(rest, value);
  if (name.empty()) return error("set needs a name and a value");
  return set(name, value);
}

// shown, text, pos: one object's look.
std::string Console::object_command(std::string_view cmd, std::string_view rest) {
  eng::GameObject* obj = nullptr;
  if (auto e = need_object(cmd, rest, obj); !e.empty()) return e;
  // Hidden objects are found as well, which is what makes a "no" possible here.
  if (cmd == "shown") return eng::format_value(obj->active());
  if (cmd == "pos") return vec_text(obj->position());
  auto* t = obj->get<eng::Text>();
  if (!t) return error(std::string(rest) + " has no text");
  return escape_newlines(t->text);
}

// state OBJ, param OBJ NAME: an animation controller's state or parameter.
std::string Console::animator_command(std::string_view cmd, std::string_view rest) {
  std::string_view obj_name = rest, param_name;
  if (cmd == "param") {
    // Cut at the last blank, because object names may hold blanks and parameter names may not:
    // "Robot A speed" asks for `speed` of "Robot A".
    const auto cut = rest.find_last_of(" \t");
    if (cut == std::string_view::npos) return error("param needs an object and a parameter");
    obj_name = trim(rest.substr(0, cut));
    param_name = rest.substr(cut + 1);
  }
  eng::GameObject* obj = nullptr;
  if (auto e = need_object(cmd, obj_name, obj); !e.empty()) return e;
  auto* anim = obj->get<eng::Animator>();
  if (!anim) return error(std::string(obj_name) + " has no animation controller");
  if (cmd == "state") return anim->current_state_name();
  auto kind = anim->param_kind(param_name);
  if (!kind) return error(std::string(obj_name) + " has no parameter " + std::string(param_name));
  if (*kind == eng::ParamKind::Float) return eng::format_value(anim->get_float(param_name));
  // Every kind other than Float is read as a bool.
  return eng::format_value(anim->get_bool(param_name));
}

std::string Console::ads_command(std::string_view, std::string_view rest) {
  // Compared as a whole, so exactly one blank must stand between the two words.
  if (rest == "rewarded completed" || rest == "rewarded closed") {
    engine_.ads().set_headless_outcome(rest == "rewarded completed");
    return "ok";
  }
  return error("ads takes: rewarded completed | rewarded closed");
}

// log, help, objects: their lines, then "end".
std::string Console::list_command(std::string_view cmd, std::string_view) {
  if (cmd == "log") return lines_then_end(engine_.log().drain());
  if (cmd == "help") return lines_then_end(help_lines());
  // Only `objects` needs a scene; the log and the help are answered without one.
  if (!engine_.scene()) return error("no scene is active");
  return lines_then_end(object_lines(*engine_.scene()));
}

std::string Console::hash_command(std::string_view, std::string_view rest) {
  if (!rest.empty()) return error("hash takes nothing");
  return game::replay::state_hash(engine_);
}

std::string Console::quit_command(std::string_view, std::string_view) {
  // Only raises a flag: run_stream still prints this "ok" and then stops at its next check.
  quit_ = true;
  return "ok";
}

int Console::run_stream(std::istream& in, std::ostream& out) {
  std::string line;
  while (!finished() && in) {
    // Read at most one character past the limit, so an endless line costs no memory.
    line.clear();
    bool overlong = false;
    int c = 0;
    while ((c = in.get()) != EOF && c != '\n') {
      if (line.size() <= kMaxLine)
        line.push_back(static_cast<char>(c));
      else
        overlong = true;
    }
    // Ends on a clean end of input, while a last line without a line break still runs.
    if (c == EOF && line.empty() && !overlong) break;
    // An overlong line arrives here one character past the limit, so run() refuses it. Its
    // remainder has already been read away and cannot be taken for the next command.
    const std::string answer = run(line);
    if (!answer.empty()) out << answer << '\n' << std::flush;
  }
  return 0;
}

}  // namespace app
