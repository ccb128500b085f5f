/*
 * Draws small scenes offscreen and judges each frame by the pixels read back and by the renderer's
 * own counts of meshes, triangles, draw calls and uploads. A test places a camera and a few
 * objects, draws, and samples pixels whose content follows from the geometry. Tests with several
 * independent scenes build a new World for each case and draw through that one, while the others
 * use the fixture's world, where objects stay until destroyed. Fog and sky are set through the
 * static RenderSettings, not through the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/MeshShader.h"
#include "tests/engine/render/gl/RenderFixture.h"

using namespace engine;

namespace {

// The test colours must lie further apart than the tolerance given to Near, 12 or 20 levels, or a
// check could pass on the wrong one. The closest pair, the shade and the background, have reds of
// about 77 and 26.
const Color kBackground(0.1f, 0.2f, 0.3f);
const Color kRed(0.9f, 0.1f, 0.1f);
const Color kShade(0.3f, 0.0f, 0.4f);

class SceneRendering : public RenderFixture {};

TEST_F(SceneRendering, UnlitCubeFillsTheCentreAndTheBackgroundShowsAround) {
  MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  auto red = std::make_shared<Material>("Unlit", "Red");
  red->SetColor("_Color", kRed);
  MakeCube({0, 0, 0}, red);
  Render();
  // The cube's near face is 4.5 units away, where a unit covers about 37 pixels, so it takes up
  // the middle of the 108 x 192 view and leaves the corners bare.
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), kRed));
  EXPECT_TRUE(Near(At(2, 2), kBackground));
  EXPECT_TRUE(Near(At(kWidth - 3, kHeight - 3), kBackground));
}

TEST_F(SceneRendering, ToonFaceTowardsTheLightShowsColourAndFaceAwayShowsShadowColour) {
  struct Case {
    const char* name;
    Vector3 cameraPosition, cameraEuler;
    bool lit;
  };
  // The light comes from above: the cube's underside is in shadow, its top and the side the light
  // falls on are lit.
  const Case cases[] = {
      {"from above", {0, 5, 0}, {90, 0, 0}, true},
      {"from below", {0, -5, 0}, {-90, 0, 0}, false},
  };
  // The direction is the one the light travels in, so its negated y is positive when it comes from
  // above. Both cases rest on this; if the light were moved, the test stops here instead of
  // failing on colours.
  ASSERT_GT(-MeshShader::LightDirection().y, 0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Objects created from here on belong to this world, so the cube and camera of the previous
    // case are not in the frame.
    World fresh;
    MakeCamera(c.cameraPosition, c.cameraEuler, kBackground);
    auto toon = std::make_shared<Material>("Toon", "Toon");
    toon->SetColor("_Color", kRed);
    toon->SetColor("_SColor", kShade);
    MakeCube({0, 0, 0}, toon);
    int w = 0, h = 0;
    // The steps of Render() are done by hand because Render() draws the fixture's own world, not
    // this one.
    ASSERT_TRUE(target->BeginFrame(w, h));
    ASSERT_TRUE(fresh.Get<RenderSystem>().Draw(w, h));
    pixels = target->ReadPixels();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), c.lit ? kRed : kShade, 20))
        << At(kWidth / 2, kHeight / 2).r << "," << At(kWidth / 2, kHeight / 2).g << "," << At(kWidth / 2, kHeight / 2).b;
  }
}

TEST_F(SceneRendering, SkyboxGoesFromHorizonColourToTopColour) {
  const Color top(0.1f, 0.3f, 0.9f), bottom(0.9f, 0.9f, 0.6f);
  RenderSettings::skybox = std::make_shared<Material>("Skybox", "Sky");
  RenderSettings::skybox->SetColor("_TopColor", top);
  RenderSettings::skybox->SetColor("_BottomColor", bottom);
  MakeCamera({0, 0, 0}, {-40, 0, 0}, kBackground);  // looking up, past the horizon
  Render();
  // The view reaches 30 degrees either side of its axis, so the top row looks about 70 degrees up
  // and the bottom row about 10, still above the horizon. The bottom row is therefore a mix of
  // both colours, and is only asked to be clearly redder than the top.
  const Pixel high = At(kWidth / 2, 1), low = At(kWidth / 2, kHeight - 2);
  EXPECT_TRUE(Near(high, top, 20));
  EXPECT_GT(low.r, high.r + 60);  // nearer the horizon: warmer
  EXPECT_FALSE(Near(At(kWidth / 2, kHeight / 2), kBackground));
}

TEST_F(SceneRendering, SkyMatchesItsGradientAtEveryPixel) {
  // Every pixel within a couple of levels of the exact colour of its ray, the horizon's bright band
  // included, however the camera is turned.
  const Color top(0.2f, 0.45f, 0.95f), bottom(0.85f, 0.9f, 1.0f);
  RenderSettings::skybox = std::make_shared<Material>("Skybox", "Sky");
  RenderSettings::skybox->SetColor("_TopColor", top);
  RenderSettings::skybox->SetColor("_BottomColor", bottom);
  struct Case {
    Vector3 euler;
  };
  Camera* camera = MakeCamera({0, 3, 0}, {0, 0, 0}, kBackground);
  // All three views contain the horizon. The rolled one makes it cross the columns at a slant, so
  // a gradient that followed the screen's rows would fail.
  for (const Case& c : {Case{{-20, 0, 0}}, Case{{5, 30, 0}}, Case{{-10, 0, 12}}}) {  // up, turned, rolled
    SCOPED_TRACE(c.euler.x + c.euler.z);
    camera->transform()->SetEulerAngles(c.euler);
    Render();
    int worst = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // At() counts rows from the top and the ray's screen point from the bottom, hence the
        // flip. The halves aim at the pixel's centre.
        const Ray ray = camera->ScreenPointToRay(Vector3(x + 0.5f, kHeight - 1 - y + 0.5f, 0));
        const float dy = glm::normalize(ray.direction).y;
        // The blend starts just below the horizon, at dy = -0.02, and is complete at dy = 0.55; dy
        // = 0.265 gives t = 0.5, which the smoothing below keeps at 0.5.
        const float t = std::clamp((dy + 0.02f) / 0.57f, 0.0f, 1.0f);
        // Brightest at the horizon, where it adds 0.06 to each channel, and symmetric above and
        // below it; at dy = 0.1 about 0.015 is left.
        const float band = 0.06f * std::exp(-std::fabs(dy) * 14.0f);
        const float smooth = t * t * (3 - 2 * t);
        const Pixel p = At(x, y);
        const int got[3] = {p.r, p.g, p.b};
        const float want[3] = {bottom.r + (top.r - bottom.r) * smooth + band, bottom.g + (top.g - bottom.g) * smooth + band,
                               bottom.b + (top.b - bottom.b) * smooth + band};
        // The sum can pass 1, as the bottom colour's blue is already 1 before the band is added.
        // The target stores at most 255, so the expected value is capped in the same way.
        for (int k = 0; k < 3; ++k)
          worst = std::max(worst, std::abs(got[k] - static_cast<int>(std::min(want[k], 1.0f) * 255 + 0.5f)));
      }
    EXPECT_LE(worst, 3);
  }
}

TEST_F(SceneRendering, FogTurnsFarObjectsTowardsTheFogColour) {
  const Color fog(1, 1, 1);
  RenderSettings::fog = true;
  RenderSettings::fogColor = fog;
  RenderSettings::fogStartDistance = 1;
  RenderSettings::fogEndDistance = 10;
  MakeCamera({0, 0, -30}, {0, 0, 0}, kBackground);
  auto red = std::make_shared<Material>("Unlit", "Red");
  red->SetColor("_Color", kRed);
  // Scaled to 10, the cube has its near face 25 units from the camera, well past the fog's end at
  // 10, so nothing of the red may remain.
  MakeCube({0, 0, 0}, red)->transform()->SetLocalScale(Vector3(10));
  Render();
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), fog));
}

TEST_F(SceneRendering, FogFollowsEachPixelsDistanceOnHugeTriangles) {
  // The ground is one quad reaching far beyond the fog: its near part must keep its own colour.
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(1, 1, 1);
  RenderSettings::fogStartDistance = 20;
  RenderSettings::fogEndDistance = 40;
  MakeCamera({0, 2, 0}, {20, 0, 0}, kBackground);
  // All four corners are about 500 units or more from the camera, far beyond the fog's end at 40.
  // Fog worked out at the corners and interpolated would turn the whole quad white, even right in
  // front of the camera.
  auto ground = std::make_shared<Mesh>();
  ground->vertices = {{-500, 0, 1}, {500, 0, 1}, {500, 0, 1000}, {-500, 0, 1000}};
  ground->normals.assign(4, Vector3(0, 1, 0));
  ground->indices = {0, 1, 2, 0, 2, 3};
  auto red = std::make_shared<Material>("Unlit", "Red");
  red->SetColor("_Color", kRed);
  GameObject* go = GameObject::Create("Ground");
  auto* r = go->AddComponent<Renderer>();
  r->mesh = ground;
  r->SetSharedMaterial(red);
  Render();
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight - 2), kRed));             // a few units away
  // This row looks about 1.5 degrees below the horizon and meets the ground some 74 units away,
  // past the fog's end.
  EXPECT_TRUE(Near(At(kWidth / 2, 40), Color(1, 1, 1)));  // near the horizon: all fog
}

TEST_F(SceneRendering, FogTurnedOffBetweenFramesLeavesEveryKindOfMaterialItsOwnColour) {
  // Each kind of material has a program with fog and one without; the frame picks by the setting.
  for (const char* shader : {"Unlit", "Toon", "Standard"}) {
    SCOPED_TRACE(shader);
    World fresh;
    RenderSettings::fogColor = Color(1, 1, 1);
    RenderSettings::fogStartDistance = 1;
    RenderSettings::fogEndDistance = 10;
    MakeCamera({0, 30, 0}, {90, 0, 0}, kBackground);
    auto m = std::make_shared<Material>(shader, "Red");
    m->SetColor("_Color", kRed);
    // With the shadow colour red as well, the toon cube looks red whichever way its face is lit,
    // and one check serves all three shaders.
    m->SetColor("_SColor", kRed);
    MakeCube({0, 0, 0}, m)->transform()->SetLocalScale(Vector3(10));
    // Fog comes back in the third frame to show that the choice is made anew for each frame and
    // that neither program stays selected.
    for (bool fog : {true, false, true}) {
      RenderSettings::fog = fog;
      int w = 0, h = 0;
      ASSERT_TRUE(target->BeginFrame(w, h));
      ASSERT_TRUE(fresh.Get<RenderSystem>().Draw(w, h));
      pixels = target->ReadPixels();
      const Pixel p = At(kWidth / 2, kHeight / 2);
      EXPECT_EQ(Near(p, Color(1, 1, 1)), fog) << "fog " << fog << ": " << p.r << "," << p.g << "," << p.b;
      // Green tells the two apart without asking for the exact red, which a shaded material may
      // not give: the red has a green of about 26, the fog 255.
      EXPECT_EQ(p.g < 100, !fog) << "fog " << fog << ": " << p.r << "," << p.g << "," << p.b;
    }
  }
}

TEST_F(SceneRendering, AGlossyToonMaterialShowsAHighlightWhereTheLightGlancesOffAndAMatteOneDoesNot) {
  // The camera sits where the light reflects off the cube's top face into it.
  const Vector3 towardsLight = -MeshShader::LightDirection();
  const Vector3 n(0, 1, 0);
  // Mirrors the direction to the light about the normal: with the normal straight up, x and z
  // change sign and y stays, so (a, b, c) becomes (-a, b, -c).
  const Vector3 reflected = 2 * glm::dot(n, towardsLight) * n - towardsLight;
  struct Case {
    float gloss;
    bool highlight;
  };
  // The matte case runs again after the glossy one, so a gloss value left over from the frame
  // before would be caught.
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.gloss);
    World fresh;
    Camera* camera = MakeCamera(Vector3(0, 0.5f, 0) + reflected * 6.0f, {0, 0, 0}, kBackground);
    // Aims at the centre of the top face, so the pixel in the middle of the view is the one where
    // the mirrored light arrives.
    camera->transform()->LookAt(Vector3(0, 0.5f, 0));
    auto toon = std::make_shared<Material>("Toon", "Toon");
    toon->SetColor("_Color", kRed);
    toon->SetColor("_SColor", kShade);
    toon->SetFloat("_Gloss", c.gloss);
    MakeCube({0, 0, 0}, toon);
    int w = 0, h = 0;
    ASSERT_TRUE(target->BeginFrame(w, h));
    ASSERT_TRUE(fresh.Get<RenderSystem>().Draw(w, h));
    pixels = target->ReadPixels();
    const Pixel p = At(kWidth / 2, kHeight / 2);
    // Half way to white: green and blue rise from the red's 0.1 to over 0.5.
    EXPECT_EQ(p.g > 120 && p.b > 120, c.highlight) << p.r << "," << p.g << "," << p.b;
    EXPECT_GT(p.r, 200);  // the lit top face either way
  }
}

TEST_F(SceneRendering, MeshesAndTexturesUploadOnceAndAgainWhenTheyChange) {
  MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  auto video = std::make_shared<RenderTexture>(2, 2);
  auto screen = std::make_shared<Material>("Unlit", "Screen");
  screen->SetTexture("_MainTex", video);
  MakeCube({0, 0, 0}, screen);
  const uint8_t green[16] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  ASSERT_TRUE(video->SetPixels(green, sizeof green));
  Render();
  // The second frame changes nothing, so it must not add to the uploads. The texture count is kept
  // as a baseline rather than compared with a fixed number; only its growth matters below.
  Render();
  const RenderSystem& rs = world.Get<RenderSystem>();
  EXPECT_EQ(rs.meshCache()->uploads(), 1u);
  const size_t textureUploads = rs.textureCache()->uploads();
  EXPECT_FALSE(video->dirty);
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color(0, 1, 0)));

  const uint8_t blue[16] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  ASSERT_TRUE(video->SetPixels(blue, sizeof blue));
  // The refused call must leave the accepted blue in place: the next frame makes exactly one more
  // upload and shows blue.
  EXPECT_FALSE(video->SetPixels(blue, 4));  // the wrong size is refused
  Render();
  EXPECT_EQ(rs.textureCache()->uploads(), textureUploads + 1);
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color(0, 0, 1)));
}

TEST_F(SceneRendering, ObjectsOutsideTheViewOrTooSmallToSeeAreNotDrawn) {
  MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  auto red = std::make_shared<Material>("Unlit", "Red");
  MakeCube({0, 0, 0}, red);
  MakeCube({0, 0, -20}, red);   // behind the camera
  MakeCube({500, 0, 0}, red);   // far to the side
  // At 45 units a unit covers under 4 pixels, so this cube is less than a tenth of a pixel across.
  // It lies straight ahead, which leaves its size as the only reason to drop it.
  MakeCube({0, 0, 40}, red)->transform()->SetLocalScale(Vector3(0.02f));  // under a pixel across
  Render();
  EXPECT_EQ(world.Get<RenderSystem>().lastStats().meshes, 1);
}

TEST_F(SceneRendering, AFarMeshStandsInForASmallOneAndAnEmptyOneLeavesItOut) {
  MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  auto red = std::make_shared<Material>("Unlit", "Red");
  auto coarse = std::make_shared<Mesh>(*Cube());
  coarse->indices.resize(6);  // two triangles of the twelve
  coarse->RecalculateBounds();
  auto none = std::make_shared<Mesh>();
  struct Case {
    float z;
    std::shared_ptr<Mesh> far;
    int meshes, triangles;
  };
  // The cube's bounding sphere spans about 100 pixels of the 192 at 5 units and about 12 at 50.
  const Case cases[] = {{0, coarse, 1, 12}, {45, coarse, 1, 2}, {45, none, 0, 0}, {45, nullptr, 1, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    Renderer* renderer = MakeCube({0, 0, c.z}, red);
    if (c.far) renderer->AddLod(c.far, 30);
    Render();
    EXPECT_EQ(world.Get<RenderSystem>().lastStats().meshes, c.meshes);
    EXPECT_EQ(world.Get<RenderSystem>().lastStats().triangles, c.triangles);
    // The cases share the fixture's world, so a cube left behind would be counted in the next
    // case's frame.
    DestroyImmediate(renderer->gameObject());
  }
}

TEST_F(SceneRendering, MeshesSharingAMaterialAreDrawnInOneCall) {
  MakeCamera({0, 0, -12}, {0, 0, 0}, kBackground);
  auto red = std::make_shared<Material>("Unlit", "Red");
  red->SetColor("_Color", kRed);
  auto blue = std::make_shared<Material>("Unlit", "Blue");
  blue->SetColor("_Color", Color(0, 0, 1));
  // MakeCube builds a new mesh for each cube, so these share only their material. No mesh repeats
  // often enough to be instanced, and they have to be merged to reach one call per material.
  for (int i = 0; i < 5; ++i) MakeCube({-2.0f + static_cast<float>(i), 2, 0}, red)->transform()->SetLocalScale(Vector3(0.8f));
  MakeCube({0, -2, 0}, blue);
  Render();
  EXPECT_EQ(world.Get<RenderSystem>().lastStats().meshes, 6);
  EXPECT_EQ(world.Get<RenderSystem>().lastStats().drawCalls, 2);
  // Each cube still where its own transform puts it.
  const int redPixels = Count(0, 0, kWidth, kHeight / 2, [](Pixel p) { return Near(p, kRed); });
  // Each cube covers roughly 130 pixels, so the limit of 200 cannot be met if all five were drawn
  // on the same spot.
  EXPECT_GT(redPixels, 5 * 40);
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2 + 26), Color(0, 0, 1)));
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), kBackground));
}

TEST_F(SceneRendering, BackFacesAreCulledUnlessTheMeshIsDoubleSidedAndMirrorsKeepTheirFront) {
  struct Case {
    const char* name;
    bool facingAway, doubleSided, mirrored;
    const char* shader;  // "Unlit" meshes are batched, "Rainbow" ones drawn on their own
    bool drawn;
  };
  const Case cases[] = {
      {"front", false, false, false, "Unlit", true},
      {"back", true, false, false, "Unlit", false},
      {"back of a sheet", true, true, false, "Unlit", true},
      {"mirrored front", false, false, true, "Unlit", true},
      {"mirrored back", true, false, true, "Unlit", false},
      {"front, alone", false, false, false, "Rainbow", true},
      {"back, alone", true, false, false, "Rainbow", false},
      {"mirrored front, alone", false, false, true, "Rainbow", true},
      {"mirrored back, alone", true, false, true, "Rainbow", false},
      {"back of a sheet, alone", true, true, false, "Rainbow", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World fresh;
    MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
    // A square in XY whose front (counter-clockwise side) faces -Z, towards the camera.
    auto square = std::make_shared<Mesh>();
    square->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    square->normals.assign(4, Vector3(0, 0, -1));
    square->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    square->indices = {0, 1, 2, 0, 2, 3};
    square->doubleSided = c.doubleSided;
    square->RecalculateBounds();
    auto material = std::make_shared<Material>(c.shader, "Square");
    material->SetColor("_Color", kRed);
    // The Rainbow shader's numbered colours are set too, so that neither shader draws the square
    // in something close to the background.
    for (int i = 0; i < 7; ++i) material->SetColor("_Color" + std::to_string(i), kRed);
    GameObject* go = GameObject::Create("Square");
    go->transform()->SetEulerAngles({0, c.facingAway ? 180.0f : 0.0f, 0});
    // A negative scale on one axis reverses the winding on screen, though the same side still
    // faces the camera. The renderer has to swap its idea of front for such a mesh, or the
    // mirrored front would be culled and the mirrored back shown.
    if (c.mirrored) go->transform()->SetLocalScale({-1, 1, 1});
    auto* r = go->AddComponent<Renderer>();
    r->mesh = square;
    r->SetSharedMaterial(material);
    int w = 0, h = 0;
    ASSERT_TRUE(target->BeginFrame(w, h));
    ASSERT_TRUE(fresh.Get<RenderSystem>().Draw(w, h));
    pixels = target->ReadPixels();
    // Only compared with the background: what matters is whether the square was drawn, not which
    // colour it took.
    EXPECT_EQ(Near(At(kWidth / 2, kHeight / 2), kBackground), !c.drawn);
  }
}

TEST_F(SceneRendering, ASpriteBeyondTheFogTakesTheFogColourAndWithoutFogItsOwn) {
  auto solid = std::make_shared<Texture>();
  solid->width = solid->height = 1;
  solid->rgba = {255, 255, 255, 255};
  const Color fogColour(0.1f, 0.1f, 0.9f);
  for (bool fog : {true, false, true}) {
    SCOPED_TRACE(fog);
    World fresh;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColour;
    RenderSettings::fogStartDistance = 1;
    // The sprite is 6 units from the camera, twice the distance at which the fog is complete, so a
    // white sprite must show the pure fog colour.
    RenderSettings::fogEndDistance = 3;
    MakeCamera({0, 0, -6}, {0, 0, 0}, kBackground);
    auto* sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create("square", solid, Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1);
    int w = 0, h = 0;
    ASSERT_TRUE(target->BeginFrame(w, h));
    ASSERT_TRUE(fresh.Get<RenderSystem>().Draw(w, h));
    pixels = target->ReadPixels();
    const Pixel p = At(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(p, fog ? fogColour : Color(1, 1, 1))) << p.r << "," << p.g << "," << p.b;
  }
}

TEST_F(SceneRendering, ParticlesSpritesAndTextsDrawInTheWorld) {
  struct Case {
    const char* name;
    // Adds the component under test to an empty object at the origin, which the camera sees from 6
    // units away.
    std::function<void(GameObject*)> make;
    // A loose lower bound on the bright pixels, since the exact shape depends on the kind: the 1 x
    // 1 sprite covers about 28 x 28 pixels, far more than its 150.
    int minimumPixels;
  };
  const Color white(1, 1, 1);
  auto solid = std::make_shared<Texture>();
  solid->width = solid->height = 1;
  solid->rgba = {255, 255, 255, 255};
  const Case cases[] = {
      {"particles",
       [](GameObject* go) {
         auto* ps = go->AddComponent<ParticleSystem>();
         // Emitted by hand, without speed and from a tiny sphere, the three particles sit at the
         // middle of the view however the frame is timed.
         ps->playOnAwake = false;
         ps->startSpeed = MinMaxFloat(0);
         ps->startSize = MinMaxFloat(1.5f);
         ps->shape.type = ParticleShapeType::Sphere;
         ps->shape.radius = 0.01f;
         ps->Emit(3);
       },
       60},
      {"sprite",
       [solid](GameObject* go) {
         auto* sr = go->AddComponent<SpriteRenderer>();
         sr->sprite = Sprite::Create("square", solid, Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1);  // 1 x 1 units
       },
       150},
      {"text",
       [](GameObject* go) {
         auto* tm = go->AddComponent<TextMesh>();
         tm->text = "X8";
         tm->characterSize = 1;
         tm->anchor = TextAnchor::MiddleCenter;
       },
       60},
  };
  // The background's strongest channel is about 77, so it can never count as bright.
  auto bright = [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World fresh;
    MakeCamera({0, 0, -6}, {0, 0, 0}, kBackground);
    GameObject* go = GameObject::Create(c.name);
    c.make(go);
    int w = 0, h = 0;
    ASSERT_TRUE(target->BeginFrame(w, h));
    ASSERT_TRUE(fresh.Get<RenderSystem>().Draw(w, h));
    pixels = target->ReadPixels();
    const int near = Count(kWidth / 2 - 30, kHeight / 2 - 30, kWidth / 2 + 30, kHeight / 2 + 30, bright);
    EXPECT_GT(near, c.minimumPixels);
    EXPECT_EQ(Count(0, 0, kWidth, kHeight, bright), near);  // around its object only
  }
}

}  // namespace

namespace {

TEST_F(SceneRendering, ACrowdOfOneMeshIsDrawnAsInstancesEachWhereItsTransformPutsIt) {
  MakeCamera({0, 0, -12}, {0, 0, 0}, kBackground);
  auto red = std::make_shared<Material>("Unlit", "Red");
  red->SetColor("_Color", kRed);
  auto blue = std::make_shared<Material>("Unlit", "Blue");
  blue->SetColor("_Color", Color(0, 0, 1));
  // One mesh object for all ten cubes: it replaces the one MakeCube gives each renderer, because
  // parts are grouped by mesh object and equal contents would not do. It is also why a single mesh
  // upload is expected below.
  const std::shared_ptr<Mesh> cube = Cube();
  // Five red cubes in a row, the middle one mirrored (a run of its own, too short: merged), three
  // blue ones below mirrored (a mirrored run) and one plain blue one (merged).
  for (int i = 0; i < 5; ++i) {
    Renderer* r = MakeCube({-2.0f + static_cast<float>(i), 2, 0}, red);
    r->mesh = cube;
    // Mirroring leaves a cube's outline as it was and changes only its winding, so a wrong cull
    // side shows up as missing front faces rather than as a moved cube.
    r->transform()->SetLocalScale(Vector3(i == 2 ? -0.8f : 0.8f, 0.8f, 0.8f));
  }
  for (int i = 0; i < 5; ++i) {
    Renderer* r = MakeCube({-2.0f + static_cast<float>(i), -2, 0}, blue);
    r->mesh = cube;
    r->transform()->SetLocalScale(Vector3(i == 4 ? 0.8f : -0.8f, 0.8f, 0.8f));
  }
  Render();
  const FrameStats& stats = world.Get<RenderSystem>().lastStats();
  EXPECT_EQ(stats.meshes, 10);
  // Red: four instances and one merged; blue: four mirrored instances and one merged.
  EXPECT_EQ(stats.drawCalls, 4);
  EXPECT_EQ(world.Get<RenderSystem>().meshCache()->uploads(), 1u);
  // Every cube shows its front, mirrored or not: its centre pixel is its colour.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // 12 units away the view is about 6.9 units high: a unit is 192 / 13.9 pixels.
    const float unit = kHeight / (2 * 12 * std::tan(glm::radians(30.0f)));
    // The first cube stands 2 units left of the middle: 2 x 13.86 rounds to 28 pixels, so x is 54
    // - 28 = 26. Its row is 96 - 28 = 68, and the blue one's 96 + 28 = 124.
    const int x = kWidth / 2 + static_cast<int>(std::lround((-2.0f + static_cast<float>(i)) * unit));
    EXPECT_TRUE(Near(At(x, kHeight / 2 - static_cast<int>(std::lround(2 * unit))), kRed));
    EXPECT_TRUE(Near(At(x, kHeight / 2 + static_cast<int>(std::lround(2 * unit))), Color(0, 0, 1)));
  }
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), kBackground));
}

TEST_F(SceneRendering, BatchesCullBackFacesWhateverTheLastSingleMeshLeft) {
  // A square facing the camera, batched, and behind it a mirrored rainbow cube drawn on its own,
  // last (opaque meshes go front to back): the batch still keeps its front faces.
  MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  auto square = std::make_shared<Mesh>();
  square->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  square->normals.assign(4, Vector3(0, 0, -1));
  square->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  square->indices = {0, 1, 2, 0, 2, 3};
  square->RecalculateBounds();
  auto red = std::make_shared<Material>("Unlit", "Red");
  red->SetColor("_Color", kRed);
  MakeCube({0, 0, 0}, red)->mesh = square;
  auto rainbow = std::make_shared<Material>("Rainbow", "Bands");
  // Its negative scale needs the opposite front-face winding, and GL keeps such state until it is
  // set again. A batch that relied on the state it found would then cull the square's front.
  MakeCube({6, 0, 20}, rainbow)->transform()->SetLocalScale({-1, 1, 1});
  Render();
  // Both must have been drawn: if the rainbow cube fell outside the view, it would leave no state
  // behind and the colour check would prove nothing.
  EXPECT_EQ(world.Get<RenderSystem>().lastStats().meshes, 2);
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), kRed));
}

TEST_F(SceneRendering, ACopiedMeshIsUploadedOnItsOwnAndAFreedOneLetGo) {
  MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  auto red = std::make_shared<Material>("Unlit", "Red");
  red->SetColor("_Color", kRed);
  Renderer* r = MakeCube({0, 0, 0}, red);
  Render();
  // The same cache serves all the frames below, so its upload count is a running total: 1 for the
  // cube, 2 with the copy, 3 with the last new mesh.
  const GpuMeshCache& cache = *world.Get<RenderSystem>().meshCache();
  EXPECT_EQ(cache.uploads(), 1u);
  // A copy shares nothing with the original's GPU copy: the original may change or die alone.
  auto copy = std::make_shared<Mesh>(*r->mesh);
  // Two triangles instead of twelve, so the triangle count tells which of the two meshes was
  // drawn.
  copy->indices.resize(6);
  // Keeps the first mesh alive while the renderer shows the copy. Without this the assignment
  // below would drop its last owner, and there would be nothing to switch back to.
  std::shared_ptr<Mesh> original = r->mesh;
  r->mesh = copy;
  Render();
  EXPECT_EQ(cache.uploads(), 2u);
  EXPECT_EQ(world.Get<RenderSystem>().lastStats().triangles, 2);
  r->mesh = original;
  Render();
  EXPECT_EQ(cache.uploads(), 2u);  // the original's copy was kept
  EXPECT_EQ(world.Get<RenderSystem>().lastStats().triangles, 12);
  // The renderer already holds the original again, so this was the copy's last owner and the mesh
  // dies here.
  copy.reset();
  for (int i = 0; i < 120; ++i) Render();  // the cache lets go of dead meshes now and then
  // What is left is the original, which is still in use; only the dead copy may go.
  EXPECT_EQ(cache.size(), 1u);
  r->mesh = Cube();  // a new mesh may take the freed place
  Render();
  // The new mesh has the same contents as the original but is a different object, so it needs its
  // own upload and must not be taken for one the cache already knows.
  EXPECT_EQ(cache.uploads(), 3u);
  EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), kRed));
}

}  // namespace
