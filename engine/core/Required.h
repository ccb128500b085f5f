#pragma once
// Wiring that is loud: a reference the scene or a prefab must give a component, or a single live
// instance the game must have. When it is missing, the code that needs it still skips (a player
// keeps playing), but the log says once which component lacks what, instead of nothing at all.
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Component;

class Required {
 public:
  // The target of `ref`, or null after logging once per owner type and field:
  //   "InGame: required reference 'restartButton' is missing"
  template <class T>
  static T* Get(const Ref<T>& ref, const char* ownerType, const char* field) {
    if (T* target = ref.get()) return target;
    ReportMissing(ownerType, field);
    return nullptr;
  }
  template <class T>
  static T* Get(T* pointer, const char* ownerType, const char* field) {
    if (pointer) return pointer;
    ReportMissing(ownerType, field);
    return nullptr;
  }

  // Forgets what was reported, so a test sees each report again.
  static void ResetReports();

 private:
  static void ReportMissing(const char* ownerType, const char* field);
};

}  // namespace engine
