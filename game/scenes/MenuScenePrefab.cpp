/*
 * Assembles the menu scene and hands MainMenu the pieces it works on. Build makes the services
 * first, then the canvas with MainMenu on it, then the pictures and buttons from back to front.
 * Switch makes the two round switches and gives back picture, off mark and button separately, so
 * that Build can store them in MainMenu's fields.
 */
#include "game/scenes/MenuScenePrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/ServicesPrefab.h"
#include "game/ui/UiElements.h"
#include "game/ui/MainMenu.h"

using namespace engine;

namespace {

using UI = UiElements;

const Color kSky{0.35f, 0.62f, 1.0f};
const Color kDark{0.08f, 0.10f, 0.22f};

// A round switch with its symbol and the red off mark over it; returns the switch's picture.
Image* Switch(const std::string& name, RectTransform* parent, float x, const std::string& symbol,
              Image*& offMark, Button*& button) {
  button = UI::TextButton(name, parent, {{0.5f, 0}, {x, 420}, {200, 200}}, Color(1, 1, 1, 0.9f), "", 0);
  // The button's own Image becomes the round face. It is used unchecked, so TextButton must put an
  // Image on the button's object.
  Image* face = button->gameObject()->GetComponent<Image>();
  face->sprite = UI::SpriteNamed("ui-circle");
  UI::Label("Symbol", face, {{0.5f, 0.5f}, {0, 0}, {200, 200}}, symbol, 56, TextAnchor::MiddleCenter, kDark);
  // At 190 long the bar is shorter than the 200 wide circle, so its ends stay on the face when it
  // is turned by 45 degrees.
  offMark = UI::Picture("Off", face, {{0.5f, 0.5f}, {0, 0}, {190, 24}}, Color(0.9f, 0.15f, 0.15f));
  offMark->transform()->SetLocalEulerAngles(Vector3(0, 0, 45));
  return face;
}

}  // namespace

MainMenu* MenuScenePrefab::Build() {
  ServicesPrefab::BuildAll();
  // The result is dropped: the call is there so that the scene has an event system to press the
  // menu's buttons.
  EventSystem::current();

  RectTransform* canvas = UI::Canvas("Menu Canvas", 0);
  UI::Backdrop("Background", canvas, kSky);
  auto* menu = canvas->gameObject()->AddComponent<MainMenu>();

  UI::Label("Title", canvas, {{0.5f, 1}, {0, -520}, {1000, 220}}, "BELLSTRIKE", 150);
  UI::Label("Subtitle", canvas, {{0.5f, 1}, {0, -680}, {1000, 90}}, "smash the bell", 60,
            TextAnchor::MiddleCenter, Color(1, 1, 1, 0.85f));

  RectTransform* loading = UI::Element("Loading", canvas, {{0.5f, 0.5f}, {0, -200}, {720, 56}});
  UI::Picture("Back", loading, {{0.5f, 0.5f}, {0, 0}, {720, 56}}, Color(0, 0, 0, 0.35f), "ui-panel");
  Image* bar =
      UI::Picture("Fill", loading, {{0.5f, 0.5f}, {0, 0}, {720, 56}}, Color(1, 0.85f, 0.2f), "ui-panel");
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillOrigin = 0;
  bar->SetFillAmount(0);
  menu->Progress = bar;
  UI::Label("Caption", loading, {{0.5f, 0.5f}, {0, -80}, {720, 70}}, "LOADING", 48);

  Image* off = nullptr;
  Button* toggle = nullptr;
  // Switch overwrites off and toggle, so both are stored in the menu before the second call reuses
  // them.
  menu->soundImg = Switch("Sound", canvas, -130, "SOUND", off, toggle);
  menu->soundImgOff = off;
  menu->soundButton = toggle;
  menu->hapticImg = Switch("Haptic", canvas, 130, "VIBRA", off, toggle);
  menu->hapticImgOff = off;
  menu->hapticButton = toggle;

  Button* privacy = UI::TextButton("PrivacyPolicy", canvas, {{0.5f, 0}, {0, 160}, {520, 100}},
                                   Color(0, 0, 0, 0.3f), "Privacy Policy", 44);
  menu->privacyButton = privacy;

  // Drawn over everything and transparent until the bar is full; it never takes a press.
  Image* fade = UI::Backdrop("Fade", canvas, Color(0, 0, 0, 0));
  // The fade covers the whole canvas, so as a press target it would keep presses from the buttons
  // below it even while transparent.
  fade->raycastTarget = false;
  menu->FadedImage = fade;
  return menu;
}
