// Composing and rendering the music loops.
#include "tools/baker/Music.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "tools/baker/WorldTheme.h"

namespace bake {
namespace {

constexpr int R = kMusicRate;

nlohmann::json ReadScores(const std::string& path) {
  std::ifstream f(path);
  if (!f) throw std::runtime_error(path + ": cannot be read");
  std::stringstream ss;
  ss << f.rdbuf();
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error(path + ": not a JSON object");
  return j;
}

// Scores can name the first five for lead, second and arp (see VoiceNamed); RenderMusic places the
// other six itself.
enum class Voice { Flute, Bell, Marimba, Pluck, Kalimba, Pad, Bass, Kick, Shaker, Rim, Tom };

// One sound to mix. `start` and `dur` are in seconds from the top of the piece, and `vel` is a
// plain gain on the samples. Drum notes carry midi 0, since their voices ignore the pitch.
struct Note {
  double start = 0, dur = 0, midi = 60, vel = 1;
  Voice voice = Voice::Flute;
};

Voice VoiceNamed(const std::string& where, const std::string& n) {
  static const std::map<std::string, Voice> names = {{"flute", Voice::Flute}, {"bell", Voice::Bell}, {"marimba", Voice::Marimba},
                                                     {"pluck", Voice::Pluck}, {"kalimba", Voice::Kalimba}};
  auto it = names.find(n);
  if (it == names.end()) throw std::runtime_error(where + ": unknown instrument \"" + n + "\"");
  return it->second;
}

// Semitone offsets of the seven scale steps above the key note. StepToMidi divides by seven, so
// each mode needs exactly seven entries.
std::vector<int> ScaleOf(const std::string& where, const std::string& mode) {
  if (mode == "major") return {0, 2, 4, 5, 7, 9, 11};
  if (mode == "minor") return {0, 2, 3, 5, 7, 8, 10};
  if (mode == "dorian") return {0, 2, 3, 5, 7, 9, 10};
  if (mode == "mixolydian") return {0, 2, 4, 5, 7, 9, 10};
  throw std::runtime_error(where + ": unknown mode \"" + mode + "\"");
}

// Turns a numeral into a degree from 0 to 6. Case is dropped, so "vi" and "VI" both give 5;
// whether the chord sounds major or minor follows from the scale, not from the spelling.
int DegreeOf(const std::string& where, std::string roman) {
  std::transform(roman.begin(), roman.end(), roman.begin(), [](unsigned char c) { return std::toupper(c); });
  static const char* numerals[7] = {"I", "II", "III", "IV", "V", "VI", "VII"};
  for (int i = 0; i < 7; ++i)
    if (roman == numerals[i]) return i;
  throw std::runtime_error(where + ": unknown chord \"" + roman + "\"");
}

// Scale step index (may be negative or above 7) to a MIDI note.
int StepToMidi(int key, const std::vector<int>& scale, int step) {
  // Rounds down, not towards zero, so that `deg` stays within 0..6 for negative steps. In C major
  // with key 60, step -1 gives octave -1 and degree 6: 60 - 12 + 11 = 59, the B below.
  const int oct = static_cast<int>(std::floor(step / 7.0));
  const int deg = step - oct * 7;
  return key + oct * 12 + scale[deg];
}

// One lettered part of the form. `rhythm` may have fewer bars than `chords`; Compose then cycles
// through it.
struct Section {
  std::vector<int> chords;                   // degree per bar
  std::vector<std::vector<double>> rhythm;   // lead note lengths per bar
};

// The melody of one section as scale steps (relative to the tonic at step 7 = an octave up).
std::vector<std::pair<double, int>> Compose(const Section& s, std::uint32_t seed) {
  // The seed and the order of draws fix the melody, so adding or removing a draw anywhere changes
  // all the notes after it.
  Dice d(seed);
  std::vector<std::pair<double, int>> notes;  // (length, step)
  int prev = 9;                               // start around the third above the upper tonic
  std::vector<int> motif;                     // steps of bars 1-2, reused in bars 5-6
  for (std::size_t bar = 0; bar < s.chords.size(); ++bar) {
    const int root = s.chords[bar];
    const bool last = bar + 1 == s.chords.size();
    double beat = 0;
    const auto& rh = s.rhythm[bar % s.rhythm.size()];
    for (std::size_t k = 0; k < rh.size(); ++k) {
      int step = prev;
      // Beats 1 and 3 of the bar. Lengths 1.5 0.5 1 1 start at 0, 1.5, 2 and 3, so the first and
      // third notes are strong.
      const bool strong = std::fmod(beat, 2.0) < 0.01;
      const bool reuse = (bar == 4 || bar == 5) && notes.size() >= motif.size() && !motif.empty();
      if (last && k + 1 == rh.size()) {
        // Cadence: the nearest tonic, or the fifth when the section ends on the dominant.
        const int target = root == 4 ? 4 : 0;
        // From prev = 9 a tonic ending compares 0, 7 and 14 and takes 7; a dominant ending
        // compares 4, 11 and 18 and takes 11. As `prev` stays within 4..14, the winner is already
        // in range and the clamp below leaves the cadence alone.
        int best = target + 7;
        for (int c : {target, target + 7, target + 14})
          if (std::abs(c - prev) < std::abs(best - prev)) best = c;
        step = best;
      } else if (reuse && k < 8) {
        // Counts four motif steps to a bar: the third note of the sixth bar (bar 5, k 2) takes
        // motif[6]. The cap at the last entry keeps short motifs in bounds.
        const std::size_t idx = std::min(motif.size() - 1, (bar - 4) * 4 + k);
        step = motif[idx];
      }
      // A strong beat goes through the chord-tone search even in the motif bars, so the returning
      // melody still fits the chords there. The reused steps survive on the weak beats.
      if (!(last && k + 1 == rh.size()) && (strong || !reuse)) {
        if (strong) {
          // Nearest chord tone to the previous note, sometimes a leap to another chord tone.
          int best = prev;
          double bestCost = 1e9;
          for (int oct = 0; oct <= 2; ++oct) {
            for (int t : {0, 2, 4}) {
              const int c = root + t + oct * 7;
              // Distance from the previous note, plus 6 outside the comfortable range 5..13, plus
              // a random part that lets a near rival win. With root 4 and prev 9, step 8 starts at
              // 1, 11 at 2 and 6 at 3, while 4 starts at 11. All nine candidates draw, whichever
              // wins.
              const double cost = std::abs(c - prev) + (c < 5 || c > 13 ? 6 : 0) + d.Range(0, 2.5);
              if (cost < bestCost) bestCost = cost, best = c;
            }
          }
          step = best;
        } else if (!reuse) {
          // Weak beats move by one scale step, or by two when the draw is 0.8 or more, up or down
          // from the previous note.
          step = prev + (d.Next() < 0.5 ? -1 : 1) * (d.Next() < 0.8 ? 1 : 2);
        }
      }
      // Bounds the lead to 4..14. The clamped step is what goes into the motif and into `prev`, so
      // later notes start from the pitch that is heard.
      step = std::clamp(step, 4, 14);
      if (bar < 2) motif.push_back(step);
      notes.push_back({rh[k], step});
      prev = step;
      beat += rh[k];
    }
  }
  return notes;
}

// One sample of a voice, `t` seconds into a note of `f` Hz. Pitch and envelope are computed from
// `t` alone; `noise` is the sole state carried between samples, so a note must be rendered in
// order. Voices shaped by Perc alone ignore `dur` and ring out by themselves.
double Render1(Voice v, double t, double f, double dur, std::uint32_t& noise) {
  // Xorshift noise, scaled from the low 16 bits to -1 up to just under 1. A zero state would stay
  // zero for good, so the seed must not be zero.
  auto nz = [&] {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return (noise & 0xffff) / 32768.0 - 1.0;
  };
  switch (v) {
    case Voice::Flute: {
      const double vib = t > 0.15 ? 0.004 * std::sin(2 * M_PI * 5 * t) : 0;
      const double ph = f * t * (1 + vib);
      return (std::sin(2 * M_PI * ph) + 0.18 * std::sin(4 * M_PI * ph) + 0.05 * std::sin(6 * M_PI * ph)) *
                 Adsr(t, 0.05, 0.1, 0.8, 0.15, dur) +
             0.015 * nz() * Adsr(t, 0.03, 0.1, 0.3, 0.1, dur);
    }
    case Voice::Bell: {
      // Frequency modulation at 3.5 times the pitch. Its depth fades with a 0.4 s time constant,
      // so the strike is bright and the ring settles to a plain sine.
      const double mod = 1.4 * std::exp(-t / 0.4) * std::sin(2 * M_PI * f * 3.5 * t);
      return std::sin(2 * M_PI * f * t + mod) * Perc(t, 0.003, 0.7);
    }
    case Voice::Marimba:
      // The overtone at four times the pitch dies within a fraction of the note's length and is
      // heard as the knock of the mallet. Kalimba does the same with 5.1, which is off the
      // harmonic series and sounds more metallic.
      return (std::sin(2 * M_PI * f * t) + 0.25 * std::sin(2 * M_PI * f * 4 * t) * std::exp(-t / 0.05)) * Perc(t, 0.002, 0.28);
    case Voice::Kalimba:
      return (std::sin(2 * M_PI * f * t) + 0.3 * std::sin(2 * M_PI * f * 5.1 * t) * std::exp(-t / 0.04)) * Perc(t, 0.002, 0.45);
    case Voice::Pluck: {
      const double tri = Osc(Wave::Triangle, f * t);
      return (0.7 * tri + 0.3 * std::sin(2 * M_PI * f * t)) * Perc(t, 0.003, 0.35);
    }
    case Voice::Pad: {
      // Two triangles tuned 0.3% up and down beat slowly against each other: at 200 Hz they drift
      // apart by 1.2 Hz.
      const double a = Osc(Wave::Triangle, f * t * 1.003), b = Osc(Wave::Triangle, f * t * 0.997);
      return (a + b) * 0.5 * Adsr(t, 0.6, 0.5, 0.8, 1.0, dur);
    }
    case Voice::Bass:
      // Perc gives the decay and Adsr cuts the note shortly after `dur`, so one bass note doesn't
      // blur into the next.
      return (std::sin(2 * M_PI * f * t) + 0.25 * Osc(Wave::Triangle, f * t)) * Perc(t, 0.006, 0.45) * Adsr(t, 0.001, 0.1, 1, 0.08, dur);
    case Voice::Kick: {
      // The integral of a frequency falling from 110 to 45 Hz with a 0.03 s time constant. The
      // sine needs this accumulated phase; multiplying the current frequency by `t` would bend the
      // sweep. Tom uses the same form, from 165 down to 105 Hz.
      const double ph = 45 * t + (110 - 45) * 0.03 * (1 - std::exp(-t / 0.03));
      return std::sin(2 * M_PI * ph) * Perc(t, 0.002, 0.12);
    }
    case Voice::Shaker: return nz() * Perc(t, 0.004, 0.025) * 0.5;
    case Voice::Rim: return (0.6 * nz() + std::sin(2 * M_PI * 900 * t)) * Perc(t, 0.001, 0.015);
    case Voice::Tom: {
      const double ph = 105 * t + 60 * 0.05 * (1 - std::exp(-t / 0.05));
      return std::sin(2 * M_PI * ph) * Perc(t, 0.002, 0.2);
    }
  }
  return 0;
}

// Seconds rendered past the note's `dur`. They must outlast the envelope's release or the note
// ends in a click: Pad releases over 1.0 s and gets 1.2, Flute 0.15 and gets 0.25.
double Tail(Voice v) {
  switch (v) {
    case Voice::Bell: return 3.0;
    case Voice::Pad: return 1.2;
    case Voice::Kalimba: return 2.2;
    case Voice::Marimba: case Voice::Pluck: return 1.6;
    case Voice::Bass: return 0.3;
    case Voice::Flute: return 0.25;
    default: return 0.6;
  }
}

// Adds the note to what is already in `out`, `offset` seconds later than its own start. Samples
// past the end of the buffer are dropped.
void Mix(std::vector<float>& out, const Note& n, double offset, std::uint32_t seed) {
  const double f = MidiToHz(n.midi);
  const std::size_t i0 = static_cast<std::size_t>((n.start + offset) * R);
  const std::size_t len = static_cast<std::size_t>((n.dur + Tail(n.voice)) * R);
  // Spreads neighbouring note numbers far apart, so that successive shaker hits don't share one
  // noise pattern; the unsigned product wraps by design. Note 0 starts from 7.
  std::uint32_t noise = seed * 2654435761u + 7u;
  for (std::size_t i = 0; i < len && i0 + i < out.size(); ++i) {
    const double t = double(i) / R;
    out[i0 + i] += static_cast<float>(Render1(n.voice, t, f, n.dur, noise) * n.vel);
  }
}

}  // namespace

// Score names in the sorted key order of nlohmann::json, not in file order, leaving out keys that
// start with '_'.
std::vector<std::string> MusicIds(const std::string& path) {
  std::vector<std::string> ids;
  const nlohmann::json doc = ReadScores(path);
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (!it.key().empty() && it.key()[0] != '_') ids.push_back(it.key());
  return ids;
}

// Reads and checks the score, lays out all notes of the form on one time line, then mixes them and
// cuts the loop. The same score gives the same notes, as the randomness comes from its "seed".
Buffer RenderMusic(const std::string& path, const std::string& id) {
  const nlohmann::json doc = ReadScores(path);
  const std::string where = path + ": \"" + id + "\"";
  if (!doc.contains(id) || !doc[id].is_object()) throw std::runtime_error(where + ": no such score");
  const nlohmann::json& s = doc[id];
  // The return type is spelled out so that the lambda hands back a reference into `doc` rather
  // than a copy of the node.
  auto need = [&](const char* key) -> const nlohmann::json& {
    if (!s.contains(key)) throw std::runtime_error(where + ": \"" + key + "\" is missing");
    return s[key];
  };
  const double tempo = need("tempo").get<double>();
  if (!(tempo > 30 && tempo < 240)) throw std::runtime_error(where + ": \"tempo\" must be 30..240");
  const int key = need("key").get<int>();
  const std::vector<int> scale = ScaleOf(where, need("mode").get<std::string>());
  const std::uint32_t seed = need("seed").get<std::uint32_t>();
  const std::string form = need("form").get<std::string>();
  const Voice lead = VoiceNamed(where, need("lead").get<std::string>());
  const Voice second = VoiceNamed(where, need("second").get<std::string>());
  const Voice arp = VoiceNamed(where, need("arp").get<std::string>());
  const bool pad = need("pad").get<bool>();
  const std::string drums = need("drums").get<std::string>();
  if (drums != "soft" && drums != "shaker" && drums != "tribal" && drums != "none")
    throw std::runtime_error(where + ": unknown drums \"" + drums + "\"");
  std::map<char, Section> sections;
  for (char c : form) {
    // Each letter is parsed once, however often the form repeats it: "AABA" loads A and B.
    if (sections.count(c)) continue;
    const std::string name(1, c);
    const auto& prog = need("progression");
    const auto& rhythm = need("rhythm");
    if (!prog.contains(name) || !rhythm.contains(name)) throw std::runtime_error(where + ": section " + name + " has no progression or rhythm");
    Section sec;
    for (const auto& r : prog[name]) sec.chords.push_back(DegreeOf(where, r.get<std::string>()));
    for (const auto& r : rhythm[name]) {
      std::vector<double> bar;
      std::stringstream ss(r.get<std::string>());
      double len = 0, sum = 0;
      while (ss >> len) bar.push_back(len), sum += len;
      // The lead advances by these lengths, while bass, chords and drums advance by whole bars of
      // four beats, so a short or long bar would pull them apart. The tolerance allows for
      // rounding in decimal fractions.
      if (bar.empty() || std::fabs(sum - 4) > 1e-6) throw std::runtime_error(where + ": a rhythm bar of section " + name + " does not fill 4 beats");
      sec.rhythm.push_back(bar);
    }
    sections[c] = sec;
  }

  // Seconds: at tempo 120 a beat lasts 0.5 and a bar 2.
  const double beat = 60.0 / tempo, barLen = 4 * beat;
  std::vector<Note> notes;
  double t = 0;
  std::map<char, int> seen;
  for (std::size_t si = 0; si < form.size(); ++si) {
    const char c = form[si];
    const Section& sec = sections[c];
    // How often this letter has already been played. In "AABA" the sections get 0, 1, 0 and 2, so
    // the bell doubling below falls on the second A and not on the last.
    const int repeat = seen[c]++;
    // True for every letter other than the form's first, so a C section also goes to the second
    // instrument.
    const bool isB = c != form[0];
    const Voice melodyVoice = isB ? second : lead;
    // The lead line.
    double lt = t;
    // The seed depends on the letter and not on the position, so a repeated section brings back
    // the same tune. Lengths come back in beats and are turned into seconds here.
    for (const auto& [len, step] : Compose(sec, seed + static_cast<std::uint32_t>(c) * 101u)) {
      const int midi = StepToMidi(key, scale, step);
      notes.push_back({lt, len * beat * 0.95, double(midi), 0.32, melodyVoice});
      if (repeat == 1 && !isB) notes.push_back({lt, len * beat * 0.9, double(midi + 12), 0.1, Voice::Bell});  // doubled on the repeat
      lt += len * beat;
    }
    for (std::size_t bar = 0; bar < sec.chords.size(); ++bar) {
      const double b0 = t + bar * barLen;
      const int root = sec.chords[bar];
      // A triad built by skipping every other scale step. In C major with key 60, root 4 gives
      // steps 4, 6 and 8: notes 67, 71 and 74.
      const int chord[3] = {StepToMidi(key, scale, root), StepToMidi(key, scale, root + 2), StepToMidi(key, scale, root + 4)};
      // Bass: root on 1, fifth or root on 3.
      const int bassRoot = StepToMidi(key - 24, scale, root);
      notes.push_back({b0, beat * 1.8, double(bassRoot), 0.42, Voice::Bass});
      // Beat 3 repeats the root in the first, third and further odd bars, and goes seven semitones
      // up in the bars between.
      notes.push_back({b0 + 2 * beat, beat * 1.8, double(bar % 2 ? bassRoot + 7 : bassRoot), 0.36, Voice::Bass});
      // Arpeggio in eighths, lighter in the first section so the piece grows.
      const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
      for (int e = 0; e < 8; ++e) {
        if (si == 0 && e % 2 == 1) continue;
        // An octave below the chord, except for the root in mid-bar, which is lifted back up.
        // Chord 60 64 67 plays 48 52 55 52 60 55 52 55.
        const int m = chord[pattern[e]] - 12 + (pattern[e] == 0 && e == 4 ? 12 : 0);
        notes.push_back({b0 + e * beat / 2, beat * 0.45, double(m), e % 2 ? 0.1 : 0.14, arp});
      }
      if (pad)
        for (int m : chord) notes.push_back({b0, barLen * 0.98, double(m - 12), 0.07, Voice::Pad});
      // Drums, quieter in the first section.
      const double dv = si == 0 ? 0.6 : 1.0;
      // Eight eighth-note slots per bar, with even `e` on the beat. "none" matches no branch and
      // adds nothing.
      for (int e = 0; e < 8; ++e) {
        const double te = b0 + e * beat / 2;
        if (drums == "soft") {
          if (e == 0 || e == 4) notes.push_back({te, 0.2, 0, 0.5 * dv, Voice::Kick});
          if (e == 2 || e == 6) notes.push_back({te, 0.05, 0, 0.12 * dv, Voice::Rim});
          notes.push_back({te, 0.05, 0, (e % 2 ? 0.1 : 0.16) * dv, Voice::Shaker});
        } else if (drums == "shaker") {
          notes.push_back({te, 0.05, 0, (e % 2 ? 0.08 : 0.13) * dv, Voice::Shaker});
          if (e == 0) notes.push_back({te, 0.2, 0, 0.3 * dv, Voice::Kick});
        } else if (drums == "tribal") {
          // Toms in groups of three, three and two eighths, against the kick on beat 3.
          if (e == 0 || e == 3 || e == 6) notes.push_back({te, 0.3, 0, 0.45 * dv, Voice::Tom});
          if (e == 4) notes.push_back({te, 0.2, 0, 0.4 * dv, Voice::Kick});
          notes.push_back({te, 0.05, 0, 0.1 * dv, Voice::Shaker});
        }
      }
    }
    t += sec.chords.size() * barLen;
  }
  const double loop = t;
  // Two passes with the reverb running through; keep the second.
  std::vector<float> two(static_cast<std::size_t>(2 * loop * R) + 1, 0.0f);
  // A note gets the same noise seed in both passes. Sounds that ring past the end of the first
  // pass land at the start of the second, where the loop needs them.
  for (std::size_t i = 0; i < notes.size(); ++i) {
    Mix(two, notes[i], 0, static_cast<std::uint32_t>(i));
    Mix(two, notes[i], loop, static_cast<std::uint32_t>(i));
  }
  Buffer both;
  both.rate = R;
  both.s = std::move(two);
  // Must run before the cut: the second pass then opens with the echo of the first one's ending.
  Reverb(both, 0.28, 1.3);
  Buffer out;
  out.rate = R;
  // Rounded down, so 2 * n never passes the end of the buffer. If loop * R were 10.6, n would be
  // 10, the buffer would hold 22 samples and the cut would take 10 to 19.
  const std::size_t n = static_cast<std::size_t>(loop * R);
  out.s.assign(both.s.begin() + static_cast<std::ptrdiff_t>(n), both.s.begin() + static_cast<std::ptrdiff_t>(2 * n));
  // Comes after the cut, so the level is set from the loop alone and not from the first pass,
  // which lacks the wrapped tails.
  Normalise(out, -1.0, -18.0);
  return out;
}

}  // namespace bake
