#pragma once
// Fixture: the engine reaching up into the game.
#include "game/core/GameMaster.h"
