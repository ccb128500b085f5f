#pragma once

namespace engine {

// How a looping tween starts its next loop: from the start again, back the way it came, or from
// where the last loop ended (each loop adds the same change again).
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace engine
