#include "desktop/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace desk {

namespace {

std::uint16_t add_vertex(MeshData& m, float x, float y, float z, float nx, float ny, float nz) {
  const auto index = static_cast<std::uint16_t>(m.vertex_count());
  m.vertices.insert(m.vertices.end(), {x, y, z, nx, ny, nz});
  return index;
}

void add_quad(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

}  // namespace

MeshData make_box() {
  MeshData m;
  // Per face: its normal and two edge directions whose cross product is the normal.
  struct Face {
    float n[3], u[3], v[3];
  };
  static constexpr Face faces[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    std::uint16_t corner[4];
    static constexpr float su[4] = {-1, 1, 1, -1};
    static constexpr float sv[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k) {
      float p[3];
      for (int i = 0; i < 3; ++i) p[i] = 0.5f * (f.n[i] + su[k] * f.u[i] + sv[k] * f.v[i]);
      corner[k] = add_vertex(m, p[0], p[1], p[2], f.n[0], f.n[1], f.n[2]);
    }
    add_quad(m, corner[0], corner[1], corner[2], corner[3]);
  }
  return m;
}

MeshData make_sphere(int slices, int stacks) {
  MeshData m;
  for (int j = 0; j <= stacks; ++j) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(stacks);
    const float y = std::cos(polar), ring = std::sin(polar);
    for (int i = 0; i <= slices; ++i) {
      const float a = kTau * static_cast<float>(i) / static_cast<float>(slices);
      const float x = ring * std::sin(a), z = ring * std::cos(a);
      add_vertex(m, 0.5f * x, 0.5f * y, 0.5f * z, x, y, z);
    }
  }
  const int row = slices + 1;
  for (int j = 0; j < stacks; ++j)
    for (int i = 0; i < slices; ++i) {
      const auto a = static_cast<std::uint16_t>(j * row + i);
      const auto b = static_cast<std::uint16_t>(a + row);
      add_quad(m, a, b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1));
    }
  return m;
}

MeshData make_cylinder(int slices) {
  MeshData m;
  // The side: a ring of vertex pairs with outward normals.
  for (int i = 0; i <= slices; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(slices);
    const float x = std::sin(a), z = std::cos(a);
    add_vertex(m, 0.5f * x, -0.5f, 0.5f * z, x, 0.0f, z);
    add_vertex(m, 0.5f * x, 0.5f, 0.5f * z, x, 0.0f, z);
  }
  for (int i = 0; i < slices; ++i) {
    const auto b0 = static_cast<std::uint16_t>(2 * i);
    add_quad(m, b0, static_cast<std::uint16_t>(b0 + 2), static_cast<std::uint16_t>(b0 + 3),
             static_cast<std::uint16_t>(b0 + 1));
  }
  // The caps: a fan around a centre vertex each.
  for (const float side : {1.0f, -1.0f}) {
    const std::uint16_t centre = add_vertex(m, 0.0f, 0.5f * side, 0.0f, 0.0f, side, 0.0f);
    const std::uint16_t first = static_cast<std::uint16_t>(m.vertex_count());
    for (int i = 0; i <= slices; ++i) {
      const float a = kTau * static_cast<float>(i) / static_cast<float>(slices);
      add_vertex(m, 0.5f * std::sin(a), 0.5f * side, 0.5f * std::cos(a), 0.0f, side, 0.0f);
    }
    for (int i = 0; i < slices; ++i) {
      const auto a = static_cast<std::uint16_t>(first + i), b = static_cast<std::uint16_t>(a + 1);
      if (side > 0)
        m.indices.insert(m.indices.end(), {centre, a, b});
      else
        m.indices.insert(m.indices.end(), {centre, b, a});
    }
  }
  return m;
}

MeshData make_rounded_box(float radius) {
  MeshData m;
  const float r = std::clamp(radius, 0.01f, 0.49f), inner = 0.5f - r;
  // Samples across a face: one span over each rounding, one across the flat middle.
  // The smooth normals round the bevel off in the light; a software rasteriser pays
  // for every extra triangle.
  const float steps[] = {-0.5f, -inner, inner, 0.5f};
  constexpr int n = 4;
  struct Face {
    float n[3], u[3], v[3];
  };
  static constexpr Face faces[] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    const auto first = static_cast<std::uint16_t>(m.vertex_count());
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        float p[3], q[3], d[3];
        for (int k = 0; k < 3; ++k) {
          p[k] = 0.5f * f.n[k] + steps[i] * f.u[k] + steps[j] * f.v[k];
          q[k] = std::clamp(p[k], -inner, inner);
          d[k] = p[k] - q[k];
        }
        const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (int k = 0; k < 3; ++k) d[k] = len > 1e-6f ? d[k] / len : f.n[k];
        add_vertex(m, q[0] + d[0] * r, q[1] + d[1] * r, q[2] + d[2] * r, d[0], d[1], d[2]);
      }
    for (int j = 0; j + 1 < n; ++j)
      for (int i = 0; i + 1 < n; ++i) {
        const auto a = static_cast<std::uint16_t>(first + j * n + i);
        add_quad(m, a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + n + 1),
                 static_cast<std::uint16_t>(a + n));
      }
  }
  return m;
}

}  // namespace desk
