#pragma once
// Reads the private state of game components that tests must check but the game never shows. The
// components name this struct their friend instead of carrying accessors for tests.
#include "game/finale/Boss.h"
#include "game/finale/StrengthTester.h"
#include "game/player/CameraFollow.h"

struct TestAccess {
  static int score(const StrengthTester& t) { return t.score; }
  static float customZ(const StrengthTester& t) { return t.customZ; }
  static bool over(const StrengthTester& t) { return t.over; }
  static float timeLimit(const Boss& b) { return b.timeLimit; }
  static float speed(const CameraFollow& c) { return c.speed; }
  static float bonusY(const CameraFollow& c) { return c.bonusY; }
};
