#pragma once
#include "engine/core/Behaviour.h"

// Marks the shop button; the UI switcher decides whether it shows.
class UIButtonShop : public engine::Behaviour {};
