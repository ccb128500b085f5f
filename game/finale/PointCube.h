#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/math/Color.h"
#include "engine/ui/TextMesh.h"

// One multiplier cube: shows its label when first shown and takes its change colour when the
// boss's body reaches it; the stopping cube switches the body's collider off.
class PointCube : public engine::Behaviour {
 public:
  engine::Ref<engine::Renderer> meshRenderer;
  std::shared_ptr<engine::Material> mat;
  engine::Color myColor;
  engine::Color changeColor;
  engine::Ref<engine::TextMesh> mulX;
  std::string beforeDot;
  std::string afterDot;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
};
