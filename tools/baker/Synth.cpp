// The synthesiser's building blocks and WAV encoding.
#include "tools/baker/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace bake {

// Generates and processes mono sound. Osc, Adsr and Perc are pure functions of phase or time that
// a caller evaluates per sample, and Osc wraps its phase, so the phase may keep growing or be
// negative. Biquad carries its history from sample to sample, so one filter belongs to one signal.
// Reverb, Normalise and Fade rewrite a whole Buffer in place. Normalise belongs after steps that
// change the level, since EncodeWav clips what exceeds full scale; WriteBytes then stores the
// encoded bytes.
double Osc(Wave w, double phase) {
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(2 * M_PI * p);
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw: return 2 * p - 1;
    case Wave::Square: return p < 0.5 ? 1 : -1;
  }
  return 0;
}

// Note 69 gives 440 Hz and 12 notes double it, so 81 gives 880. Fractions detune.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// With a 0.1, d 0.2 and s 0.5, t = 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75. Zero a or d skips that
// stage without dividing by it.
double Adsr(double t, double a, double d, double s, double r, double length) {
  if (t < 0) return 0;
  double v = 0;
  if (t < a) v = t / a;
  else if (t < a + d) v = 1 - (1 - s) * (t - a) / d;
  else v = s;
  if (t > length) {
    // Release from the level held at the end.
    const double held = length < a ? length / a : (length < a + d ? 1 - (1 - s) * (length - a) / d : s);
    v = held * std::max(0.0, 1 - (t - length) / r);
  }
  return v;
}

double Perc(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

void Biquad::Set(Kind k, double freq, double q, int rate) {
  // Staying below half the sample rate keeps sin(w), and with it alpha, above zero for a positive
  // q.
  freq = std::clamp(freq, 10.0, rate * 0.45);
  const double w = 2 * M_PI * freq / rate, cw = std::cos(w), sw = std::sin(w), alpha = sw / (2 * q);
  double nb0 = 0, nb1 = 0, nb2 = 0;
  if (k == LowPass) nb0 = (1 - cw) / 2, nb1 = 1 - cw, nb2 = (1 - cw) / 2;
  else if (k == HighPass) nb0 = (1 + cw) / 2, nb1 = -(1 + cw), nb2 = (1 + cw) / 2;
  else nb0 = alpha, nb1 = 0, nb2 = -alpha;
  const double a0 = 1 + alpha;
  // Only the coefficients change, not the history, so Set can retune a running filter.
  b0 = nb0 / a0, b1 = nb1 / a0, b2 = nb2 / a0, a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
}

double Biquad::Run(double x) {
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  // The older values must move first, or x2 and y2 would receive the new sample.
  x2 = x1, x1 = x, y2 = y1, y1 = y;
  return y;
}

// Four parallel combs feed two all-pass stages in series. The buffer does not grow, so the tail
// needs silence at its end to ring out.
void Reverb(Buffer& b, double wet, double size) {
  const double scale = b.rate / 44100.0 * size;
  const int combLen[4] = {int(1557 * scale), int(1617 * scale), int(1491 * scale), int(1422 * scale)};
  const int apLen[2] = {int(556 * scale), int(441 * scale)};
  std::vector<std::vector<float>> comb(4), ap(2);
  // A length of at least 1 keeps the modulo below from dividing by zero.
  for (int i = 0; i < 4; ++i) comb[i].assign(std::max(1, combLen[i]), 0.0f);
  for (int i = 0; i < 2; ++i) ap[i].assign(std::max(1, apLen[i]), 0.0f);
  std::size_t ci[4] = {0, 0, 0, 0}, ai[2] = {0, 0};
  float damp[4] = {0, 0, 0, 0};
  for (float& x : b.s) {
    double acc = 0;
    for (int i = 0; i < 4; ++i) {
      float& slot = comb[i][ci[i]];
      const float out = slot;
      // Smoothing inside the loop makes high tones fade sooner; the 0.8 feedback makes the echoes
      // die away.
      damp[i] = out * 0.6f + damp[i] * 0.4f;
      slot = static_cast<float>(x * 0.25 + damp[i] * 0.8);
      ci[i] = (ci[i] + 1) % comb[i].size();
      acc += out;
    }
    for (int i = 0; i < 2; ++i) {
      float& slot = ap[i][ai[i]];
      const double buf = slot;
      const double out = -acc + buf;
      slot = static_cast<float>(acc + buf * 0.5);
      ai[i] = (ai[i] + 1) % ap[i].size();
      acc = out;
    }
    x = static_cast<float>(x * (1 - wet * 0.5) + acc * wet);
  }
}

void Normalise(Buffer& b, double peakDb, double rmsDb) {
  double peak = 0, sum = 0;
  for (float x : b.s) peak = std::max(peak, double(std::fabs(x))), sum += double(x) * x;
  if (peak <= 0 || b.s.empty()) return;
  const double rms = std::sqrt(sum / b.s.size());
  // The smaller gain wins, so neither limit is exceeded: gains of 1.78 for peak and 2.0 for RMS
  // give 1.78.
  const double g = std::min(std::pow(10, peakDb / 20) / peak, std::pow(10, rmsDb / 20) / rms);
  for (float& x : b.s) x = static_cast<float>(x * g);
}

void Fade(Buffer& b, double in, double out) {
  const std::size_t n = b.s.size();
  const std::size_t ni = std::min(n, static_cast<std::size_t>(in * b.rate));
  const std::size_t no = std::min(n, static_cast<std::size_t>(out * b.rate));
  // A zero-length fade skips the loop, so ni is never a zero divisor.
  for (std::size_t i = 0; i < ni; ++i) b.s[i] *= static_cast<float>(double(i) / ni);
  for (std::size_t i = 0; i < no; ++i) b.s[n - 1 - i] *= static_cast<float>(double(i) / no);
}

std::vector<std::uint8_t> EncodeWav(const Buffer& b) {
  const std::uint32_t bytes = static_cast<std::uint32_t>(b.s.size() * 2);
  std::vector<std::uint8_t> out(44 + std::size_t(bytes), 0);
  std::size_t at = 0;
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(t[i]);
  };
  // Shifting bytes out lowest first gives WAV's little-endian order on any host.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  auto u16 = [&](std::uint16_t v) {
    out[at++] = static_cast<std::uint8_t>(v);
    out[at++] = static_cast<std::uint8_t>(v >> 8);
  };
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
  u32(36 + bytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(b.rate));
  u32(static_cast<std::uint32_t>(b.rate * 2));
  u16(2);
  u16(16);
  tag("data");
  u32(bytes);
  for (float x : b.s) {
    // Clamping first keeps the result within -32767 to 32767, so the cast cannot overflow.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(double(x), -1.0, 1.0) * 32767.0));
    u16(static_cast<std::uint16_t>(v));
  }
  return out;
}

void WriteBytes(const std::vector<std::uint8_t>& bytes, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered data may fail only at closing, so that result counts too. The file is closed before
  // the throw.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) throw std::runtime_error("cannot write " + path);
}

}  // namespace bake
