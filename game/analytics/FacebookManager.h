#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// Starts the social SDK on its first frame, reports app activations, stores the logged-in user's id
// in the preferences, and stops game time while the SDK covers the game.
class FacebookManager : public engine::Behaviour {
 public:
  std::string m_FacebookID;

  void Start() override;
  // Takes the user id of the current access token; `showLoading` has no effect.
  void Authenticate(bool showLoading);

 private:
  void InitCallback();
  static void OnVisibilityChanged(bool isGameShown);
};
