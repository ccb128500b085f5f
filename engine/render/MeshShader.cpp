/*
 * Owns the GLSL program for meshes and turns matrices, scene settings and material properties into
 * its uniforms. The constructor looks up the uniform locations once. BeginCamera then makes the
 * program current and sets what a whole view shares, after which SetObject and SetMaterial, in
 * either order, prepare each draw. Both write to whichever program is current, so another program
 * used in between calls for BeginCamera again. The shader name becomes a mode number that picks
 * the branch in the fragment shader.
 */
#include "engine/render/MeshShader.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/RenderSettings.h"
#include "engine/render/GpuTextureCache.h"

namespace engine {

namespace {

// The untransformed position is passed on as v_local so that rainbow bands stay fixed to the
// object as it moves. u_texTransform packs scale in xy and offset in zw: a uv of 0.5 with scale 2
// and offset 0.25 samples at 1.25.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform vec4 u_texTransform;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_local;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_local = a_position;
  v_normal = u_normalMatrix * a_normal;
  v_uv = a_uv * u_texTransform.xy + u_texTransform.zw;
  gl_Position = u_viewProjection * world;
}
)";

// Toon blends from shade to lit as the light's cosine goes from 0 to 0.1, so 0.05 is the halfway
// point; at gloss 1 the highlight starts where dot(n, h) reaches 0.93. Rainbow relies on GLSL's
// mod taking the divisor's sign, so band -1 wraps to index 6. Water reads u_shadowColor as its
// deep colour and samples the texture whatever u_textured says. With a fog range of 40 to 300, a
// point 170 away is half fog; the 0.001 floor prevents a division by zero when both ends are
// equal.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_local;
uniform vec4 u_color;
uniform vec4 u_shadowColor;
uniform int u_mode;  // 0 lit, 1 toon, 2 unlit, 3 rainbow, 4 water
uniform sampler2D u_texture;
uniform bool u_textured;
uniform vec3 u_light;  // towards the light
uniform vec3 u_ambient;
uniform bool u_fogOn;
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
  if (u_gloss > 0.0) {
    vec3 h = normalize(u_light + v);
    float s = step(0.96 - 0.03 * u_gloss, max(dot(n, h), 0.0));
    c = mix(c, vec3(1.0), s * 0.5 * u_gloss);
  }
  return c;
}

void main() {
  vec3 n = normalize(v_normal);
  vec3 v = normalize(u_eye - v_world);
  if (dot(n, v) < 0.0) n = -n;  // both sides of thin sheets and flags light alike
  // Most of the art is flat colour: sampling a white pixel for it would only cost time.
  vec4 tex = u_textured ? texture(u_texture, v_uv) : vec4(1.0);
  vec4 base = u_color * tex;
  vec3 c;
  float alpha = base.a;
  if (u_mode == 1) {
    c = Toon(base.rgb, u_shadowColor.rgb * tex.rgb, n, v);
  } else if (u_mode == 2) {
    c = base.rgb;
  } else if (u_mode == 3) {
    float band = v_local.y * 2.0 + v_local.z * 0.6 - u_time * u_rainbowSpeed;
    int i = int(mod(floor(band), 7.0));
    vec3 col = u_rainbow[i];
    c = Toon(col, col * 0.72, n, v) * u_color.rgb;
  } else if (u_mode == 4) {
    vec4 ripples = texture(u_texture, v_uv + vec2(0.0, u_time * 0.05));
    c = mix(u_shadowColor.rgb, u_color.rgb, 0.35) * 0.4 + ripples.rgb * u_color.rgb * 0.75;
    alpha = u_color.a;
  } else {
    float ndl = max(dot(n, u_light), 0.0);
    c = base.rgb * (u_ambient + (vec3(1.0) - u_ambient) * ndl);
  }
  // Linear fog by distance, per pixel: the ground is a few huge triangles.
  if (u_fogOn) {
    float d = distance(v_world, u_eye);
    c = mix(u_fogColor, c, clamp((u_fogRange.y - d) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0));
  }
  fragColor = vec4(c, alpha);
}
)";

// These numbers must match the u_mode branches in kFragment. Names are compared exactly, and one
// not listed here, "Standard" included, is drawn lit.
int ModeOf(const std::string& shader) {
  if (shader == "Toon") return 1;
  if (shader == "Unlit") return 2;
  if (shader == "Rainbow") return 3;
  if (shader == "Water") return 4;
  return 0;
}

// Searches the map itself because GetColor returns clear for a missing name, which could not be
// told from a stored clear colour.
Color ColorOr(const Material& m, const char* property, const Color& fallback) {
  auto it = m.colors().find(property);
  return it == m.colors().end() ? fallback : it->second;
}

}  // namespace

Vector3 MeshShader::LightDirection() { return glm::normalize(Vector3(0.35f, -0.85f, 0.55f)); }

MeshShader::MeshShader() : program_("mesh", kVertex, kFragment) {
  uViewProjection_ = program_.Uniform("u_viewProjection");
  uModel_ = program_.Uniform("u_model");
  uNormalMatrix_ = program_.Uniform("u_normalMatrix");
  uColor_ = program_.Uniform("u_color");
  uShadowColor_ = program_.Uniform("u_shadowColor");
  uMode_ = program_.Uniform("u_mode");
  uTexture_ = program_.Uniform("u_texture");
  uTexTransform_ = program_.Uniform("u_texTransform");
  uLight_ = program_.Uniform("u_light");
  uAmbient_ = program_.Uniform("u_ambient");
  uFogOn_ = program_.Uniform("u_fogOn");
  uFogColor_ = program_.Uniform("u_fogColor");
  uFogRange_ = program_.Uniform("u_fogRange");
  uEye_ = program_.Uniform("u_eye");
  // An array uniform is located by its first element; SetMaterial fills all seven from there.
  uRainbow_ = program_.Uniform("u_rainbow[0]");
  uRainbowSpeed_ = program_.Uniform("u_rainbowSpeed");
  uTime_ = program_.Uniform("u_time");
  uGloss_ = program_.Uniform("u_gloss");
  uTextured_ = program_.Uniform("u_textured");
  // A sampler object overrides the wrap and filter settings of the texture on its unit, so the
  // same texture can repeat here and clamp elsewhere.
  glGenSamplers(1, &repeatSampler_);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // This filter reads mipmaps, so a texture drawn here needs a complete mip chain; an incomplete
  // one samples as black.
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

MeshShader::~MeshShader() { glDeleteSamplers(1, &repeatSampler_); }

void MeshShader::BeginCamera(const Matrix4x4& viewProjection, const Vector3& eye, float time) {
  // Must come first, since glUniform calls act on the program in use.
  program_.Use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  // The shader's dot products want the direction towards the light. Normalised, its y is about
  // 0.79, which is the cosine an upward-facing surface gets.
  const Vector3 towardsLight = -LightDirection();
  glUniform3f(uLight_, towardsLight.x, towardsLight.y, towardsLight.z);
  const Color& a = RenderSettings::ambientLight;
  glUniform3f(uAmbient_, a.r, a.g, a.b);
  glUniform1i(uFogOn_, RenderSettings::fog ? 1 : 0);
  const Color& f = RenderSettings::fogColor;
  glUniform3f(uFogColor_, f.r, f.g, f.b);
  glUniform2f(uFogRange_, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
  glUniform3f(uEye_, eye.x, eye.y, eye.z);
  glUniform1f(uTime_, time);
  // The value is a texture unit, the same unit 0 that SetMaterial binds to.
  glUniform1i(uTexture_, 0);
}

void MeshShader::SetObject(const Matrix4x4& model) {
  glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: stretching x
  // by 2 halves a normal's x. Lengths change too, so the fragment shader normalises again.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix3fv(uNormalMatrix_, 1, GL_FALSE, glm::value_ptr(normal));
}

void MeshShader::SetMaterial(const Material* material, GpuTextureCache& textures) {
  // Stands in for a null material and is built once, on first use.
  static const Material plain;
  const Material& m = material ? *material : plain;
  const int mode = ModeOf(m.shader);
  glUniform1i(uMode_, mode);
  const Color c = ColorOr(m, "_Color", Color::white());
  glUniform4f(uColor_, c.r, c.g, c.b, c.a);
  // Without a colour of its own the shade is a darker, slightly bluer tint: white gives (0.7, 0.7,
  // 0.78).
  const Color fallbackShadow(c.r * 0.7f, c.g * 0.7f, c.b * 0.78f, c.a);
  const Color s = ColorOr(m, mode == 4 ? "_DeepColor" : "_SColor", fallbackShadow);
  glUniform4f(uShadowColor_, s.r, s.g, s.b, s.a);
  glUniform1f(uGloss_, m.GetFloat("_Gloss"));
  std::shared_ptr<Texture> tex = m.mainTexture();
  glUniform1i(uTextured_, tex ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures.Get(tex));
  // The sampler stays bound to unit 0 after the draw, so later code using that unit with other
  // edges or filters has to bind its own or none.
  glBindSampler(0, repeatSampler_);
  Vector2 scale = tex ? m.mainTextureScale() : Vector2(1, 1);
  // A zero scale would collapse every uv onto one texel, so it counts as unset.
  if (tex && scale == Vector2(0, 0)) scale = Vector2(1, 1);
  const Vector2 offset = tex ? m.GetTextureOffset("_MainTex") : Vector2(0, 0);
  glUniform4f(uTexTransform_, scale.x, scale.y, offset.x, offset.y);
  if (mode == 3) {
    GLfloat bands[21];
    for (int i = 0; i < 7; ++i) {
      // Reads "_Color0" to "_Color6"; a missing band is white. Band 2 fills floats 6 to 8.
      const Color b = ColorOr(m, ("_Color" + std::to_string(i)).c_str(), Color::white());
      bands[i * 3] = b.r;
      bands[i * 3 + 1] = b.g;
      bands[i * 3 + 2] = b.b;
    }
    glUniform3fv(uRainbow_, 7, bands);
    // A missing "_Speed" reads as 0, which leaves the bands standing still.
    glUniform1f(uRainbowSpeed_, m.GetFloat("_Speed"));
  }
}

}  // namespace engine
