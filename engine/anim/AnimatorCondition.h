#pragma once
#include <string>

namespace engine {

// If: a trigger or bool is set. IfNot: a bool is clear. Greater/Less: a float or int against the
// threshold. Equals/NotEqual: an int against the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

}  // namespace engine
