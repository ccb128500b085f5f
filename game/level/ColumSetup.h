#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"

// Labels the text marks of a graduated column, two units apart, counting down from the top mark.
class ColumSetup : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::TextMesh>> m_TextMeshs;  // the marks, bottom first

  // Labels the marks from the last to the first, each red, with the next value, two below the one
  // above it. A second run goes on from where the first stopped.
  void GenerateThuoc2();

 private:
  float start = 100;  // the next label value
};
