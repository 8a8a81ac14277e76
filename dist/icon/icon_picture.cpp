#include "dist/icon/icon_picture.h"

#include <algorithm>
#include <cmath>

namespace icon {

namespace {

struct Vec {
  double x, y;
};
struct Color {
  double r, g, b, a;
};

constexpr Color rgb(int hex, double a = 1.0) {
  return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, a};
}

// Signed distances in the icon's unit square (y down): negative inside.
double circle(Vec p, Vec c, double r) { return std::hypot(p.x - c.x, p.y - c.y) - r; }

double rounded_box(Vec p, Vec c, Vec half, double radius) {
  const double qx = std::fabs(p.x - c.x) - half.x + radius, qy = std::fabs(p.y - c.y) - half.y + radius;
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

double capsule(Vec p, Vec a, Vec b, double r) {
  const double bax = b.x - a.x, bay = b.y - a.y;
  const double h = std::clamp(((p.x - a.x) * bax + (p.y - a.y) * bay) / (bax * bax + bay * bay), 0.0, 1.0);
  return std::hypot(p.x - a.x - bax * h, p.y - a.y - bay * h) - r;
}

Color mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// One pixel, painted back to front.
class Pixel {
 public:
  Pixel(Vec p, double size) : p_(p), size_(size) {}

  // Paints `color` where the shape of distance `d` covers the pixel, edges smoothed
  // over one pixel of the target size.
  void paint(double d, Color color, double clip = 1.0) {
    const double cover = std::clamp(0.5 - d * size_, 0.0, 1.0) * color.a * clip;
    acc_.r = acc_.r * (1 - cover) + color.r * cover;
    acc_.g = acc_.g * (1 - cover) + color.g * cover;
    acc_.b = acc_.b * (1 - cover) + color.b * cover;
    acc_.a = acc_.a * (1 - cover) + cover;
  }
  // A shape with a dark outline of `line` around it.
  void outlined(double d, Color fill, double line) {
    paint(d - line, rgb(0x10131c));
    paint(d, fill);
  }
  double coverage(double d) const { return std::clamp(0.5 - d * size_, 0.0, 1.0); }
  Vec at() const { return p_; }
  // Premultiplied in the accumulator; straight alpha out.
  Color result() const {
    if (acc_.a <= 0.0) return {0, 0, 0, 0};
    return {acc_.r / acc_.a, acc_.g / acc_.a, acc_.b / acc_.a, acc_.a};
  }

 private:
  Vec p_;
  double size_;
  Color acc_{0, 0, 0, 0};
};

void paint_icon(Pixel& px) {
  const Vec p = px.at();
  // Backdrop: a rounded square, lit from above like a ring under its lamps.
  const double backdrop = rounded_box(p, {0.5, 0.5}, {0.46, 0.46}, 0.2);
  const double lamp = std::clamp(1.0 - std::hypot(p.x - 0.5, p.y - 0.3) / 0.6, 0.0, 1.0);
  px.paint(backdrop, mix(mix(rgb(0x2b4a86), rgb(0x0e1630), p.y), rgb(0x4d74c4), lamp * lamp * 0.6));
  // The ropes, inside the backdrop only.
  const double inside = px.coverage(backdrop);
  const Color ropes[] = {rgb(0xe53935), rgb(0xf5f5f5), rgb(0x1e88e5)};
  for (int i = 0; i < 3; ++i) {
    const double y = 0.69 + 0.085 * i;
    px.paint(capsule(p, {0.0, y}, {1.0, y}, 0.022), ropes[i], inside);
  }
  // The robot's head: antenna, ears, face, visor with two lit eyes, mouth grille.
  px.outlined(capsule(p, {0.42, 0.25}, {0.42, 0.14}, 0.018), rgb(0x9aa4b1), 0.02);
  px.outlined(circle(p, {0.42, 0.12}, 0.045), rgb(0xff5252), 0.02);
  for (double x : {0.16, 0.68}) px.outlined(rounded_box(p, {x, 0.45}, {0.035, 0.08}, 0.02), rgb(0x9aa4b1), 0.02);
  px.outlined(rounded_box(p, {0.42, 0.45}, {0.24, 0.2}, 0.08), mix(rgb(0xffb057), rgb(0xe0701a), (p.y - 0.25) / 0.4),
              0.025);
  px.paint(rounded_box(p, {0.42, 0.42}, {0.18, 0.065}, 0.055), rgb(0x141c2b));
  for (double x : {0.34, 0.50}) {
    px.paint(circle(p, {x, 0.42}, 0.06), rgb(0x5ef2ff, 0.25));
    px.paint(circle(p, {x, 0.42}, 0.033), rgb(0xc8fbff));
  }
  px.paint(rounded_box(p, {0.42, 0.56}, {0.09, 0.018}, 0.018), rgb(0x6b3a10));
  // The glove, raised in front: cuff, fist, thumb, and a shine.
  px.outlined(rounded_box(p, {0.77, 0.87}, {0.1, 0.065}, 0.03), rgb(0xf2f2f2), 0.025);
  px.outlined(circle(p, {0.74, 0.69}, 0.17), mix(rgb(0xf04438), rgb(0xb71c1c), (p.y - 0.52) / 0.34), 0.025);
  px.outlined(circle(p, {0.585, 0.72}, 0.075), rgb(0xd32f2f), 0.02);
  px.paint(circle(p, {0.69, 0.61}, 0.045), rgb(0xffffff, 0.45));
}

}  // namespace

std::vector<std::uint8_t> draw_icon(int size) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Pixel px({(x + 0.5) / size, (y + 0.5) / size}, size);
      paint_icon(px);
      const Color c = px.result();
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
      for (int k = 0; k < 4; ++k) {
        const double v = k == 0 ? c.r : k == 1 ? c.g : k == 2 ? c.b : c.a;
        out[k] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
      }
    }
  return rgba;
}

}  // namespace icon
