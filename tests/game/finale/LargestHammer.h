#pragma once
// The largest hand hammer the strength tester's strike is tested with. The hero grows by its size
// step with every partner of its colour it takes, and once the colour power-up's small steps have
// moved its size off the exact cap it never stops growing: the most a run can carry is the start
// size plus one step for every partner of the level. The busiest tester level (207 partners at the
// step of 0.125) gives 26.875; the shipped levels are checked against this bound.
namespace finale_test {
constexpr float kLargestHammer = 27.0f;
}  // namespace finale_test
