/*
 * Builds the four result panels of a level scene. Each build method gets a hidden panel and its
 * card from Panel, puts the panel's component on the full-screen object and the visible pieces on
 * the card, and stores in the component the pieces it works with. Pieces placed directly on the
 * card are measured from its centre.
 */
#include "game/scenes/PanelsPrefab.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Sprite.h"
#include "game/art/ArtSprites.h"
#include "game/art/Palette.h"
#include "game/ui/UiElements.h"
#include "game/ui/LevelCompleted.h"
#include "game/ui/LevelFailed.h"
#include "game/ui/PanelNewHammer.h"
#include "game/ui/PanelRating.h"

using namespace engine;

namespace {

using UI = UiElements;

const Color kDim{0, 0, 0, 0.6f};
const Color kCard{1, 1, 1, 0.97f};
const Color kInk{0.15f, 0.16f, 0.3f};
const Color kGreen{0.2f, 0.78f, 0.35f};
const Color kBlue{0.2f, 0.55f, 1};
const Color kOrange{1, 0.55f, 0.15f};
const Color kGrey{0.55f, 0.58f, 0.66f};

// The position in the list is the skin id, so the order has to follow the ids that
// ArtSprites::HammerPictureName takes.
std::vector<std::shared_ptr<Sprite>> HammerPictureList() {
  std::vector<std::shared_ptr<Sprite>> pictures;
  for (int id = 0; id < Palette::SkinCount; ++id)
    pictures.push_back(UI::SpriteNamed(ArtSprites::HammerPictureName(id)));
  return pictures;
}

// A hidden full-screen panel: the dimmed backdrop that takes every press, and a card on it.
RectTransform* Panel(const std::string& name, RectTransform* canvas, RectTransform*& card, float height) {
  // The component goes on the returned panel, so it shares an object with what is shown and
  // hidden; the content goes on the card, handed back through the reference.
  RectTransform* panel = UI::FullScreen(name, canvas);
  UI::Backdrop("Dim", panel, kDim);
  card = UI::Picture("Card", panel, {{0.5f, 0.5f}, {0, 0}, {940, height}}, kCard, "ui-panel", true)
             ->rectTransform();
  // Switched off before the caller adds its component and pieces, so those are built under an
  // inactive object.
  panel->gameObject()->SetActive(false);
  return panel;
}

// A ribbon with the title on it, at zero scale until the panel's sequence grows it.
Image* Title(RectTransform* card, const std::string& text, const Color& color, float y) {
  Image* ribbon = UI::Picture("Title", card, {{0.5f, 0.5f}, {0, y}, {820, 170}}, color, "ui-panel");
  UI::Label("Text", ribbon, {{0.5f, 0.5f}, {0, 0}, {820, 170}}, text, 88);
  // The text is a child of the ribbon, so one scale hides and grows both.
  ribbon->transform()->SetLocalScale(Vector3(0, 0, 0));
  return ribbon;
}

// The smiley, small and turned until its tween brings it in.
Image* Smiley(RectTransform* card, float y) {
  Image* smiley = UI::Picture("Smiley", card, {{0.5f, 0.5f}, {0, y}, {300, 300}}, Color::white());
  smiley->transform()->SetLocalScale(Vector3(0, 0, 0));
  smiley->transform()->SetLocalEulerAngles(Vector3(0, 0, -90));
  return smiley;
}

// Pops the picture up when the hammer is unlocked; it rests at its normal size otherwise.
std::shared_ptr<AnimatorController> AppearController() {
  // Built on first use and shared by every animator given it, so a change to it at run time would
  // reach them all.
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("NewHammer");
    c->AddTrigger("Appear");
    c->AddState("Idle", std::make_shared<AnimationClip>("Idle", 0.0f));
    auto pop = std::make_shared<AnimationClip>("Appear", 0.6f);
    // The 300 wide picture swells to 405 in a quarter of a second and is back at 300 when the clip
    // ends, so it neither starts nor stops with a jump.
    AnimationCurve scale;
    scale.AddKey(0.0f, Vector3(1, 1, 1));
    scale.AddKey(0.25f, Vector3(1.35f, 1.35f, 1.35f));
    scale.AddKey(0.6f, Vector3(1, 1, 1));
    // The curve finds its target by name below the animator's object, so it needs the child called
    // Picture that BuildLevelCompleted makes in the NewHammer group. The silhouette beside it has
    // no curve and keeps its size.
    pop->SetCurve("Picture", AnimatedProperty::LocalScale, std::move(scale));
    int appear = c->AddState("Appear", pop);
    // The trigger works from whichever state is current. No transition leads back to Idle, and
    // none is needed for the size, since the clip ends at the normal scale.
    c->AddAnyStateTransition(appear).OnTrigger("Appear");
    return c;
  }();
  return controller;
}

}  // namespace

LevelCompleted* PanelsPrefab::BuildLevelCompleted(RectTransform* canvas) {
  RectTransform* card = nullptr;
  RectTransform* panel = Panel("LevelCompleted", canvas, card, 1500);
  auto* lc = panel->gameObject()->AddComponent<LevelCompleted>();
  lc->youwin = Title(card, "LEVEL COMPLETE!", kOrange, 640);
  lc->simlyImg = Smiley(card, 380);
  lc->smilies = {UI::SpriteNamed("smile-happy")};
  lc->m_TextOrigin = UI::DiamondCount("Reward", card, {{0.5f, 0.5f}, {-120, 170}, {360, 110}}, 80);
  lc->m_TextOrigin->SetColor(kInk);

  RectTransform* group = UI::Element("NewHammer", card, {{0.5f, 0.5f}, {0, -110}, {400, 380}});
  lc->m_HammerGroup = group->gameObject();
  UI::Label("Caption", group, {{0.5f, 1}, {0, 10}, {600, 70}}, "NEW HAMMER", 48, TextAnchor::MiddleCenter,
            kInk);
  // The black picture and the filled one have the same place and size, and the second is drawn on
  // top: at a fill of 0.4 two fifths of the height show in colour and the rest stays black.
  lc->m_ImageNewHammerBlack =
      UI::Picture("Silhouette", group, {{0.5f, 0.5f}, {0, 0}, {300, 300}}, Color::black());
  Image* picture = UI::Picture("Picture", group, {{0.5f, 0.5f}, {0, 0}, {300, 300}}, Color::white());
  picture->type = Image::Type::Filled;
  picture->fillMethod = Image::FillMethod::Vertical;
  picture->fillOrigin = 0;
  picture->SetFillAmount(0);
  lc->m_ImageNewHammer = picture;
  lc->m_TextNewHammerProgress = UI::Label("Progress", group, {{0.5f, 0}, {0, -30}, {300, 80}}, "0%", 64,
                                          TextAnchor::MiddleCenter, kInk);
  auto* animator = group->gameObject()->AddComponent<Animator>();
  animator->runtimeAnimatorController = AppearController();
  lc->m_AnimatorNewHammer = animator;
  lc->m_HammerSprites = HammerPictureList();

  lc->x3RewardButton = UI::TextButton("BonusButton", card, {{0.5f, 0.5f}, {0, -460}, {780, 170}}, kGreen,
                                      "+" + std::to_string(LevelCompleted::BonusDiamonds) + "  WATCH AD", 64);
  lc->nextBtn = UI::TextButton("NextButton", card, {{0.5f, 0.5f}, {0, -640}, {360, 110}}, kGrey, "NEXT", 56);
  // This button lies at the same height as the bonus button and would cover it, so the two must
  // not be shown together. The panel starts with the bonus button on and both NEXT buttons off.
  lc->nextButtonNoAds =
      UI::TextButton("NextButtonNoAds", card, {{0.5f, 0.5f}, {0, -460}, {640, 170}}, kBlue, "NEXT", 72);
  lc->nextBtn->gameObject()->SetActive(false);
  lc->nextButtonNoAds->gameObject()->SetActive(false);
  return lc;
}

LevelFailed* PanelsPrefab::BuildLevelFailed(RectTransform* canvas) {
  RectTransform* card = nullptr;
  RectTransform* panel = Panel("LevelFailed", canvas, card, 1300);
  auto* lf = panel->gameObject()->AddComponent<LevelFailed>();
  lf->youloose = Title(card, "LEVEL FAILED", Color(0.85f, 0.25f, 0.3f), 540);
  lf->simlyImg = Smiley(card, 250);
  lf->smilies = {UI::SpriteNamed("smile-sad")};

  // The revive offer and the single retry below are two groups on the same spot, from 0 down to
  // -600, under the smiley whose lower edge is at 100. Show one at a time, or their buttons lie on
  // each other.
  RectTransform* offer = UI::Element("PanelRevive", card, {{0.5f, 0.5f}, {0, -300}, {900, 600}});
  lf->panelRevive = offer->gameObject();
  lf->revive = UI::TextButton("ReviveButton", offer, {{0.5f, 0.5f}, {0, 80}, {780, 170}}, kGreen,
                              "REVIVE  WATCH AD", 64);
  lf->retry =
      UI::TextButton("RetryButton", offer, {{0.5f, 0.5f}, {0, -130}, {360, 110}}, kGrey, "No, thanks", 48);
  // Off at first, so the offer opens with the revive button alone.
  lf->retry->gameObject()->SetActive(false);

  RectTransform* only = UI::Element("PanelRetry", card, {{0.5f, 0.5f}, {0, -300}, {900, 600}});
  lf->panelRetry = only->gameObject();
  lf->retry2 = UI::TextButton("RetryButton2", only, {{0.5f, 0.5f}, {0, 80}, {640, 170}}, kBlue, "RETRY", 72);
  return lf;
}

PanelNewHammer* PanelsPrefab::BuildNewHammer(RectTransform* canvas) {
  RectTransform* card = nullptr;
  RectTransform* panel = Panel("PanelNewHammer", canvas, card, 1300);
  auto* ph = panel->gameObject()->AddComponent<PanelNewHammer>();
  UI::Label("Title", card, {{0.5f, 0.5f}, {0, 520}, {900, 140}}, "NEW HAMMER UNLOCKED!", 72,
            TextAnchor::MiddleCenter, kInk);
  // Unlike the completed panel's picture this one is not Filled, so it shows whole from the start.
  ph->m_ImageNewHammer = UI::Picture("Picture", card, {{0.5f, 0.5f}, {0, 130}, {520, 520}}, Color::white());
  ph->m_HammerSprites = HammerPictureList();
  Button* claim = UI::TextButton("ClaimButton", card, {{0.5f, 0.5f}, {0, -300}, {780, 170}}, kGreen,
                                 "CLAIM  WATCH AD", 64);
  ph->m_ButtonClaim = claim;
  ph->m_ButtonSkip =
      UI::TextButton("SkipButton", card, {{0.5f, 0.5f}, {0, -490}, {360, 110}}, kGrey, "Skip", 48);
  // The panel opens with the claim button alone; skip has to be switched on later.
  ph->m_ButtonSkip->gameObject()->SetActive(false);
  return ph;
}

PanelRating* PanelsPrefab::BuildRating(RectTransform* canvas) {
  RectTransform* card = nullptr;
  RectTransform* panel = Panel("PanelRating", canvas, card, 900);
  auto* pr = panel->gameObject()->AddComponent<PanelRating>();
  UI::Label("Title", card, {{0.5f, 0.5f}, {0, 300}, {900, 120}}, "Enjoying Bellstrike?", 72,
            TextAnchor::MiddleCenter, kInk);
  UI::Label("Question", card, {{0.5f, 0.5f}, {0, 170}, {900, 90}}, "How many stars would you give it?", 48,
            TextAnchor::MiddleCenter, kInk);
  // The three answers are active from the start, so this panel, unlike the others, has no button
  // waiting to be switched on.
  pr->m_BtnHigh =
      UI::TextButton("HighStar", card, {{0.5f, 0.5f}, {0, 10}, {700, 150}}, Palette::Gold, "5 stars", 64);
  pr->m_BtnLow =
      UI::TextButton("LowStar", card, {{0.5f, 0.5f}, {0, -170}, {700, 130}}, kOrange, "1 - 4 stars", 56);
  pr->m_BtnLater = UI::TextButton("Later", card, {{0.5f, 0.5f}, {0, -330}, {360, 100}}, kGrey, "Later", 48);
  return pr;
}
