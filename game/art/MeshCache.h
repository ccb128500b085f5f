#pragma once
// Meshes made once and shared: every partner of a level, every brick of a wall and every hammer copy
// draws the same mesh object. Meshes are never changed after they are made, so the cache is shared
// by every world.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

class MeshCache {
 public:
  // The mesh stored under `key`, made by `make` the first time.
  static std::shared_ptr<engine::Mesh> Get(const std::string& key, const std::function<engine::Mesh()>& make);
  // A key from a name and the sizes that shape the mesh, e.g. Key("track", {15, 100}).
  static std::string Key(const std::string& name, std::initializer_list<float> sizes);
  // Drops the meshes nothing but the cache holds (what the levels before used and this one does
  // not), so a run through many levels keeps the meshes of one, not of all.
  static void ReleaseUnused();
  static size_t size();
  static void Clear();
};
