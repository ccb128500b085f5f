#pragma once
#include <cstdint>
#include <vector>

// The game's front over the device vibration facility: every vibration of the game goes through
// here so that the haptic switch of the main menu is honoured. While "HapticState" is not "On" (the
// menu shows the switch off then) every request is dropped before it reaches the device.
class Haptics {
 public:
  // Whether vibrations reach the device: the saved haptic switch, read at each request.
  static bool enabled();

  // The panels' button feedback: 50 ms on Android, the pop tap on iOS, nothing elsewhere.
  static void Click();
  // The contact feedback, by strength. Android vibrates for a duration, iOS gives a system tap;
  // other platforms do not vibrate.
  static void Tap();    // 50 ms / pop
  static void Light();  // 30 ms / peek
  static void Tick();   // 20 ms / peek
  static void Crash();  // 400 ms on Android, 1000 ms on iOS

  // Direct requests, without a platform test.
  static void Vibrate(int64_t milliseconds);
  static void Pop();
  static void Peek();
  // Milliseconds of wait, on, off, on, ...; `repeat` is the index to loop from, -1 for none.
  static void Pattern(const std::vector<int64_t>& pattern, int repeat);

 private:
  // Android's duration or iOS's tap; nothing on a platform without a vibrator.
  static void ByPlatform(int64_t androidMilliseconds, void (*iosTap)());
};
