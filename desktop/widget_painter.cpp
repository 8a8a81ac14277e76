#include "desktop/widget_painter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "desktop/ad_overlay.h"
#include "desktop/picture_art.h"
#include "desktop/picture_look.h"
#include "engine/scene/scene.h"
#include "engine/services/ads.h"

namespace desk {

namespace {

using Fill = CanvasPainter::Fill;
using Weight = TextCache::Weight;

constexpr glm::vec4 kButtonFace{0.22f, 0.46f, 0.86f, 1.0f};
constexpr glm::vec4 kDarkText{0.06f, 0.06f, 0.1f, 1.0f};

float width(const eng::Rect& r) { return r.max.x - r.min.x; }
float height(const eng::Rect& r) { return r.max.y - r.min.y; }
glm::vec2 centre(const eng::Rect& r) { return (r.min + r.max) * 0.5f; }
eng::Rect grown(const eng::Rect& r, float by) { return {r.min - by, r.max + by}; }
eng::Rect moved(const eng::Rect& r, glm::vec2 by) { return {r.min + by, r.max + by}; }
glm::vec4 darker(glm::vec4 c, float f) { return {glm::vec3(c) * f, c.a}; }

// The largest rectangle well inside a rounded one (corner radius `radius`), clear of
// its softened edge.
eng::Rect inside_rounded(const eng::Rect& r, float radius) {
  constexpr float kSoftEdge = 2.0f;
  const float r_in = std::min(radius, std::min(width(r), height(r)) * 0.5f);
  return grown(r, -(r_in * (1.0f - 0.70710678f) + kSoftEdge));
}

bool untinted(glm::vec4 c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

// High contrast's faces are at least this light, so that dark ink reads on them and
// they stand out from the darkened ring.
constexpr float kLightFace = 0.55f;
// A larger text size grows no text beyond this (reference pixels).
constexpr float kBigText = 84.0f;
glm::vec4 lightened(glm::vec4 c, float least) {
  for (int i = 0; i < 8 && luminance(glm::vec3(c)) < least; ++i) c = {glm::mix(glm::vec3(c), glm::vec3(1.0f), 0.2f), c.a};
  return c;
}

int align_of(eng::Text::Align a) {
  return a == eng::Text::Align::Left ? -1 : a == eng::Text::Align::Right ? 1 : 0;
}

}  // namespace

void WidgetPainter::text(const std::string& s, const eng::Rect& box, float size, glm::vec4 color, Weight weight,
                         int align, bool banner) {
  const float scale = painter_.letterbox().scale;
  // Light ink casts a dark shadow; dark ink sits on a faint light edge instead. The
  // shadow is baked into the text's texture, in whole pixels of the window.
  const bool dark_ink = luminance(glm::vec3(color)) < 0.3f;
  const auto pixels = [&](glm::vec2 reference) {
    const glm::vec2 p = reference * scale;
    return glm::ivec2(glm::sign(p) * glm::max(glm::round(glm::abs(p)), glm::step(0.01f, glm::abs(p))));
  };
  TextCache::Edge edge;
  glm::vec2 under;  // grey, opacity
  const float drop = std::max(1.5f, size * 0.05f);
  if (high_contrast_ && !dark_ink) {
    // An outline all round rather than a shadow on one side: light words read over
    // anything the ring puts behind them.
    const float o = std::max(1.5f, size * 0.04f);
    for (glm::vec2 d : {glm::vec2(-o, 0.0f), glm::vec2(o, 0.0f), glm::vec2(0.0f, -o), glm::vec2(0.0f, o)})
      edge.shifts.push_back(pixels(d));
    under = {0.0f, 1.0f};
  } else {
    const glm::vec2 shadow = dark_ink ? glm::vec2(0.0f, drop * 0.5f) : glm::vec2(drop * 0.6f, drop);
    edge.shifts.push_back(pixels(shadow));
    // Big words stand out over the ring on a deeper shadow below them.
    if (banner) {
      const glm::vec2 deep{0.0f, size * 0.05f};
      edge.shifts.push_back(pixels(deep));
      edge.shifts.push_back(pixels(deep + shadow));
    }
    under = dark_ink ? glm::vec2(1.0f, 0.3f) : glm::vec2(0.0f, 0.6f);
  }
  auto rendered = [&](float at_size) {
    return texts_.get(s, static_cast<int>(std::lround(at_size * scale)), weight, align, edge);
  };
  // Words already big (the banners, a card's title) stay as they are; small ones grow
  // to the least size a small screen needs.
  const float wanted = std::max({1.0f, std::min(text_scale_, kBigText / size), least_text_size_ / size});
  const TextCache::Entry* e = rendered(size * wanted);
  if (!e) return;
  glm::vec2 dim = glm::vec2(e->size) / scale;
  const float room = width(box);
  float grow = wanted;
  if (wanted > 1.0f) {
    // Larger text grows as far as its box holds it, and never below its own size: the
    // layout stays as it is at every text size.
    const float fits = std::min(room / std::max(dim.x, 1.0f), height(box) / std::max(dim.y, 1.0f)) * wanted;
    grow = std::clamp(fits, 1.0f, wanted);
    if (grow < wanted) {
      e = rendered(size * grow);
      if (!e) return;
      dim = glm::vec2(e->size) / scale;
    }
  }
  const bool shrunk = room > 1.0f && dim.x > room;
  const float drawn_size = size * grow * (shrunk ? room / dim.x : 1.0f);
  if (shrunk) dim *= room / dim.x;
  glm::vec2 at{0.0f, centre(box).y - dim.y * 0.5f};
  at.x = align < 0 ? box.min.x : align > 0 ? box.max.x - dim.x : centre(box).x - dim.x * 0.5f;
  if (!shrunk) at = painter_.snap(at);
  const eng::Rect quad{at, at + dim};
  // One quad: the letters' box grown by where the shadow reaches.
  const float per_texel = dim.x / static_cast<float>(std::max(e->size.x, 1));
  CanvasPainter::Quad q{{quad.min - glm::vec2(e->pad_low) * per_texel, quad.max + glm::vec2(e->pad_high) * per_texel},
                        color};
  q.fill = Fill::Texture;
  q.texture = e->texture;
  q.uv = e->uv;
  q.under = under;
  painter_.add(q);
  drawn_texts_.push_back({s, quad, drawn_size, drawing_});
}

float WidgetPainter::one_line_width(const std::string& s, float size) {
  const float scale = painter_.letterbox().scale;
  return static_cast<float>(texts_.width(s, static_cast<int>(std::lround(size * text_scale_ * scale)), Weight::Bold)) /
         scale;
}

void WidgetPainter::draw(const eng::Text& t) {
  text(t.text, t.rect(), t.font_size, t.color, t.font_size >= 56.0f ? Weight::Bold : Weight::Regular,
       align_of(t.align), t.font_size >= 100.0f);
}

void WidgetPainter::draw(const eng::Image& i) {
  const eng::Rect r = i.rect();
  const float small = std::min(width(r), height(r));
  const bool whole_canvas = i.fill || (width(r) >= eng::Canvas::reference.x && height(r) >= eng::Canvas::reference.y);
  const float radius = small >= 100.0f && !whole_canvas ? std::clamp(small * 0.06f, 8.0f, 18.0f) : 0.0f;
  if (i.picture.name.empty()) {
    painter_.add({r, i.color, radius, Fill::Solid, 0.08f});
    return;
  }
  std::vector<Caption> captions;
  draw_picture(painter_, i.picture.name, r, i.color, radius, captions);
  for (const Caption& c : captions) text(c.text, c.box, c.size, c.color, Weight::Bold, 0);
}

constexpr double kRefusalSeconds = 0.3;

float WidgetPainter::refusal(const eng::Button& b) const {
  const double t = now_ - b.refused_at;
  if (t < 0.0 || t >= kRefusalSeconds) return 0.0f;
  return static_cast<float>(1.0 - t / kRefusalSeconds);
}

// A refused press: the button shakes side to side, dying away; with reduced motion it
// stays put (its face flashes instead).
glm::vec2 WidgetPainter::shake(const eng::Button& b) const {
  constexpr double kPerSecond = 16.0;
  constexpr float kReach = 12.0f;
  const float fade = refusal(b);
  if (reduced_motion_ || fade <= 0.0f) return glm::vec2(0.0f);
  const double t = now_ - b.refused_at;
  return {kReach * fade * static_cast<float>(std::cos(t * kPerSecond * 2.0 * 3.14159265358979)), 0.0f};
}

void WidgetPainter::draw(const eng::Button& b) {
  eng::Rect r = moved(b.rect(), shake(b));
  const float w = width(r), h = height(r);
  const bool round = std::fabs(w - h) < 0.15f * std::max(w, h);
  const float radius = round ? std::min(w, h) * 0.5f : std::min(h * 0.3f, 28.0f);
  const bool pictured = !b.image.name.empty();
  // A colour the scene gave wins; an untinted button takes its picture's colour.
  glm::vec4 face = untinted(b.color) ? (pictured ? picture_color(b.image.name) : kButtonFace) : b.color;
  face.a = high_contrast_ ? 1.0f : b.color.a;
  // High contrast: a light, opaque face for dark ink, whatever the scene behind.
  if (high_contrast_) face = lightened(face, kLightFace);
  // Not ready (its press would be refused now): greyed and faded, so it reads as
  // waiting rather than broken; in high contrast greyed and striped instead of faded.
  const bool waiting = !b.held && !b.ready();
  const float alpha = face.a * (waiting && !high_contrast_ ? 0.6f : 1.0f);
  if (waiting) face = glm::vec4(glm::mix(glm::vec3(luminance(face) * 0.8f), glm::vec3(face), 0.25f), alpha);
  if (waiting && high_contrast_) face = lightened(face, kLightFace);
  // Reduced motion answers a refused press with a flash of the face, where it stands.
  if (reduced_motion_) face = {glm::mix(glm::vec3(face), glm::vec3(1.0f), 0.6f * refusal(b)), face.a};
  // Held, or latched on: sunk into its shadow and darker.
  const bool latched = b.latched();
  if (b.held || latched) {
    face = darker(face, high_contrast_ ? 0.85f : 0.7f);
    r = moved(r, {0.0f, 4.0f});
  }
  // Latched on, it also wears a gold ring outside any edge: it stays on after the
  // finger has gone.
  if (latched) painter_.add({grown(r, 16.0f), {1.0f, 0.8f, 0.1f, alpha}, radius + 16.0f});
  CanvasPainter::Quad shadow{moved(r, {0.0f, b.held ? 2.0f : 7.0f}), {0.0f, 0.0f, 0.0f, 0.45f * alpha}, radius};
  shadow.fill = Fill::Shadow;
  shadow.blur = 10.0f;
  // Under an opaque face nothing of the shadow shows: only its ring is drawn.
  const float face_grows = high_contrast_ ? 8.0f : 3.0f;
  if (high_contrast_ || face.a >= 1.0f) shadow.hidden = inside_rounded(grown(r, face_grows), radius + face_grows);
  painter_.add(shadow);
  if (high_contrast_) {
    // A black edge inside a white one: one of the two stands out from any backdrop.
    painter_.add({grown(r, 8.0f), {1.0f, 1.0f, 1.0f, 1.0f}, radius + 8.0f});
    painter_.add({grown(r, 4.0f), {0.0f, 0.0f, 0.0f, 1.0f}, radius + 4.0f});
    painter_.add({r, face, radius, waiting ? Fill::Stripes : Fill::Solid, 0.15f});
  } else {
    CanvasPainter::Quad rimmed{grown(r, 3.0f), face, radius + 3.0f, pictured ? Fill::Stripes : Fill::Solid, 0.45f};
    rimmed.rim = 3.0f;
    painter_.add(rimmed);
  }

  // A picture with art of its own shows it on the face; the label, if any, goes over it.
  std::vector<Caption> captions;
  if (pictured && draw_picture_art(painter_, b.image.name, r, face, captions))
    for (const Caption& c : captions) text(c.text, c.box, c.size, c.color, Weight::Bold, 0);
  std::string label = b.label;
  const glm::vec4 ink = luminance(face) > 0.62f || high_contrast_ ? glm::vec4(glm::vec3(kDarkText), alpha)
                                                                   : glm::vec4(1, 1, 1, alpha);
  const float size = round ? h * 0.3f : std::min(h * 0.42f, 44.0f);
  // A round face has room across its middle; a square one keeps clear of its corners,
  // which a tall face keeps small beside its words.
  const eng::Rect room = grown(r, -(round ? std::min(w, h) * 0.03f : std::min(std::min(w, h) * 0.14f, 16.0f)));
  // Words too wide for the face go onto as few lines as hold them rather than shrink out
  // of reading.
  const float line_room = width(room) * 1.2f;
  if (label.find(' ') != std::string::npos && one_line_width(label, size) > line_room) {
    std::string lines, line, word;
    std::istringstream words(label);
    while (words >> word) {
      const std::string longer = line.empty() ? word : line + ' ' + word;
      if (!line.empty() && one_line_width(longer, size) > line_room) {
        lines += line + '\n';
        line = word;
      } else {
        line = longer;
      }
    }
    label = lines + line;
  }
  text(label, room, size, ink, Weight::Bold, 0);

  if (b.key_hint.empty() || !key_hints_) return;
  // The chip grows with the text size, up to half the button's height.
  const float base = std::clamp(h * 0.3f, 24.0f, 40.0f);
  const float badge = std::max(base, std::min(base * text_scale_, h * 0.5f));
  const float text_w = one_line_width(b.key_hint, base * 0.6f);
  const float half_w = std::max(badge, text_w + 14.0f) * 0.5f;
  // A long key name grows the chip inwards: it never reaches past the button's edge,
  // where the screen's edge or a neighbour would cut it.
  const glm::vec2 at{r.max.x - std::max(badge * 0.45f, half_w), r.min.y + badge * 0.45f};
  const eng::Rect chip{{at.x - half_w, at.y - badge * 0.5f}, {at.x + half_w, at.y + badge * 0.5f}};
  const float rim = high_contrast_ ? 1.0f : 0.8f, fill = high_contrast_ ? 1.0f : 0.92f;
  painter_.add({grown(chip, 2.0f), {1.0f, 1.0f, 1.0f, rim * alpha}, badge * 0.5f + 2.0f});
  painter_.add({chip, {0.05f, 0.05f, 0.08f, fill * alpha}, badge * 0.5f});
  text(b.key_hint, grown(chip, -2.0f), base * 0.6f, {1, 1, 1, alpha}, Weight::Bold, 0);
}

void WidgetPainter::draw(const eng::Slider& s) {
  const eng::Rect r = s.rect();
  const float w = width(r), h = height(r);
  const float radius = std::min(std::min(w, h) * 0.5f, 16.0f);
  const float f = s.fraction();
  if (high_contrast_) painter_.add({grown(r, 7.0f), {1.0f, 1.0f, 1.0f, s.color.a}, radius + 7.0f});
  painter_.add({grown(r, 4.0f), {0.02f, 0.02f, 0.04f, (high_contrast_ ? 1.0f : 0.8f) * s.color.a}, radius + 4.0f});
  painter_.add({r, {0.3f, 0.06f, 0.07f, 0.9f * s.color.a}, radius, Fill::Solid, 0.3f});
  // An untinted bar reads as health: green when full, red when nearly spent.
  glm::vec4 fill = untinted(s.color) ? glm::vec4(glm::mix(glm::vec3(0.95f, 0.15f, 0.1f), glm::vec3(0.2f, 0.9f, 0.3f), f), s.color.a)
                                  : s.color;
  if (high_contrast_) fill = lightened(fill, kLightFace);
  auto filled = [&](float share) {
    eng::Rect part = r;
    if (w >= h)
      part.max.x = r.min.x + w * share;
    else
      part.min.y = r.max.y - h * share;
    return part;
  };
  // The health just lost lingers in a light colour behind the bar, then drains.
  const float lost = s.trail_fraction();
  if (lost > f) painter_.add({filled(lost), {1.0f, 0.93f, 0.7f, 0.95f * s.color.a}, radius, Fill::Solid, 0.3f});
  const bool stripes = high_contrast_ && s.hatched;
  if (f > 0.0f) painter_.add({filled(f), fill, radius, stripes ? Fill::Stripes : Fill::Solid, stripes ? 0.15f : 0.6f});
  if (high_contrast_ && !s.label.empty()) {
    const std::string words = s.label + " " + std::to_string(static_cast<int>(std::lround(s.value)));
    text(words, grown(r, -6.0f), h * 0.62f, {1.0f, 1.0f, 1.0f, s.color.a}, Weight::Bold, 0);
  }
}

void WidgetPainter::draw_widgets(const eng::Scene& scene, bool key_badges, float least_text_size, double real_seconds) {
  now_ = real_seconds;
  key_hints_ = key_badges;
  least_text_size_ = std::max(0.0f, least_text_size);
  text_scale_ = 1.0f;
  high_contrast_ = false;
  reduced_motion_ = false;
  drawn_texts_.clear();
  if (const auto* canvas = scene.find_component<eng::Canvas>()) {
    key_hints_ = key_hints_ && canvas->show_key_hints;
    text_scale_ = std::clamp(canvas->text_scale, 1.0f, 2.0f);
    high_contrast_ = canvas->high_contrast;
    reduced_motion_ = canvas->reduced_motion;
  }
  // In the scene's widget order: the order presses are hit-tested in, so what is
  // drawn on top is what a press reaches.
  for (const eng::Widget* c : scene.widgets()) {
    if (!c->live()) continue;
    drawing_ = dynamic_cast<const eng::Widget*>(c);
    if (auto* t = dynamic_cast<const eng::Text*>(c))
      draw(*t);
    else if (auto* b = dynamic_cast<const eng::Button*>(c))
      draw(*b);
    else if (auto* s = dynamic_cast<const eng::Slider*>(c))
      draw(*s);
    else if (auto* i = dynamic_cast<const eng::Image*>(c))
      draw(*i);
  }
  drawing_ = nullptr;
}

void WidgetPainter::draw_focus(const eng::Button& focused, double seconds) {
  // Just outside the button, inside the gap to its neighbours.
  const eng::Rect r = grown(focused.rect(), 10.0f);
  constexpr float kLine = 10.0f;
  const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(seconds * 6.0));
  const glm::vec4 ink{1.0f, 1.0f, 0.55f + 0.45f * pulse, 1.0f};
  const eng::Rect sides[] = {{r.min, {r.max.x, r.min.y + kLine}},
                             {{r.min.x, r.max.y - kLine}, r.max},
                             {{r.min.x, r.min.y + kLine}, {r.min.x + kLine, r.max.y - kLine}},
                             {{r.max.x - kLine, r.min.y + kLine}, {r.max.x, r.max.y - kLine}}};
  for (const eng::Rect& side : sides) painter_.add({side, ink, kLine * 0.5f});
}

void WidgetPainter::draw_ads(const eng::Ads& ads) {
  if (ads.showing() == eng::Ads::Showing::Nothing) return;
  // A video that pays nothing is shown as the advertisement it is.
  const bool rewarded = ads.pays();
  // In the middle of the frame, however wide the window.
  const eng::Rect card = ad_card(painter_.letterbox().frame), close = ad_close(painter_.letterbox().frame);
  // Far past the canvas so the letterbox bars are covered too.
  painter_.add({{{-4000.0f, -4000.0f}, {6000.0f, 6000.0f}}, {0.0f, 0.0f, 0.0f, 0.8f}});
  CanvasPainter::Quad shadow{moved(card, {0.0f, 12.0f}), {0, 0, 0, 0.6f}, 32.0f, Fill::Shadow};
  shadow.blur = 24.0f;
  painter_.add(shadow);
  painter_.add({card, {0.15f, 0.2f, 0.34f, 1.0f}, 32.0f, Fill::Stripes, 0.3f});

  const glm::vec2 mid = centre(card);
  const eng::Rect logo{{mid.x - 110.0f, card.min.y + 150.0f}, {mid.x + 110.0f, card.min.y + 370.0f}};
  painter_.add({grown(logo, 6.0f), {1.0f, 0.8f, 0.2f, 1.0f}, 46.0f});
  painter_.add({logo, {0.9f, 0.25f, 0.15f, 1.0f}, 40.0f, Fill::Stripes, 0.4f});
  text("RB", logo, 110.0f, {1, 1, 1, 1}, Weight::Bold, 0);

  const float x0 = card.min.x + 40.0f, x1 = card.max.x - 40.0f;
  text(rewarded ? "Rewarded video" : "Advertisement", {{x0, card.min.y + 30.0f}, {x1, card.min.y + 130.0f}},
       64.0f, {1, 1, 1, 1}, Weight::Bold, 0);
  text(eng::Ads::kAdvertiser, {{x0, logo.max.y + 20.0f}, {x1, logo.max.y + 100.0f}}, 46.0f, {1.0f, 0.85f, 0.35f, 1.0f},
       Weight::Bold, 0);
  const int left = std::max(0, static_cast<int>(std::ceil(ads.seconds_left() - 1e-6)));
  const std::string countdown =
      (rewarded ? "Reward in " : "Closes in ") + std::to_string(left) + " s" + (rewarded ? "  (closing now gives no reward)" : "");
  text(countdown, {{x0, card.max.y - 130.0f}, {x1, card.max.y - 50.0f}}, 38.0f, {0.9f, 0.92f, 1.0f, 1.0f},
       Weight::Regular, 0);

  painter_.add({grown(close, 3.0f), {1, 1, 1, 0.9f}, 50.0f});
  painter_.add({close, {0.85f, 0.18f, 0.18f, 1.0f}, 45.0f, Fill::Solid, 0.4f});
  text("X", close, 50.0f, {1, 1, 1, 1}, Weight::Bold, 0);
}

void WidgetPainter::draw_notice(const std::string& message, float opacity) {
  // Between the health bars and clear of the cash text at the top right.
  const eng::Rect strip{{330.0f, 14.0f}, {1590.0f, 94.0f}};
  CanvasPainter::Quad shadow{moved(strip, {0.0f, 8.0f}), {0, 0, 0, 0.5f * opacity}, 22.0f, Fill::Shadow};
  shadow.blur = 16.0f;
  painter_.add(shadow);
  painter_.add({grown(strip, 3.0f), {1.0f, 0.78f, 0.2f, opacity}, 25.0f});
  painter_.add({strip, {0.12f, 0.1f, 0.08f, 0.94f * opacity}, 22.0f, Fill::Solid, 0.25f});
  text(message, grown(strip, -20.0f), 32.0f, {1.0f, 0.93f, 0.75f, opacity}, Weight::Bold, 0);
}

}  // namespace desk
