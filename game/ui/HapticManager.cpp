/*
 * Asks Android's Java view for haptic feedback through a bridge object that is built on the first
 * call and reused until Reset drops it.
 */
#include "game/ui/HapticManager.h"

#include "engine/platform/Log.h"

using sdk::AndroidJavaClass;
using sdk::AndroidNames;

// Members are initialised in the order they are declared, the constant before the view. An
// exception from either lookup means that no object comes into being.
HapticManager::HapticFeedbackManager::HapticFeedbackManager()
    : HapticFeedbackConstantsKey(
          AndroidJavaClass(AndroidNames::HapticFeedbackConstants).GetStaticInt("VIRTUAL_KEY")),
      PlayerView(AndroidJavaClass(AndroidNames::GamePlayer)
                     .GetStaticObject("currentActivity")
                     .GetObject("mGameView")) {}

bool HapticManager::HapticFeedbackManager::Execute() const {
  return PlayerView.CallBool("performHapticFeedback", HapticFeedbackConstantsKey);
}

bool HapticManager::HapticFeedback() {
  try {
    // make_unique finishes before the assignment, so a constructor that throws leaves the pointer
    // null.
    if (!mHapticFeedbackManager) mHapticFeedbackManager = std::make_unique<HapticFeedbackManager>();
    return mHapticFeedbackManager->Execute();
  } catch (const sdk::AndroidJavaException& e) {
    // A bridge that failed half-way is not kept, so a later call tries again from the start.
    engine::Log::Warning(std::string("HapticFeedback is not available: ") + e.what());
    return false;
  }
}

void HapticManager::Reset() { mHapticFeedbackManager.reset(); }
