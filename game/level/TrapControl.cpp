/*
 * Passes m_Speed to the animator on each update, or logs a single error when there is none.
 */
#include "game/level/TrapControl.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

using namespace engine;

void TrapControl::Update() {
  if (m_Animator) {
    m_Animator->SetFloat("Speed", m_Speed);
    return;
  }
  if (reportedMissing) return;
  reportedMissing = true;
  Log::Error("TrapControl on '" + gameObject()->name + "' has no animator");
}
