/*
 * Turns pointer, key and gamepad events into presses and releases of the current scene's buttons.
 * Each event is first reported through note_input, then live_limited may cut it short; after that
 * an ad, a key being rebound or the kind of screen decides which button is meant. press() files
 * that button in held_ under a source name such as "key j" or "pad 0 a", and the matching up event
 * finds it by the same name. A release that comes in the frame of its press waits for begin_input
 * in a later frame.
 */
#include "engine/ui/input_router.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/ui/ad_layout.h"
#include "engine/ui/key_names.h"
#include "engine/ui/widgets.h"
#include "engine/services/recording.h"

namespace eng {

namespace {

struct PadName {
  const char* name;
  PadButton button;
};
// Names here must be lower case, because pad_button_named lowers what it is given before
// comparing. They also become part of the source names in held_.
constexpr PadName kPadNames[] = {
    {"a", PadButton::A},          {"b", PadButton::B},             {"x", PadButton::X},
    {"y", PadButton::Y},          {"lb", PadButton::LeftShoulder}, {"rb", PadButton::RightShoulder},
    {"ls", PadButton::LeftStick}, {"rs", PadButton::RightStick},   {"start", PadButton::Start},
    {"back", PadButton::Back},    {"up", PadButton::Up},           {"down", PadButton::Down},
    {"left", PadButton::Left},    {"right", PadButton::Right},
};

// A button missing from the table gets the first entry, so callers can use the result without a
// check.
const PadName& pad_entry(PadButton b) {
  for (const PadName& p : kPadNames)
    if (p.button == b) return p;
  return kPadNames[0];
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Compares addresses only, so callers ask this first, before using a button pointer kept from an
// earlier event.
bool in_scene(const Scene& scene, const Button* b) {
  const auto& all = scene.widgets();
  return std::find(all.begin(), all.end(), b) != all.end();
}

// The topmost reachable button whose badge names the key.
Button* badged(const Scene& scene, std::string_view key_name) {
  for (Button* b : reachable_buttons(scene))
    if (badge_names_key(b->key_hint, key_name)) return b;
  return nullptr;
}

// The same for a gamepad's fight badge, which follows the button's first key.
Button* pad_badged(const Scene& scene, std::string_view key_name) {
  for (Button* b : reachable_buttons(scene))
    if (badge_names_key(b->pad_badge.empty() ? b->key_hint : b->pad_badge, key_name)) return b;
  return nullptr;
}

Button* flagged(const Scene& scene, bool Button::*flag) {
  for (Button* b : reachable_buttons(scene))
    if (b->*flag) return b;
  return nullptr;
}

// Keeps the order of reachable_buttons and leaves out buttons with neither a press nor a release
// handler, since focus there could do nothing.
std::vector<Button*> focusables(const Scene& scene) {
  std::vector<Button*> out;
  for (Button* b : reachable_buttons(scene))
    if (!b->on_press.empty() || !b->on_release.empty()) out.push_back(b);
  return out;
}

glm::vec2 direction_of(PadButton b) {
  switch (b) {
    case PadButton::Up: return {0.0f, -1.0f};
    case PadButton::Down: return {0.0f, 1.0f};
    case PadButton::Left: return {-1.0f, 0.0f};
    case PadButton::Right: return {1.0f, 0.0f};
    default: return {0.0f, 0.0f};
  }
}

// Which way a stick points once pushed past a step, on the screen (y down); 0 if not.
glm::vec2 stick_step(glm::vec2 stick) {
  if (std::max(std::fabs(stick.x), std::fabs(stick.y)) < InputRouter::kStickStep) return {0.0f, 0.0f};
  // The stronger axis wins and a tie counts as sideways. The stick's y grows upwards and the
  // screen's downwards, so a stick at (0.3, 0.9), once past the step, gives (0, -1).
  if (std::fabs(stick.x) >= std::fabs(stick.y)) return {stick.x > 0.0f ? 1.0f : -1.0f, 0.0f};
  return {0.0f, stick.y > 0.0f ? -1.0f : 1.0f};
}

// pad_removed finds a pad's presses by the start of this text, number and following blank
// included, so the two must change together.
std::string pad_source(int pad, PadButton b) { return "pad " + std::to_string(pad) + " " + pad_entry(b).name; }

}  // namespace

std::optional<PadButton> pad_button_named(std::string_view name) {
  const std::string want = lower(name);
  for (const PadName& p : kPadNames)
    if (want == p.name) return p.button;
  return std::nullopt;
}

std::string_view InputRouter::pad_key(int seat, PadButton button) const {
  for (const PadKey& k : pad_layouts_[seat])
    if (k.button == button) return k.badge;
  return {};
}

namespace {
// Whether the button answers one of the layout's keys; Start pauses for every seat, so
// it says nothing about whose the button is.
bool answers(const Button& b, const std::vector<PadKey>& layout) {
  for (const PadKey& k : layout)
    if (!k.badge.empty() && k.button != PadButton::Start &&
        badge_names_key(b.pad_badge.empty() ? b.key_hint : b.pad_badge, key_for_badge(k.badge)))
      return true;
  return false;
}
}  // namespace

// Judged by the buttons reachable at this moment, so the answer can change within a scene, for
// instance when a panel covers the controls.
bool InputRouter::plays_seat(int seat) const {
  const Scene* s = engine_.scene();
  if (!s) return false;
  for (const Button* b : reachable_buttons(*s))
    if (answers(*b, pad_layouts_[seat])) return true;
  return false;
}

// The lowest seat wins if a button answers several layouts; -1 means it belongs to no seat.
int InputRouter::seat_of(const Button& button) const {
  for (int seat = 0; seat < kSeats; ++seat)
    if (answers(button, pad_layouts_[seat])) return seat;
  return -1;
}

int InputRouter::seat_of(int pad) const {
  for (int seat = 0; seat < kSeats; ++seat)
    if (seated_[seat] == pad) return seat;
  return -1;
}

int InputRouter::take_seat(int pad) {
  if (const int seat = seat_of(pad); seat >= 0) return seat;
  int free = -1;
  // Counting down leaves the lowest free seat in `free`, while the keyboard's seat is taken only
  // if no higher one was free and gives way to any lower one. With two empty seats, a keyboard on
  // seat 0 sends the pad to seat 1; with no keyboard seat it gets seat 0. If every seat is taken
  // the result stays -1.
  for (int seat = kSeats - 1; seat >= 0; --seat)
    if (seated_[seat] == kNoPad && (free < 0 || seat != keyboard_seat_)) free = seat;
  if (free >= 0) seated_[free] = pad;
  return free;
}

std::string_view pad_button_name(PadButton button) { return pad_entry(button).name; }

bool focusable(const Scene& scene, const Button& button) {
  return button.live() && (!button.on_press.empty() || !button.on_release.empty()) && reachable(scene, button);
}

// Returns `from` itself when nothing lies that way, so the focus stays put. `direction` must have
// length 1 for the projection to hold.
Button* focus_step(const Scene& scene, Button& from, glm::vec2 direction) {
  const glm::vec2 at = from.rect().centre();
  Button* best = &from;
  float best_score = std::numeric_limits<float>::max();
  for (Button* b : focusables(scene)) {
    const glm::vec2 v = b->rect().centre() - at;
    const float along = glm::dot(v, direction);
    if (b == &from || along <= 1.0f) continue;
    // Sideways distance counts double, which favours buttons straight ahead. Going right, a button
    // 100 away in line scores 100, while one 60 along and 30 aside scores 60 + 2 * 30 = 120 and
    // loses.
    const float score = along + 2.0f * glm::length(v - along * direction);
    if (score < best_score) best_score = score, best = b;
  }
  return best;
}

bool InputRouter::ad_covers() const { return engine_.ads().showing() != Ads::Showing::Nothing; }

Button* InputRouter::press(const std::string& source, Button* button) {
  // Missing every button leaves what the source already holds untouched.
  if (!button) return nullptr;
  release_now(source);  // a finger, key or pad button holds one button at a time
  held_[source] = {button, frames_, false};
  button->press();
  return button;
}

void InputRouter::release(const std::string& source) {
  auto it = held_.find(source);
  if (it == held_.end()) return;
  // A tap that starts and ends in one frame is only marked here, so the button stays held into a
  // later frame. Pressed and let go at frame 10, it is released by begin_input at frame 11; let go
  // at frame 12, it is released at once.
  if (it->second.frame == frames_)
    it->second.releasing = true;
  else
    release_now(source);
}

void InputRouter::release_now(const std::string& source) {
  auto it = held_.find(source);
  if (it == held_.end()) return;
  Button* b = it->second.button;
  // The entry is erased before the handler runs, so a handler that changes held_ cannot disturb
  // this release. A button that has left the scene is dropped without a call.
  held_.erase(it);
  if (engine_.scene() && in_scene(*engine_.scene(), b)) b->release();
}

void InputRouter::begin_input() {
  // A scene with no second seat ends the seating: the next fight for two seats afresh.
  if (!seats_checked_ && engine_.scene()) {
    seats_checked_ = true;
    bool second = false;
    // Looks at all widgets, not just the reachable ones, so a second seat's controls still count
    // while a panel covers them.
    for (const Widget* w : engine_.scene()->widgets())
      if (const auto* b = dynamic_cast<const Button*>(w); b && answers(*b, pad_layouts_[1])) second = true;
    if (!second) seated_[0] = seated_[1] = kNoPad;
  }
  // The names are collected first because release_now erases from held_, which must not happen
  // while looping over it.
  std::vector<std::string> due;
  for (const auto& [source, h] : held_)
    if (h.releasing && h.frame < frames_) due.push_back(source);
  for (const std::string& source : due) release_now(source);
}

// Drops the holds without calling release() on any button. Pad seats survive this; clearing
// seats_checked_ lets the next begin_input that finds a scene decide whether they last.
void InputRouter::forget_presses() {
  held_.clear();
  focus_ = nullptr;
  keyboard_seat_ = -1;
  seats_checked_ = false;
}

// The prefix gives these presses their own entries, so "live key j" and "key j" can be held side
// by side without releasing each other.
Button* InputRouter::live_press(const std::string& source, Button* button) {
  return button && live_only(*button) ? press("live " + source, button) : nullptr;
}

Button* InputRouter::pointer_down(std::int64_t id, glm::vec2 point) {
  engine_.note_input("pointer_down " + std::to_string(id) + " " + exact(point.x) + " " + exact(point.y));
  if (live_limited())
    return engine_.scene() ? live_press("pointer " + std::to_string(id), hit_test(*engine_.scene(), point, touch_target_))
                           : nullptr;
  use_pad(false);
  if (ad_covers()) {
    if (kAdClose.contains(point)) engine_.ads().close();
    return nullptr;
  }
  if (!engine_.scene()) return nullptr;
  return press("pointer " + std::to_string(id), hit_test(*engine_.scene(), point, touch_target_));
}

void InputRouter::pointer_up(std::int64_t id) {
  engine_.note_input("pointer_up " + std::to_string(id));
  release((live_limited() ? "live pointer " : "pointer ") + std::to_string(id));
}

void InputRouter::set_axes() {
  // Opposite arrows cancel out, and arrows and all sticks add up before the clamp: the right arrow
  // with a stick at 0.5 gives 1.5, which becomes 1.
  glm::vec2 v{static_cast<float>(right_) - static_cast<float>(left_), static_cast<float>(up_) - static_cast<float>(down_)};
  for (const auto& [pad, stick] : sticks_) v += stick;
  v = glm::clamp(v, -1.0f, 1.0f);
  engine_.input().set_axis("Horizontal", v.x);
  engine_.input().set_axis("Vertical", v.y);
}

namespace {
bool* arrow_flag(std::string_view key, bool& left, bool& right, bool& up, bool& down) {
  const std::string k = lower(key);
  return k == "left" ? &left : k == "right" ? &right : k == "up" ? &up : k == "down" ? &down : nullptr;
}
}  // namespace

Button* InputRouter::key_down(std::string_view key_name) {
  engine_.note_input("key_down " + std::string(key_name));
  key_seen_ = true;
  if (live_limited()) return live_press("key " + lower(key_name), key_target(key_name));
  use_pad(false);
  const std::string held = lower(key_name);
  // Set before the ad and rebinding checks, so code that reads the key state sees the key even
  // when no button gets it.
  engine_.input().set_key(held, true);
  if (bool* arrow = arrow_flag(key_name, left_, right_, up_, down_)) {
    *arrow = true;
    set_axes();
  }
  if (ad_covers()) {
    // Esc closes the ad and pauses what lay under it: never a fight resumed.
    if (badge_names_key("Esc", key_name)) {
      engine_.ads().close();
      press_pause();
    }
    return nullptr;
  }
  // A key being rebound goes to whoever listens, not to a button.
  if (engine_.input().listening_for_key()) {
    engine_.input().catch_key(std::string(key_name));
    return nullptr;
  }
  Button* pressed = press("key " + held, key_target(key_name));
  // Remembers which seat the keyboard plays, so that take_seat steers a new pad to another one. A
  // button of no seat leaves the earlier choice alone.
  if (pressed && seat_of(*pressed) >= 0) keyboard_seat_ = seat_of(*pressed);
  return pressed;
}

Button* InputRouter::key_target(std::string_view key_name) const {
  const Scene* s = engine_.scene();
  // The ad check matters for live presses, which key_down sends here before its own ad check.
  if (!s || ad_covers()) return nullptr;
  Button* b = badged(*s, key_name);
  // A badge naming Enter goes before the default button.
  if (!b && is_enter_key(key_name)) b = flagged(*s, &Button::is_default);
  return b;
}

void InputRouter::key_up(std::string_view key_name) {
  engine_.note_input("key_up " + std::string(key_name));
  if (live_limited()) return release("live key " + lower(key_name));
  const std::string held = lower(key_name);
  // Cleared without asking about ads or rebinding, so a key or arrow pressed before either began
  // does not stay down.
  engine_.input().set_key(held, false);
  if (bool* arrow = arrow_flag(key_name, left_, right_, up_, down_)) {
    *arrow = false;
    set_axes();
  }
  release("key " + held);
}

// Start pauses in both: it says nothing about which screen this is.
bool InputRouter::fight_screen() const { return plays_seat(0); }

Button* InputRouter::focus() {
  const Scene* s = engine_.scene();
  if (!pad_in_use_ || !s || ad_covers() || fight_screen()) return nullptr;
  // The scene check has to come first: focusable reads the button, and a remembered one may be
  // gone.
  if (focus_ && in_scene(*s, focus_) && focusable(*s, *focus_)) return focus_;
  const std::vector<Button*> all = focusables(*s);
  focus_ = nullptr;
  for (Button* b : all)
    if (b->is_default) return focus_ = b;
  // Otherwise the first in reading order: top to bottom, then left to right.
  for (Button* b : all) {
    const glm::vec2 c = b->rect().centre(), best = focus_ ? focus_->rect().centre() : glm::vec2(0.0f);
    // Centres within one pixel in height count as one row. After (300, 100.5), a button at (100,
    // 101) takes over because it is further left, although it sits slightly lower.
    if (!focus_ || c.y < best.y - 1.0f || (std::fabs(c.y - best.y) <= 1.0f && c.x < best.x)) focus_ = b;
  }
  return focus_;
}

void InputRouter::move_focus(glm::vec2 direction) {
  if (Button* from = focus()) focus_ = focus_step(*engine_.scene(), *from, direction);
}

Button* InputRouter::pad_down(int pad, PadButton button) {
  engine_.note_input("pad_down " + std::to_string(pad) + " " + std::string(pad_button_name(button)));
  if (live_limited()) return nullptr;
  // The first touch of the pad only shows where the focus is.
  const bool focus_was_shown = pad_in_use_ && focus();
  use_pad(true);
  if (ad_covers()) {
    if (button == PadButton::A || button == PadButton::B || button == PadButton::Start) engine_.ads().close();
    if (button == PadButton::Start) press_pause();
    return nullptr;
  }
  const Scene* s = engine_.scene();
  if (!s) return nullptr;
  const std::string source = pad_source(pad, button);
  const std::string_view badge = pad_key(button);
  Button* by_badge = badge.empty() ? nullptr : pad_badged(*s, key_for_badge(badge));
  if (fight_screen()) {
    // With only one seat on screen any pad plays it, and no seat is handed out.
    if (!plays_seat(1)) return press(source, by_badge);
    const int seat = take_seat(pad);
    // A pad that found no seat has no badge here, so its buttons press nothing.
    const std::string_view seat_badge = seat < 0 ? std::string_view() : pad_key(seat, button);
    return press(source, seat_badge.empty() ? nullptr : pad_badged(*s, key_for_badge(seat_badge)));
  }
  switch (button) {
    case PadButton::A:
      return press(source, focus());
    case PadButton::B:
    case PadButton::Back:
      return press(source, flagged(*s, &Button::is_back));
    case PadButton::Up:
    case PadButton::Down:
    case PadButton::Left:
    case PadButton::Right:
      // Only moving waits for the focus to have been shown; A acts on focus() straight away.
      if (focus_was_shown) move_focus(direction_of(button));
      return nullptr;
    default:
      return press(source, by_badge);
  }
}

void InputRouter::pad_up(int pad, PadButton button) {
  engine_.note_input("pad_up " + std::to_string(pad) + " " + std::string(pad_button_name(button)));
  if (!live_limited()) release(pad_source(pad, button));
}

void InputRouter::pad_stick(int pad, glm::vec2 stick) {
  engine_.note_input("pad_stick " + std::to_string(pad) + " " + exact(stick.x) + " " + exact(stick.y));
  if (live_limited()) return;
  // Read before the new position overwrites it; a pad not seen before starts at the centre.
  const glm::vec2 before = stick_step(sticks_[pad]);
  sticks_[pad] = stick;
  set_axes();
  const glm::vec2 now = stick_step(stick);
  // The focus moves once for each push. Holding the stick right does nothing more until it returns
  // to the centre or points another way.
  if (now == glm::vec2(0.0f) || now == before) return;
  const bool focus_was_shown = pad_in_use_ && focus();
  use_pad(true);
  if (focus_was_shown) move_focus(now);
}

void InputRouter::pad_removed(int pad) {
  engine_.note_input("pad_removed " + std::to_string(pad));
  if (live_limited()) return;
  // The closing blank keeps pad 1 from matching the presses of pad 10.
  const std::string prefix = "pad " + std::to_string(pad) + " ";
  std::vector<std::string> gone;
  for (const auto& [source, h] : held_)
    if (source.rfind(prefix, 0) == 0) gone.push_back(source);
  for (const std::string& source : gone) release_now(source);
  sticks_.erase(pad);
  set_axes();
  for (int& seated : seated_)
    if (seated == pad) seated = kNoPad;
}

void InputRouter::focus_lost() {
  engine_.note_input("focus_lost");
  if (live_limited()) return;
  // Every hold is let go, live ones included, and at once even if pressed in this frame. The names
  // are copied because release_now erases entries.
  std::vector<std::string> all;
  for (const auto& [source, h] : held_) all.push_back(source);
  for (const std::string& source : all) release_now(source);
  left_ = right_ = up_ = down_ = false;
  sticks_.clear();
  engine_.input().clear();
  press_pause();
}

// Under an open panel the pause control is out of reach and stays unpressed, as it
// would for a finger.
void InputRouter::press_pause() {
  const Scene* s = engine_.scene();
  if (!s) return;
  if (Button* pause = flagged(*s, &Button::is_pause)) {
    // Pressed and released directly, not through held_, so no source owns the press and no later
    // up event is needed to end it.
    pause->press();
    pause->release();
  }
}

}  // namespace eng
