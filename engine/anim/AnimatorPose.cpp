/*
 * Binds a controller's curves to transforms and writes poses through that binding. Bind resolves
 * each curve to a channel, one per pair of transform and property, shared by the states that
 * animate it, and records in a flat table which curve each state has for each channel. Write then
 * walks the channels, looks up the curves of one or two states and falls back to the rest value
 * where there is none.
 */
#include "engine/anim/AnimatorPose.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Log.h"

namespace engine {

Transform* AnimatorPose::FindPart(Transform* root, const std::string& path) {
  if (path.empty()) return root;
  if (Transform* t = root->Find(path)) return t;
  // A path with a slash names an exact place, so it gets no deeper search.
  if (path.find('/') != std::string::npos) return nullptr;
  // A bare name may sit at any depth: search breadth-first, so the shallowest match wins.
  std::vector<Transform*> level{root};
  while (!level.empty()) {
    std::vector<Transform*> next;
    for (Transform* t : level)
      for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        // Skipping a destroyed child also skips everything below it.
        if (c->gameObject()->isDestroyed()) continue;
        if (c->name() == path) return c;
        next.push_back(c);
      }
    level.swap(next);
  }
  return nullptr;
}

// The rest value is read when a pair is first met and not again, so later states that animate the
// same property share both channel and rest.
int AnimatorPose::ChannelFor(Transform* target, AnimatedProperty property) {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].target.get() == target && channels_[i].property == property) return static_cast<int>(i);
  Channel c{Ref<Transform>(target), property, Vector3(0), target->localRotation()};
  switch (property) {
    case AnimatedProperty::LocalPosition:
      c.rest = target->localPosition();
      break;
    case AnimatedProperty::LocalRotation:
      break;  // kept as restRotation: Euler angles would not give it back exactly
    case AnimatedProperty::LocalScale:
      c.rest = target->localScale();
      break;
  }
  channels_.push_back(c);
  return static_cast<int>(channels_.size()) - 1;
}

void AnimatorPose::Clear() {
  channels_.clear();
  curveOf_.clear();
}

void AnimatorPose::Bind(Transform* root, const AnimatorController& controller) {
  // Old rest values are dropped here and new ones read from where the parts stand now, so they
  // should be in their rest pose when this runs.
  Clear();
  const int states = controller.stateCount();
  // Channels first, so the table below knows its width.
  std::vector<std::vector<std::pair<int, int>>> found(static_cast<size_t>(states));  // (channel, curve)
  for (int s = 0; s < states; ++s) {
    const AnimationClip* clip = controller.state(s).motion.get();
    // A state without a clip keeps a row of -1, so playing it puts the channels at rest.
    if (!clip) continue;
    const auto& curves = clip->curves();
    for (size_t k = 0; k < curves.size(); ++k) {
      Transform* part = FindPart(root, curves[k].path);
      if (!part) {
        Log::Warning("Animator on '" + root->name() + "': clip '" + clip->name + "' animates '" +
                     curves[k].path + "', which is not below it.");
        continue;
      }
      found[static_cast<size_t>(s)].emplace_back(ChannelFor(part, curves[k].property), static_cast<int>(k));
    }
  }
  // One row per state, as wide as the channel count: with 3 channels, state 2 and channel 1 land
  // at 2 * 3 + 1 = 7. If a clip has two curves for one channel, the later one overwrites the
  // earlier.
  curveOf_.assign(static_cast<size_t>(states) * channels_.size(), -1);
  for (int s = 0; s < states; ++s)
    for (auto [channel, curve] : found[static_cast<size_t>(s)])
      curveOf_[static_cast<size_t>(s) * channels_.size() + static_cast<size_t>(channel)] = curve;
}

// Expects the controller last bound, with its states unchanged, because the table is indexed
// without a bounds check.
void AnimatorPose::Write(const AnimatorController& controller, int a, double timeA, int b, double timeB,
                         float weightB) {
  if (channels_.empty() || a < 0 || a >= controller.stateCount()) return;
  if (b >= controller.stateCount()) b = -1;
  const AnimationClip* clipA = controller.state(a).motion.get();
  const AnimationClip* clipB = b >= 0 ? controller.state(b).motion.get() : nullptr;
  const float clipTimeA = clipA ? clipA->ClipTime(timeA) : 0;
  const float clipTimeB = clipB ? clipB->ClipTime(timeB) : 0;
  auto curveFor = [&](const AnimationClip* clip, int s, size_t c) -> const AnimationCurve* {
    const int curve = clip ? CurveOf(s, static_cast<int>(c)) : -1;
    return curve >= 0 ? &clip->curves()[static_cast<size_t>(curve)].curve : nullptr;
  };
  // At weight 0 the second state's curves are not evaluated at all.
  const bool blend = b >= 0 && weightB > 0;
  for (size_t c = 0; c < channels_.size(); ++c) {
    Transform* target = channels_[c].target.get();
    // A part can go away after binding; its channel is passed over and the others keep their
    // indices.
    if (!target) continue;
    const Channel& ch = channels_[c];
    const AnimationCurve* ca = curveFor(clipA, a, c);
    const AnimationCurve* cb = blend ? curveFor(clipB, b, c) : nullptr;
    if (ch.property == AnimatedProperty::LocalRotation) {
      // Blend as rotations, so a crossfade takes the short way round.
      const Quaternion qa = ca ? Rotation::Euler(ca->Evaluate(clipTimeA)) : ch.restRotation;
      Quaternion q = qa;
      if (blend)
        q = Rotation::Slerp(qa, cb ? Rotation::Euler(cb->Evaluate(clipTimeB)) : ch.restRotation, weightB);
      if (target->localRotation() != q) target->SetLocalRotation(q);
      continue;
    }
    const Vector3 va = ca ? ca->Evaluate(clipTimeA) : ch.rest;
    Vector3 v = va;
    // A linear mix: from 2 towards 6 at weight 0.25 gives 2 + 4 * 0.25 = 3. A side without a curve
    // takes part with its rest value.
    if (blend) v = va + ((cb ? cb->Evaluate(clipTimeB) : ch.rest) - va) * weightB;
    if (ch.property == AnimatedProperty::LocalPosition) {
      if (target->localPosition() != v) target->SetLocalPosition(v);
    } else if (target->localScale() != v) {
      target->SetLocalScale(v);
    }
  }
}

}  // namespace engine
