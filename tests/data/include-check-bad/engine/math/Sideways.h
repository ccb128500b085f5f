#pragma once
// Fixture: math, the bottom folder, including the core.
#include "engine/core/World.h"
