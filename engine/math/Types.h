#pragma once
// engine/math: vectors, quaternions, colours and the small maths the game calls (GLM underneath).
// Depends on nothing.
//
// The engine's vector types: GLM underneath, the names the game code reads.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

}  // namespace engine
