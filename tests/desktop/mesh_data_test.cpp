/*
 * Puts four generated meshes through the same two checks, one of size and normals, one of triangle
 * winding. Each case carries a function that makes its mesh, so every test builds a fresh one.
 * Both tests read the vertices through position() and normal(), which count on six floats per
 * vertex: three of position, then three of normal.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "desktop/mesh_data.h"

namespace {

struct MeshCase {
  const char* name;
  desk::MeshData (*make)();
  glm::vec3 half_extent;
};

desk::MeshData box() { return desk::make_box(); }
desk::MeshData sphere() { return desk::make_sphere(); }
desk::MeshData cylinder() { return desk::make_cylinder(); }
desk::MeshData rounded_box() { return desk::make_rounded_box(); }

class Meshes : public ::testing::TestWithParam<MeshCase> {};

glm::vec3 position(const desk::MeshData& m, std::size_t i) {
  return {m.vertices[i * 6], m.vertices[i * 6 + 1], m.vertices[i * 6 + 2]};
}
glm::vec3 normal(const desk::MeshData& m, std::size_t i) {
  return {m.vertices[i * 6 + 3], m.vertices[i * 6 + 4], m.vertices[i * 6 + 5]};
}

TEST_P(Meshes, FillTheUnitCubeWithUnitNormals) {
  const desk::MeshData m = GetParam().make();
  ASSERT_GT(m.vertex_count(), 0);
  // Starts inside out, so the first vertex replaces both bounds.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (std::size_t i = 0; i < static_cast<std::size_t>(m.vertex_count()); ++i) {
    lo = glm::min(lo, position(m, i));
    hi = glm::max(hi, position(m, i));
    EXPECT_NEAR(glm::length(normal(m, i)), 1.0f, 1e-4f);
  }
  for (int k = 0; k < 3; ++k) {
    // Checked for closeness on both sides: the mesh must reach 0.5 and -0.5 on each axis, not
    // merely stay within them.
    EXPECT_NEAR(hi[k], GetParam().half_extent[k], 1e-4f);
    EXPECT_NEAR(lo[k], -GetParam().half_extent[k], 1e-4f);
  }
}

// Culling keeps the faces that wind counter-clockwise from outside: every triangle's
// face normal must point away from the centre and agree with its vertex normals.
TEST_P(Meshes, TrianglesWindOutwards) {
  const desk::MeshData m = GetParam().make();
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const glm::vec3 a = position(m, m.indices[t]), b = position(m, m.indices[t + 1]), c = position(m, m.indices[t + 2]);
    // Points towards a viewer who sees a, b, c run counter-clockwise. Its length is twice the
    // triangle's area, so a collapsed triangle gives almost zero and no usable direction.
    const glm::vec3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-7f) continue;  // the sphere's poles
    const glm::vec3 centroid = (a + b + c) / 3.0f;
    EXPECT_GT(glm::dot(face, centroid), 0.0f) << GetParam().name << " triangle " << t / 3;
    EXPECT_GT(glm::dot(face, normal(m, m.indices[t])), 0.0f) << GetParam().name << " triangle " << t / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Meshes,
                         ::testing::Values(MeshCase{"box", box, glm::vec3(0.5f)},
                                           MeshCase{"sphere", sphere, glm::vec3(0.5f)},
                                           MeshCase{"cylinder", cylinder, glm::vec3(0.5f)},
                                           MeshCase{"rounded_box", rounded_box, glm::vec3(0.5f)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
