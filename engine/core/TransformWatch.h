#pragma once

namespace engine {

class Transform;

// Tells its owner that a transform's world placement may have moved, without the owner touching the
// transform: it turns `changed` the moment the transform's change stamp would move. A system with
// hundreds of still objects can then skip each one on a flag in its own memory instead of a read of
// every transform. Owned by the watcher; either side may go first.
class TransformWatch {
 public:
  TransformWatch() = default;
  ~TransformWatch() { Unwatch(); }
  TransformWatch(const TransformWatch&) = delete;
  TransformWatch& operator=(const TransformWatch&) = delete;

  // Starts watching `t` (stops watching what was watched before); changed until the first Read.
  void Watch(Transform* t);
  void Unwatch();
  Transform* watched() const { return watched_; }

  // True once the placement may differ from what was read at the last Read, and while nothing is
  // watched (its transform gone, too).
  bool changed() const { return changed_; }
  // Call right after reading the watched transform's world placement (position(), the matrix), as
  // one would take its change stamp.
  void Read() { changed_ = watched_ == nullptr; }

 private:
  friend class Transform;
  Transform* watched_ = nullptr;
  TransformWatch* next_ = nullptr;  // the transform's other watches
  bool changed_ = true;
};

}  // namespace engine
