#include "game/player/LockCameraX.h"

using namespace engine;

void LockCameraX::PostPipelineStageCallback(VirtualCamera& /*vcam*/, CameraStage stage, CameraState& state,
                                            float /*deltaTime*/) {
  // Right after the position is chosen, so the aim that follows looks from the pinned place.
  if (stage == CameraStage::Body && enabled()) state.rawPosition.x = m_XPosition;
}
