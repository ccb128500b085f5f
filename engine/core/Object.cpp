/*
 * Hands out ids counting up from 1 and ends the shared life record on destruction.
 */
#include "engine/core/Object.h"

namespace engine {

static uint64_t nextInstanceId = 1;

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(nextInstanceId++) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
