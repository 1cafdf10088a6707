// Synth: the baker's small synthesiser. Mono float buffers, oscillators, envelopes, noise,
// filters, FM, a room reverb, level normalising and fades, and 16-bit WAV encoding. Everything
// is deterministic: noise comes from a seeded generator.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bake {

constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;

struct Buffer {
  int rate = kEffectRate;
  std::vector<float> s;
  Buffer() = default;
  Buffer(int r, double seconds) : rate(r), s(static_cast<std::size_t>(seconds * r + 0.5), 0.0f) {}
  double seconds() const { return double(s.size()) / rate; }
};

enum class Wave { Sine, Triangle, Saw, Square };

double Osc(Wave w, double phase);  // phase in cycles
double MidiToHz(double note);

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : s_(seed * 747796405u + 2891336453u) {}
  double Next() {  // -1..1
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return (s_ & 0xffffff) / double(0x800000) - 1.0;
  }

 private:
  std::uint32_t s_;
};

// Attack, decay to sustain, release at `length` seconds (the note's end).
double Adsr(double t, double a, double d, double s, double r, double length);
// Percussive: linear attack then exponential decay with time constant `tau`.
double Perc(double t, double attack, double tau);

// RBJ biquad filter (low-pass, high-pass, band-pass).
class Biquad {
 public:
  enum Kind { LowPass, HighPass, BandPass };
  Biquad(Kind k, double freq, double q, int rate) { Set(k, freq, q, rate); }
  void Set(Kind k, double freq, double q, int rate);
  double Run(double x);

 private:
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Schroeder room reverb mixed in at `wet`.
void Reverb(Buffer& b, double wet, double size);

// Scales to peak `peakDb` (dBFS) unless that would make it louder than `rmsDb`.
void Normalise(Buffer& b, double peakDb, double rmsDb);
void Fade(Buffer& b, double inSeconds, double outSeconds);
// The buffer as a 16-bit mono WAV file.
std::vector<std::uint8_t> EncodeWav(const Buffer& b);
// Writes the bytes to `path`; throws std::runtime_error naming the path when it cannot.
void WriteBytes(const std::vector<std::uint8_t>& bytes, const std::string& path);

}  // namespace bake
