// The sound effects: short synthesised sounds built from tones, FM bells and filtered noise.
// Random tracks get variants that differ in pitch, timbre and rhythm so repeats do not tire.
#include "tools/baker/SoundEffects.h"

#include <cmath>

namespace bake {
namespace {

// Defines the effects as recipes that are rendered only when their make function is called. A
// recipe creates a Buffer of fixed length, layers Tone, Bell and Hiss into it at start times given
// in seconds, and returns it through Finish. The three generators add to the samples already
// present, so layers may overlap freely, and whatever would run past the end of the buffer is cut
// off. EffectList gathers single sounds under the track SFX and numbered variants under their own
// tracks.
constexpr int R = kEffectRate;

// A tone gliding exponentially from f0 to f1 with a percussive envelope.
void Tone(Buffer& b, double t0, double dur, double f0, double f1, Wave w, double gain, double attack, double tau,
          double vibrato = 0) {
  // Phase is summed sample by sample, in cycles, because the frequency changes along the way.
  // Multiplying the current frequency by the time would bend the glide.
  double phase = 0;
  const std::size_t i0 = static_cast<std::size_t>(t0 * R), n = static_cast<std::size_t>(dur * R);
  for (std::size_t i = 0; i < n && i0 + i < b.s.size(); ++i) {
    const double t = double(i) / R, k = t / dur;
    // Equal times give equal pitch ratios: 950 to 620 Hz passes about 767 Hz halfway. Both
    // frequencies must be above zero. The vibrato is a 30 Hz wobble whose depth is a fraction of
    // the pitch.
    const double f = f0 * std::pow(f1 / f0, k) * (1 + vibrato * std::sin(2 * M_PI * 30 * t));
    phase += f / R;
    // The second factor drops from 1 to 0 over the last 5 ms, so a tone that is still sounding at
    // dur ends without a click.
    const double env = Perc(t, attack, tau) * std::min(1.0, (dur - t) * 200);
    b.s[i0 + i] += static_cast<float>(Osc(w, phase) * env * gain);
  }
}

// A two-operator FM bell.
void Bell(Buffer& b, double t0, double dur, double f, double ratio, double index, double gain, double tau) {
  const std::size_t i0 = static_cast<std::size_t>(t0 * R), n = static_cast<std::size_t>(dur * R);
  for (std::size_t i = 0; i < n && i0 + i < b.s.size(); ++i) {
    const double t = double(i) / R;
    const double env = Perc(t, 0.002, tau) * std::min(1.0, (dur - t) * 100);
    // The modulation dies away faster than the loudness, with 0.6 of its time constant, so the
    // bell starts bright and settles towards a plain sine at f.
    const double mod = index * std::exp(-t / (tau * 0.6)) * std::sin(2 * M_PI * f * ratio * t);
    b.s[i0 + i] += static_cast<float>(std::sin(2 * M_PI * f * t + mod) * env * gain);
  }
}

// Filtered noise whose filter sweeps from f0 to f1.
void Hiss(Buffer& b, double t0, double dur, Biquad::Kind kind, double f0, double f1, double q, double gain,
          double attack, double tau, std::uint32_t seed) {
  Noise nz(seed);
  Biquad flt(kind, f0, q, R);
  const std::size_t i0 = static_cast<std::size_t>(t0 * R), n = static_cast<std::size_t>(dur * R);
  for (std::size_t i = 0; i < n && i0 + i < b.s.size(); ++i) {
    const double t = double(i) / R, k = t / dur;
    // The filter is retuned once per 32 samples, about 0.7 ms at 44100 Hz, which spares a power
    // and a coefficient update per sample. With f0 equal to f1 the filter stays put.
    if (i % 32 == 0) flt.Set(kind, f0 * std::pow(f1 / f0, k), q, R);
    const double env = Perc(t, attack, tau) * std::min(1.0, (dur - t) * 100);
    b.s[i0 + i] += static_cast<float>(flt.Run(nz.Next()) * env * gain);
  }
}

// Last step of each recipe. The fades come after the level change and cover the first 2 ms and
// last 12 ms. Recipes pass their own rmsDb where -16 does not suit, from -14 for BUTTON to -18 for
// OWLFLY.
Buffer Finish(Buffer b, double rmsDb = -16) {
  Normalise(b, -1.0, rmsDb);
  Fade(b, 0.002, 0.012);
  return b;
}

// Shifts a frequency by s semitones, and s may be negative or fractional. Twelve semitones double
// it, so 523 becomes 1046.
double Semis(double f, double s) { return f * std::pow(2.0, s / 12.0); }

}  // namespace

// Building the list renders nothing, so callers can walk it just for tracks and ids.
std::vector<SoundRecipe> EffectList() {
  std::vector<SoundRecipe> v;
  auto sfx = [&](const std::string& id, std::function<Buffer()> f) { v.push_back({"SFX", id, std::move(f)}); };
  sfx("BUTTON", [] {
    Buffer b(R, 0.09);
    Tone(b, 0, 0.09, 950, 620, Wave::Sine, 0.8, 0.002, 0.025);
    Hiss(b, 0, 0.02, Biquad::BandPass, 3000, 3000, 2, 0.3, 0.001, 0.004, 1);
    return Finish(b, -14);
  });
  sfx("BUYANIMAL", [] {
    Buffer b(R, 0.7);
    Tone(b, 0, 0.15, 523, 523, Wave::Triangle, 0.5, 0.003, 0.08);
    Tone(b, 0.09, 0.2, 784, 784, Wave::Triangle, 0.5, 0.003, 0.1);
    Bell(b, 0.18, 0.5, 1568, 2.0, 2.0, 0.4, 0.15);
    Bell(b, 0.24, 0.45, 2093, 2.0, 1.5, 0.3, 0.12);
    return Finish(b);
  });
  sfx("BUYUPGRADE", [] {
    Buffer b(R, 0.8);
    const double notes[4] = {523, 659, 784, 1047};
    // The notes start 70 ms apart and ring over each other. The last runs from 0.21 to 0.71 s,
    // inside the 0.8 s buffer.
    for (int i = 0; i < 4; ++i) Bell(b, i * 0.07, 0.5, notes[i], 3.0, 1.5, 0.35, 0.12);
    Hiss(b, 0.1, 0.6, Biquad::HighPass, 5000, 9000, 0.7, 0.08, 0.05, 0.2, 2);
    return Finish(b);
  });
  sfx("ACHIVEMENTREWARD", [] {
    Buffer b(R, 1.6);
    const double notes[3] = {523, 659, 784};
    for (int i = 0; i < 3; ++i) Tone(b, i * 0.12, 0.3, notes[i], notes[i], Wave::Square, 0.18, 0.005, 0.12);
    // The held chord enters at 0.38 s, after the third short note has started at 0.24 s, and ends
    // at 1.58 s, just before the buffer does.
    for (double f : {523.0, 659.0, 784.0, 1047.0}) Tone(b, 0.38, 1.2, f, f, Wave::Triangle, 0.22, 0.01, 0.45, 0.002);
    Bell(b, 0.38, 1.0, 2093, 2.0, 1.2, 0.2, 0.3);
    return Finish(b);
  });
  sfx("LUCKYWHEELREWARD", [] {
    Buffer b(R, 1.5);
    const double notes[6] = {659, 784, 988, 1175, 1319, 1568};
    for (int i = 0; i < 6; ++i) Bell(b, i * 0.08, 0.6, notes[i], 2.0, 1.8, 0.3, 0.18);
    for (double f : {659.0, 988.0, 1319.0}) Tone(b, 0.5, 1.0, f, f, Wave::Triangle, 0.2, 0.01, 0.35);
    return Finish(b);
  });
  sfx("IDLECOIN", [] {
    Buffer b(R, 0.6);
    Bell(b, 0, 0.4, 1976, 1.41, 2.5, 0.4, 0.09);
    Bell(b, 0.07, 0.5, 2637, 1.41, 2.0, 0.35, 0.12);
    return Finish(b);
  });
  sfx("IDLECOINCOUNTUP", [] {
    Buffer b(R, 1.4);
    // Sixteen bells climb 0.6 semitones at a time, from 1400 to about 2355 Hz. The closing bell at
    // 1.2 s overlaps the tail of the last one.
    for (int i = 0; i < 16; ++i) Bell(b, i * 0.075, 0.12, Semis(1400, i * 0.6), 1.41, 1.8, 0.25, 0.03);
    Bell(b, 1.2, 0.2, 2637, 1.41, 2.0, 0.35, 0.06);
    return Finish(b);
  });
  sfx("INTROTAP", [] {
    Buffer b(R, 0.35);
    Tone(b, 0, 0.35, 660, 660, Wave::Triangle, 0.5, 0.003, 0.1);
    Tone(b, 0, 0.35, 1320, 1320, Wave::Sine, 0.2, 0.003, 0.05);
    return Finish(b);
  });
  sfx("LUCKYWHEEL", [] {
    // Ratchet ticks slowing down as the wheel runs out.
    Buffer b(R, 3.0);
    double t = 0, gap = 0.045;
    int i = 0;
    // Gaps grow by 3.5 percent per tick, from 45 ms to about 135 ms, which gives 34 ticks, the
    // last near 2.72 s. Stopping at 2.85 leaves room for a whole 30 ms tick in the buffer.
    while (t < 2.85) {
      Hiss(b, t, 0.03, Biquad::BandPass, 2600, 2200, 4, 0.8, 0.0005, 0.006, 10 + i);
      Tone(b, t, 0.03, 1200, 900, Wave::Sine, 0.2, 0.0005, 0.008);
      t += gap;
      gap *= 1.035;
      ++i;
    }
    return Finish(b, -18);
  });
  sfx("LUCKYWHEELSTOP", [] {
    Buffer b(R, 0.9);
    Tone(b, 0, 0.2, 180, 90, Wave::Sine, 0.7, 0.002, 0.06);
    Bell(b, 0.05, 0.8, 1319, 2.0, 1.5, 0.35, 0.25);
    return Finish(b);
  });
  sfx("OPENBASKET", [] {
    Buffer b(R, 0.6);
    Tone(b, 0, 0.12, 300, 900, Wave::Sine, 0.7, 0.002, 0.05);
    Hiss(b, 0.02, 0.55, Biquad::LowPass, 3000, 600, 0.8, 0.5, 0.02, 0.15, 3);
    Bell(b, 0.08, 0.4, 1568, 2.0, 1.0, 0.15, 0.1);
    return Finish(b);
  });
  sfx("SHOWCASE", [] {
    Buffer b(R, 2.0);
    // Whole-tone steps from 784 to about 2217 Hz. The last bell starts at 0.54 s, just before the
    // chord comes in at 0.6 s.
    for (int i = 0; i < 10; ++i) Bell(b, i * 0.06, 0.8, Semis(784, i * 2), 3.0, 1.0, 0.18, 0.25);
    for (double f : {523.0, 659.0, 784.0}) Tone(b, 0.6, 1.4, f, f, Wave::Triangle, 0.22, 0.2, 0.6, 0.002);
    Hiss(b, 0, 1.8, Biquad::HighPass, 6000, 9000, 0.7, 0.05, 0.4, 0.6, 4);
    return Finish(b);
  });
  sfx("INTRO_FIRE_UP", [] {
    Buffer b(R, 1.2);
    Hiss(b, 0, 1.2, Biquad::BandPass, 300, 2500, 1.2, 0.9, 0.6, 0.4, 5);
    // Twelve crackles of 20 ms, 80 ms apart, each with its own seed so that their noise differs.
    for (int i = 0; i < 12; ++i) Hiss(b, 0.1 + i * 0.08, 0.02, Biquad::HighPass, 4000, 4000, 1, 0.3, 0.001, 0.004, 40 + i);
    return Finish(b);
  });
  sfx("INTRO_FIRE_DOWN", [] {
    Buffer b(R, 1.2);
    Hiss(b, 0, 1.2, Biquad::BandPass, 2500, 250, 1.2, 0.9, 0.02, 0.5, 6);
    Tone(b, 0, 0.6, 160, 60, Wave::Sine, 0.4, 0.01, 0.25);
    return Finish(b);
  });
  sfx("DIAMONDPOP", [] {
    Buffer b(R, 0.9);
    Tone(b, 0, 0.08, 600, 1800, Wave::Sine, 0.5, 0.002, 0.04);
    Bell(b, 0.05, 0.8, 2349, 3.5, 2.0, 0.35, 0.2);
    Bell(b, 0.12, 0.7, 3136, 3.5, 1.5, 0.25, 0.18);
    return Finish(b);
  });

  auto variants = [&](const std::string& track, int count, std::function<Buffer(int)> f) {
    // Both f and i are captured by value, because the recipe runs after this helper has returned.
    // Numbering starts at 1, giving ids such as ANIMALTAP1.
    for (int i = 1; i <= count; ++i) v.push_back({track, track + std::to_string(i), [f, i] { return f(i); }});
  };
  variants("ANIMALTAP", 5, [](int i) {
    Buffer b(R, 0.25);
    const double base[5] = {700, 880, 560, 1050, 640};
    // The table needs one entry per variant, so raising the count of 5 means extending it.
    const double f = base[i - 1];
    // Variant 3 is the pip, 1 and 4 are boops, and 2 and 5 are squeaks. Variants that share a
    // shape differ in base pitch.
    switch (i % 3) {
      case 0: Tone(b, 0, 0.2, f, f * 1.6, Wave::Sine, 0.7, 0.004, 0.06, 0.01); break;              // pip
      case 1: Tone(b, 0, 0.22, f * 1.4, f, Wave::Triangle, 0.7, 0.003, 0.07, 0.02); break;         // boop
      default:
        Tone(b, 0, 0.09, f, f * 1.3, Wave::Sine, 0.6, 0.003, 0.03);
        Tone(b, 0.09, 0.13, f * 1.2, f * 1.7, Wave::Sine, 0.6, 0.003, 0.04);  // squeak-squeak
    }
    return Finish(b, -15);
  });
  variants("MATCHANIMAL", 3, [](int i) {
    Buffer b(R, 0.7);
    // The variants start at 523, 587 and 659 Hz, and the layers below are multiples of f, so the
    // whole sound moves together.
    const double f = Semis(523, (i - 1) * 2);
    Tone(b, 0, 0.15, f, f * 1.5, Wave::Sine, 0.6, 0.003, 0.06);
    // Picks up at f * 1.5, where the first glide ends, and starts 50 ms before that glide is over,
    // so the two join into one rise.
    Tone(b, 0.1, 0.25, f * 1.5, f * 2, Wave::Triangle, 0.5, 0.003, 0.09);
    Bell(b, 0.18, 0.5, f * 4, 2.0, 1.0, 0.2, 0.12);
    Hiss(b, 0, 0.3, Biquad::LowPass, 2500, 800, 0.7, 0.2, 0.01, 0.08, 7 + i);
    return Finish(b);
  });
  variants("BLADEUP", 3, [](int i) {
    Buffer b(R, 0.7);
    Hiss(b, 0, 0.25, Biquad::BandPass, 1500 + i * 300, 7000, 2, 0.6, 0.05, 0.1, 20 + i);
    // A ratio that is not a whole number puts the overtones off the harmonic series, which sounds
    // metallic.
    Bell(b, 0.15, 0.55, 1800 + i * 150, 2.76, 3.0, 0.35, 0.18);
    return Finish(b);
  });
  variants("BLADEDOWN", 3, [](int i) {
    Buffer b(R, 0.7);
    Tone(b, 0, 0.2, 220 - i * 20, 80, Wave::Sine, 0.6, 0.001, 0.06);
    Bell(b, 0, 0.6, 900 + i * 120, 3.17, 4.0, 0.4, 0.12);
    Hiss(b, 0, 0.15, Biquad::HighPass, 3000, 3000, 0.7, 0.3, 0.001, 0.03, 23 + i);
    return Finish(b);
  });
  variants("FIREUP", 3, [](int i) {
    Buffer b(R, 0.8);
    Hiss(b, 0, 0.8, Biquad::BandPass, 250 + i * 50, 2200, 1.0, 0.9, 0.3, 0.3, 30 + i);
    // Each variant shifts the crackles by 10 ms. Stepping the seed by 7 for six crackles keeps the
    // seeds of the variants apart.
    for (int k = 0; k < 6; ++k) Hiss(b, 0.1 + k * 0.09 + i * 0.01, 0.02, Biquad::HighPass, 3500, 3500, 1, 0.35, 0.001, 0.004, 60 + k + i * 7);
    return Finish(b);
  });
  variants("FIREDOWN", 3, [](int i) {
    Buffer b(R, 0.9);
    Hiss(b, 0, 0.9, Biquad::LowPass, 4000, 300, 0.8, 0.9, 0.005, 0.25, 33 + i);
    Tone(b, 0, 0.4, 140 - i * 10, 50, Wave::Sine, 0.5, 0.005, 0.15);
    return Finish(b);
  });
  variants("ICEUP", 3, [](int i) {
    Buffer b(R, 1.0);
    // Five bells in steps of three semitones span one octave, and i raises the whole run by one to
    // three semitones.
    for (int k = 0; k < 5; ++k) Bell(b, k * 0.06, 0.6, Semis(1568, k * 3 + i), 3.5, 1.2, 0.25, 0.15);
    Hiss(b, 0, 0.5, Biquad::HighPass, 5000, 9000, 0.7, 0.1, 0.1, 0.2, 36 + i);
    return Finish(b);
  });
  variants("ICEDOWN", 3, [](int i) {
    Buffer b(R, 0.9);
    Hiss(b, 0, 0.3, Biquad::HighPass, 2500, 2500, 0.7, 0.8, 0.001, 0.06, 39 + i);
    // Mirrors the rise of ICEUP: six bells fall two semitones at a time, ten in total.
    for (int k = 0; k < 6; ++k) Bell(b, 0.03 + k * 0.05, 0.3, Semis(2093, -k * 2 + i), 4.1, 1.0, 0.2, 0.06);
    return Finish(b);
  });
  variants("THUNDERUP", 3, [](int i) {
    Buffer b(R, 0.7);
    Tone(b, 0, 0.6, 200 + i * 30, 1400, Wave::Saw, 0.35, 0.01, 0.3, 0.08);
    Hiss(b, 0, 0.5, Biquad::BandPass, 2000, 6000, 3, 0.3, 0.01, 0.2, 42 + i);
    return Finish(b);
  });
  variants("THUNDERDOWN", 3, [](int i) {
    Buffer b(R, 1.2);
    Hiss(b, 0, 0.12, Biquad::HighPass, 1500, 1500, 0.7, 0.9, 0.001, 0.03, 45 + i);
    // The low rumble enters 30 ms after the sharp crack and outlasts it by about a second.
    Hiss(b, 0.03, 1.1, Biquad::LowPass, 400, 120, 0.7, 0.9, 0.02, 0.35, 48 + i);
    Tone(b, 0, 0.6, 90 - i * 5, 45, Wave::Sine, 0.4, 0.01, 0.3);
    return Finish(b);
  });
  variants("JAILDROP", 3, [](int i) {
    Buffer b(R, 0.8);
    Tone(b, 0, 0.4, 150 - i * 12, 45, Wave::Sine, 0.9, 0.001, 0.12);
    Hiss(b, 0, 0.3, Biquad::LowPass, 1200, 300, 0.7, 0.5, 0.001, 0.06, 51 + i);
    for (int k = 0; k < 3; ++k) Bell(b, 0.08 + k * 0.07, 0.2, 700 + i * 60 + k * 90, 2.7, 2.0, 0.12, 0.04);
    return Finish(b);
  });
  variants("BASKETDROP", 3, [](int i) {
    Buffer b(R, 0.45);
    Tone(b, 0, 0.25, 240 - i * 20, 110, Wave::Sine, 0.7, 0.001, 0.06);
    Hiss(b, 0, 0.2, Biquad::BandPass, 900 + i * 100, 600, 1.5, 0.5, 0.001, 0.04, 54 + i);
    return Finish(b, -17);
  });
  variants("OWLFLY", 3, [](int i) {
    Buffer b(R, 1.0);
    // Variants 1 and 3 have four flaps and variant 2 has three. With flaps up to 0.26 s apart, the
    // longest run ends at 0.98 s, so adding flaps or spacing needs a longer buffer.
    const int flaps = 3 + i % 2;
    for (int k = 0; k < flaps; ++k)
      Hiss(b, k * (0.2 + i * 0.02), 0.2, Biquad::LowPass, 1500, 400, 0.9, 0.8, 0.04, 0.06, 57 + i * 5 + k);
    return Finish(b, -18);
  });
  return v;
}

}  // namespace bake
