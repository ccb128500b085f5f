#pragma once

namespace engine {
class GameObject;
}

// The ad and analytics services of the long-lived services object: the mediation manager, the
// analytics SDK's start-up and the social SDK's start-up. The analytics front makes itself on first use.
struct AdsServicesPrefab {
  static void AddTo(engine::GameObject* services);
};
