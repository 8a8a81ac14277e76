/*
 * Draws named pictures from rounded boxes handed to a CanvasPainter. draw_picture lays the ground
 * and calls draw_picture_art, which tries the name as a round thumbnail, then looks it up in kArt;
 * if neither matches, draw_picture adds stripes. The drawing functions place shapes through Art in
 * fractions of a size `s`, with y growing downwards, and count on later shapes covering earlier
 * ones. Text is not drawn here but appended to the caller's captions.
 */
#include "desktop/picture_art.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/assets/robot_rig.h"

namespace desk {

namespace {

constexpr glm::vec4 kGold{1.0f, 0.8f, 0.22f, 1.0f};
constexpr glm::vec4 kGoldLight{1.0f, 0.93f, 0.55f, 1.0f};
constexpr glm::vec4 kGoldDark{0.72f, 0.5f, 0.1f, 1.0f};
constexpr glm::vec4 kSteel{0.62f, 0.66f, 0.74f, 1.0f};
constexpr glm::vec4 kInk{0.03f, 0.03f, 0.06f, 1.0f};

// Shapes placed by their centre, in reference pixels.
class Art {
 public:
  // Keeps a reference to the painter, so it must not outlive it. `alpha` multiplies the alpha of
  // each shape drawn through this object.
  Art(CanvasPainter& p, float alpha) : p_(p), alpha_(alpha) {}
  void box(glm::vec2 c, glm::vec2 size, glm::vec4 color, float radius = 0.0f) {
    color.a *= alpha_;
    // The radius is capped at half the shorter side: a 20 by 10 box asked for 8 gets 5. A square
    // with its full radius is a circle, which is how disc works.
    p_.add({{c - size * 0.5f, c + size * 0.5f}, color, std::min(radius, std::min(size.x, size.y) * 0.5f),
            CanvasPainter::Fill::Solid, 0.25f});
  }
  void disc(glm::vec2 c, float radius, glm::vec4 color) { box(c, glm::vec2(2.0f * radius), color, radius); }
  /// A round line of dots from `a` to `b`: strokes the flat shapes cannot turn.
  void stroke(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
    // Dots sit about 0.35 of a width apart so that they overlap into a line: length 70 at width 10
    // gives n = 20, hence 21 dots. The minimum of 2 keeps the division below valid when `a` equals
    // `b`; `width` must be above zero.
    const int n = std::max(2, static_cast<int>(glm::length(b - a) / (width * 0.35f)));
    for (int i = 0; i <= n; ++i) disc(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(n)), width * 0.5f, color);
  }

 private:
  CanvasPainter& p_;
  float alpha_;
};

glm::vec2 centre(const eng::Rect& r) { return (r.min + r.max) * 0.5f; }
glm::vec4 opaque(glm::vec4 c) { return {glm::vec3(c), 1.0f}; }

void trophy(Art& a, glm::vec2 c, float s, glm::vec4 ground) {
  for (float side : {-1.0f, 1.0f}) {
    // Each handle is a dark disc with a smaller one in the ground's colour on top, leaving a ring.
    // The cup comes next and hides the inner part, so `ground` must match what lies behind.
    a.disc(c + glm::vec2(side * 0.28f * s, -0.2f * s), 0.15f * s, kGoldDark);
    a.disc(c + glm::vec2(side * 0.28f * s, -0.2f * s), 0.09f * s, ground);
  }
  a.box(c + glm::vec2(0.0f, -0.2f * s), {0.52f * s, 0.46f * s}, kGold, 0.22f * s);
  a.box(c + glm::vec2(0.0f, -0.4f * s), {0.6f * s, 0.07f * s}, kGoldLight, 0.03f * s);
  a.disc(c + glm::vec2(-0.1f * s, -0.26f * s), 0.05f * s, kGoldLight);
  a.box(c + glm::vec2(0.0f, 0.09f * s), {0.1f * s, 0.16f * s}, kGoldDark);
  a.box(c + glm::vec2(0.0f, 0.2f * s), {0.36f * s, 0.08f * s}, kGold, 0.03f * s);
  a.box(c + glm::vec2(0.0f, 0.29f * s), {0.5f * s, 0.11f * s}, {0.35f, 0.2f, 0.1f, 1.0f}, 0.02f * s);
}

void fallen_robot(Art& a, glm::vec2 c, float s) {
  const glm::vec4 body{0.6f, 0.63f, 0.7f, 1.0f}, dark{0.32f, 0.34f, 0.4f, 1.0f};
  a.box(c + glm::vec2(0.0f, 0.3f * s), {1.1f * s, 0.04f * s}, {0.3f, 0.32f, 0.4f, 1.0f});  // the floor
  a.box(c + glm::vec2(0.3f * s, 0.18f * s), {0.34f * s, 0.1f * s}, dark, 0.04f * s);      // the legs
  a.box(c + glm::vec2(0.3f * s, 0.06f * s), {0.34f * s, 0.1f * s}, dark, 0.04f * s);
  a.box(c + glm::vec2(0.0f, 0.12f * s), {0.36f * s, 0.26f * s}, body, 0.06f * s);         // the torso
  a.box(c + glm::vec2(0.02f * s, -0.04f * s), {0.3f * s, 0.08f * s}, dark, 0.04f * s);    // an arm, limp
  a.box(c + glm::vec2(-0.3f * s, 0.1f * s), {0.22f * s, 0.22f * s}, body, 0.06f * s);     // the head
  // Crossed-out eyes, and stars going round.
  for (float y : {-0.01f, 0.05f}) a.stroke(c + glm::vec2(-0.36f * s, y * s + 0.06f * s), c + glm::vec2(-0.3f * s, y * s + 0.1f * s), 0.025f * s, kInk);
  for (int i = 0; i < 3; ++i) {
    // Steps of 2.1 radians, about 120 degrees, spread the three stars round a flattened ellipse
    // above the head.
    const float t = static_cast<float>(i) * 2.1f;
    a.disc(c + glm::vec2(-0.3f * s + std::cos(t) * 0.17f * s, -0.12f * s + std::sin(t) * 0.05f * s), 0.035f * s, kGold);
  }
}

void padlock(Art& a, glm::vec2 c, float s, glm::vec4 ground) {
  a.box(c + glm::vec2(0.0f, -0.22f * s), {0.56f * s, 0.6f * s}, kSteel, 0.28f * s);
  // Painting the ground's colour inside the steel leaves a shackle 0.11 s thick at the top and
  // sides. The body drawn next covers its lower end.
  a.box(c + glm::vec2(0.0f, -0.16f * s), {0.34f * s, 0.5f * s}, ground, 0.17f * s);
  a.box(c + glm::vec2(0.0f, 0.16f * s), {0.8f * s, 0.6f * s}, kGold, 0.08f * s);
  a.box(c + glm::vec2(0.0f, 0.02f * s), {0.8f * s, 0.06f * s}, kGoldLight, 0.03f * s);
  a.disc(c + glm::vec2(0.0f, 0.12f * s), 0.08f * s, kInk);
  a.box(c + glm::vec2(0.0f, 0.22f * s), {0.06f * s, 0.16f * s}, kInk);
}

// The opponent's head and shoulders in its own colours, as a poster would show it.
void robot_bust(Art& a, glm::vec2 c, float s, const game::assets::RobotLook& look) {
  const glm::vec4 armour = opaque(look.armour), frame = opaque(look.frame), visor = opaque(look.visor);
  // Bulk widens the shoulders and torso only; the head keeps its width.
  const float wide = look.bulk;
  if (look.shoulder_pads)
    for (float side : {-1.0f, 1.0f}) a.box(c + glm::vec2(side * 0.36f * s * wide, 0.22f * s), {0.3f * s, 0.16f * s}, frame, 0.05f * s);
  a.box(c + glm::vec2(0.0f, 0.36f * s), {0.78f * s * wide, 0.4f * s}, armour, 0.12f * s);
  a.disc(c + glm::vec2(0.0f, 0.34f * s), 0.06f * s, visor);
  // Horns and crest go before the head, whose top edge at -0.26 s hides their roots.
  if (look.horns)
    for (float side : {-1.0f, 1.0f}) a.stroke(c + glm::vec2(side * 0.12f * s, -0.24f * s), c + glm::vec2(side * 0.2f * s, -0.4f * s), 0.06f * s, opaque(look.joints));
  if (look.crest) a.box(c + glm::vec2(0.0f, -0.3f * s), {0.07f * s, 0.14f * s}, frame, 0.03f * s);
  // 0.2 s is half the head's height, the largest radius box would allow.
  const float head_radius = look.round_head ? 0.2f * s : 0.07f * s;
  a.box(c + glm::vec2(0.0f, -0.06f * s), {0.42f * s, 0.4f * s}, armour, head_radius);
  a.box(c + glm::vec2(0.0f, -0.06f * s), {0.32f * s, 0.08f * s}, visor, 0.04f * s);
}

void pause_bars(Art& a, glm::vec2 c, float s) {
  for (float side : {-1.0f, 1.0f}) a.box(c + glm::vec2(side * 0.2f * s, 0.0f), {0.24f * s, 0.9f * s}, {1, 1, 1, 1}, 0.06f * s);
}

void spinner(Art& a, glm::vec2 c, float s) {
  for (int i = 0; i < 10; ++i) {
    const float t = 6.2831853f * static_cast<float>(i) / 10.0f;
    // Here `s` is the ring's radius. Dots run clockwise from the top, their alpha rising from 0.25
    // to 0.925.
    a.disc(c + s * glm::vec2(std::sin(t), -std::cos(t)), s * 0.12f, {1.0f, 0.85f, 0.3f, 0.25f + 0.075f * static_cast<float>(i)});
  }
}

}  // namespace

int thumbnail_round(std::string_view name) {
  constexpr std::string_view prefix = "thumb_round_";
  if (name.substr(0, prefix.size()) != prefix) return 0;
  int round = 0;
  const std::string_view digits = name.substr(prefix.size());
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), round);
  // The whole rest of the name must be a number from 1 to 10: "thumb_round_11", "thumb_round_4x"
  // and a bare prefix all give 0. As 0 is no round, callers can test the result as a condition.
  return error == std::errc{} && end == digits.data() + digits.size() && round >= 1 && round <= 10 ? round : 0;
}

namespace {

// A picture's art over the rectangle `r` (size, centre `mid`), on a card of colour `card`.
struct Frame {
  eng::Rect r;
  glm::vec2 size, mid;
  // The ground made opaque, used to paint holes and the tick's strokes.
  glm::vec4 card;
};
using Draw = void (*)(CanvasPainter&, Art&, const Frame&);

// Draw is a plain function pointer, so the lambdas in the table must not capture anything.
struct NamedArt {
  std::string_view name;
  Draw draw;
};
// Every named picture the scenes use, by name.
constexpr NamedArt kArt[] = {
    // Between the title and the buttons of the card, clear of WATCH REPLAY under it.
    {"WinPanel",
     [](CanvasPainter&, Art& a, const Frame& f) {
       // The smaller limit sets the size: a 600 by 500 card gives min(300, 140) = 140.
       trophy(a, {f.mid.x, f.r.min.y + 0.36f * f.size.y}, std::min(f.size.x * 0.5f, f.size.y * 0.28f), f.card);
     }},
    {"DefeatPanel",
     [](CanvasPainter&, Art& a, const Frame& f) {
       fallen_robot(a, {f.mid.x, f.r.min.y + 0.36f * f.size.y}, std::min(f.size.x * 0.7f, f.size.y * 0.28f));
     }},
    // Between the words and the buttons.
    {"UNLOCKBOXERPANEL",
     [](CanvasPainter&, Art& a, const Frame& f) {
       padlock(a, {f.mid.x, f.r.min.y + 0.6f * f.size.y}, std::min(f.size.y * 0.2f, 130.0f), f.card);
     }},
    {"PausePanel",
     [](CanvasPainter& p, Art&, const Frame& f) {
       // A separate Art over the same painter turns the solid white bars into an 8% tint.
       Art faint(p, 0.08f);
       pause_bars(faint, f.mid, std::min(f.size.x, f.size.y) * 0.5f);
     }},
    {"loading", [](CanvasPainter&, Art& a, const Frame& f) { spinner(a, {f.mid.x, f.mid.y + 150.0f}, 50.0f); }},
    {"tick",
     [](CanvasPainter&, Art& a, const Frame& f) {
       const float s = std::min(f.size.x, f.size.y);
       // Both strokes share the point (-0.08, 0.28), where their round dots join the corner.
       a.stroke(f.mid + s * glm::vec2(-0.32f, 0.02f), f.mid + s * glm::vec2(-0.08f, 0.28f), s * 0.16f, f.card);
       a.stroke(f.mid + s * glm::vec2(-0.08f, 0.28f), f.mid + s * glm::vec2(0.34f, -0.28f), s * 0.16f, f.card);
     }},
};

}  // namespace

// Must accept the same names as draw_picture_art, so a new kind of lookup belongs in both.
bool has_picture_art(std::string_view name) {
  if (thumbnail_round(name)) return true;
  for (const NamedArt& a : kArt)
    if (a.name == name) return true;
  return false;
}

bool draw_picture_art(CanvasPainter& painter, std::string_view name, const eng::Rect& r, glm::vec4 ground,
                      std::vector<Caption>& captions) {
  const Frame f{r, r.max - r.min, centre(r), opaque(ground)};
  // All or nothing: a fully clear ground hides shapes drawn through `art`, while a half-clear one
  // still gets them at full strength.
  Art art(painter, ground.a > 0.0f ? 1.0f : 0.0f);
  if (const int round = thumbnail_round(name)) {
    // Rounds sit two below their scene numbers, so round 4 asks for scene 6.
    const auto opponent = game::assets::opponent_for_scene(round + 2);
    // Ten pixels less in each direction leaves a five pixel border of the ground showing.
    art.box(f.mid, f.size - 10.0f, {0.06f, 0.07f, 0.12f, 1.0f}, 12.0f);
    robot_bust(art, {r.min.x + f.size.x * 0.36f, f.mid.y + 2.0f}, f.size.y * 0.8f, game::assets::opponent_look(opponent));
    // The number's box runs from 56% of the width to 8 pixels short of the right edge, beside the
    // bust centred at 36%.
    captions.push_back({std::to_string(round), {{f.mid.x + f.size.x * 0.06f, r.min.y}, {r.max.x - 8.0f, r.max.y}},
                        f.size.y * 0.55f, {1.0f, 0.85f, 0.3f, 1.0f}});
    return true;
  }
  for (const NamedArt& a : kArt)
    if (a.name == name) {
      a.draw(painter, art, f);
      return true;
    }
  return false;
}

void draw_picture(CanvasPainter& painter, std::string_view name, const eng::Rect& r, glm::vec4 ground, float radius,
                  std::vector<Caption>& captions) {
  // The tick takes `ground` as its stroke colour, so a ground beneath it would hide it.
  if (name != "tick") painter.add({r, ground, radius, CanvasPainter::Fill::Solid, 0.12f});
  if (!draw_picture_art(painter, name, r, ground, captions))
    painter.add({r, {1.0f, 1.0f, 1.0f, 0.05f * ground.a}, radius, CanvasPainter::Fill::Stripes, 0.0f});
}

}  // namespace desk
