/*
 * Builds the in-game interface on one canvas and hands its widgets to an InGame component, which
 * drives them from then on. Build makes the root and the component, then calls one function per
 * screen (start, playing, fighting), and each function fills in the component's fields as it goes.
 * The start screen is left showing and the other two are switched off. Creation order is drawing
 * order, so moving a call changes what covers what. HammerPiece is separate from the canvas: a
 * prefab for a small hammer object.
 */
#include "game/scenes/HudPrefab.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GlyphIcon.h"
#include "game/scenes/HouseAdsPrefab.h"
#include "game/art/MeshBuilder.h"
#include "game/art/Palette.h"
#include "game/ui/UiElements.h"
#include "game/core/InGame.h"

using namespace engine;

namespace {

using Place = UiElements::Place;

const Color kWhite = Color::white();
const Color kBarBack = Color(0, 0, 0, 0.45f);

// A picture that shows only part of its width, according to a fill from 0 (empty) to 1 (full). The
// size of the element never changes, so a bar is updated through its fill amount alone.
Image* Bar(const std::string& name, Component* parent, const Place& at, const Color& color, float fill) {
  Image* bar = UiElements::Picture(name, parent, at, color);
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillOrigin = 0;
  bar->SetFillAmount(fill);
  return bar;
}

// Face and button share one object, which is why callers can fetch the Image from the button to
// give it a sprite.
Button* MakeButton(const std::string& name, Component* parent, const Place& at, const Color& color) {
  Image* face = UiElements::Element(name, parent, at)->gameObject()->AddComponent<Image>();
  face->SetColor(color);
  auto* button = face->gameObject()->AddComponent<Button>();
  button->targetGraphic = face;
  return button;
}

// One upgrade button: its name, its level and its price in diamonds.
struct UpgradeButton {
  Button* button;
  RectTransform* rect;
  Text* level;
  Text* price;
};

// Anchored to the parent's bottom edge with the pivot at bottom centre, so the button stands 140
// above the edge. At a width of 1080 the anchors 0.27 and 0.73 put the centres near 292 and 788;
// with 420 wide buttons this leaves about 77 between them.
UpgradeButton Upgrade(const std::string& name, Component* parent, float anchorX, const std::string& title,
                      const Color& color) {
  Button* button = MakeButton(name, parent, {{anchorX, 0}, {0, 140}, {420, 320}, {0.5f, 0}}, color);
  button->GetComponent<Image>()->sprite = UiElements::SpriteNamed("ui-panel");
  RectTransform* rect = button->rectTransform();
  UiElements::Label("Title", rect, {{0.5f, 1}, {0, -50}, {400, 70}}, title, 44);
  // Left empty here; the text is written through the pointer returned in the struct.
  Text* level = UiElements::Label("Level", rect, {{0.5f, 0.5f}, {0, 10}, {400, 100}}, "", 72);
  Text* price = UiElements::DiamondCount("Price", rect, {{0.5f, 0}, {-60, 55}, {220, 70}}, 52);
  return {button, rect, level, price};
}

// The start screen is one big button, and everything else on it is a child of that button. Hiding
// tapStartPanel therefore hides the labels, hints, upgrade buttons and float ad together. Being
// children, the upgrade buttons lie above it and get their presses first.
void BuildStartScreen(InGame* hud, Component* root) {
  // Transparent but pressable: a tap anywhere that is not an upgrade button starts the run.
  Button* tap = MakeButton("TapToStart", root, {}, Color(0, 0, 0, 0));
  RectTransform* screen = tap->rectTransform();
  // Replaces the empty placement given above: the button covers its parent whatever the screen's
  // shape.
  screen->StretchToParent();
  tap->colors.pressedColor = kWhite;  // nothing to darken on an invisible face
  hud->tapToStartButton = tap;
  hud->tapStartPanel = tap->gameObject();

  UiElements::Label("LevelLabel", screen, {{0.5f, 1}, {0, -250}, {600, 90}}, "LEVEL", 64);
  hud->txtLevelHome = UiElements::Label("LevelNumber", screen, {{0.5f, 1}, {0, -360}, {600, 140}}, "1", 120);
  hud->taptap = UiElements::Label("TapHint", screen, {{0.5f, 0.5f}, {0, -120}, {900, 120}}, "TAP TO START", 80);
  hud->handImg = UiElements::Picture("HelpingHand", screen, {{0.5f, 0.5f}, {0, -330}, {170, 170}}, Palette::Skin);
  hud->handImgII = UiElements::Picture("HelpingHandII", screen, {{0.5f, 0.5f}, {230, -180}, {140, 140}}, Palette::Skin);
  hud->handImg->sprite = hud->handImgII->sprite = UiElements::SpriteNamed("ui-circle");
  // The result is not kept, as it can be null when another float panel is already serving.
  HouseAdsPrefab::BuildFloatPanel(screen->transform());

  // Kick and multiplier fill matching sets of four fields: the button, its rect for moving or
  // scaling, the level text and the price text.
  UpgradeButton kick = Upgrade("KickButton", screen, 0.27f, "KICK POWER", Color(1, 0.55f, 0.15f));
  hud->kickPowerButton = kick.button;
  hud->kickButton = kick.rect;
  hud->kickPowerTxt = kick.level;
  hud->unlockKickPoweTxt = kick.price;
  UpgradeButton mult = Upgrade("MultXButton", screen, 0.73f, "MULTIPLIER", Color(0.2f, 0.55f, 1));
  hud->multXPowerButton = mult.button;
  hud->multXButton = mult.rect;
  hud->multXPowerTxt = mult.level;
  hud->unlockMultXPowerTxt = mult.price;
}

// Builds the screen shown during the run: level progress, restart, diamonds, partner count and the
// power-up bar. Both bars start empty.
void BuildPlayingPanel(InGame* hud, Component* root) {
  RectTransform* panel = UiElements::FullScreen("Playing", root);
  hud->playingPanel = panel->gameObject();

  RectTransform* track = UiElements::Element("Progress", panel, {{0.5f, 1}, {40, -190}, {640, 44}});
  // The dark back comes before the fill so that it lies behind it and shows through where the bar
  // is not filled yet.
  UiElements::Picture("Back", track, {{0.5f, 0.5f}, {0, 0}, {640, 44}}, kBarBack);
  hud->progress = Bar("Fill", track, {{0.5f, 0.5f}, {0, 0}, {640, 44}}, Color(0.3f, 0.95f, 0.4f), 0);
  Image* badge = UiElements::Picture("LevelBadge", track, {{0, 0.5f}, {-70, 0}, {120, 120}}, Color(1, 0.35f, 0.6f));
  badge->sprite = UiElements::SpriteNamed("ui-circle");
  hud->lvlTxt = UiElements::Label("Level", badge, {{0.5f, 0.5f}, {0, 0}, {120, 120}}, "1", 64);

  // The pivot is the top left corner, like the anchor, so the offset is a plain margin: the button
  // spans 40 to 240 from the left and 40 to 130 from the top.
  Button* restart =
      MakeButton("Restart", panel, {{0, 1}, {40, -40}, {200, 90}, {0, 1}}, Color(0, 0, 0, 0.35f));
  hud->restartButton = restart;
  restart->GetComponent<Image>()->sprite = UiElements::SpriteNamed("ui-panel");
  UiElements::Label("Label", restart->rectTransform(), {{0.5f, 0.5f}, {0, 0}, {200, 90}}, "RESTART", 36);

  // With the pivot on its left edge the counter starts 300 in from the right side and, being 260
  // wide, ends 40 short of it.
  hud->diamondsTxt = UiElements::DiamondCount("RunDiamonds", panel, {{1, 1}, {-300, -310}, {260, 80}, {0, 0.5f}}, 56);

  RectTransform* partners = UiElements::Element("Partners", panel, {{0.5f, 1}, {-70, -330}, {280, 110}});
  hud->partnerImg = UiElements::Picture("Icon", partners, {{0, 0.5f}, {50, 0}, {100, 100}}, Color(1, 0.4f, 0.7f));
  // The hero's colour tints the icon; its glyph follows the colour.
  hud->partnerImg->gameObject()->AddComponent<GlyphIcon>()->image = hud->partnerImg.get();
  // Pivot and alignment are both at the left, so the number keeps its distance from the icon and
  // grows to the right as digits are added.
  hud->partnersTxt =
      UiElements::Label("Count", partners, {{0, 0.5f}, {120, 0}, {160, 110}, {0, 0.5f}}, "0", 84, TextAnchor::MiddleLeft);

  // Its third child is the icon that the later themes turn white together with the fill.
  RectTransform* power = UiElements::Element("PowerUpBar", panel, {{0.5f, 0}, {30, 200}, {700, 56}});
  UiElements::Picture("Back", power, {{0.5f, 0.5f}, {0, 0}, {700, 56}}, kBarBack);
  hud->powerUpFill = Bar("Fill", power, {{0.5f, 0.5f}, {0, 0}, {700, 56}}, Color(1, 0.3f, 0.8f), 0);
  // Back, fill and icon must stay in this order, because the icon is found by its position among
  // the children. Add anything new to this bar after it.
  UiElements::Picture("Icon", power, {{0, 0.5f}, {-50, 0}, {100, 100}}, Color(1, 0.85f, 0.1f))->sprite = UiElements::SpriteNamed("ui-circle");
}

void BuildFightingPanel(InGame* hud, Component* root) {
  RectTransform* panel = UiElements::FullScreen("Fighting", root);
  hud->fightingPanel = panel->gameObject();
  // Makes one labelled bar and returns its fill, the only part that changes later. The fill starts
  // at 1, a full bar, unlike the empty bars of the run.
  auto healthBar = [panel](const std::string& name, float y, const std::string& who, const Color& color) {
    RectTransform* bar = UiElements::Element(name, panel, {{0.5f, 1}, {60, y}, {600, 48}});
    UiElements::Picture("Back", bar, {{0.5f, 0.5f}, {0, 0}, {600, 48}}, kBarBack);
    // The pivot is at the right edge, so the name ends 20 left of the bar and longer names grow
    // away from it, not over it.
    UiElements::Label("Who", bar, {{0, 0.5f}, {-20, 0}, {160, 60}, {1, 0.5f}}, who, 40, TextAnchor::MiddleRight);
    return Bar("Fill", bar, {{0.5f, 0.5f}, {0, 0}, {600, 48}}, color, 1);
  };
  // The two bars are 80 apart and 48 high, which leaves 32 between them.
  hud->playerHealthBar = healthBar("PlayerHealth", -440, "YOU", Color(0.3f, 0.95f, 0.4f));
  hud->bossHealthBar = healthBar("BossHealth", -520, "BOSS", Color(1, 0.25f, 0.2f));
  UiElements::Label("PunchHint", panel, {{0.5f, 0}, {0, 360}, {900, 110}}, "TAP TO PUNCH", 72);
}

}  // namespace

InGame* HudPrefab::Build(const Definition& definition) {
  EventSystem::current();  // the world's event system, made on first use

  RectTransform* canvasRect = RectTransform::Create("HUD Canvas");
  auto* canvas = canvasRect->gameObject()->AddComponent<Canvas>();
  canvas->referenceResolution = Vector2(1080, 1920);

  RectTransform* root = UiElements::FullScreen("InGame", canvas);
  auto* hud = root->gameObject()->AddComponent<InGame>();
  hud->shouldHelp = definition.shouldHelp;
  hud->m_HammerPrefab = HammerPiece();

  // Drawn in this order, so later ones lie on top: the wallet stays visible on every screen.
  hud->totalDiamondsTxt = UiElements::DiamondCount("Wallet", root, {{1, 1}, {-340, -80}, {300, 100}, {0, 0.5f}}, 64);
  BuildStartScreen(hud, root);
  BuildPlayingPanel(hud, root);
  BuildFightingPanel(hud, root);
  // Switched off only after they are built, since the functions above fill them in through the
  // component's pointers.
  hud->playingPanel->SetActive(false);
  hud->fightingPanel->SetActive(false);

  // Opaque until the first power-up fades it out; it never takes a press.
  Image* flash = UiElements::FullScreen("Flash", root)->gameObject()->AddComponent<Image>();
  flash->SetColor(kWhite);
  flash->raycastTarget = false;
  // Disables the image, not its object, so enabling this one component is enough to show the
  // flash. As the last child of the root it covers every screen.
  flash->SetEnabled(false);
  hud->flashImg = flash;
  return hud;
}

// The prefab wraps a function that makes a new piece each time it runs. The mesh is a static
// inside it, built on the first run and shared by all later pieces, so it must not be altered
// through a single one.
Prefab HudPrefab::HammerPiece() {
  return Prefab("HammerPiece", [] {
    GameObject* piece = GameObject::Create("HammerPiece");
    auto* renderer = piece->AddComponent<Renderer>();
    static const std::shared_ptr<Mesh> mesh =
        MeshBuilder("HammerPiece")
            .Add(MeshBuilder::RoundedBox({1.2f, 0.7f, 0.7f}, 0.12f), {0, 0.8f, 0})
            .Add(MeshBuilder::Cylinder(0.14f, 1.4f, 8), {0, 0, 0})
            .Build();
    renderer->mesh = mesh;
    renderer->SetSharedMaterial(Palette::Toon("HammerPiece", Palette::Gold, Palette::GoldShadow));
    return piece;
  });
}
