/*
 * Places widgets in the canvas's frame, decides which button a point lands on and runs the
 * bindings of a pressed or released button. Widget::rect() is the base of it all: hit tests, text
 * measuring and the list of covered areas start from it. hit_test() walks the scene's widgets from
 * the last to the first, and reachable() asks it about a button's own centre, so reachability and
 * real presses follow the same rules.
 */
#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/input_router.h"
#include "engine/services/log.h"
#include "engine/time/time.h"

namespace eng {

glm::vec2 Canvas::frame_for(glm::vec2 window) {
  // Written as a negation so that a NaN size also falls back to the reference frame.
  if (!(window.x > 0.0f && window.y > 0.0f)) return reference;
  const float aspect = window.x / window.y, wide = reference.x / reference.y;
  // Only one side grows: a 2160 x 1080 window gives 2160 x 1080, a square one 1920 x 1920.
  return aspect >= wide ? glm::vec2(reference.y * aspect, reference.y) : glm::vec2(reference.x, reference.x / aspect);
}

Rect Widget::rect() const {
  const Canvas* canvas = object().get_in_ancestors<Canvas>();
  const glm::vec2 frame = canvas ? canvas->frame : Canvas::reference;
  if (fill) return {glm::vec2(0.0f), frame};
  const glm::vec2 centre = anchor * frame + offset;
  // A negative size would otherwise swap min and max, and contains() would never hold.
  const glm::vec2 half = glm::abs(size) * 0.5f;
  return {centre - half, centre + half};
}

namespace {
// Advance widths of the UI's bold face in ems, measured: capitals and figures are
// wide, small letters and spaces narrow. A little over, never under.
float em_width(unsigned char c) {
  // The widths are in ems, so ink() multiplies them by the font size. For a letter of several
  // UTF-8 bytes the lead byte carries the whole width and the continuation bytes add none.
  if (c == ' ') return 0.35f;
  if (c >= 'A' && c <= 'Z') return (c == 'I' || c == 'J') ? 0.42f : (c == 'M' || c == 'W') ? 0.95f : 0.78f;
  if (c >= '0' && c <= '9') return 0.7f;
  if (c >= 'a' && c <= 'z') return (c == 'i' || c == 'l' || c == 'j') ? 0.34f : (c == 'm' || c == 'w') ? 1.0f : 0.66f;
  if (c >= 0x80) return c >= 0xC0 ? 0.7f : 0.0f;  // one width per UTF-8 letter
  return 0.45f;  // punctuation
}
}  // namespace

Rect Text::ink() const {
  const Rect box = rect();
  float widest = 0.0f, line = 0.0f;
  int lines = 1;
  for (char ch : text) {
    if (ch == '\n') {
      widest = std::max(widest, line), line = 0.0f, ++lines;
      continue;
    }
    line += em_width(static_cast<unsigned char>(ch)) * font_size;
  }
  // The last line has no newline to close it, so it is counted here.
  widest = std::max(widest, line);
  if (text.empty() || widest <= 0.0f) return {box.centre(), box.centre()};
  glm::vec2 dim{widest, static_cast<float>(lines) * font_size * 1.17f};
  const float room = box.max.x - box.min.x;
  // Both sides shrink together: a line measuring 400 in a room of 200 also loses half its height.
  // A box at most one pixel wide sets no limit.
  if (room > 1.0f && dim.x > room) dim *= room / dim.x;
  const float x = align == Align::Left ? box.min.x : align == Align::Right ? box.max.x - dim.x
                                                                            : box.centre().x - dim.x * 0.5f;
  const float y = box.centre().y - dim.y * 0.5f;
  return {{x, y}, {x + dim.x, y + dim.y}};
}

void Button::bind_press(Component& t, std::string op, OpArg arg) { on_press.push_back({&t, std::move(op), std::move(arg)}); }
void Button::bind_release(Component& t, std::string op, OpArg arg) { on_release.push_back({&t, std::move(op), std::move(arg)}); }

namespace {
// By index, with each binding copied out: a handler may bind more to this button.
void run_bindings(Button& button, const std::vector<Binding>& bindings) {
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const Binding b = bindings[i];
    // An empty answer from invoke() means that the operation ran; anything else is the reason for
    // the log.
    const std::string why =
        b.target ? invoke(*b.target, b.op, b.arg) : "no target for " + b.op;
    if (!why.empty()) button.log().write("button " + button.object().name() + ": " + why);
  }
}
}  // namespace

void Button::press() {
  // A refusal is only recorded; the bindings below still run, so their handlers must cope with a
  // press made while not ready.
  if (!ready()) {
    ++refusals;
    refused_at = clock().real_clock();
  }
  held = true;
  run_bindings(*this, on_press);
}

// A release always acts, also when its press was refused: a held move must end.
void Button::release() {
  held = false;
  run_bindings(*this, on_release);
}

namespace {
float fraction_of(float v, float lo, float hi) {
  const float span = hi - lo;
  if (span == 0.0f) return 0.0f;
  const float f = (v - lo) / span;
  // clamp() would let a NaN through, so such values become 0. A reversed range works: 4 between 10
  // and 0 gives 0.6.
  return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

float Slider::fraction() const { return fraction_of(value, min_value, max_value); }
float Slider::trail_fraction() const { return fraction_of(trail, min_value, max_value); }

namespace {
bool on_label(const Button& b, glm::vec2 point) {
  return b.tap_label && b.tap_label->live() && b.tap_label->rect().contains(point);
}
}  // namespace

Button* hit_test(const Scene& scene, glm::vec2 point) { return hit_test(scene, point, 0.0f); }

Rect touch_area(const Button& button, float min_size) {
  Rect r = button.rect();
  // Only a side that is too short grows, half at each end: 60 x 100 with a minimum of 80 becomes
  // 80 x 100.
  const glm::vec2 grow = glm::max(glm::vec2(min_size) - (r.max - r.min), glm::vec2(0.0f)) * 0.5f;
  return {r.min - grow, r.max + grow};
}

Button* hit_test(const Scene& scene, glm::vec2 point, float min_size) {
  const auto& all = scene.widgets();
  // A tape's input lands where it landed when taped: the buttons held apart for the
  // player (a replay's own controls) were not there then.
  const InputRouter& router = scene.engine().router();
  const bool players_apart = router.live_only && router.applying_recorded();
  Button* nearest = nullptr;
  float nearest_distance = 0.0f;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Widget* w = *it;
    if (!w->live()) continue;
    auto* b = dynamic_cast<Button*>(w);
    if (b && players_apart && router.live_only(*b)) continue;
    // The label is tested at its button's turn in the order, not its own, and takes the press even
    // outside the button's rectangle.
    if (b && on_label(*b, point)) return b;
    if (w->rect().contains(point)) {
      if (b) return b;
      // Ends the walk without returning null, so a small button already found above the backdrop
      // still takes the press.
      if (w->blocks_pointer) break;
      continue;
    }
    // A near miss is only remembered: a button further down that really holds the point returns
    // first. At equal distances the upper one stays.
    if (b && min_size > 0.0f && touch_area(*b, min_size).contains(point)) {
      const float distance = glm::length(point - b->rect().centre());
      if (!nearest || distance < nearest_distance) nearest = b, nearest_distance = distance;
    }
  }
  return nearest;
}

bool reachable(const Scene& scene, const Button& button) {
  // Uses no minimum size, so grown touch areas don't count. A button whose centre is covered is
  // unreachable even if its edges are free.
  return hit_test(scene, button.rect().centre()) == &button;
}

std::vector<Button*> reachable_buttons(const Scene& scene) {
  std::vector<Button*> out;
  const auto& all = scene.widgets();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (auto* b = dynamic_cast<Button*>(*it); b && b->live() && reachable(scene, *b)) out.push_back(b);
  return out;
}

std::vector<Rect> covering_rects(const Scene& scene) {
  std::vector<Rect> out;
  for (const Widget* w : scene.widgets()) {
    if (!w->live()) continue;
    // Text and Image are singled out first because the last branch takes the whole rectangle of
    // any other widget, buttons and sliders included. Pictures that fill the frame or have an
    // alpha below 0.3 are left out.
    if (const auto* t = dynamic_cast<const Text*>(w)) {
      if (!t->text.empty()) out.push_back(t->ink());
    } else if (dynamic_cast<const Image*>(w)) {
      if (!w->fill && w->color.a >= 0.3f) out.push_back(w->rect());
    } else {
      out.push_back(w->rect());
    }
  }
  return out;
}

}  // namespace eng
