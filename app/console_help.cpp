/*
 * Builds the text for two console answers: aligned help lines from a fixed command table, and a
 * listing of a scene's named objects. The help text is the same on each call, while the object
 * listing is put together afresh from the scene, which is only read. For each object one helper
 * works out its kind, and for buttons another spells out the operations bound to press and
 * release.
 */
#include "app/console_help.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <variant>

#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"

namespace app {

const std::vector<CommandHelp>& console_commands() {
  // Built on the first call and kept until the program ends, so the returned reference and the
  // literals it points to stay valid for callers.
  static const std::vector<CommandHelp> table{
      {"scene N", "load scene N now (0 menu, 1 selection, 2 entrance, 3 to 12 rounds 1 to 10, 13 champion)"},
      {"frames N", "run N frames of 1/60 s"},
      {"seconds S", "run ceil(S x 60) frames"},
      {"call CLASS OP [ARG]", "run the operation OP of the active scene's first CLASS component"},
      {"press OBJ", "press the button on the object named OBJ (ignored while it is hidden)"},
      {"release OBJ", "release the button on OBJ"},
      {"tap X Y | tap OBJ", "a finger's tap at X Y (1920 x 1080 frame) or OBJ's centre: the button it reached, or nothing"},
      {"key NAME", "a key by its SDL name, as the keyboard sends it: the button it reached, or nothing"},
      {"pad NAME", "a gamepad button (a, b, x, y, lb, rb, start, up, down, left, right...): the button it reached"},
      {"focus", "the button the gamepad's focus is on, or nothing"},
      {"rect OBJ", "OBJ's widget rectangle in the 1920 x 1080 frame: x y w h"},
      {"get NAME", "a value: Owner.field, pref.KEY, setting.NAME, time.scale, scene.active, camera.fov"},
      {"set NAME VALUE", "write a value that get reads (not scene.active)"},
      {"shown OBJ", "whether OBJ is shown, holders included: true or false"},
      {"text OBJ", "the text on OBJ, newlines as \\n"},
      {"param OBJ NAME", "an animation parameter of OBJ's controller"},
      {"state OBJ", "OBJ's current base-layer state"},
      {"pos OBJ", "OBJ's world position: x y z"},
      {"ads rewarded completed|closed", "how later rewarded videos end"},
      {"hash", "a hash of the fight state: every static, both robots' poses and animation states, the time, the stored values"},
      {"log", "the debug log lines since the last log, then end"},
      {"objects", "the active scene's named objects: name, kind, shown or hidden, key, bindings; then end"},
      {"help", "these lines, then end"},
      {"quit", "end the console"},
  };
  return table;
}

std::vector<std::string> help_lines() {
  std::vector<std::string> lines;
  std::size_t width = 0;
  // A first pass finds the longest usage, so that the second can start the descriptions in one
  // column.
  for (const CommandHelp& c : console_commands()) width = std::max(width, std::strlen(c.usage));
  for (const CommandHelp& c : console_commands()) {
    std::string line = c.usage;
    // The count cannot go below 2, since width is the maximum of these same lengths. With the
    // longest usage at 29 characters, "quit" gets 29 + 2 - 4 = 27 blanks and its description
    // starts after 31 characters.
    line.append(width + 2 - line.size(), ' ');
    lines.push_back(line + c.what);
  }
  return lines;
}

namespace {

std::string kind_of(const eng::GameObject& o) {
  std::string joined;
  for (const auto& c : o.components()) {
    // A widget or canvas names the object alone: returning here drops whatever class names were
    // joined before it. Without one, components Foo and Bar give "Foo+Bar".
    if (dynamic_cast<const eng::Widget*>(c.get()) || dynamic_cast<const eng::Canvas*>(c.get()))
      return std::string(c->class_name());
    if (!joined.empty()) joined += '+';
    joined += c->class_name();
  }
  return joined.empty() ? "object" : joined;
}

std::string binding_text(const char* when, const eng::Binding& b) {
  std::string text = when;
  text += ' ';
  // A binding may have no target; it is then listed with "?" in place of the class.
  text += b.target ? b.target->class_name() : std::string_view("?");
  text += '.';
  text += b.op;
  // At most one of these two lines adds anything, as the variant holds one alternative at a time;
  // any other alternative leaves the operation bare. Target Foo, operation Bar and integer 3 give
  // "press Foo.Bar 3".
  if (const int* n = std::get_if<int>(&b.arg)) (text += ' ') += std::to_string(*n);
  if (const std::string* s = std::get_if<std::string>(&b.arg)) (text += ' ') += *s;
  return text;
}

}  // namespace

std::vector<std::string> object_lines(const eng::Scene& scene) {
  std::vector<std::string> lines;
  for (const auto& o : scene.objects()) {
    if (o->name().empty()) continue;
    std::string line = o->name() + ": " + kind_of(*o) + ", " + (o->active() ? "shown" : "hidden");
    // Key and bindings are added for buttons only; for other objects the line ends after shown or
    // hidden.
    if (const auto* b = o->get<eng::Button>()) {
      if (!b->key_hint.empty()) line += ", key " + b->key_hint;
      for (const eng::Binding& binding : b->on_press) line += ", " + binding_text("press", binding);
      for (const eng::Binding& binding : b->on_release) line += ", " + binding_text("release", binding);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace app
