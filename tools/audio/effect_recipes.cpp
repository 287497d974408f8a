// What each sound effect is made of. Effects that play many times a second
// (shots, hits, erased bullets) are short and sit well below the rare,
// big ones (explosions, specials), so that the busy moments stay readable.
#include <cmath>
#include <cstdio>
#include <string>

#include "sound_effects.h"

namespace audio {
namespace {

using S = Source;
using F = FilterMode;

// The five explosions share one shape and grow in length, depth and weight.
EffectRecipe Explosion(int weight) {
  const float w = static_cast<float>(weight);
  const float length = 0.3f + 0.32f * std::pow(w, 1.25f);
  EffectRecipe r{"wav_bom" + std::to_string(weight) + ".wav", -8.0f + 1.4f * w, 0.08f * w, {}};
  r.layers.push_back({.source = S::Noise, .length = length, .attack = 0.002f, .decay = length * 0.3f,
                      .level = 1.0f, .filter = F::Lowpass, .filterStart = 7000 - 900 * w,
                      .filterEnd = 260 - 25 * w, .resonance = 0.15f});
  r.layers.push_back({.source = S::Sine, .length = 0.2f + 0.12f * w, .freqStart = 150 - 12 * w,
                      .freqEnd = 38, .decay = 0.05f + 0.05f * w, .level = 0.5f + 0.12f * w});
  if (weight >= 3)  // a second, darker rumble that trails the blast
    r.layers.push_back({.source = S::Noise, .start = 0.06f, .length = length * 1.2f, .attack = 0.04f,
                        .decay = length * 0.45f, .level = 0.25f * (w - 2), .filter = F::Lowpass,
                        .filterStart = 900, .filterEnd = 120, .resonance = 0.3f});
  if (weight >= 4)  // debris crackle
    r.layers.push_back({.source = S::Noise, .start = 0.1f, .length = length * 0.8f, .attack = 0.05f,
                        .decay = length * 0.25f, .level = 0.2f, .filter = F::Bandpass, .filterStart = 3500,
                        .filterEnd = 1200, .resonance = 0.6f});
  return r;
}

// The six enemy shots go from a light tick to a heavy cannon.
EffectRecipe EnemyShot(int size) {
  const float k = static_cast<float>(size);
  const float length = 0.05f + 0.07f * (k - 1);
  char name[32];
  std::snprintf(name, sizeof name, "wav_shot_%02d.wav", size);
  EffectRecipe r{name, -15.0f + 2.0f * k, 0.0f, {}};
  r.layers.push_back({.source = size <= 3 ? S::Pulse : S::Saw, .length = length,
                      .freqStart = 1500 / std::pow(k, 0.9f), .freqEnd = 420 / std::pow(k, 1.1f),
                      .decay = length * 0.4f, .level = 0.6f, .duty = 0.25f, .filter = F::Lowpass,
                      .filterStart = 6000, .filterEnd = 900, .resonance = 0.2f});
  r.layers.push_back({.source = S::Noise, .length = length * 0.9f, .decay = length * 0.3f,
                      .level = 0.25f + 0.08f * k, .filter = size <= 2 ? F::Highpass : F::Lowpass,
                      .filterStart = 5000 - 500 * k, .filterEnd = 1200 - 150 * k});
  if (size >= 4)  // weight: a pitched thump under the shot
    r.layers.push_back({.source = S::Sine, .length = length, .freqStart = 260 - 25 * k, .freqEnd = 55,
                        .decay = length * 0.35f, .level = 0.5f + 0.1f * k});
  if (size >= 5)  // a metallic ring of a big barrel
    r.layers.push_back({.source = S::Fm, .length = length, .freqStart = 330, .freqEnd = 250, .decay = length * 0.3f,
                        .level = 0.2f, .fmRatio = 2.76f, .fmIndex = 4.0f});
  return r;
}

std::vector<EffectRecipe> BuildRecipes() {
  std::vector<EffectRecipe> list;
  // Enemy hit by a shot: a dry metallic tick.
  list.push_back({"wav_hit.wav", -11, 0, {
      {.source = S::Noise, .length = 0.045f, .decay = 0.012f, .level = 0.8f, .filter = F::Bandpass,
       .filterStart = 4200, .filterEnd = 2500, .resonance = 0.5f},
      {.source = S::Pulse, .length = 0.05f, .freqStart = 1500, .freqEnd = 520, .decay = 0.018f, .level = 0.5f,
       .duty = 0.25f}}});
  // The note special: boom, a rising roar and a sparkling run on top.
  list.push_back({"wav_ougi.wav", -1, 0.3f, {
      {.source = S::Sine, .length = 0.8f, .freqStart = 95, .freqEnd = 38, .decay = 0.3f, .level = 0.8f},
      {.source = S::Noise, .length = 1.3f, .attack = 0.35f, .decay = 0.5f, .level = 0.6f,
       .filter = F::Bandpass, .filterStart = 400, .filterEnd = 7000, .resonance = 0.5f},
      {.source = S::Fm, .length = 1.1f, .freqStart = 220, .freqEnd = 880, .attack = 0.05f, .decay = 0.6f,
       .level = 0.4f, .fmRatio = 2, .fmIndex = 3},
      {.source = S::Pulse, .start = 0.25f, .length = 0.9f, .freqStart = 880, .freqEnd = 880, .decay = 0.45f,
       .level = 0.22f, .duty = 0.125f, .arpeggio = {0, 4, 7, 12, 16, 19, 24, 28, 31, 36}, .arpStep = 0.04f}}});
  // Note picked up: a bright two-note ping.
  list.push_back({"wav_get_coin.wav", -7, 0.1f, {
      {.source = S::Pulse, .length = 0.26f, .freqStart = 988, .freqEnd = 988, .decay = 0.1f, .level = 0.6f,
       .duty = 0.25f, .arpeggio = {0, 5}, .arpStep = 0.055f},
      {.source = S::Sine, .length = 0.26f, .freqStart = 1976, .freqEnd = 1976, .decay = 0.08f, .level = 0.3f,
       .arpeggio = {0, 5}, .arpStep = 0.055f}}});
  // Power-up: a quick rising arpeggio over a soft octave below.
  list.push_back({"wav_powerup.wav", -5, 0.15f, {
      {.source = S::Pulse, .length = 0.45f, .freqStart = 523, .freqEnd = 523, .decay = 0.35f, .level = 0.6f,
       .duty = 0.5f, .vibratoRate = 12, .vibratoDepth = 0.15f, .arpeggio = {0, 4, 7, 12, 16, 19, 24},
       .arpStep = 0.045f},
      {.source = S::Triangle, .length = 0.45f, .freqStart = 262, .freqEnd = 262, .decay = 0.3f, .level = 0.4f,
       .arpeggio = {0, 4, 7, 12, 16, 19, 24}, .arpStep = 0.045f}}});
  // Saved: a three-note bell chord, struck one after the other.
  list.push_back({"wav_oto_save.wav", -5, 0.3f, {
      {.source = S::Fm, .length = 0.9f, .freqStart = 1047, .freqEnd = 1047, .decay = 0.35f, .level = 0.5f,
       .fmRatio = 3.5f, .fmIndex = 2},
      {.source = S::Fm, .start = 0.07f, .length = 0.85f, .freqStart = 1319, .freqEnd = 1319, .decay = 0.35f,
       .level = 0.45f, .fmRatio = 3.5f, .fmIndex = 2},
      {.source = S::Fm, .start = 0.14f, .length = 0.8f, .freqStart = 1568, .freqEnd = 1568, .decay = 0.4f,
       .level = 0.45f, .fmRatio = 3.5f, .fmIndex = 2}}});
  // Extra life: a little fanfare.
  list.push_back({"wav_extend.wav", -3, 0.2f, {
      {.source = S::Pulse, .length = 0.95f, .freqStart = 784, .freqEnd = 784, .attack = 0.003f, .decay = 0.6f,
       .level = 0.55f, .duty = 0.25f, .vibratoRate = 7, .vibratoDepth = 0.1f,
       .arpeggio = {0, 4, 7, 12, 9, 12, 16, 19, 24}, .arpStep = 0.075f},
      {.source = S::Triangle, .length = 0.95f, .freqStart = 196, .freqEnd = 196, .decay = 0.6f, .level = 0.5f,
       .arpeggio = {0, 0, 7, 7, 5, 5, 12}, .arpStep = 0.1f}}});
  // The player's own shot: a soft, short "pew" that can repeat quickly.
  list.push_back({"wav_shot.wav", -13, 0, {
      {.source = S::Pulse, .length = 0.07f, .freqStart = 1800, .freqEnd = 820, .decay = 0.03f, .level = 0.6f,
       .duty = 0.25f},
      {.source = S::Noise, .length = 0.03f, .decay = 0.01f, .level = 0.2f, .filter = F::Highpass,
       .filterStart = 6000, .filterEnd = 6000}}});
  // A bullet worn away: a tiny glassy click.
  list.push_back({"wav_click.wav", -13, 0, {
      {.source = S::Sine, .length = 0.03f, .freqStart = 2600, .freqEnd = 1900, .decay = 0.009f, .level = 0.8f},
      {.source = S::Noise, .length = 0.015f, .decay = 0.004f, .level = 0.3f, .filter = F::Highpass,
       .filterStart = 7000, .filterEnd = 7000}}});
  for (int weight = 1; weight <= 5; ++weight) list.push_back(Explosion(weight));
  // The player's ship: a falling tone inside a long blast.
  list.push_back({"wav_bomjiki.wav", -2, 0.25f, {
      {.source = S::Pulse, .length = 0.9f, .freqStart = 900, .freqEnd = 55, .decay = 0.45f, .level = 0.45f,
       .duty = 0.5f, .vibratoRate = 18, .vibratoDepth = 0.5f},
      {.source = S::Noise, .length = 1.4f, .decay = 0.45f, .level = 0.9f, .filter = F::Lowpass,
       .filterStart = 5000, .filterEnd = 250, .resonance = 0.2f},
      {.source = S::Sine, .length = 0.6f, .freqStart = 130, .freqEnd = 35, .decay = 0.2f, .level = 0.9f}}});
  // Character specials: a bouncy "pon", a crystal cascade, a rising charge.
  list.push_back({"wav_sp_pont.wav", -3, 0.2f, {
      {.source = S::Sine, .length = 0.12f, .freqStart = 160, .freqEnd = 620, .decay = 0.08f, .level = 0.9f},
      {.source = S::Fm, .start = 0.05f, .length = 0.65f, .freqStart = 520, .freqEnd = 390, .decay = 0.25f,
       .level = 0.6f, .fmRatio = 1.5f, .fmIndex = 4, .vibratoRate = 14, .vibratoDepth = 1.5f},
      {.source = S::Noise, .length = 0.2f, .decay = 0.06f, .level = 0.3f, .filter = F::Bandpass,
       .filterStart = 1200, .filterEnd = 600, .resonance = 0.5f}}});
  list.push_back({"wav_sp_tess.wav", -3, 0.4f, {
      {.source = S::Fm, .length = 0.9f, .freqStart = 1760, .freqEnd = 1760, .decay = 0.35f, .level = 0.5f,
       .fmRatio = 3.01f, .fmIndex = 3},
      {.source = S::Pulse, .length = 0.6f, .freqStart = 1047, .freqEnd = 1047, .decay = 0.3f, .level = 0.3f,
       .duty = 0.125f, .arpeggio = {24, 19, 16, 12, 7, 4, 0}, .arpStep = 0.05f},
      {.source = S::Noise, .length = 0.7f, .attack = 0.02f, .decay = 0.25f, .level = 0.25f,
       .filter = F::Highpass, .filterStart = 9000, .filterEnd = 6000}}});
  list.push_back({"wav_sp_vey.wav", -2, 0.25f, {
      {.source = S::Saw, .length = 0.75f, .freqStart = 110, .freqEnd = 880, .attack = 0.5f, .decay = 0.2f,
       .level = 0.6f, .filter = F::Lowpass, .filterStart = 400, .filterEnd = 5000, .resonance = 0.5f},
      {.source = S::Noise, .length = 0.75f, .attack = 0.6f, .decay = 0.1f, .level = 0.4f, .filter = F::Bandpass,
       .filterStart = 500, .filterEnd = 6000, .resonance = 0.6f},
      {.source = S::Sine, .start = 0.62f, .length = 0.5f, .freqStart = 140, .freqEnd = 40, .decay = 0.15f,
       .level = 0.9f},
      {.source = S::Noise, .start = 0.62f, .length = 0.5f, .decay = 0.15f, .level = 0.6f, .filter = F::Lowpass,
       .filterStart = 4000, .filterEnd = 300}}});
  // Docking: a servo whine, then two clanks as the parts lock.
  list.push_back({"wav_gattai.wav", -2, 0.2f, {
      {.source = S::Pulse, .length = 0.4f, .freqStart = 260, .freqEnd = 620, .attack = 0.05f, .decay = 0.3f,
       .level = 0.3f, .duty = 0.3f, .filter = F::Lowpass, .filterStart = 1500, .filterEnd = 3000,
       .vibratoRate = 30, .vibratoDepth = 0.3f},
      {.source = S::Noise, .start = 0.38f, .length = 0.25f, .decay = 0.05f, .level = 0.8f, .filter = F::Lowpass,
       .filterStart = 3000, .filterEnd = 400},
      {.source = S::Sine, .start = 0.38f, .length = 0.3f, .freqStart = 160, .freqEnd = 55, .decay = 0.08f,
       .level = 0.9f},
      {.source = S::Fm, .start = 0.5f, .length = 0.4f, .freqStart = 420, .freqEnd = 400, .decay = 0.1f,
       .level = 0.5f, .fmRatio = 2.76f, .fmIndex = 5}}});
  // Laser stream: a falling FM zap.
  list.push_back({"wav_laser.wav", -8, 0, {
      {.source = S::Fm, .length = 0.35f, .freqStart = 2200, .freqEnd = 300, .decay = 0.15f, .level = 0.6f,
       .fmRatio = 0.5f, .fmIndex = 6},
      {.source = S::Saw, .length = 0.3f, .freqStart = 1300, .freqEnd = 200, .decay = 0.1f, .level = 0.3f,
       .filter = F::Lowpass, .filterStart = 5000, .filterEnd = 800}}});
  for (int size = 1; size <= 6; ++size) list.push_back(EnemyShot(size));
  // Menus: a soft cursor blip and a two-note confirm.
  list.push_back({"wav_cursol.wav", -9, 0, {
      {.source = S::Pulse, .length = 0.045f, .freqStart = 1200, .freqEnd = 1350, .decay = 0.02f, .level = 0.6f,
       .duty = 0.5f}}});
  list.push_back({"wav_btn_01.wav", -6, 0.1f, {
      {.source = S::Pulse, .length = 0.18f, .freqStart = 880, .freqEnd = 880, .decay = 0.09f, .level = 0.5f,
       .duty = 0.25f, .arpeggio = {0, 7}, .arpStep = 0.05f},
      {.source = S::Sine, .length = 0.18f, .freqStart = 1760, .freqEnd = 1760, .decay = 0.07f, .level = 0.25f,
       .arpeggio = {0, 7}, .arpStep = 0.05f}}});
  return list;
}

}  // namespace

const std::vector<EffectRecipe>& EffectRecipes() {
  static const std::vector<EffectRecipe> kRecipes = BuildRecipes();
  return kRecipes;
}

}  // namespace audio
