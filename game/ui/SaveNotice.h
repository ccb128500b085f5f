#pragma once
// A small line at the bottom of the screen while progress cannot be written to disk (a full disk,
// a read-only folder, another game on the same folder), with the reason; hidden otherwise.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class SaveNotice : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> label;

  // Puts a notice on the canvas.
  static SaveNotice* Attach(engine::Component* canvas);
  static std::string TextFor(const std::string& problem);

  void Start() override { Update(); }
  void Update() override;

 private:
  std::string shown;
};
