/*
 * Exempts its object from scene unloading as soon as it awakes.
 */
#include "game/ui/UICanvas.h"

#include "engine/core/Objects.h"

void UICanvas::Awake() { engine::DontDestroyOnLoad(gameObject()); }
