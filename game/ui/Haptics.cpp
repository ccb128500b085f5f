/*
 * Checks the saved haptic switch before a request goes on to the Vibration plugin. The named
 * feedbacks pass through ByPlatform, which picks an Android duration or an iOS function; the
 * direct requests call the plugin themselves. Nothing is cached here, so a flipped switch counts
 * from the next request.
 */
#include "game/ui/Haptics.h"

#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/SavedData.h"
#include "sdk/vibration/Vibration.h"

using engine::Application;
using engine::RuntimePlatform;
using sdk::Vibration;

bool Haptics::enabled() {
  // A level opened on its own has no keeper of the progress yet; the stored switch still holds.
  const std::string state = SavedData::instance ? SavedData::instance->GetHepaticState()
                                                : engine::PlayerPrefs::GetString("HapticState", "On");
  // The match is exact: any text other than "On" counts as off.
  return state == "On";
}

// iosTap is called without a null test, so callers must pass a real function.
void Haptics::ByPlatform(int64_t androidMilliseconds, void (*iosTap)()) {
  if (!enabled()) return;
  switch (Application::platform()) {
    case RuntimePlatform::Android:
      Vibration::Vibrate(androidMilliseconds);
      break;
    case RuntimePlatform::IPhonePlayer:
      iosTap();
      break;
    default:
      break;
  }
}

void Haptics::Click() { ByPlatform(50, Vibration::VibratePop); }
void Haptics::Tap() { ByPlatform(50, Vibration::VibratePop); }
void Haptics::Light() { ByPlatform(30, Vibration::VibratePeek); }
void Haptics::Tick() { ByPlatform(20, Vibration::VibratePeek); }

void Haptics::Crash() {
  // A lambda without captures converts to the plain function pointer, which is how iOS gets a
  // duration of its own.
  ByPlatform(400, [] { Vibration::Vibrate(1000); });
}

void Haptics::Vibrate(int64_t milliseconds) {
  if (enabled()) Vibration::Vibrate(milliseconds);
}

void Haptics::Pop() {
  if (enabled()) Vibration::VibratePop();
}

void Haptics::Peek() {
  if (enabled()) Vibration::VibratePeek();
}

void Haptics::Pattern(const std::vector<int64_t>& pattern, int repeat) {
  if (enabled()) Vibration::Vibrate(pattern, repeat);
}
