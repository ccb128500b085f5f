#pragma once
// The materials a level shares, made once from the palette: the scene builder makes one library per
// level and hands its materials to the prefabs and to the scene-set fields (the hero's colour
// materials, the hammer holders' and partners' per-skin lists, the level master's themes).
#include <array>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/math/Color.h"
#include "game/ui/HammerColor.h"

class HammerModelMaker;

class MaterialLibrary {
 public:
  using MaterialPtr = std::shared_ptr<engine::Material>;
  using MaterialList = std::vector<MaterialPtr>;

  MaterialLibrary();

  // The hero's body materials (greenMat, yellowMat, pinkMat) and the rainbow one (raindowMat).
  const MaterialPtr& Body(HammerColor c) const;
  const MaterialPtr& Rainbow() const { return rainbow_; }
  // One material per skin id for a colour: a hammer holder's m_MaterialPinks / Blues / Yellows.
  const MaterialList& Hammers(HammerColor c) const;
  const MaterialPtr& HammerDetail(int skin) const;  // the skin's trim
  const MaterialPtr& HammerHandle(int skin) const;
  // One material per skin id for a partner colour: a partner's m_MaterialsPink / Green / Yellow.
  const MaterialList& Partners(HammerColor c) const;
  const MaterialPtr& PartnerBody(HammerColor c) const;
  // What builds a partner's hammer models in a colour: one for all the level's partners of it.
  const std::shared_ptr<const HammerModelMaker>& PartnerHammers(HammerColor c) const;
  const MaterialPtr& GateFrame(HammerColor c) const;
  const MaterialPtr& GateCurtain(HammerColor c) const;

  // The level master's theme arrays (skyboxs, fogColors, waterTextures) and the rainbow look
  // (skybox_MultColor, fog_skboxColor, waterTex).
  const MaterialList& Skyboxes() const { return skyboxes_; }
  const std::vector<engine::Color>& FogColors() const { return fogColors_; }
  const std::vector<std::shared_ptr<engine::Texture>>& WaterTextures() const { return waterTextures_; }
  const MaterialPtr& RainbowSkybox() const { return rainbowSkybox_; }
  engine::Color RainbowFog() const;
  const std::shared_ptr<engine::Texture>& RainbowWaterTexture() const { return rainbowWaterTexture_; }
  // A water surface's material, showing theme 0 until its water handler picks the level's theme.
  const MaterialPtr& Water() const { return water_; }

  // Figures.
  MaterialPtr skin, hair, eyes, pants, shoes, glove, glyph, glyphEdge, boss, bossLimbs;
  // Track and props.
  MaterialPtr track, trackEdge, hazard, hazardStripe, metal, wood, brickA, brickB, lava, lavaCrust, diamond,
      gold, buttonBase, buttonCap, testerBody, testerColumn, light, cube, finishDark, finishLight, stopLine;

 private:
  std::array<MaterialPtr, 3> bodies_, partnerBodies_, gateFrames_, gateCurtains_;
  std::array<MaterialList, 3> hammers_, partners_;
  std::array<std::shared_ptr<const HammerModelMaker>, 3> partnerHammers_;
  MaterialList hammerDetails_, hammerHandles_;
  MaterialPtr rainbow_;
  MaterialList skyboxes_;
  std::vector<engine::Color> fogColors_;
  std::vector<std::shared_ptr<engine::Texture>> waterTextures_;
  MaterialPtr rainbowSkybox_;
  std::shared_ptr<engine::Texture> rainbowWaterTexture_;
  MaterialPtr water_;
};
