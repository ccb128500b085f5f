#include "game/scenes/StrengthTesterPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/EffectPrefabs.h"
#include "game/scenes/FinaleStagePrefab.h"
#include "game/art/MaterialLibrary.h"
#include "game/art/Palette.h"
#include "game/art/StrengthTesterModel.h"
#include "game/scenes/TrackPrefab.h"
#include "game/ui/UiElements.h"
#include "game/finale/ButtonTrigger.h"
#include "game/finale/FinaleFraming.h"
#include "game/finale/Quata.h"
#include "game/finale/StrengthTester.h"
#include "game/level/ColumSetup.h"

using namespace engine;

namespace {

RectTransform* Element(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
  return UiElements::Element(name, parent, {anchor, position, size});
}

Image* Picture(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
               const Color& color) {
  Image* image = Element(name, parent, {0.5f, 0.5f}, position, size)->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  image->raycastTarget = false;  // the tap that stops the pointer is read by the hero, not the bar
  return image;
}

// The power bar with its three zones, graded from the centre: green within 40, yellow to 150, red beyond.
// Colour is not the only cue: the zones step up in height towards the centre and each is named.
void BuildCanvas(StrengthTester* tester) {
  RectTransform* canvasRect = RectTransform::Create("StrengthCanvas");
  auto* canvas = canvasRect->gameObject()->AddComponent<Canvas>();
  canvas->referenceResolution = Vector2(1080, 1920);
  tester->bar = canvasRect->gameObject();

  RectTransform* power = Element("PowerBar", canvasRect->transform(), {0.5f, 0.5f}, {0, 520}, {640, 90});
  const float half = StrengthTesterPrefab::BarHalfWidth;
  Transform* powerT = power->transform();
  Picture("Bad", powerT, {0, 0}, {2 * half + 40, 46}, Color(0.95f, 0.25f, 0.2f));
  Picture("Great", powerT, {0, 0}, {300, 70}, Color(1, 0.85f, 0.15f));
  Picture("Perfect", powerT, {0, 0}, {80, 100}, Color(0.3f, 0.95f, 0.35f));
  auto name = [&](const std::string& text, float x, float y) {
    UiElements::Label("Zone" + text, power, {{0.5f, 0.5f}, {x, y}, {160, 46}}, text, 32, TextAnchor::MiddleCenter,
                      Color(0.08f, 0.1f, 0.22f));
  };
  // Two rows below the bar, so the names never run into one another.
  name("PERFECT", 0, -108);
  for (float side : {-1.0f, 1.0f}) {
    name("GREAT", side * 95, -64);
    name("BAD", side * (150 + half) / 2, -108);
  }
  RectTransform* pointer = Picture("Pointer", powerT, {-half, 0}, {18, 120}, Color::white())->rectTransform();
  tester->m_pointer = pointer->transform();
  tester->strengthBar = power->gameObject();
  power->gameObject()->SetActive(false);  // shown when the hero is ready to smash

  Text* counter = Element("Counter", canvasRect->transform(), {0.5f, 0.5f}, {0, 700}, {800, 200})
                      ->gameObject()
                      ->AddComponent<Text>();
  counter->text = "0";
  counter->fontSize = 150;
  counter->alignment = TextAnchor::MiddleCenter;
  counter->SetColor(Color::white());
  counter->raycastTarget = false;
  tester->m_TextTotalScore = counter;
}

ParticleSystem* Confetti(Transform* parent, const std::string& name, const Vector3& at, float side) {
  Transform* holder = GameObject::Create(name + "At", parent)->transform();
  holder->SetLocalPosition(at);
  holder->SetLocalEulerAngles({-60, side * 25, 0});
  return EffectPrefabs::Burst(holder, name, Palette::Gold, 120, 14, 0.35f, 2.5f);
}

}  // namespace

StrengthTester* StrengthTesterPrefab::Build(const MaterialLibrary& m, const FinaleData& finale,
                                            float groundHeight, float lastEndPointHeight) {
  const float z = finale.z;
  TrackPrefab::StopPoint(m, {0, groundHeight, z});
  TrackPrefab::Finish(m, {0, groundHeight, z}, lastEndPointHeight);
  FinaleStagePrefab::Build(m, {0, lastEndPointHeight, z}, StageLength);

  StrengthTesterParts parts = StrengthTesterModel::Build(nullptr, m, finale.columnHeight);
  GameObject* root = parts.root;
  // Roughly where the tap will put it; CalculateHitPos moves it to the hammer's landing place.
  root->transform()->SetPosition(
      {0, lastEndPointHeight,
       z + TrackPrefab::LastEndPointAhead + 56.0f + StrengthTesterModel::ButtonDistance});
  auto* tester = root->AddComponent<StrengthTester>();
  tester->fixedPoint = finale.fixedPoint;
  tester->type = Ease::Linear;
  tester->typee = Ease::OutCubic;  // no overshoot: the bell rings only for flights that reach it

  // The button: the hammer's collider tagged "Hammer" entering this trigger starts the test.
  auto* button = parts.button->AddComponent<ButtonTrigger>();
  auto* pad = parts.button->AddComponent<BoxCollider>();
  pad->SetSize(ButtonTriggerSize);
  pad->SetCenter({0, ButtonTriggerSize.y * 0.5f, 0});
  pad->SetIsTrigger(true);
  button->Eff = parts.buttonEffect;
  tester->m_Trigger = button;
  tester->m_TargetHit = parts.button->transform();

  // The weight: a kinematic body carrying its trigger ball up the column.
  Transform* weight = parts.weight->transform();
  auto* body = parts.weight->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* ball = parts.weight->AddComponent<SphereCollider>();
  ball->SetRadius(WeightRadius);
  ball->SetIsTrigger(true);
  auto* quata = parts.weight->AddComponent<Quata>();
  quata->test = tester;
  tester->m_Target = weight;
  tester->m_Rigid = body;
  // The camera's goal after the hit rides with the weight; the bell brings it close. Where it
  // stands for the hammer the hero brings is FinaleFraming's, with the finale's other camera points.
  parts.focusCamera->transform()->SetParent(weight, false);
  root->AddComponent<FinaleFraming>();
  tester->m_FocusCamera = parts.focusCamera;
  quata->m_FocusCamera = parts.focusCamera->transform();

  parts.bell->tag = "Bell";
  auto* bell = parts.bell->AddComponent<BoxCollider>();
  bell->SetSize({1.5f, 1.1f, 1.5f});
  bell->SetCenter({0, 0.55f, 0});
  bell->SetIsTrigger(true);
  tester->ringBellObject = parts.light;

  auto* column = parts.column->AddComponent<ColumSetup>();
  for (TextMesh* mark : parts.marks) column->m_TextMeshs.emplace_back(mark);
  column->GenerateThuoc2();

  const float top = finale.columnHeight;
  tester->leftSparyConfetti = Confetti(root->transform(), "LeftConfetti", {-3.5f, top * 0.6f, -1}, -1);
  tester->rightSparyConfetti = Confetti(root->transform(), "RightConfetti", {3.5f, top * 0.6f, -1}, 1);

  BuildCanvas(tester);
  return tester;
}
