#pragma once

namespace engine {

// The transform property of a part that a clip curve drives. Rotation curves hold Euler angles in
// degrees, applied as the engine's Euler order.
enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale };

}  // namespace engine
