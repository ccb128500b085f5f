#pragma once

#include <memory>

namespace engine {
class GameObject;
struct RenderTexture;
class Transform;
}  // namespace engine

namespace Orlek {
class OrlekGames;
class TestAds;
class UIFloatAds;
class UIFullAds;
}  // namespace Orlek

// The house ads: the facade with its two players on the long-lived services object, the full-screen
// panel and the developer test panel on canvases of their own over everything, and the float panel
// for a game screen. Document URLs and request bounds come from the "houseAds" settings.
class HouseAdsPrefab {
 public:
  // Render texture sizes: the promotional clip's shape, the full-screen one twice as fine.
  static constexpr int kFullTextureWidth = 640, kFullTextureHeight = 480;
  static constexpr int kFloatTextureWidth = 320, kFloatTextureHeight = 240;
  static constexpr int kFullSortingOrder = 1000;  // above every game canvas
  static constexpr int kTestSortingOrder = 1100;  // the developer panel above even the full ad

  // The two render textures, shared by a player and the panel that shows it (the scene's assets).
  static std::shared_ptr<engine::RenderTexture> FullTexture();
  static std::shared_ptr<engine::RenderTexture> FloatTexture();

  // Adds OrlekGames and its players to `services`, then builds the full-screen and test panels.
  static Orlek::OrlekGames* Build(engine::GameObject* services);
  // Null when a panel of that kind already serves: the newcomer destroyed itself.
  static Orlek::UIFullAds* BuildFullPanel();
  static Orlek::TestAds* BuildTestPanel();
  // A float panel below `parent`, a UI element of a game screen.
  static Orlek::UIFloatAds* BuildFloatPanel(engine::Transform* parent);
};
