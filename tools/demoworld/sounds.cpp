#include "tools/demoworld/sounds.h"

#include <cmath>
#include <string>
#include <utility>

#include "internal/base/format.h"
#include "testkit/fixture_tree.h"
#include "tools/demoworld/demo_world.h"

namespace demoworld {
namespace {

// Music of each map, the field's wind, and the battle music all maps share.
constexpr int64_t squareTune = 1, fieldTune = 2, houseTune = 3, battleTune = 4;
constexpr int64_t wind = 101;

// A tune: pairs of (semitones above middle C, beats); a rest below -50.
std::vector<testkit::Note> tune(const std::vector<std::pair<int, double>>& score, double beat, const char* wave,
                                double volume) {
  std::vector<testkit::Note> out;
  for (auto [semi, beats] : score) {
    testkit::Note n;
    n.seconds = beats * beat;
    n.hertz = semi < -50 ? 0 : 261.63 * std::pow(2.0, semi / 12.0);
    n.wave = wave;
    n.volume = volume;
    n.release = std::min(0.08, n.seconds / 2);
    out.push_back(n);
  }
  return out;
}

testkit::Note tone(double seconds, double hertz, const char* wave, double volume) {
  testkit::Note n;
  n.seconds = seconds;
  n.hertz = hertz;
  n.wave = wave;
  n.volume = volume;
  n.attack = std::min(0.01, seconds / 4);
  n.release = std::min(0.05, seconds / 2);
  return n;
}

}  // namespace

std::string SoundIndex() {
  return base::Sprintf("%d %d 0 0 | %d\n%d %d %d 0 | %d\n%d %d 0 0 | %d\n", Square, squareTune, battleTune, Field,
                       fieldTune, wind, battleTune, House, houseTune, battleTune);
}

std::vector<Track> Tracks() {
  constexpr int rest = -99;
  std::vector<Track> t;
  // A bright plucked tune on the square, a lazy one in the field, a soft
  // one indoors, and a driving one for fights.
  t.push_back(
      {true, squareTune,
       tune({{0, 1}, {4, 1}, {7, 1}, {12, 2}, {7, 1}, {9, 1}, {7, 2}, {5, 1}, {4, 1}, {2, 1}, {0, 3}, {rest, 1}}, 0.25,
            "pluck", 0.6)});
  t.push_back(
      {true, fieldTune,
       tune({{7, 2}, {4, 1}, {5, 1}, {7, 2}, {12, 2}, {9, 2}, {7, 2}, {4, 4}, {rest, 2}}, 0.3, "triangle", 0.5)});
  t.push_back(
      {true, houseTune, tune({{-5, 2}, {0, 2}, {4, 2}, {2, 2}, {-1, 4}, {0, 4}, {rest, 2}}, 0.35, "sine", 0.4)});
  t.push_back({true, battleTune,
               tune({{-3, 1},
                     {-3, 1},
                     {0, 1},
                     {-3, 1},
                     {2, 1},
                     {-3, 1},
                     {3, 1},
                     {2, 1},
                     {-3, 1},
                     {-3, 1},
                     {0, 1},
                     {-3, 1},
                     {5, 1},
                     {3, 1},
                     {2, 1},
                     {0, 1}},
                    0.15, "square", 0.25)});
  testkit::Note breeze = tone(3, 0, "pinknoise", 0.08);
  breeze.attack = breeze.release = 0.5;
  t.push_back({false, wind, {breeze}});
  // The client's own event sounds: a step, the own turn, a fight start, an
  // invitation, the bank, an NPC window and a change of equipment.
  t.push_back({false, 309, {tone(0.06, 0, "brownnoise", 0.5)}});
  t.push_back({false, 69, {tone(0.12, 784, "sine", 0.5), tone(0.2, 1047, "sine", 0.5)}});
  t.push_back(
      {false, 81, {tone(0.1, 392, "square", 0.3), tone(0.1, 523, "square", 0.3), tone(0.25, 659, "square", 0.3)}});
  t.push_back({false, 696, {tone(0.3, 1319, "sine", 0.4)}});
  t.push_back({false, 619, {tone(0.05, 2093, "triangle", 0.4), tone(0.12, 2637, "triangle", 0.4)}});
  t.push_back({false, 627, {tone(0.08, 660, "sine", 0.4), tone(0.1, 880, "sine", 0.4)}});
  t.push_back({false, 288, {tone(0.15, 330, "pluck", 0.5)}});
  return t;
}

base::Result<> WriteSounds(const std::filesystem::path& art) {
  const std::filesystem::path dir = art / "sound";
  try {
    testkit::WriteFile(dir / "maps.txt", SoundIndex());
  } catch (const std::exception& e) {
    return base::Failf("%s", e.what());
  }
  for (const Track& t : Tracks()) {
    TRY(testkit::WriteMP3(dir / (t.music ? "musics" : "effects") / base::Sprintf("%d.mp3", t.id), t.notes));
  }
  return {};
}

}  // namespace demoworld
