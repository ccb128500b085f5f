#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "sdk/android/AndroidJava.h"

// Android's own haptic feedback on the game's view, through the Java bridge. Nothing in the game
// calls it; vibrations go through Haptics.
class HapticManager : public engine::Behaviour {
 public:
  // True when the system performed the feedback. Off Android there is no Java to call: the failure
  // is logged and the answer is false.
  static bool HapticFeedback();

  class HapticFeedbackManager {
   public:
    // Reads the constant and takes the game's view; throws sdk::AndroidJavaException off Android.
    HapticFeedbackManager();
    bool Execute() const;

   private:
    int HapticFeedbackConstantsKey;
    sdk::AndroidJavaObject PlayerView;
  };

 private:
  friend struct TestAccess;  // tests reach the reset below
  // Drops the bridge object so that a test can start from the first call again.
  static void Reset();

  static inline std::unique_ptr<HapticFeedbackManager> mHapticFeedbackManager;
};
