/*
 * Turns the text commands tap, key, pad, rect and focus into calls on the engine's input router or
 * reads of a widget's rectangle. A dispatcher picks the handler by the command word. The three
 * press commands send the down and then the up within one call, with no frame run in between, and
 * answer with the button that the down call returned. Failures come back as text beginning with
 * "error: ".
 */
#include "app/console_input.h"

#include <cstdint>
#include <optional>

#include "engine/engine.h"
#include "engine/services/named_values.h"
#include "engine/ui/key_names.h"
#include "engine/ui/widgets.h"

namespace app {

namespace {

// The console is one more pointer, apart from the mouse and every finger.
constexpr std::int64_t kConsolePointer = -2;
// The press and the release both pass this number, so the router can match them.
constexpr int kConsolePad = -1;

std::string error(std::string why) { return "error: " + why; }

std::string answer(const eng::Button* b) { return b ? b->object().name() : "nothing"; }

// Strips blanks and tabs at both ends without copying: the result views the caller's characters
// and must not outlive them. Text of blanks alone gives an empty view.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// "X Y" as two numbers, or nothing.
std::optional<glm::vec2> point(std::string_view rest) {
  // The first blank or tab splits the text: "960 540" gives 960 and 540. A single word has no
  // split and so is no point, which lets tap go on to try it as an object name.
  const auto cut = rest.find_first_of(" \t");
  if (cut == std::string_view::npos) return std::nullopt;
  const auto x = eng::parse_float(trimmed(rest.substr(0, cut)));
  const auto y = eng::parse_float(trimmed(rest.substr(cut)));
  if (!x || !y) return std::nullopt;
  return glm::vec2(*x, *y);
}

// On failure returns null and puts the reason in why, without the command's name, which the caller
// adds in front. On success why is left as it was.
const eng::Widget* widget_of(eng::Engine& engine, std::string_view name, std::string& why) {
  if (name.empty()) return why = "needs an object name", nullptr;
  eng::GameObject* o = engine.scene() ? engine.scene()->find_any(name) : nullptr;
  if (!o) return why = "no object " + std::string(name), nullptr;
  const eng::Widget* w = o->get<eng::Widget>();
  if (!w) why = std::string(name) + " has no widget";
  return w;
}

std::string tap(eng::Engine& engine, std::string_view rest) {
  glm::vec2 at;
  // Coordinates are tried first, so an object whose name reads as two numbers cannot be tapped by
  // name.
  if (auto p = point(rest)) {
    at = *p;
  } else {
    std::string why;
    const eng::Widget* w = widget_of(engine, rest, why);
    if (!w) return error("tap " + why);
    at = w->rect().centre();
  }
  eng::InputRouter& router = engine.router();
  const eng::Button* b = router.pointer_down(kConsolePointer, at);
  const std::string name = answer(b);  // before the release, which may change the scene's look
  router.pointer_up(kConsolePointer);
  return name;
}

std::string key(eng::Engine& engine, std::string_view rest) {
  if (rest.empty()) return error("key needs a key name");
  const auto name = eng::known_key_name(rest);
  // An unknown name is turned away before the router sees anything, so no press is left without
  // its release.
  if (!name) return error("unknown key " + std::string(rest));
  eng::InputRouter& router = engine.router();
  // The answer is copied into a string before the key goes up, so it does not depend on the button
  // still being there after the release.
  const std::string took = answer(router.key_down(*name));
  router.key_up(*name);
  return took;
}

std::string pad(eng::Engine& engine, std::string_view rest) {
  const auto button = eng::pad_button_named(rest);
  if (!button) return error("pad takes a, b, x, y, lb, rb, ls, rs, start, back, up, down, left or right");
  eng::InputRouter& router = engine.router();
  const std::string took = answer(router.pad_down(kConsolePad, *button));
  router.pad_up(kConsolePad, *button);
  return took;
}

std::string rect(eng::Engine& engine, std::string_view rest) {
  std::string why;
  const eng::Widget* w = widget_of(engine, rest, why);
  if (!w) return error("rect " + why);
  const eng::Rect r = w->rect();
  // The size is the difference of the corners: from (100, 200) to (300, 260) the answer is "100
  // 200 200 60".
  return eng::format_value(r.min.x) + " " + eng::format_value(r.min.y) + " " + eng::format_value(r.max.x - r.min.x) +
         " " + eng::format_value(r.max.y - r.min.y);
}

}  // namespace

std::string run_input_command(eng::Engine& engine, std::string_view command, std::string_view rest) {
  if (command == "tap") return rest.empty() ? error("tap needs X Y or an object name") : tap(engine, rest);
  if (command == "key") return key(engine, rest);
  if (command == "pad") return pad(engine, rest);
  if (command == "rect") return rect(engine, rest);
  // Reads the focus without pressing anything.
  if (command == "focus") return rest.empty() ? answer(engine.router().focus()) : error("focus takes nothing");
  return {};
}

}  // namespace app
