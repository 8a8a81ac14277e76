#include "game/show/ClearOfFighters.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/shared/lookup.h"
#include "game/show/fighters_on_screen.h"

namespace game {

namespace {

// Kept free about the frame's edges, and under the top bar (bars, names, the cash).
constexpr float kEdge = 24.0f;
constexpr float kUnderTopBar = 170.0f;
// Steps between the places tried.
constexpr float kStep = 40.0f;
// Reference pixels kept between what is placed and any other control or text.
constexpr float kGap = 8.0f;
// Room kept about the robots (they move on, the shot follows): more in the fall, while
// the letters are up.
constexpr float kRoomForLetters = 48.0f;
constexpr float kRoomForCard = 24.0f;
// What a place kept may hide of a robot (with the room about it).
constexpr float kStillClear = 0.02f;
// A move longer than this is a cut, not a glide.
constexpr float kCutBeyond = 240.0f;

bool within(const eng::GameObject* o, const eng::GameObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

// What of the screen a widget takes from the picture: a text its letters, a picture
// more than a faint veil its rectangle, any other control its rectangle.
std::optional<eng::Rect> taken(const eng::Widget& w) {
  if (!w.live() || w.fill) return std::nullopt;
  if (const auto* t = dynamic_cast<const eng::Text*>(&w)) {
    if (t->text.find_first_not_of(" \n") == std::string::npos) return std::nullopt;
    return t->ink();
  }
  if (dynamic_cast<const eng::Image*>(&w) && w.color.a < 0.3f) return std::nullopt;
  return w.rect();
}

eng::Rect moved(eng::Rect r, glm::vec2 by) { return {r.min + by, r.max + by}; }

bool crosses(const eng::Rect& a, const eng::Rect& b) {
  return a.min.x < b.max.x + kGap && b.min.x < a.max.x + kGap && a.min.y < b.max.y + kGap && b.min.y < a.max.y + kGap;
}

}  // namespace

void ClearOfFighters::on_start() {
  robot_A_ = find_tagged(*this, "Robo_ACol");
  robot_B_ = find_tagged(*this, "Robo_BCol");
  if (eng::GameObject* cam = main_camera_object(*this)) camera_ = cam->get<eng::Camera>();
  const auto group = [&](eng::GameObject& root, bool across_only) {
    Group g;
    g.root = &root;
    g.across_only = across_only;
    for (eng::Widget* w : scene().widgets())
      if (within(&w->object(), root)) g.parts.push_back(w);
    for (const eng::Widget* w : g.parts) {
      g.anchors.push_back(w->anchor);
      g.offsets.push_back(w->offset);
    }
    return g;
  };
  if (Banner) letters_ = group(Banner->object(), false);
  for (eng::GameObject* card : Cards)
    if (card) cards_.push_back(group(*card, true));
}

void ClearOfFighters::put(Group& g, glm::vec2 frame) const {
  for (std::size_t i = 0; i < g.parts.size(); ++i) g.parts[i]->anchor = g.anchors[i] + g.shift / frame;
}

void ClearOfFighters::on_late_frame() {
  if (!camera_ || !robot_A_ || !robot_B_) return;
  const float dt = static_cast<float>(clock().real_delta());
  const bool knock_out = Banner && Banner->object().active() && Banner->text == "K.O.";
  std::optional<FightersOnScreen> fighters;
  const auto seen = [&]() -> const FightersOnScreen& {
    if (!fighters) fighters.emplace(FightersOnScreen::of(*camera_, *robot_A_, *robot_B_));
    return *fighters;
  };
  const auto settle = [&](Group& g, bool shown) {
    if (shown) return place(g, seen(), dt);
    if (!g.placed) return;
    g.placed = false;
    g.shift = g.target = glm::vec2(0.0f);
    put(g, seen().frame());
  };
  // The cards first: the letters make way for a card, never a card for them.
  for (Group& card : cards_) settle(card, card.root->active());
  if (letters_.root) settle(letters_, knock_out);
}

void ClearOfFighters::place(Group& g, const FightersOnScreen& fighters, float dt) {
  const glm::vec2 frame = fighters.frame();
  put(g, frame);
  // Where the group would stand at rest (the card's slide undone), as it is moved now.
  std::optional<eng::Rect> here;
  for (std::size_t i = 0; i < g.parts.size(); ++i)
    if (const auto r = taken(*g.parts[i])) {
      const eng::Rect rest = moved(*r, g.offsets[i] - g.parts[i]->offset);
      here = here ? eng::Rect{glm::min(here->min, rest.min), glm::max(here->max, rest.max)} : rest;
    }
  if (!here) return;
  const glm::vec2 size = here->max - here->min;
  const glm::vec2 made = here->centre() - g.shift;  // its centre where the scene made it

  // Everything else on the screen it must not cross; a card gives no way to the letters.
  std::vector<eng::Rect> others;
  for (const eng::Widget* w : scene().widgets()) {
    if (std::find(g.parts.begin(), g.parts.end(), w) != g.parts.end()) continue;
    if (g.across_only && std::find(letters_.parts.begin(), letters_.parts.end(), w) != letters_.parts.end()) continue;
    if (const auto r = taken(*w)) others.push_back(*r);
  }

  // The places tried, liked by how near they are to where it is going (at first, where
  // the scene made it): a place given up for the nearest that is as good.
  std::vector<glm::vec2> centres;
  const float x0 = kEdge + size.x * 0.5f, x1 = frame.x - kEdge - size.x * 0.5f;
  const float y0 = kUnderTopBar + size.y * 0.5f, y1 = frame.y - kEdge - size.y * 0.5f;
  for (float x = std::min(x0, made.x); x <= std::max(x1, made.x) + 0.5f; x += kStep) {
    if (g.across_only) {
      centres.push_back({x, made.y});
      continue;
    }
    for (float y = std::min(y0, made.y); y <= std::max(y1, made.y) + 0.5f; y += kStep) centres.push_back({x, y});
  }
  const glm::vec2 going = made + (g.placed ? g.target : glm::vec2(0.0f));
  std::sort(centres.begin(), centres.end(),
            [&](glm::vec2 a, glm::vec2 b) { return glm::distance(a, going) < glm::distance(b, going); });
  centres.insert(centres.begin(), going);
  const auto free_of_others = [&](glm::vec2 c) {
    const eng::Rect r{c - size * 0.5f, c + size * 0.5f};
    return std::none_of(others.begin(), others.end(), [&](const eng::Rect& o) { return crosses(r, o); });
  };
  std::vector<glm::vec2> free;
  std::copy_if(centres.begin(), centres.end(), std::back_inserter(free), free_of_others);
  const float room = g.across_only ? kRoomForCard : kRoomForLetters;
  const glm::vec2 roomy = size + 2.0f * room;
  // A place that still leaves the robots all but clear is kept: a card that moves
  // little is one a finger finds.
  const bool keep = g.placed && free_of_others(going) &&
                    fighters.most_covered({going - roomy * 0.5f, going + roomy * 0.5f}) <= kStillClear;
  const glm::vec2 best = keep ? going : fighters.clearest(free.empty() ? centres : free, roomy);

  g.target = best - made;
  // Far, it cuts there: on the way it would cross what it leaves.
  if (!g.placed || glm::distance(g.target, g.shift) > kCutBeyond) {
    g.placed = true;
    g.shift = g.target;
  } else {
    const glm::vec2 left = g.target - g.shift;
    const float most = kGlide * dt, far = glm::length(left);
    g.shift += far <= most ? left : left * (most / far);
  }
  put(g, frame);
}

}  // namespace game
