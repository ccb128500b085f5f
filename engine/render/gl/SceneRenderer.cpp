/*
 * Draws one camera's view of the world in passes whose order matters. Draw sorts the DrawList's
 * entries into opaque, shadow and see-through lists, then draws opaque meshes, the sky, blob
 * shadows and finally see-through things from far to near. Meshes go through the mesh shader,
 * alone or by way of the batcher, while shadows, particles, sprites and text share the quad batch.
 * The lists are members reused between calls, and their items point at matrices and meshes owned
 * elsewhere, which must stay in place until Draw returns. GL's culling state is mirrored in
 * cullState_, so it should be changed through SetCulling.
 */
#include "engine/render/gl/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowGround.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/MeshBatcher.h"
#include "engine/render/gl/MeshShader.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/SkyRenderer.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"

namespace engine {

namespace {

// The world-space sphere around a mesh's bounds under a transform.
void BoundingSphere(const Matrix4x4& model, const Vector3& lo, const Vector3& hi, Vector3& center, float& radius) {
  center = Vector3(model * Vector4((lo + hi) * 0.5f, 1));
  // The columns' lengths are the scales along the mesh's axes. The largest is used, so a mesh
  // stretched along one axis stays inside its sphere: a box from -1 to 1 scaled by (1, 1, 3) gets
  // a radius of about 1.73 * 3 = 5.2.
  const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                glm::length(Vector3(model[2]))});
  radius = glm::length(hi - lo) * 0.5f * scale;
}

constexpr size_t kPrefetchAhead = 8;

QuadBatch::Vertex V(const Vector3& p, Vector2 uv, const Color& c) { return {p, uv, c}; }

// Decides the pass a mesh is drawn in: no material means opaque, "Water" is see-through whatever
// its colour, and others are see-through when their _Color has an alpha below 0.999. A material
// without _Color is opaque.
bool Blended(const Material* m) {
  if (!m) return false;
  if (m->shader == "Water") return true;
  auto it = m->colors().find("_Color");
  return it != m->colors().end() && it->second.a < 0.999f;
}

}  // namespace

// The height of one em in world units. A font size of zero or less counts as 13, so a character
// size of 1 gives 13 * 0.1 = 1.3.
float SceneRenderer::TextMeshEm(float characterSize, int fontSize) {
  return characterSize * static_cast<float>(fontSize > 0 ? fontSize : 13) * 0.1f;
}

// Draws into the framebuffer and viewport the caller has set. `first` marks the camera that clears
// the colour and draws the sky; the others add to its picture.
void SceneRenderer::Draw(Camera& camera, bool first) {
  const View v = View::Of(camera);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Needed before the clear below as well, since glClear leaves depth alone while depth writes are
  // off.
  glDepthMask(GL_TRUE);
  // Every mesh winds its front faces counter-clockwise seen from outside, so the hidden half of
  // each solid is dropped before it is rasterised. Sheets (double-sided meshes) and mirrored
  // transforms are set per draw.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  // Records what the calls above have just set; SetCulling skips GL calls by comparing against it.
  cullState_ = CullState::Back;
  glDisable(GL_BLEND);
  if (first) {
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // A later camera keeps the colours drawn so far but starts with fresh depth, so its meshes
    // cover the earlier view whatever their distance.
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  // Gather what this camera sees.
  opaque_.clear();
  shadows_.clear();
  blended_.clear();
  const DrawList* drawables = World::Current().Find<DrawList>();
  static const std::vector<DrawList::Entry> kNone;
  const std::vector<DrawList::Entry>& entries = drawables ? drawables->entries() : kNone;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Thousands of components and transforms lie all over the heap: ask for those a few entries
    // ahead while this one is looked at, or the walk waits on memory for each.
    if (i + kPrefetchAhead < entries.size()) {
      const DrawList::Entry& ahead = entries[i + kPrefetchAhead];
      const char* c = reinterpret_cast<const char*>(ahead.component);
      const char* t = reinterpret_cast<const char*>(ahead.transform);
      // Steps of 64 bytes, a common cache line size, reach across the object. A prefetch is only a
      // hint and does not fault, so it does no harm when the component is of another type than
      // Renderer.
      for (size_t at = 0; at < sizeof(Renderer); at += 64) __builtin_prefetch(c + at);
      for (size_t at = 0; at < sizeof(Transform); at += 64) __builtin_prefetch(t + at);
    }
    const DrawList::Entry& entry = entries[i];
    switch (entry.kind) {
      case DrawList::Kind::Mesh: {
        auto* r = static_cast<Renderer*>(entry.component);
        const GpuMesh* gpu = p_.meshes.Get(r->mesh);
        if (!gpu) continue;
        const Matrix4x4& model = entry.transform->localToWorldMatrix();
        Vector3 center;
        float radius;
        BoundingSphere(model, gpu->boundsMin, gpu->boundsMax, center, radius);
        // Gathered before the visibility test, because a caster outside the view can still have
        // its shadow inside it. DrawShadow tests the shadow itself.
        if (r->castShadows && r->shadowSlot() >= 0) shadows_.push_back({0, r, 0, nullptr, gpu, &model});
        if (!v.Sees(center, radius)) continue;
        const float depth = v.Depth(center);
        const std::shared_ptr<Mesh>* mesh = &r->mesh;
        const GpuMesh* drawn = gpu;
        if (!r->lods().empty()) {
          // The level follows the size on screen of the full mesh's sphere, so the choice does not
          // depend on the level last drawn. An empty level draws nothing, though the shadow
          // gathered above remains.
          mesh = &r->MeshAt(v.Pixels(depth, radius));
          if (!*mesh || (*mesh)->indices.empty()) continue;
          // The same address means the full mesh was chosen, whose GPU copy is already at hand.
          drawn = mesh == &r->mesh ? gpu : p_.meshes.Get(*mesh);
          if (!drawn) continue;
        }
        // The first material alone decides for the whole mesh.
        if (Blended(r->sharedMaterials.empty() ? nullptr : r->sharedMaterials[0].get()))
          blended_.push_back({depth, r, 0, mesh, drawn, &model});
        else
          opaque_.push_back({depth, r, 0, mesh, drawn, &model});
        break;
      }
      case DrawList::Kind::Particles: {
        auto* ps = static_cast<ParticleSystem*>(entry.component);
        // Kinds 1, 2 and 3 stand for particles, sprites and text in the see-through loop below; 0
        // is a mesh. A particle system is sorted as one item by its own position, not particle by
        // particle.
        if (ps->particleCount() > 0) blended_.push_back({v.Depth(ps->transform()->position()), ps, 1});
        break;
      }
      case DrawList::Kind::Sprite: {
        auto* sr = static_cast<SpriteRenderer*>(entry.component);
        if (sr->sprite && sr->color().a > 0) blended_.push_back({v.Depth(sr->transform()->position()), sr, 2});
        break;
      }
      case DrawList::Kind::Text: {
        auto* tm = static_cast<TextMesh*>(entry.component);
        if (!tm->text.empty() && tm->color().a > 0) blended_.push_back({v.Depth(tm->transform()->position()), tm, 3});
        break;
      }
    }
  }

  // Opaque meshes front to back, so hidden pixels are rejected early.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
  p_.meshShader.BeginCamera(v.viewProjection, v.eye, Time::time);
  for (const Item& item : opaque_) {
    auto* r = static_cast<Renderer*>(item.component);
    const Material* material = r->sharedMaterials.empty() ? nullptr : r->sharedMaterials[0].get();
    const Mesh& mesh = **item.mesh;
    // Batchable meshes are only gathered here and drawn by the Flush after the loop, behind the
    // single ones in draw order. The depth test keeps the picture right all the same.
    if (MeshBatcher::Batchable(mesh, material)) {
      p_.batcher.Add(mesh, *item.gpu, *item.model, material);
      ++p_.stats.meshes;
      p_.stats.triangles += static_cast<int>(mesh.indices.size() / 3);
    } else {
      DrawMesh(v, r, *item.mesh);
    }
  }
  SetCulling(CullState::Back);  // the batches' state, whatever the last single mesh needed
  p_.batcher.Flush(p_.meshShader, p_.textures);
  // From here on nothing is culled: the sky's triangle, blob shadows, flipped sprites and see-through
  // meshes, whose far side shows through their near side.
  SetCulling(CullState::None);
  if (first && RenderSettings::skybox) {
    p_.sky.Draw(*RenderSettings::skybox, glm::inverse(v.viewProjection), v.eye);
    ++p_.stats.drawCalls;
  }

  // Blob shadows lie on the ground over the opaque scene.
  glEnable(GL_BLEND);
  // Alpha has factors of its own so that an opaque target stays opaque: drawing 0.5 over 1 gives
  // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // See-through things are tested against the opaque depth but leave none of their own, so they do
  // not cut holes in each other.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the shadows towards the camera in depth, so they do not flicker against the ground they
  // lie on.
  glPolygonOffset(-1, -4);
  // Begin turns fog off and no SetFog follows, so blob shadows are drawn unfogged.
  p_.batch.Begin(v.viewProjection);
  p_.batch.SetTexture(p_.softDiscTexture);
  for (const Item& item : shadows_) DrawShadow(v, item);
  p_.batch.Flush();
  glDisable(GL_POLYGON_OFFSET_FILL);

  // See-through things back to front.
  std::sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  // Tells which of the two paths is set up. Runs of quads are gathered together, but must be
  // flushed before a mesh that comes after them in the order, or the nearer mesh would be drawn
  // first.
  bool meshMode = true;
  // Repeated because the sky and the shadow batch have been drawn with other programs since the
  // opaque pass.
  p_.meshShader.BeginCamera(v.viewProjection, v.eye, Time::time);
  for (const Item& item : blended_) {
    if (item.kind == 0) {
      if (!meshMode) {
        p_.batch.Flush();
        // The batch has switched to its own program, so the mesh shader is set up again.
        p_.meshShader.BeginCamera(v.viewProjection, v.eye, Time::time);
        meshMode = true;
      }
      DrawMesh(v, item.component, *item.mesh);
      continue;
    }
    if (meshMode) {
      p_.batch.Begin(v.viewProjection);
      p_.batch.SetFog(RenderSettings::fog, RenderSettings::fogColor, RenderSettings::fogStartDistance,
                      RenderSettings::fogEndDistance, v.eye);
      meshMode = false;
    }
    if (item.kind == 1) DrawParticles(v, item.component);
    if (item.kind == 2) DrawSprite(item.component);
    if (item.kind == 3) DrawText(item.component);
  }
  // Draws the quads left when the list does not end with a mesh, while blending is still on.
  p_.batch.Flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::DrawMesh(const View&, Component* component, const std::shared_ptr<Mesh>& mesh) {
  auto* r = static_cast<Renderer*>(component);
  const GpuMesh* gpu = p_.meshes.Get(mesh);
  if (!gpu) return;
  const Matrix4x4& model = r->transform()->localToWorldMatrix();
  // None means the whole pass runs without culling, so single meshes leave it alone; otherwise the
  // state is chosen anew for each mesh.
  if (cullState_ != CullState::None) {
    // A mirroring transform turns the winding around on screen.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    SetCulling(mesh->doubleSided ? CullState::Off : mirrored ? CullState::BackMirrored : CullState::Back);
  }
  p_.meshShader.SetObject(model);
  p_.meshShader.SetMaterial(r->sharedMaterial().get(), p_.textures);
  glBindVertexArray(gpu->vertexArray);
  glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++p_.stats.drawCalls;
  ++p_.stats.meshes;
  p_.stats.triangles += gpu->indexCount / 3;
}

// Off and None both disable culling in GL but differ for DrawMesh: Off belongs to one double-sided
// mesh and is replaced by the next, while None holds for the rest of the view.
void SceneRenderer::SetCulling(CullState state) {
  if (state == cullState_) return;
  const bool on = state == CullState::Back || state == CullState::BackMirrored;
  const bool wasOn = cullState_ == CullState::Back || cullState_ == CullState::BackMirrored;
  if (on != wasOn) on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
  // The winding is set whenever culling is on, and put back to counter-clockwise when a mirrored
  // mesh is followed by an unculled state.
  if (on || cullState_ == CullState::BackMirrored) glFrontFace(state == CullState::BackMirrored ? GL_CW : GL_CCW);
  cullState_ = state;
}

void SceneRenderer::DrawShadow(const View& v, const Item& item) {
  const ShadowGround::Column column = ShadowGround::ColumnOf(*item.model, item.gpu->boundsMin, item.gpu->boundsMax);
  // The cheaper rejection comes first, before the caster's ground is looked up.
  if (!ShadowGround::MaySee(v, column)) return;
  // Found before the draw, in this frame's render phase.
  const ShadowGround* found = World::Current().Find<ShadowGround>();
  const ShadowGround::Caster* caster = found ? found->At(static_cast<Renderer*>(item.component)->shadowSlot()) : nullptr;
  if (!caster || !caster->found) return;
  const Vector3 ground = caster->ground;
  const float height = std::max(0.0f, column.lo.y - ground.y);
  // Fades evenly with the height of the caster's underside above the ground: at half of
  // kFadeHeight the fade is 0.5 and the alpha 0.34 * 0.5 = 0.17. A caster sunk into the ground
  // counts as height 0.
  const float fade = std::clamp(1.0f - height / ShadowGround::kFadeHeight, 0.0f, 1.0f);
  const float radius = column.reach;
  if (fade <= 0 || !v.Sees(ground, radius)) return;
  const Color c(0.05f, 0.07f, 0.16f, 0.34f * fade);
  // Lifted slightly, in addition to the polygon offset, to keep clear of the ground.
  const Vector3 p = ground + Vector3(0, 0.02f, 0);
  p_.batch.Quad(V(p + Vector3(-radius, 0, -radius), {0, 0}, c), V(p + Vector3(radius, 0, -radius), {1, 0}, c),
                V(p + Vector3(radius, 0, radius), {1, 1}, c), V(p + Vector3(-radius, 0, radius), {0, 1}, c));
}

void SceneRenderer::DrawParticles(const View& v, Component* component) {
  auto* ps = static_cast<ParticleSystem*>(component);
  p_.batch.SetTexture(p_.softDiscTexture);
  for (const Particle& particle : ps->particles()) {
    const Vector3 at = ps->WorldPosition(particle);
    const float h = particle.size * 0.5f;
    // A sphere of half the size is enough although the quad's corners reach further, as the disc
    // texture is fully transparent beyond that distance.
    if (h <= 0 || !v.Sees(at, h)) continue;
    // Built from the camera's right and up axes, so the quad faces the camera.
    const Vector3 r = v.right * h, u = v.up * h;
    const Color& c = particle.color;
    p_.batch.Quad(V(at - r - u, {0, 0}, c), V(at + r - u, {1, 0}, c), V(at + r + u, {1, 1}, c),
                  V(at - r + u, {0, 1}, c));
  }
}

void SceneRenderer::DrawSprite(Component* component) {
  auto* sr = static_cast<SpriteRenderer*>(component);
  const Sprite& s = *sr->sprite;
  const float tw = s.texture ? static_cast<float>(s.texture->width) : 1;
  const float th = s.texture ? static_cast<float>(s.texture->height) : 1;
  float u0 = s.rect.x / tw, u1 = s.rect.xMax() / tw;
  // The rect is measured from the bottom: in a texture 64 high, a rect at y 0 and 16 high gives
  // vBottom 1 and vTop 0.75.
  float vBottom = 1 - s.rect.y / th, vTop = 1 - s.rect.yMax() / th;  // rows are stored top first
  // Flipping swaps texture coordinates only, so the quad keeps its place around the pivot.
  if (sr->flipX) std::swap(u0, u1);
  if (sr->flipY) std::swap(vBottom, vTop);
  const Vector2 size = s.worldSize();
  // Puts the pivot at the transform's origin: a pivot of 0.5 on a width of 2 spans -1 to 1.
  const float x0 = -s.pivot.x * size.x, x1 = x0 + size.x;
  const float y0 = -s.pivot.y * size.y, y1 = y0 + size.y;
  const Matrix4x4& m = sr->transform()->localToWorldMatrix();
  auto at = [&m](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
  const Color& c = sr->color();
  p_.batch.SetTexture(p_.textures.Get(s.texture));
  p_.batch.Quad(V(at(x0, y0), {u0, vBottom}, c), V(at(x1, y0), {u1, vBottom}, c), V(at(x1, y1), {u1, vTop}, c),
                V(at(x0, y1), {u0, vTop}, c));
}

void SceneRenderer::DrawText(Component* component) {
  auto* tm = static_cast<TextMesh*>(component);
  const float em = TextMeshEm(tm->characterSize, tm->fontSize);
  const int align = tm->alignment == TextAlignment::Left ? 0 : tm->alignment == TextAlignment::Center ? 1 : 2;
  TextLayout::Block block = TextLayout::Set(p_.font, tm->text, em, tm->lineSpacing, 0, align);
  const int anchor = static_cast<int>(tm->anchor);
  // Reads the anchor as row * 3 + column, so its enum has to keep that numbering. Anchor 4 on a
  // block of 4 by 2 moves it left by 2 and up by 1, centring it on the origin; anchor 0 leaves it
  // where it is.
  const float dx = -block.size.x * 0.5f * static_cast<float>(anchor % 3);
  const float dy = block.size.y * 0.5f * static_cast<float>(anchor / 3);
  const Matrix4x4& m = tm->transform()->localToWorldMatrix();
  auto at = [&](float x, float y) { return Vector3(m * Vector4(x + dx, y + dy, 0, 1)); };
  const Color& c = tm->color();
  // The atlas holds coverage in its red channel; read as colours, the glyphs would come out as
  // solid red-tinted boxes.
  p_.batch.SetTexture(p_.fontTexture, QuadBatch::Kind::Coverage);
  for (const TextQuad& q : block.quads)
    p_.batch.Quad(V(at(q.min.x, q.min.y), q.uvMin, c), V(at(q.max.x, q.min.y), {q.uvMax.x, q.uvMin.y}, c),
                  V(at(q.max.x, q.max.y), q.uvMax, c), V(at(q.min.x, q.max.y), {q.uvMin.x, q.uvMax.y}, c));
}

}  // namespace engine
