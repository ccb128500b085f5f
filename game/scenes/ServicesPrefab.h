#pragma once

namespace engine {
class GameObject;
}

// The long-lived objects every scene needs before its own: the event bus and the shared services
// object (GameEssentials, SavedData, SceneLoader, SoundHapticManager with its clips and audio source). A scene
// that finds them alive already makes twins that destroy themselves at once.
struct ServicesPrefab {
  static engine::GameObject* BuildBus();
  static engine::GameObject* BuildServices();
  // Both, bus first: the services raise events on their first frame.
  static void BuildAll();
};
