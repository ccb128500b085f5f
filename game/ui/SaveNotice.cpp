/*
 * Adds a hidden label to a canvas, then polls the preference store each frame and touches the
 * label only when the message differs from the last one.
 */
#include "game/ui/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ui/UiElements.h"

using namespace engine;

SaveNotice* SaveNotice::Attach(Component* canvas) {
  Text* text = UiElements::Label("SaveNotice", canvas, {{0.5f, 0}, {0, 40}, {1040, 60}}, "", 30,
                         TextAnchor::MiddleCenter, Color(1, 0.9f, 0.3f));
  auto* notice = text->gameObject()->AddComponent<SaveNotice>();
  notice->label = text;
  text->raycastTarget = false;  // it must never take a press meant for a button under it
  text->SetEnabled(false);
  return notice;
}

std::string SaveNotice::TextFor(const std::string& problem) {
  return problem.empty() ? "" : "Progress is not being saved: " + problem;
}

void SaveNotice::Update() {
  const std::string now = TextFor(PlayerPrefs::SavingProblem());
  // The remembered text starts empty, matching the label that Attach leaves disabled, so nothing
  // changes until a first problem appears.
  if (now == shown) return;
  shown = now;
  if (Text* text = label.get()) {
    text->text = now;
    text->SetEnabled(!now.empty());
  }
}
