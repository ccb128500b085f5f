/*
 * Keeps the list of shadow casters and works out the space each one's shadow may fall in. Every
 * entry points back at the integer holding its index, so lookup and removal need no search, and
 * that integer must stay at its address while listed.
 */
#include "engine/render/ShadowGround.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/ViewVolume.h"

namespace engine {

const ShadowGround::Caster* ShadowGround::At(int slot) const {
  return slot >= 0 && slot < static_cast<int>(casters_.size()) ? &casters_[static_cast<size_t>(slot)] : nullptr;
}

void ShadowGround::Add(Renderer* renderer, int& slot) {
  if (slot >= 0) return;
  slot = static_cast<int>(casters_.size());
  casters_.push_back({renderer, renderer->transform(), &slot});
}

void ShadowGround::Remove(int& slot) {
  // The address check catches an index that is in range here but belongs to another entry; then
  // only the number is cleared.
  if (slot < 0 || slot >= static_cast<int>(casters_.size()) || casters_[static_cast<size_t>(slot)].slot != &slot) {
    slot = -1;
    return;
  }
  Caster& freed = casters_[static_cast<size_t>(slot)];
  // The last caster fills the gap: removing 0 of three moves number 2 to place 0. If the last
  // itself leaves, its index is rewritten here, so the reset to -1 has to come afterwards.
  freed = casters_.back();
  *freed.slot = slot;
  casters_.pop_back();
  slot = -1;
}

void ShadowGround::Join(Renderer* renderer, int& slot) { World::Current().Get<ShadowGround>().Add(renderer, slot); }

void ShadowGround::Leave(int& slot) {
  if (auto* ground = World::Current().Find<ShadowGround>())
    ground->Remove(slot);
  else
    slot = -1;
}

ShadowGround::Column ShadowGround::ColumnOf(const Matrix4x4& model, const Vector3& boundsMin,
                                            const Vector3& boundsMax) {
  Column c;
  c.lo = Vector3(1e9f);
  c.hi = Vector3(-1e9f);
  // The bits of i pick the corner: 5 takes maximum x, minimum y, maximum z. Rotation can make any
  // corner the outermost.
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner((i & 1) ? boundsMax.x : boundsMin.x, (i & 2) ? boundsMax.y : boundsMin.y,
                         (i & 4) ? boundsMax.z : boundsMin.z);
    const Vector3 w = Vector3(model * Vector4(corner, 1));
    c.lo = glm::min(c.lo, w);
    c.hi = glm::max(c.hi, w);
  }
  c.center = (c.lo + c.hi) * 0.5f;
  // A box 2 wide and 1 deep gives 2 * 0.75 + 0.2 = 1.7.
  c.reach = std::max(c.hi.x - c.lo.x, c.hi.z - c.lo.z) * 0.75f + 0.2f;
  return c;
}

bool ShadowGround::MaySee(const ViewVolume& view, const Column& c) {
  // Nothing from the object down to where its shadow fades out, grown by the shadow's size, is in
  // view or big enough to show: no shadow to look for.
  const Vector3 extent(c.hi.x - c.lo.x, c.hi.y - c.lo.y + kFadeHeight, c.hi.z - c.lo.z);
  return view.Sees(c.center - Vector3(0, kFadeHeight * 0.5f, 0), glm::length(extent) * 0.5f + c.reach);
}

}  // namespace engine
