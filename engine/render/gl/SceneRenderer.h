#pragma once
#include <memory>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/ViewVolume.h"

namespace engine {

class Camera;
struct Mesh;
class Component;
class FontAtlas;
class GpuMeshCache;
struct GpuMesh;
class GpuTextureCache;
class MeshBatcher;
class MeshShader;
class QuadBatch;
class SkyRenderer;
struct FrameStats;

// Draws what one camera sees of the current world: the sky, opaque meshes, blob shadows under
// characters (skinned mesh renderers), see-through meshes back to front, then particles, sprite
// renderers and 3D texts back to front. Meshes outside the view are skipped; small opaque ones are
// batched by material. Opaque meshes lose their back faces unless they are double-sided.
class SceneRenderer {
 public:
  struct Parts {
    GpuMeshCache& meshes;
    GpuTextureCache& textures;
    MeshShader& meshShader;
    MeshBatcher& batcher;
    SkyRenderer& sky;
    QuadBatch& batch;
    const FontAtlas& font;
    unsigned fontTexture;
    unsigned softDiscTexture;  // white disc fading out to its rim
    FrameStats& stats;
  };

  explicit SceneRenderer(const Parts& parts) : p_(parts) {}

  // `first`: this camera clears the colour (the sky or its background); later ones only the depth.
  void Draw(Camera& camera, bool first);

  // Parts whose bounding sphere spans fewer pixels than this across are skipped: far partners' eyes
  // and buttons cost triangles and show nothing.
  static constexpr float kSmallestPixels = ViewVolume::kSmallestPixels;

  // World size of the em of a 3D text: characterSize times the font size (13 when 0), a tenth each.
  static float TextMeshEm(float characterSize, int fontSize);

 private:
  struct Item {
    float depth;
    Component* component;
    int kind;  // 0 mesh, 1 particles, 2 sprite, 3 text
    const std::shared_ptr<Mesh>* mesh = nullptr;  // a mesh item's near or far mesh
    const GpuMesh* gpu = nullptr;                  // and its uploaded copy
    const Matrix4x4* model = nullptr;              // and its place, which holds through the draw
  };
  using View = ViewVolume;
  // Back, BackMirrored: cull back faces, counter-clockwise or (mirrored transform) clockwise fronts.
  // Off: a double-sided mesh within the culled pass. None: the pass that culls nothing.
  enum class CullState { Back, BackMirrored, Off, None };
  void SetCulling(CullState state);
  void DrawMesh(const View& view, Component* renderer, const std::shared_ptr<Mesh>& mesh);
  void DrawShadow(const View& view, const Item& caster);
  void DrawParticles(const View& view, Component* system);
  void DrawSprite(Component* sprite);
  void DrawText(Component* text);

  Parts p_;
  std::vector<Item> opaque_, shadows_, blended_;
  CullState cullState_ = CullState::None;
};

}  // namespace engine
