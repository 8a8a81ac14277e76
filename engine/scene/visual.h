#pragma once
// What the renderer draws for an object: one simple mesh, sized in the object's own
// axes (and scaled with it), with a colour. Composed shapes are several objects.
// Headless runs carry the data and draw nothing.

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace eng {

class Visual : public Component {
 public:
  /// A rounded box is a box whose edges and corners are rounded off, smoothly shaded.
  enum class Mesh { Box, Sphere, Cylinder, RoundedBox };
  std::string_view class_name() const override { return "Visual"; }
  bool has_hooks() const override { return false; }

  Mesh mesh = Mesh::Box;
  /// Full extents along x, y, z (a cylinder stands along y; a sphere uses size.x).
  glm::vec3 size{1.0f};
  /// Offset of the mesh's centre from the object's origin, in its own axes.
  glm::vec3 center{0.0f};
  glm::vec4 color{0.7f, 0.7f, 0.7f, 1.0f};
  /// 0 lit by the scene's light, 1 fully self-lit (glowing parts).
  float emissive = 0.0f;
  /// 0..1: how far the drawn colour is pushed towards white (a struck robot's flash).
  float flash = 0.0f;
  /// 0 matt, 1 polished metal: the strength of the highlight and the sheen.
  float shine = 0.3f;
  /// Drawn on the surface: nothing; a ring mat's logo and borders (on the top face,
  /// in `accent`); a crowd on its seats, moving.
  enum class Pattern { Plain, RingLogo, Crowd };
  Pattern pattern = Pattern::Plain;
  glm::vec4 accent{1.0f};
};

}  // namespace eng
