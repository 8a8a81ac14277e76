#include "desktop/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <glm/glm.hpp>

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

MeshData make_floor_quad() {
  MeshData m;
  for (float y : {-1.0f, 1.0f})
    for (float x : {-1.0f, 1.0f}) add_vertex(m, x, y, 0.0f, 0.0f, 0.0f, -1.0f);
  add_quad(m, 0, 1, 3, 2);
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
  // A chamfered cube: each face's flat middle, a quad along each edge and a triangle
  // at each corner, all sharing the faces' vertices and their normals, so the light
  // turns smoothly across every bevel. The fewest triangles that round a box: a
  // software rasteriser pays for each one.
  MeshData m;
  const float inner = 0.5f - std::clamp(radius, 0.01f, 0.49f);
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Vertex of the face with normal `n` nearest the corner or edge in direction `toward`.
  auto vertex = [&](glm::vec3 n, glm::vec3 toward) {
    glm::vec3 p = 0.5f * n;
    for (int k = 0; k < 3; ++k)
      if (n[k] == 0.0f) p[k] = toward[k] > 0.0f ? inner : -inner;
    return add_vertex(m, p.x, p.y, p.z, n.x, n.y, n.z);
  };
  auto position = [&](std::uint16_t i) {
    return glm::vec3(m.vertices[i * 6u], m.vertices[i * 6u + 1], m.vertices[i * 6u + 2]);
  };
  // Counter-clockwise seen from outside, whatever order the corners come in.
  auto triangle = [&](std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const glm::vec3 pa = position(a), pb = position(b), pc = position(c);
    if (glm::dot(glm::cross(pb - pa, pc - pa), pa + pb + pc) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
  };
  // Corners given in order round the quad.
  auto quad = [&](std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  };
  for (int k = 0; k < 3; ++k)
    for (float s : {-1.0f, 1.0f}) {
      const glm::vec3 n = axes[k] * s, u = axes[(k + 1) % 3], v = axes[(k + 2) % 3];
      quad(vertex(n, -u - v), vertex(n, u - v), vertex(n, u + v), vertex(n, -u + v));
    }
  for (int k = 0; k < 3; ++k)
    for (float sa : {-1.0f, 1.0f})
      for (float sb : {-1.0f, 1.0f}) {
        // The edge between faces a and b, running along axis k.
        const glm::vec3 along = axes[k], na = axes[(k + 1) % 3] * sa, nb = axes[(k + 2) % 3] * sb;
        quad(vertex(na, nb - along), vertex(na, nb + along), vertex(nb, na + along), vertex(nb, na - along));
      }
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f}) {
        const glm::vec3 corner{x, y, z};
        triangle(vertex({x, 0, 0}, corner), vertex({0, y, 0}, corner), vertex({0, 0, z}, corner));
      }
  return m;
}

}  // namespace desk
