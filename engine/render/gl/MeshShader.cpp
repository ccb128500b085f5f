/*
 * Draws meshes with a table of programs compiled from one vertex and one fragment source, whose
 * defines choose what each variant computes. BeginCamera only stores the camera's values and
 * raises a serial; SetMaterial then picks a variant, makes it current and has ApplyCamera send
 * those values if the variant's serial is behind. BeginCamera must therefore come before a
 * camera's first SetMaterial, while SetObject writes context-wide attributes and fits on either
 * side of it. Programs come from the constructor, from BuildAhead or on first use through Get,
 * which falls back to the plain lit one when a build throws.
 */
#include "engine/render/gl/MeshShader.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GpuTextureCache.h"

namespace engine {

namespace {

// One program per kind of material (MODE) and with or without a texture: a software rasteriser
// pays for every varying in each triangle's setup and for every instruction in each pixel, so each
// variant interpolates and computes only what its kind needs. Prefixed with the variant's defines.
const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
// The object's place: one value for a whole draw, or one per instance of an instanced draw.
layout(location = 3) in mat4 a_model;
layout(location = 7) in mat3 a_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec4 u_texTransform;
out vec3 v_world;
#if MODE != 2
out vec3 v_normal;
#endif
#if TEXTURED || MODE == 4
out vec2 v_uv;
#endif
#if MODE == 3
out vec3 v_local;
#endif
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  v_world = world.xyz;
#if MODE != 2
  v_normal = a_normalMatrix * a_normal;
#endif
#if TEXTURED || MODE == 4
  v_uv = a_uv * u_texTransform.xy + u_texTransform.zw;
#endif
#if MODE == 3
  v_local = a_position;
#endif
  gl_Position = u_viewProjection * world;
}
)";

// Toon light turns from shade to lit while n·l goes from 0 to 0.1, so 0.05 gives an even mix.
// Squaring the rim twice makes a fourth power: 0.5 becomes 0.0625 and stays faint away from the
// edge. GLSL's mod follows the floor, so a band of -0.5 becomes -1 and then index 6, inside the
// array. With fog from 10 to 30, a pixel 20 away is half fog.
const char* kFragment = R"(
precision highp float;
in vec3 v_world;
#if MODE != 2
in vec3 v_normal;
#endif
#if TEXTURED || MODE == 4
in vec2 v_uv;
#endif
#if MODE == 3
in vec3 v_local;
#endif
uniform vec4 u_color;
uniform vec4 u_shadowColor;
uniform sampler2D u_texture;
uniform vec3 u_light;  // towards the light
uniform vec3 u_ambient;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
uniform vec3 u_eye;
uniform vec3 u_rainbow[7];
uniform float u_rainbowSpeed;
uniform float u_time;
uniform float u_gloss;
out vec4 fragColor;

vec3 Toon(vec3 lit, vec3 shade, vec3 n, vec3 v) {
  float ndl = dot(n, u_light);
  float t = smoothstep(0.0, 0.1, ndl);
  vec3 c = mix(shade, lit, t);
  // A thin bright rim keeps silhouettes clear against the track.
  float rim = 1.0 - max(dot(n, v), 0.0);
  rim *= rim;
  rim *= rim;
  c += rim * 0.18 * lit;
#if GLOSS
  vec3 h = normalize(u_light + v);
  float s = step(0.96 - 0.03 * u_gloss, max(dot(n, h), 0.0));
  c = mix(c, vec3(1.0), s * 0.5 * u_gloss);
#endif
  return c;
}

void main() {
  // A software rasteriser runs both sides of every branch for each block of pixels, so what a
  // material or the fog leaves out is left out of the program instead (GLOSS, FOG). The eye
  // vector serves both the lighting and the fog distance.
#if MODE != 2 || FOG
  vec3 toEye = u_eye - v_world;
#endif
#if MODE != 2
  vec3 n = normalize(v_normal);
  vec3 v = normalize(toEye);
  if (dot(n, v) < 0.0) n = -n;  // both sides of thin sheets and flags light alike
#endif
  // Most of the art is flat colour: sampling a white pixel for it would only cost time.
#if TEXTURED
  vec4 tex = texture(u_texture, v_uv);
#else
  vec4 tex = vec4(1.0);
#endif
  vec4 base = u_color * tex;
  vec3 c;
  float alpha = base.a;
#if MODE == 1
  c = Toon(base.rgb, u_shadowColor.rgb * tex.rgb, n, v);
#elif MODE == 2
  c = base.rgb;
#elif MODE == 3
  float band = v_local.y * 2.0 + v_local.z * 0.6 - u_time * u_rainbowSpeed;
  int i = int(mod(floor(band), 7.0));
  vec3 col = u_rainbow[i];
  c = Toon(col, col * 0.72, n, v) * u_color.rgb;
#elif MODE == 4
  vec4 ripples = texture(u_texture, v_uv + vec2(0.0, u_time * 0.05));
  c = mix(u_shadowColor.rgb, u_color.rgb, 0.35) * 0.4 + ripples.rgb * u_color.rgb * 0.75;
  alpha = u_color.a;
#else
  float ndl = max(dot(n, u_light), 0.0);
  c = base.rgb * (u_ambient + (vec3(1.0) - u_ambient) * ndl);
#endif
#if FOG
  // Linear fog by distance, per pixel: the ground is a few huge triangles.
  float d = length(toEye);
  c = mix(u_fogColor, c, clamp((u_fogRange.y - d) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0));
#endif
  fragColor = vec4(c, alpha);
}
)";

// These numbers are the MODE values tested in the GLSL above and must stay below kModes, as they
// also index the variant table. A name that matches nothing is drawn plain lit.
int ModeOf(const std::string& shader) {
  if (shader == "Toon") return 1;
  if (shader == "Unlit") return 2;
  if (shader == "Rainbow") return 3;
  if (shader == "Water") return 4;
  return 0;
}

Color ColorOr(const Material& m, const char* property, const Color& fallback) {
  auto it = m.colors().find(property);
  return it == m.colors().end() ? fallback : it->second;
}

}  // namespace

// Points from the light down into the scene; the shader wants the opposite, so ApplyCamera negates
// it.
Vector3 MeshShader::LightDirection() { return glm::normalize(Vector3(0.35f, -0.85f, 0.55f)); }

MeshShader::MeshShader() {
  // A sampler object overrides the wrap and filter settings of whatever texture shares its unit,
  // so the texture itself stays unchanged for other users.
  glGenSamplers(1, &repeatSampler_);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The plain program stands in for any other that cannot build, so the renderer starts only with
  // it. What every level draws (each kind under fog, and the hammers' glossy toon) is built by
  // BuildAhead, one program a frame after the first: the start screen shows before them and the
  // first frame that shows a new kind of material does not stall. The rest (no fog, other gloss)
  // when first needed.
  Build({0, false, true, false});
  // Queues nine keys, the untextured plain one being built already; the glossy toon below makes
  // ten, within the eleven slots of ahead_.
  for (int mode = 0; mode < kModes; ++mode)
    for (int textured = 0; textured < 2; ++textured)
      if (mode != 0 || textured) ahead_[aheadCount_++] = {mode, textured != 0, true, false};
  // Pushed last, so it is the first that BuildAhead takes from the back.
  ahead_[aheadCount_++] = {1, false, true, true};
}

// Skips keys that were built or failed meanwhile and builds at most one. The call that builds the
// last key already returns false.
bool MeshShader::BuildAhead() {
  while (aheadCount_ > 0) {
    const Key key = ahead_[--aheadCount_];
    if (variants_[key.Index()].program || variants_[key.Index()].failed) continue;  // drawn already
    // Get, unlike Build, catches a failed compile and marks the variant; its fallback here is the
    // fogged plain program, which exists since the constructor.
    Get(key);
    return aheadCount_ > 0;
  }
  return false;
}

int MeshShader::programsBuilt() const {
  int n = 0;
  for (const Variant& v : variants_) n += v.program != nullptr;
  return n;
}

MeshShader::~MeshShader() { glDeleteSamplers(1, &repeatSampler_); }

void MeshShader::Build(const Key& key) {
  // GLSL ES wants the version directive on the very first line, so the defines go in front of
  // sources that carry none.
  const std::string defines = "#version 300 es\n#define MODE " + std::to_string(key.mode) + "\n#define TEXTURED " +
                              (key.textured ? "1" : "0") + "\n#define FOG " + (key.fog ? "1" : "0") +
                              "\n#define GLOSS " + (key.gloss ? "1" : "0") + "\n";
  const std::string vertex = defines + kVertex, fragment = defines + kFragment;
  // A glossy, untextured toon under fog is named "mesh/1fg".
  const std::string name = "mesh/" + std::to_string(key.mode) + (key.textured ? "t" : "") + (key.fog ? "f" : "") +
                           (key.gloss ? "g" : "");
  Variant& v = variants_[key.Index()];
  // If this throws, v.program stays null, which Get relies on to tell a failed variant from a
  // built one.
  v.program = std::make_unique<ShaderProgram>(name.c_str(), vertex.c_str(), fragment.c_str());
  ShaderProgram& p = *v.program;
  v.uViewProjection = p.Uniform("u_viewProjection");
  v.uColor = p.Uniform("u_color");
  v.uShadowColor = p.Uniform("u_shadowColor");
  v.uTexture = p.Uniform("u_texture");
  v.uTexTransform = p.Uniform("u_texTransform");
  v.uLight = p.Uniform("u_light");
  v.uAmbient = p.Uniform("u_ambient");
  v.uFogColor = p.Uniform("u_fogColor");
  v.uFogRange = p.Uniform("u_fogRange");
  v.uEye = p.Uniform("u_eye");
  v.uRainbow = p.Uniform("u_rainbow[0]");
  v.uRainbowSpeed = p.Uniform("u_rainbowSpeed");
  v.uTime = p.Uniform("u_time");
  v.uGloss = p.Uniform("u_gloss");
}

// The reference points into a fixed array, so current_ may keep its address. Toon with fog and
// gloss but no texture sits in slot 11.
MeshShader::Variant& MeshShader::Get(const Key& key) {
  Variant& v = variants_[key.Index()];
  if (v.program) return v;
  if (!v.failed) {
    try {
      Build(key);
      return v;
    } catch (const std::exception& e) {
      // Remembered so that a broken variant is compiled and logged once, not on every draw.
      v.failed = true;
      Log::Error(std::string("A mesh shader cannot be built, so its materials are drawn plain: ") + e.what());
    }
  }
  const Key plain{0, false, key.fog, false};
  // Ends the recursion: a plain key that failed would otherwise ask for itself forever.
  if (plain.Index() == key.Index()) throw std::runtime_error("the plain mesh shader cannot be built");
  return Get(plain);
}

void MeshShader::BeginCamera(const Matrix4x4& viewProjection, const Vector3& eye, float time) {
  viewProjection_ = viewProjection;
  eye_ = eye;
  time_ = time;
  // Held for the whole camera, so its materials agree on fog even if the setting changes midway.
  fog_ = RenderSettings::fog;
  ++cameraSerial_;
  current_ = nullptr;  // the next material picks its program and brings it up to date
}

// The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1) gives
// (0.5, 1, 1). The model's 3x3 part must be invertible.
void MeshShader::SetObject(const Matrix4x4& model) {
  // Attribute values outside an array are the context's, shared by every program.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  // A matrix attribute takes one location per column: 3 to 6 for the model, 7 to 9 for the normal
  // matrix.
  for (int i = 0; i < 4; ++i) glVertexAttrib4fv(static_cast<GLuint>(kModelAttribute + i), glm::value_ptr(model[i]));
  for (int i = 0; i < 3; ++i)
    glVertexAttrib3fv(static_cast<GLuint>(kNormalMatrixAttribute + i), glm::value_ptr(normalMatrix[i]));
}

// glUniform calls write to the program in use, so v must be current already. Light and fog
// settings are read here, not in BeginCamera.
void MeshShader::ApplyCamera(Variant& v) {
  glUniformMatrix4fv(v.uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  const Vector3 towardsLight = -LightDirection();
  glUniform3f(v.uLight, towardsLight.x, towardsLight.y, towardsLight.z);
  const Color& a = RenderSettings::ambientLight;
  glUniform3f(v.uAmbient, a.r, a.g, a.b);
  const Color& f = RenderSettings::fogColor;
  glUniform3f(v.uFogColor, f.r, f.g, f.b);
  glUniform2f(v.uFogRange, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
  glUniform3f(v.uEye, eye_.x, eye_.y, eye_.z);
  glUniform1f(v.uTime, time_);
  glUniform1i(v.uTexture, 0);
  v.cameraSerial = cameraSerial_;
}

void MeshShader::SetMaterial(const Material* material, GpuTextureCache& textures) {
  static const Material plain;
  const Material& m = material ? *material : plain;
  const int mode = ModeOf(m.shader);
  std::shared_ptr<Texture> tex = m.mainTexture();
  const float gloss = m.GetFloat("_Gloss");
  // Gloss counts only for toon and rainbow, the modes that call Toon; elsewhere it would pick a
  // second program with the same result.
  Variant& v = Get({mode, tex != nullptr, fog_, (mode == 1 || mode == 3) && gloss > 0});
  // BeginCamera clears current_, so a camera's first material always calls Use, whatever program
  // was bound in between.
  if (current_ != &v) {
    v.program->Use();
    current_ = &v;
  }
  if (v.cameraSerial != cameraSerial_) ApplyCamera(v);
  const Color c = ColorOr(m, "_Color", Color::white());
  glUniform4f(v.uColor, c.r, c.g, c.b, c.a);
  // Blue is dimmed less, so shadows turn cool: white falls back to (0.7, 0.7, 0.78).
  const Color fallbackShadow(c.r * 0.7f, c.g * 0.7f, c.b * 0.78f, c.a);
  // Water has no shadow side and reuses this uniform for its deep colour.
  const Color s = ColorOr(m, mode == 4 ? "_DeepColor" : "_SColor", fallbackShadow);
  glUniform4f(v.uShadowColor, s.r, s.g, s.b, s.a);
  glUniform1f(v.uGloss, gloss);
  glActiveTexture(GL_TEXTURE0);
  // Bound even without a texture, because the water program samples it regardless of TEXTURED.
  glBindTexture(GL_TEXTURE_2D, textures.Get(tex));
  glBindSampler(0, repeatSampler_);
  Vector2 scale = tex ? m.mainTextureScale() : Vector2(1, 1);
  // A zero scale on both axes would stretch a single texel over the mesh, so it counts as unset.
  if (tex && scale == Vector2(0, 0)) scale = Vector2(1, 1);
  const Vector2 offset = tex ? m.GetTextureOffset("_MainTex") : Vector2(0, 0);
  glUniform4f(v.uTexTransform, scale.x, scale.y, offset.x, offset.y);
  if (mode == 3) {
    // Seven colours of three floats, tightly packed for glUniform3fv; alpha is dropped and a
    // missing band is white.
    GLfloat bands[21];
    for (int i = 0; i < 7; ++i) {
      const Color b = ColorOr(m, ("_Color" + std::to_string(i)).c_str(), Color::white());
      bands[i * 3] = b.r;
      bands[i * 3 + 1] = b.g;
      bands[i * 3 + 2] = b.b;
    }
    glUniform3fv(v.uRainbow, 7, bands);
    glUniform1f(v.uRainbowSpeed, m.GetFloat("_Speed"));
  }
}

}  // namespace engine
