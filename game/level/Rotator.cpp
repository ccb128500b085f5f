/*
 * Turns its object by speed times the frame time, whatever the frame rate.
 */
#include "game/level/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

void Rotator::Update() { transform()->Rotate(Vector3(0, speed * Time::deltaTime, 0), Space::Self); }
