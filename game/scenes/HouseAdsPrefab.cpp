/*
 * Builds the house ads: a facade with two video players on the services object, and the panels
 * that show what the players render. Player and panel never hold each other here; they meet
 * through a shared render texture, one for the full-screen ad and one for the float ad. Build
 * makes the facade and, the first time, the full and test panels, while the float panel is made
 * separately by the screen that wants it. Construction runs between BeginBuild and EndBuild, so
 * components wake only once their fields are set, and a panel may destroy itself on waking.
 */
#include "game/scenes/HouseAdsPrefab.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/RenderTexture.h"
#include "game/ads/house/OrlekGames.h"
#include "game/ads/house/OrlekVideoAds.h"
#include "game/ads/house/TestAds.h"
#include "game/ads/house/UIFloatAds.h"
#include "game/ads/house/UIFullAds.h"
#include "game/ads/house/HouseAdsDefaults.h"
#include "game/art/Palette.h"
#include "game/ui/UiElements.h"

using namespace engine;
using namespace Orlek;

namespace {

RectTransform* Element(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
  return UiElements::Element(name, parent, {anchor, position, size});
}

// The last argument decides whether the picture catches presses or lets them through to what lies
// beneath.
Image* Picture(RectTransform* rt, const Color& color, bool takesPresses) {
  Image* image = rt->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  image->raycastTarget = takesPresses;
  return image;
}

Text* Label(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& text, int fontSize) {
  Text* label = Element(name, parent, anchor, position, size)->gameObject()->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = TextAnchor::MiddleCenter;
  label->SetColor(Color::white());
  // Labels lie on top of buttons, so they must let presses pass or the text would block the button
  // under it.
  label->raycastTarget = false;
  return label;
}

// The panel binds what a press does; the prefab only makes the button and hands it over.
Button* MakeButton(RectTransform* rt, const Color& color) {
  // The face has to take presses, since the button is hit through its graphic.
  Image* face = Picture(rt, color, true);
  auto* button = rt->gameObject()->AddComponent<Button>();
  button->targetGraphic = face;
  return button;
}

Canvas* OverlayCanvas(const std::string& name, int sortingOrder) {
  EventSystem::current();  // the world's event system, made on first use
  auto* canvas = RectTransform::Create(name)->gameObject()->AddComponent<Canvas>();
  // Positions and sizes in these panels are in units of a 1080 by 1920 portrait screen.
  canvas->referenceResolution = Vector2(1080, 1920);
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

// Builds the bounds for one kind of request. The two keys name settings under "houseAds." and the
// fallbacks apply when a setting is absent; connect timeout and redirect count are common to all
// kinds. Settings hold seconds and the limits hold milliseconds, so a fallback of 30 becomes
// 30000. The multiplication comes before the cast, so 2.5 seconds gives 2500 and not 2000.
WebRequestLimits Limits(const std::string& timeoutKey, const std::string& sizeKey, double timeoutFallback,
                        double sizeFallback) {
  WebRequestLimits limits;
  limits.connectTimeoutMs =
      static_cast<long>(Settings::GetNumber("houseAds.connectTimeoutSeconds", 10) * 1000);
  limits.timeoutMs = static_cast<long>(Settings::GetNumber("houseAds." + timeoutKey, timeoutFallback) * 1000);
  limits.maxBodyBytes = static_cast<size_t>(Settings::GetNumber("houseAds." + sizeKey, sizeFallback));
  limits.maxRedirects = static_cast<int>(Settings::GetNumber("houseAds.maxRedirects", 3));
  return limits;
}

// Each player gets its own limits for three kinds of request. The fallback sizes are 64 KiB for
// documents and 32 MiB for videos; tracking replies share the document size setting but have a
// shorter timeout.
OrlekVideoAds* Player(const std::string& name, Transform* parent, std::shared_ptr<RenderTexture> texture) {
  auto* player = GameObject::Create(name, parent)->AddComponent<OrlekVideoAds>();
  player->m_RenderTexture = std::move(texture);
  player->documentLimits = Limits("documentTimeoutSeconds", "maxDocumentBytes", 30, 65536);
  player->videoLimits = Limits("videoTimeoutSeconds", "maxVideoBytes", 120, 33554432);
  player->trackingLimits = Limits("trackingTimeoutSeconds", "maxDocumentBytes", 15, 65536);
  return player;
}

}  // namespace

// The static local makes one texture on first use and returns that same one from then on. Player
// and panel each call this, and would show nothing of each other's work if it made a new texture
// per call.
std::shared_ptr<RenderTexture> HouseAdsPrefab::FullTexture() {
  static const auto texture = std::make_shared<RenderTexture>(kFullTextureWidth, kFullTextureHeight);
  return texture;
}

std::shared_ptr<RenderTexture> HouseAdsPrefab::FloatTexture() {
  static const auto texture = std::make_shared<RenderTexture>(kFloatTextureWidth, kFloatTextureHeight);
  return texture;
}

OrlekGames* HouseAdsPrefab::Build(GameObject* services) {
  // A later scene's services object is a twin that destroys itself as it wakes; the panels that
  // survive from the first scene serve on, so no new ones are made for it.
  const bool twin = OrlekGames::Agent() != nullptr;
  World::Current().BeginBuild();  // every field is set before the facade wakes and fetches
  auto* facade = services->AddComponent<OrlekGames>();
  facade->m_FullAdsURL = HouseAdsDefaults::FullDocumentUrl();
  facade->m_FloatAdsURL = HouseAdsDefaults::FloatDocumentUrl();
  // A twin gets its players too; they are children of the services object and so go with it when
  // it is destroyed.
  facade->m_OrlekFullAds = Player("OrlekFullAds", services->transform(), FullTexture());
  facade->m_OrlekFloatAds = Player("OrlekFloatAds", services->transform(), FloatTexture());
  if (!twin) {
    BuildFullPanel();
    BuildTestPanel();
  }
  World::Current().EndBuild();
  return facade;
}

// Builds the full-screen ad: a dark backdrop holding the video, an install button and a close
// button. The canvas carries the component and the content is a child, so the content can be
// hidden while the component stays active.
UIFullAds* HouseAdsPrefab::BuildFullPanel() {
  World::Current().BeginBuild();
  Canvas* canvas = OverlayCanvas("HouseAdsFullCanvas", kFullSortingOrder);
  auto* panel = canvas->gameObject()->AddComponent<UIFullAds>();

  RectTransform* content = UiElements::FullScreen("Content", canvas);
  Picture(content, Color(0.05f, 0.05f, 0.1f, 0.92f), true);  // covers the game and takes its presses
  panel->m_Content = content->gameObject();

  RectTransform* video = Element("Video", content->transform(), {0.5f, 0.5f}, {0, 120}, {1000, 750});
  // The video is itself a link button, and joins the same list as Install below, so both can be
  // given the same action.
  panel->m_LinkButtons.emplace_back(MakeButton(video, Color::white()));
  // MakeButton has just added this image, so the lookup must come after it. The white face leaves
  // the video's colours as they are.
  video->gameObject()->GetComponent<Image>()->renderTexture = FullTexture();

  RectTransform* install = Element("Install", content->transform(), {0.5f, 0.5f}, {0, -420}, {640, 160});
  panel->m_LinkButtons.emplace_back(MakeButton(install, Palette::Main(HammerColor::PINK)));
  Label("Label", install->transform(), {0.5f, 0.5f}, {0, 0}, {640, 160}, "INSTALL NOW", 64);

  // Anchored to the top right corner, with negative offsets that bring it back inside the screen.
  RectTransform* close = Element("Close", content->transform(), {1, 1}, {-110, -110}, {140, 140});
  MakeButton(close, Color(0, 0, 0, 0.6f));
  Label("X", close->transform(), {0.5f, 0.5f}, {0, 0}, {140, 140}, "X", 72);
  panel->m_ButtonClose = close->gameObject();
  // Ending the build can wake the panel, and a panel that finds another one serving destroys
  // itself. The Ref notices that and reads null, where the plain pointer would be left dangling.
  Ref<UIFullAds> kept = panel;
  World::Current().EndBuild();
  return kept.get();  // null when a panel from an earlier scene serves on
}

TestAds* HouseAdsPrefab::BuildTestPanel() {
  World::Current().BeginBuild();  // the buttons are handed over before the panel wakes and binds them
  Canvas* canvas = OverlayCanvas("HouseAdsTestCanvas", kTestSortingOrder);
  auto* test = canvas->gameObject()->AddComponent<TestAds>();
  RectTransform* panel = Element("Panel", canvas->transform(), {0, 0}, {300, 380}, {560, 700});
  Picture(panel, Color(0, 0, 0, 0.75f), true);
  test->m_Panel = panel->gameObject();
  Label("Title", panel->transform(), {0.5f, 1}, {0, -50}, {520, 70}, "HOUSE ADS (F2)", 44);
  test->m_TextFullAdsStatus =
      Label("FullStatus", panel->transform(), {0.5f, 1}, {0, -130}, {520, 70}, "Loading", 48);
  // Each row pairs a button's name and caption with the TestAds field it is stored in. A pointer
  // to member lets one loop fill three different fields; a new button needs a field and a row
  // here.
  struct Row {
    const char* name;
    const char* text;
    Ref<Button> TestAds::*button;
  };
  const Row rows[] = {{"ChangeAds", "NEW FLOAT AD", &TestAds::m_ButtonChangeAds},
                      {"LoadFullAds", "LOAD FULL AD", &TestAds::m_ButtonLoadFullAds},
                      {"ShowFullAds", "SHOW FULL AD", &TestAds::m_ButtonShowFullAds}};
  // Offsets run down from the panel's top: -250, -400, -550. Buttons are 120 high and the step is
  // 150, which leaves gaps of 30.
  float y = -250;
  for (const Row& row : rows) {
    RectTransform* rt = Element(row.name, panel->transform(), {0.5f, 1}, {0, y}, {480, 120});
    test->*row.button = MakeButton(rt, Color(0.2f, 0.55f, 1));
    Label("Label", rt->transform(), {0.5f, 0.5f}, {0, 0}, {480, 120}, row.text, 44);
    y -= 150;
  }
  // Only the inner panel is switched by the setting. The TestAds component sits on the canvas,
  // which stays active either way.
  panel->gameObject()->SetActive(Settings::GetBool("houseAds.openTestPanel"));
  // Keeps the canvas across scene loads, which fits Build making this panel only when no facade
  // exists yet.
  DontDestroyOnLoad(canvas->gameObject());
  World::Current().EndBuild();
  return test;
}

UIFloatAds* HouseAdsPrefab::BuildFloatPanel(Transform* parent) {
  World::Current().BeginBuild();
  RectTransform* root = Element("FloatAds", parent, {0.5f, 0.5f}, {0, 250}, {480, 380});
  auto* panel = root->gameObject()->AddComponent<UIFloatAds>();

  RectTransform* content = UiElements::FullScreen("Content", root);
  // The whole content area is the button, so a press anywhere on it opens the advertised app.
  panel->m_ButtonOpenApp = MakeButton(content, Color(0, 0, 0, 0.35f));
  panel->m_Content = content->gameObject();
  RectTransform* video = Element("Video", content->transform(), {0.5f, 1}, {0, -160}, {400, 300});
  // Takes no presses, so a press on the video falls to the content's button behind it.
  Image* image = Picture(video, Color::white(), false);
  image->renderTexture = FloatTexture();
  panel->m_ImageAds = video->gameObject();
  panel->m_TextName = Label("Name", content->transform(), {0.5f, 0}, {0, 36}, {460, 60}, "", 40);

  // Outside the content, which stays hidden until the video plays.
  RectTransform* icon = Element("Loading", root->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90});
  Image* spinner = Picture(icon, Color(1, 1, 1, 0.85f), false);
  spinner->sprite = UiElements::SpriteNamed("ui-ring");  // an open ring turning while the video loads
  spinner->type = Image::Type::Filled;
  spinner->fillMethod = Image::FillMethod::Radial360;
  // Three quarters filled leaves a gap of 90 degrees, without which the turning of a plain ring
  // could not be seen.
  spinner->SetFillAmount(0.75f);
  panel->m_LoadingIcon = icon->transform();
  Ref<UIFloatAds> kept = panel;
  World::Current().EndBuild();
  return kept.get();  // null when another float panel is live
}
