/*
 * Imitates the few Java classes, fields and methods needed for haptic feedback and throws a
 * Java-style error for anything else. A caller goes from the GamePlayer class through
 * "currentActivity" to the activity, then through "mGameView" to the view, and calls
 * "performHapticFeedback" there. The arguments of those calls collect in one list shared by all
 * objects.
 */
#include "sdk/android/AndroidJava.h"

#include "engine/platform/Application.h"

namespace sdk {

namespace {
std::vector<int> hapticCalls;
constexpr int kVirtualKey = 1;  // HapticFeedbackConstants.VIRTUAL_KEY on Android

void RequireAndroid() {
  if (engine::Application::platform() != engine::RuntimePlatform::Android)
    throw AndroidJavaException("java.lang.NoClassDefFoundError: not running on Android");
}
}  // namespace

// Each object passes through this check, so off Android the first construction throws and the
// lookups need no check of their own.
AndroidJavaObject::AndroidJavaObject(std::string className) : className_(std::move(className)) { RequireAndroid(); }

AndroidJavaObject AndroidJavaObject::GetObject(const std::string& field) const {
  if (className_ == AndroidNames::Activity && field == "mGameView") return AndroidJavaObject(AndroidNames::View);
  throw AndroidJavaException("java.lang.NoSuchFieldError: " + className_ + "." + field);
}

bool AndroidJavaObject::CallBool(const std::string& method, int argument) const {
  if (className_ == AndroidNames::View && method == "performHapticFeedback") {
    hapticCalls.push_back(argument);
    return true;
  }
  throw AndroidJavaException("java.lang.NoSuchMethodError: " + className_ + "." + method);
}

// Returns the live list, not a copy: later calls add to it and ClearCalls empties it.
const std::vector<int>& AndroidJavaObject::HapticFeedbackCalls() { return hapticCalls; }
void AndroidJavaObject::ClearCalls() { hapticCalls.clear(); }

// The base constructor runs first, so off Android the platform error comes before the check of the
// class name. The check reads className_ because the parameter has been moved from.
AndroidJavaClass::AndroidJavaClass(std::string className) : AndroidJavaObject(std::move(className)) {
  if (className_ != AndroidNames::HapticFeedbackConstants && className_ != AndroidNames::GamePlayer)
    throw AndroidJavaException("java.lang.ClassNotFoundException: " + className_);
}

int AndroidJavaClass::GetStaticInt(const std::string& field) const {
  if (className_ == AndroidNames::HapticFeedbackConstants && field == "VIRTUAL_KEY") return kVirtualKey;
  throw AndroidJavaException("java.lang.NoSuchFieldError: " + className_ + "." + field);
}

AndroidJavaObject AndroidJavaClass::GetStaticObject(const std::string& field) const {
  if (className_ == AndroidNames::GamePlayer && field == "currentActivity") return AndroidJavaObject(AndroidNames::Activity);
  throw AndroidJavaException("java.lang.NoSuchFieldError: " + className_ + "." + field);
}

}  // namespace sdk
