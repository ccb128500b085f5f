#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace sdk {

// Thrown where the real bridge would raise a Java exception: no such class, field or method, or no
// Java at all because the game is not running on Android.
class AndroidJavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Stand-in for a reference to a Java object. It answers exactly what the game asks of Android: the
// haptic-feedback constant, the current activity, its view and the view's haptic feedback.
class AndroidJavaObject {
 public:
  explicit AndroidJavaObject(std::string className);
  const std::string& className() const { return className_; }

  AndroidJavaObject GetObject(const std::string& field) const;
  bool CallBool(const std::string& method, int argument) const;

  // Every performHapticFeedback call the stand-in answered, with its argument.
  static const std::vector<int>& HapticFeedbackCalls();
  static void ClearCalls();

 protected:
  std::string className_;
};

// A Java class, for its static members.
class AndroidJavaClass : public AndroidJavaObject {
 public:
  explicit AndroidJavaClass(std::string className);
  int GetStaticInt(const std::string& field) const;
  AndroidJavaObject GetStaticObject(const std::string& field) const;
};

struct AndroidNames {
  static constexpr const char* HapticFeedbackConstants = "android.view.HapticFeedbackConstants";
  static constexpr const char* GamePlayer = "com.bellstrike.engine.GamePlayer";  // the engine's player class
  static constexpr const char* Activity = "android.app.Activity";
  static constexpr const char* View = "android.view.View";
};

}  // namespace sdk
