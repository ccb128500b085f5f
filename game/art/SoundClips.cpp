/*
 * Synthesises the game's sound effects from tones and noise, and hands them out by name. A table
 * pairs each name with the function that renders its clip; MakeAll runs through the table unless a
 * cached bundle matching it can be decoded. The result lives in one map, built on first use and
 * kept until exit. MakeInBackground may start that build early on a worker thread; Get joins the
 * worker before it looks anything up, so a caller sees either the finished map or builds it
 * itself.
 */
#include "game/art/SoundClips.h"

#include <map>
#include <thread>

#include "game/art/ArtCache.h"
#include "game/art/BundleBytes.h"
#include "game/art/SoundSynth.h"
#include "game/ui/SoundHapticManager.h"

using Clip = std::shared_ptr<engine::AudioClip>;
using Env = SoundSynth::Envelope;
using Noise = SoundSynth::Noise;
using Tone = SoundSynth::Tone;
using Wave = SoundSynth::Wave;

namespace {

// Equal-tempered notes used by the jingles, in Hz.
constexpr float D3 = 146.83f, G3 = 196.00f, C4 = 261.63f, E4 = 329.63f, F4 = 349.23f, Fs4 = 369.99f,
                G4 = 392.00f, G5 = 783.99f, B5 = 987.77f, C5 = 523.25f, E5 = 659.26f, C6 = 1046.50f,
                E6 = 1318.51f, G6 = 1567.98f, C7 = 2093.00f, B6 = 1975.53f, E7 = 2637.02f;

// A struck note: a quick attack and a ringing fall, with a quieter octave for brightness.
void Pluck(SoundSynth& s, float start, float hz, float length, float amplitude, float decay) {
  s.Add(Tone{.start = start,
             .length = length,
             .from = hz,
             .amplitude = amplitude,
             .wave = Wave::Triangle,
             .envelope = {.attack = 0.004f, .decay = decay, .release = 0.03f}});
  // The octave has a quarter of the loudness and a faster decay, so it colours the attack and
  // leaves the fundamental ringing.
  s.Add(Tone{.start = start,
             .length = length,
             .from = 2 * hz,
             .amplitude = amplitude * 0.25f,
             .envelope = {.attack = 0.004f, .decay = decay * 0.6f, .release = 0.03f}});
}

// A low body blow: a sine falling in pitch under a short filtered slap.
void Thud(SoundSynth& s, float from, float to, float length, float decay, float slapLowPass, uint32_t seed) {
  // The body and the slap start together, but the slap lasts only 0.06 s, so it marks the impact
  // while the falling tone carries on. The length passed in should fit the caller's buffer:
  // Punching uses 0.27 s of 0.28.
  s.Add(Tone{.start = 0,
             .length = length,
             .from = from,
             .to = to,
             .amplitude = 0.9f,
             .envelope = {.attack = 0.001f, .decay = decay, .release = 0.02f}});
  s.Add(Noise{.start = 0,
              .length = 0.06f,
              .amplitude = 0.5f,
              .lowPassHz = slapLowPass,
              .highPassHz = 80,
              .envelope = {.attack = 0.0005f, .decay = 0.015f, .release = 0.01f},
              .seed = seed});
}

Clip LevelComplete() {
  SoundSynth s(0.95f);
  const float notes[] = {C5, E5, G5};
  // The notes start 0.1 s apart but last 0.3 s, so they overlap into a chord. The top C6 then
  // enters at 0.3 s and fills the remaining 0.65 s of the buffer.
  for (int i = 0; i < 3; ++i) Pluck(s, 0.1f * i, notes[i], 0.3f, 0.45f, 0.12f);
  Pluck(s, 0.3f, C6, 0.65f, 0.55f, 0.3f);
  return s.Finish("levelComplete", 0.8f);
}

Clip LevelFail() {
  SoundSynth s(1.1f);
  const float notes[] = {G4, Fs4, F4};
  // Each note stops 0.01 s before the next one starts, so the steps down stay separate. The
  // sliding last note starts at 0.75 s and ends with the buffer at 1.1 s.
  for (int i = 0; i < 3; ++i)
    s.Add(Tone{.start = 0.25f * i,
               .length = 0.24f,
               .from = notes[i],
               .amplitude = 0.5f,
               .wave = Wave::Triangle,
               .envelope = {.attack = 0.01f, .decay = 0.4f, .release = 0.04f}});
  s.Add(Tone{.start = 0.75f,
             .length = 0.35f,
             .from = E4,
             .to = C4,
             .amplitude = 0.55f,
             .wave = Wave::Triangle,
             .envelope = {.attack = 0.01f, .decay = 0.5f, .release = 0.1f},
             .vibratoHz = 6,
             .vibratoDepth = 0.015f});
  return s.Finish("levelFail", 0.75f);
}

Clip ConfettiBlast() {
  SoundSynth s(0.9f);
  s.Add(Noise{.start = 0,
              .length = 0.35f,
              .amplitude = 0.8f,
              .lowPassHz = 6000,
              .highPassHz = 300,
              .envelope = {.attack = 0.002f, .decay = 0.08f, .release = 0.05f},
              .seed = 11});
  s.Add(Tone{.start = 0,
             .length = 0.15f,
             .from = 120,
             .to = 60,
             .amplitude = 0.5f,
             .envelope = {.attack = 0.001f, .decay = 0.05f, .release = 0.02f}});
  // Each sparkle takes its start, pitch and loudness in turn from this one sequence, so adding or
  // reordering a draw changes all the later ones.
  SoundSynth::Generator random(12);
  for (int i = 0; i < 16; ++i) {
    const float start = 0.05f + 0.65f * random.Unit();
    const float hz = 2500 + 3500 * random.Unit();
    s.Add(Tone{.start = start,
               .length = 0.12f,
               .from = hz,
               .amplitude = 0.12f + 0.08f * random.Unit(),
               .envelope = {.attack = 0.001f, .decay = 0.03f, .release = 0.02f}});
  }
  return s.Finish("confettinBlast", 0.8f);
}

Clip Punching() {
  SoundSynth s(0.28f);
  Thud(s, 140, 45, 0.27f, 0.07f, 900, 21);
  return s.Finish("punching", 0.85f);
}

Clip Kicking() {
  SoundSynth s(0.32f);
  // Compared with Punching, the blow starts lower and decays more slowly, while its slap lets
  // through more of the highs (1500 against 900 Hz).
  Thud(s, 110, 40, 0.31f, 0.09f, 1500, 22);
  s.Add(Tone{.start = 0,
             .length = 0.1f,
             .from = 220,
             .to = 80,
             .amplitude = 0.2f,
             .wave = Wave::Triangle,
             .envelope = {.attack = 0.001f, .decay = 0.04f, .release = 0.02f}});
  return s.Finish("kicking", 0.85f);
}

Clip DiamondCollecting() {
  SoundSynth s(0.5f);
  // Partials of a struck glass bar (1, 2.76, 5.4) give the glassy colour.
  const float starts[] = {0, 0.07f}, pitches[] = {B6, E7}, lengths[] = {0.07f, 0.43f};
  // The first note ends at 0.07 s, just as the second starts; the second runs to the end of the
  // buffer, 0.07 + 0.43 = 0.5 s.
  for (int n = 0; n < 2; ++n) {
    // Each row holds a frequency ratio, an amplitude and a decay. For B6 the second row sounds at
    // 1975.53 * 2.76, about 5452 Hz, and fades about twice as fast as the first.
    const float partials[][3] = {{1, 0.5f, 0.15f}, {2.76f, 0.18f, 0.07f}, {5.4f, 0.06f, 0.04f}};
    for (const auto& p : partials)
      s.Add(Tone{.start = starts[n],
                 .length = lengths[n],
                 .from = pitches[n] * p[0],
                 .amplitude = p[1],
                 .envelope = {.attack = 0.001f, .decay = p[2], .release = 0.01f}});
  }
  return s.Finish("diamondCollecting", 0.7f);
}

Clip CollectingHuman() {
  SoundSynth s(0.14f);
  s.Add(Tone{.start = 0,
             .length = 0.12f,
             .from = 260,
             .to = 900,
             .amplitude = 0.7f,
             .envelope = {.attack = 0.002f, .decay = 0.03f, .release = 0.02f}});
  // A fainter partner that starts an octave above the main tone and stops sooner, so it brightens
  // only the onset.
  s.Add(Tone{.start = 0,
             .length = 0.08f,
             .from = 520,
             .to = 1400,
             .amplitude = 0.15f,
             .envelope = {.attack = 0.002f, .decay = 0.02f, .release = 0.02f}});
  return s.Finish("collectingHuman", 0.6f);
}

// Serves both powerUp and powerDown, which differ only in the direction of the glide: 220 to 880
// Hz climbs two octaves, and the swapped ends fall by as much.
Clip Sweep(const std::string& name, float from, float to) {
  SoundSynth s(0.6f);
  s.Add(Tone{.start = 0,
             .length = 0.58f,
             .from = from,
             .to = to,
             .amplitude = 0.35f,
             .wave = Wave::Square,
             .envelope = {.attack = 0.01f, .decay = 0, .release = 0.08f},
             .vibratoHz = 12,
             .vibratoDepth = 0.03f});
  // Follows the main glide exactly an octave higher, because both of its ends are doubled.
  s.Add(Tone{.start = 0,
             .length = 0.58f,
             .from = 2 * from,
             .to = 2 * to,
             .amplitude = 0.15f,
             .envelope = {.attack = 0.01f, .decay = 0, .release = 0.08f}});
  return s.Finish(name, 0.7f);
}

Clip ColorChange() {
  SoundSynth s(0.2f);
  const float pitches[] = {B5, E6};
  // A step of 0.095 s against a length of 0.085 s leaves a short gap, so the two notes are heard
  // as separate blips.
  for (int i = 0; i < 2; ++i)
    s.Add(Tone{.start = 0.095f * i,
               .length = 0.085f,
               .from = pitches[i],
               .amplitude = 0.5f,
               .wave = Wave::Triangle,
               .envelope = {.attack = 0.002f, .decay = 0, .release = 0.015f}});
  return s.Finish("colorChange", 0.65f);
}

Clip PowerIncrease() {
  SoundSynth s(0.7f);
  const float notes[] = {G5, C6, E6, G6};
  // Notes enter every 0.08 s and last 0.38 s, so all four sound together from 0.24 s on. The last
  // one ends at 0.62 s, inside the 0.7 s buffer.
  for (int i = 0; i < 4; ++i) {
    s.Add(Tone{.start = 0.08f * i,
               .length = 0.38f,
               .from = notes[i],
               .amplitude = 0.4f,
               .envelope = {.attack = 0.002f, .decay = 0.18f, .release = 0.05f}});
    // The faint partial at 2.76 times the note, the ratio also used in DiamondCollecting, dies
    // three times faster than the note itself.
    s.Add(Tone{.start = 0.08f * i,
               .length = 0.38f,
               .from = notes[i] * 2.76f,
               .amplitude = 0.08f,
               .envelope = {.attack = 0.002f, .decay = 0.06f, .release = 0.05f}});
  }
  return s.Finish("powerIncrease", 0.75f);
}

Clip BellHit() {
  SoundSynth s(1.2f);
  // Church-bell partials relative to the strike note: hum, prime, minor tierce, quint, nominal and
  // the upper ones. They are not whole multiples, which is what makes it sound like a bell.
  const float partials[][3] = {{0.5f, 0.35f, 1.4f},   {1.0f, 0.5f, 1.0f},     {1.183f, 0.35f, 0.8f},
                               {1.506f, 0.2f, 0.55f}, {2.0f, 0.45f, 0.65f},   {2.514f, 0.2f, 0.4f},
                               {2.662f, 0.15f, 0.3f}, {3.011f, 0.12f, 0.25f}, {4.166f, 0.08f, 0.15f}};
  // The columns are ratio, amplitude and decay. The lowest partial sounds at 392 * 0.5 = 196 Hz
  // and has the longest decay, 1.4 s; the highest has 0.15 s, so the sound darkens as it rings.
  for (const auto& p : partials)
    s.Add(Tone{.start = 0,
               .length = 1.2f,
               .from = G4 * p[0],
               .amplitude = p[1],
               .envelope = {.attack = 0.002f, .decay = p[2], .release = 0.15f}});
  // A burst of 0.02 s with the lows cut away: the clapper's contact, over before the partials have
  // noticeably faded.
  s.Add(Noise{.start = 0,
              .length = 0.02f,
              .amplitude = 0.3f,
              .highPassHz = 2000,
              .envelope = {.attack = 0.0005f, .decay = 0.005f, .release = 0.005f},
              .seed = 31});
  return s.Finish("bellHit", 0.8f);
}

Clip WallBreak() {
  SoundSynth s(0.65f);
  s.Add(Tone{.start = 0,
             .length = 0.3f,
             .from = 90,
             .to = 40,
             .amplitude = 0.7f,
             .envelope = {.attack = 0.001f, .decay = 0.08f, .release = 0.03f}});
  s.Add(Noise{.start = 0,
              .length = 0.4f,
              .amplitude = 0.6f,
              .lowPassHz = 5000,
              .highPassHz = 150,
              .envelope = {.attack = 0.001f, .decay = 0.1f, .release = 0.05f},
              .seed = 41});
  // Falling bricks: short grains of noise of varied brightness.
  SoundSynth::Generator random(42);
  // Members of a braced initialiser are evaluated in the order written, so each grain draws its
  // start, loudness, brightness and seed in that order. Moving the draws around changes the sound.
  // The seed drawn per grain keeps the grains from all being the same noise.
  for (int i = 0; i < 18; ++i)
    s.Add(Noise{.start = 0.45f * random.Unit(),
                .length = 0.04f,
                .amplitude = 0.3f + 0.3f * random.Unit(),
                .lowPassHz = 3000 + 5000 * random.Unit(),
                .highPassHz = 600,
                .envelope = {.attack = 0.0005f, .decay = 0.008f, .release = 0.01f},
                .seed = random.Next()});
  return s.Finish("wallBreak", 0.8f);
}

Clip ButtonHit() {
  SoundSynth s(0.4f);
  // Inharmonic partials of a struck plate, dying quickly: a clank rather than a note.
  const float partials[][3] = {{1, 0.5f, 0.12f},
                               {2.41f, 0.35f, 0.08f},
                               {3.93f, 0.25f, 0.06f},
                               {5.28f, 0.18f, 0.04f},
                               {6.87f, 0.12f, 0.03f}};
  // The columns are ratio, amplitude and decay, over a base of 587.33 Hz. The top partial, at
  // about 4035 Hz, decays four times as fast as the base.
  for (const auto& p : partials)
    s.Add(Tone{.start = 0,
               .length = 0.4f,
               .from = 587.33f * p[0],
               .amplitude = p[1],
               .envelope = {.attack = 0.0005f, .decay = p[2], .release = 0.03f}});
  s.Add(Noise{.start = 0,
              .length = 0.02f,
              .amplitude = 0.5f,
              .highPassHz = 1500,
              .envelope = {.attack = 0.0003f, .decay = 0.004f, .release = 0.005f},
              .seed = 51});
  // A short low tone under the clank gives the hit some weight.
  s.Add(Tone{.start = 0,
             .length = 0.12f,
             .from = 180,
             .to = 120,
             .amplitude = 0.3f,
             .envelope = {.attack = 0.001f, .decay = 0.03f, .release = 0.02f}});
  return s.Finish("buttonHit", 0.8f);
}

Clip CountScore() {
  SoundSynth s(0.06f);
  // The decay of 0.008 s is far shorter than the tone's length, so it is heard as a tick rather
  // than a note.
  s.Add(Tone{.start = 0,
             .length = 0.055f,
             .from = 1800,
             .amplitude = 0.6f,
             .envelope = {.attack = 0.0005f, .decay = 0.008f, .release = 0.01f}});
  s.Add(Noise{.start = 0,
              .length = 0.01f,
              .amplitude = 0.3f,
              .highPassHz = 3000,
              .envelope = {.attack = 0.0003f, .decay = 0.002f, .release = 0.003f},
              .seed = 61});
  return s.Finish("countScore", 0.6f);
}

Clip FootStep() {
  SoundSynth s(0.14f);
  // Keeping the noise below 700 Hz makes the step dull and soft; the low tone added next gives it
  // the weight of the foot.
  s.Add(Noise{.start = 0,
              .length = 0.13f,
              .amplitude = 0.8f,
              .lowPassHz = 700,
              .highPassHz = 60,
              .envelope = {.attack = 0.004f, .decay = 0.03f, .release = 0.03f},
              .seed = 71});
  s.Add(Tone{.start = 0,
             .length = 0.1f,
             .from = 90,
             .to = 60,
             .amplitude = 0.3f,
             .envelope = {.attack = 0.003f, .decay = 0.03f, .release = 0.02f}});
  return s.Finish("footStep", 0.45f);
}

Clip Perfect() {
  SoundSynth s(0.9f);
  const float run[] = {C6, E6, G6};
  for (int i = 0; i < 3; ++i) Pluck(s, 0.07f * i, run[i], 0.2f, 0.4f, 0.08f);
  // These four notes start at the same moment and their loudness adds up, so each gets only 0.22
  // against 0.4 in the run. They last until the buffer ends, 0.21 + 0.69 = 0.9 s.
  for (float hz : {C6, E6, G6, C7}) Pluck(s, 0.21f, hz, 0.69f, 0.22f, 0.3f);  // the closing major chord
  return s.Finish("Perfect", 0.8f);
}

Clip Greate() {
  SoundSynth s(0.45f);
  // This note rings until 0.3 s, well past the entry of the second at 0.1 s, so the two blend.
  Pluck(s, 0, G5, 0.3f, 0.45f, 0.12f);
  Pluck(s, 0.1f, C6, 0.35f, 0.5f, 0.12f);
  return s.Finish("Greate", 0.75f);
}

Clip Bad() {
  SoundSynth s(0.6f);
  // Low, nearly pure tones without the bright octave of the other jingles: a dull "uh-oh".
  const float starts[] = {0, 0.25f}, lengths[] = {0.24f, 0.35f}, from[] = {G3, D3}, to[] = {G3, D3 * 0.94f};
  // The first tone has equal ends and holds its pitch; the second sinks from 146.83 to about 138
  // Hz, roughly a semitone.
  for (int i = 0; i < 2; ++i) {
    const Env env{.attack = 0.01f, .decay = 0.3f, .release = 0.06f};
    s.Add(Tone{.start = starts[i],
               .length = lengths[i],
               .from = from[i],
               .to = to[i],
               .amplitude = 0.5f,
               .envelope = env});
    // Repeats the same pitch as a quiet triangle wave, whose overtones keep the low tone audible
    // without making it bright.
    s.Add(Tone{.start = starts[i],
               .length = lengths[i],
               .from = from[i],
               .to = to[i],
               .amplitude = 0.12f,
               .wave = Wave::Triangle,
               .envelope = env});
  }
  return s.Finish("Bad", 0.7f);
}

// The name is the key for Get and Make, and is also what Decode compares. Because make is a plain
// function pointer, a lambda in the table may not capture anything.
struct Recipe {
  const char* name;
  Clip (*make)();
};

// The order matters: Encode and Library pair entry i with clip i, and Decode expects the same
// sequence. Adding, removing, renaming or moving an entry makes Decode refuse a bundle written
// before. It compares names and format, not sound, so a recipe reworked under the same name still
// matches such a bundle.
const Recipe kRecipes[] = {
    {"levelComplete", LevelComplete},
    {"levelFail", LevelFail},
    {"confettinBlast", ConfettiBlast},
    {"punching", Punching},
    {"kicking", Kicking},
    {"diamondCollecting", DiamondCollecting},
    {"collectingHuman", CollectingHuman},
    {"powerUp", [] { return Sweep("powerUp", 220, 880); }},
    {"powerDown", [] { return Sweep("powerDown", 880, 220); }},
    {"colorChange", ColorChange},
    {"powerIncrease", PowerIncrease},
    {"bellHit", BellHit},
    {"wallBreak", WallBreak},
    {"buttonHit", ButtonHit},
    {"countScore", CountScore},
    {"footStep", FootStep},
    {"Perfect", Perfect},
    {"Greate", Greate},
    {"Bad", Bad},
};

constexpr const char* kBundle = "sounds";
// Decode checks the stored sample count against this before it allocates, so a damaged count
// cannot ask for gigabytes.
constexpr uint32_t kMaxSamples = 60u * SoundSynth::kSampleRate;  // a minute; ours last seconds

// Layout: the clip count, then for each clip the recipe's name, the clip's own name, frequency,
// channels, sample count and raw 16-bit samples. Decode reads the same fields in the same order,
// so the two must change together. The clips must be non-null and in table order.
std::vector<uint8_t> Encode(const std::vector<Clip>& clips) {
  BundleBytes out;
  out.PutU32(static_cast<uint32_t>(clips.size()));
  for (size_t i = 0; i < clips.size(); ++i) {
    const Clip& clip = clips[i];
    out.PutString(kRecipes[i].name);
    out.PutString(clip->name());
    out.PutU32(static_cast<uint32_t>(clip->frequency()));
    out.PutU32(static_cast<uint32_t>(clip->channels()));
    // This counts samples, while the data that follows takes twice as many bytes.
    out.PutU32(static_cast<uint32_t>(clip->data().size()));
    out.PutBytes(clip->data().data(), clip->data().size() * sizeof(int16_t));
  }
  return out.bytes();
}

// The cached clips, when the bundle holds exactly the recipes' clips, in order; empty otherwise.
std::vector<Clip> Decode(std::vector<uint8_t> bytes) {
  BundleBytes in(std::move(bytes));
  uint32_t count = 0;
  if (!in.TakeU32(count) || count != std::size(kRecipes)) return {};
  std::vector<Clip> clips;
  for (const Recipe& r : kRecipes) {
    std::string recipe, name;
    uint32_t frequency = 0, channels = 0, samples = 0;
    // The checks stop at the first failure, so a field is compared only after it was read. One bad
    // field rejects the whole bundle, not just its clip.
    if (!in.TakeString(recipe, 64) || recipe != r.name || !in.TakeString(name, 64) || !in.TakeU32(frequency) || !in.TakeU32(channels) ||
        !in.TakeU32(samples) || frequency != SoundSynth::kSampleRate || channels != 1 || samples > kMaxSamples)
      return {};
    std::vector<int16_t> data(samples);
    if (!in.TakeBytes(data.data(), data.size() * sizeof(int16_t))) return {};
    clips.push_back(std::make_shared<engine::AudioClip>(std::move(name), static_cast<int>(frequency),
                                                        static_cast<int>(channels), std::move(data)));
  }
  // Bytes left over mean that the bundle does not have the expected layout, so the clips already
  // read are dropped as well.
  if (!in.AtEnd()) return {};
  return clips;
}

// Made on first use; the language makes that initialisation happen once even across threads.
const std::map<std::string, Clip>& Library() {
  static const std::map<std::string, Clip> clips = [] {
    // While one thread is in here, another that calls Library waits for it to finish, so the clips
    // are not made twice.
    const std::vector<Clip> list = SoundClips::MakeAll();
    std::map<std::string, Clip> made;
    for (size_t i = 0; i < list.size(); ++i) made.emplace(kRecipes[i].name, list[i]);
    return made;
  }();
  return clips;
}

// The worker that makes the clips while the first scene is built; joined by the first Get, or at exit.
struct Maker {
  std::thread worker;
  ~Maker() {
    // Destroying a thread that is still joinable ends the program, so an exit before the first Get
    // has to wait for the worker here.
    if (worker.joinable()) worker.join();
  }
};

Maker& TheMaker() {
  static Maker maker;
  return maker;
}

}  // namespace

std::vector<Clip> SoundClips::MakeAll() {
  std::vector<Clip> list;
  // A missing bundle and one that Decode rejects both leave the list empty, and the clips are then
  // made from the recipes.
  if (std::optional<std::vector<uint8_t>> cached = ArtCache::Read(kBundle)) list = Decode(std::move(*cached));
  if (!list.empty()) return list;
  bool whole = true;
  for (const Recipe& r : kRecipes) {
    list.push_back(r.make());
    // One null clip is enough to clear this. Encode dereferences every clip, so an incomplete set
    // is returned to the caller but not cached.
    whole = whole && list.back();
  }
  if (whole) ArtCache::Write(kBundle, Encode(list));
  return list;
}

void SoundClips::MakeInBackground() {
#ifndef __EMSCRIPTEN__  // the browser build has no threads: the first Get makes them
  Maker& maker = TheMaker();
  // Repeated calls do nothing while the worker has not been joined. The map the thread's Library
  // call returns is ignored: building it is the point.
  if (!maker.worker.joinable()) maker.worker = std::thread([] { Library(); });
#endif
}

// Built once from the table and in its order, without making any clip.
const std::vector<std::string>& SoundClips::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Recipe& r : kRecipes) out.emplace_back(r.name);
    return out;
  }();
  return names;
}

// The first call after MakeInBackground blocks until every clip is made, not just the one asked
// for. Without a worker, the first call makes them all itself. The worker handle has no lock, so
// Get and MakeInBackground belong on the same thread. An unknown name gives null.
Clip SoundClips::Get(const std::string& name) {
  if (TheMaker().worker.joinable()) TheMaker().worker.join();
  const auto& clips = Library();
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second;
}

// Renders a fresh clip on each call, using neither the cached bundle nor the shared map. An
// unknown name gives null.
Clip SoundClips::Make(const std::string& name) {
  for (const Recipe& r : kRecipes)
    if (name == r.name) return r.make();
  return nullptr;
}

// The strings must match the table's names exactly, odd spellings included, because Get returns
// null for any other. The first Get may wait for the worker or make all the clips.
void SoundClips::Fill(SoundHapticManager& manager) {
  manager.levelComplete = Get("levelComplete");
  manager.levelFail = Get("levelFail");
  manager.confettinBlast = Get("confettinBlast");
  manager.punching = Get("punching");
  manager.kicking = Get("kicking");
  manager.diamondCollecting = Get("diamondCollecting");
  manager.collectingHuman = Get("collectingHuman");
  manager.powerUp = Get("powerUp");
  manager.powerDown = Get("powerDown");
  manager.colorChange = Get("colorChange");
  manager.powerIncrease = Get("powerIncrease");
  manager.bellHit = Get("bellHit");
  manager.wallBreak = Get("wallBreak");
  manager.buttonHit = Get("buttonHit");
  manager.countScore = Get("countScore");
  manager.footStep = Get("footStep");
  // A list rather than named fields, so position tells these apart: Perfect is 0, Greate 1 and Bad
  // 2.
  manager.m_ClipLevel = {Get("Perfect"), Get("Greate"), Get("Bad")};
}
