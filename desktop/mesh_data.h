#pragma once
// The four shapes a Visual can be, as triangle lists with normals, in unit size:
// each fits the cube -0.5..0.5 and is scaled by the Visual's size when drawn.
// Triangles wind counter-clockwise seen from outside.

#include <cstdint>
#include <vector>

namespace desk {

struct MeshData {
  static constexpr int kStride = 6;  ///< x y z, nx ny nz
  std::vector<float> vertices;
  std::vector<std::uint16_t> indices;
  int vertex_count() const { return static_cast<int>(vertices.size()) / kStride; }
};

/// A cube of side 1 with flat faces.
MeshData make_box();
/// A sphere of diameter 1.
MeshData make_sphere(int slices = 20, int stacks = 12);
/// A cylinder of diameter 1 and height 1 standing along y, with flat caps.
MeshData make_cylinder(int slices = 20);
/// A cube of side 1 whose edges and corners are bevelled by `radius`, normals smooth
/// across the bevels so they shade as roundings.
MeshData make_rounded_box(float radius = 0.16f);
/// The square -1..1 in x and y at z = 0, facing -z: drawn untransformed it covers the
/// whole viewport.
MeshData make_floor_quad();

}  // namespace desk
