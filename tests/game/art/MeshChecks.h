#pragma once
// Checks shared by the art tests: a mesh is well formed, wound outward, and how much it holds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/core/Transform.h"

// Outward face normal under our winding (counter-clockwise seen from outside, left-handed world).
inline engine::Vector3 OutwardFaceNormal(const engine::Mesh& m, size_t triangle) {
  const engine::Vector3& a = m.vertices[m.indices[triangle * 3]];
  const engine::Vector3& b = m.vertices[m.indices[triangle * 3 + 1]];
  const engine::Vector3& c = m.vertices[m.indices[triangle * 3 + 2]];
  return glm::cross(c - a, b - a);
}

// Volume enclosed by a closed mesh, positive when its triangles face outward.
inline float EnclosedVolume(const engine::Mesh& m) {
  double v = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const engine::Vector3& a = m.vertices[m.indices[i]];
    const engine::Vector3& b = m.vertices[m.indices[i + 1]];
    const engine::Vector3& c = m.vertices[m.indices[i + 2]];
    v -= glm::dot(a, glm::cross(b, c)) / 6.0;  // minus: our outward normal is cross(c - a, b - a)
  }
  return static_cast<float>(v);
}

// Indices in range and by threes, one unit normal and one UV per finite vertex, stored bounds equal
// to the vertices' bounds, and every triangle facing the way its vertex normals say.
inline void ExpectWellFormed(const engine::Mesh& m, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_FALSE(m.vertices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  ASSERT_EQ(m.normals.size(), m.vertices.size());
  ASSERT_EQ(m.uv.size(), m.vertices.size());
  engine::Vector3 lo = m.vertices[0], hi = m.vertices[0];
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const engine::Vector3& p = m.vertices[i];
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "vertex " << i;
    ASSERT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f) << "normal " << i;
    ASSERT_TRUE(std::isfinite(m.uv[i].x) && std::isfinite(m.uv[i].y)) << "uv " << i;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  for (uint32_t index : m.indices) ASSERT_LT(index, m.vertices.size());
  EXPECT_EQ(m.boundsMin, lo);
  EXPECT_EQ(m.boundsMax, hi);
  int facingWrong = 0, degenerate = 0;
  for (size_t t = 0; t < m.indices.size() / 3; ++t) {
    engine::Vector3 n = OutwardFaceNormal(m, t);
    if (glm::length(n) < 1e-10f) {
      ++degenerate;
      continue;
    }
    for (int k = 0; k < 3; ++k)
      if (glm::dot(n, m.normals[m.indices[t * 3 + k]]) <= 0) ++facingWrong;
  }
  EXPECT_EQ(facingWrong, 0) << "triangle corners whose normal disagrees with the winding";
  EXPECT_EQ(degenerate, 0) << "triangles without area";
}

// Every renderer's mesh below `root` (inactive parts too) is well formed; returns their triangles.
inline int ExpectTreeWellFormed(const engine::GameObject* root) {
  int triangles = 0;
  for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(true)) {
    EXPECT_TRUE(r->mesh) << r->gameObject()->name << " has a renderer without a mesh";
    EXPECT_TRUE(r->sharedMaterial()) << r->gameObject()->name << " has a renderer without a material";
    if (!r->mesh) continue;
    ExpectWellFormed(*r->mesh, r->gameObject()->name + " / " + r->mesh->name);
    triangles += static_cast<int>(r->mesh->indices.size() / 3);
  }
  return triangles;
}

// Every object named `name` at or below `root` (inactive ones too).
inline std::vector<engine::Transform*> FindAllNamed(engine::Transform* root, const std::string& name) {
  std::vector<engine::Transform*> found;
  if (root->gameObject()->name == name) found.push_back(root);
  for (int i = 0; i < root->childCount(); ++i)
    for (engine::Transform* t : FindAllNamed(root->GetChild(i), name)) found.push_back(t);
  return found;
}

// The one object so named below `root`, failing the test when there is none or more than one.
inline engine::Transform* FindOneNamed(engine::Transform* root, const std::string& name) {
  std::vector<engine::Transform*> found = FindAllNamed(root, name);
  EXPECT_EQ(found.size(), 1u) << "objects named " << name;
  return found.empty() ? nullptr : found[0];
}

// World-space bounds of every active renderer's mesh at or below `root`.
inline void WorldBounds(const engine::GameObject* root, engine::Vector3& lo, engine::Vector3& hi) {
  lo = engine::Vector3(1e9f);
  hi = engine::Vector3(-1e9f);
  for (engine::Renderer* r : root->GetComponentsInChildren<engine::Renderer>(false)) {
    if (!r->mesh) continue;
    const engine::Matrix4x4& m = r->transform()->localToWorldMatrix();
    for (const engine::Vector3& v : r->mesh->vertices) {
      engine::Vector3 w(m * engine::Vector4(v, 1.0f));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
  }
}
