// The sound panel (F8) and the options window's audio page on the demo
// world: in a game started as the program starts, in a real window, with
// the audio engine's commands recorded, and in the program itself with
// SDL's disk driver as its sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "cmd/native/demo_test_support.h"
#include "cmd/native/game.h"
#include "cmd/native/startup.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_test_support.h"
#include "internal/base/clock.h"
#include "native/menus/audio.h"
#include "native/sound/preferences.h"
#include "native/sound/recorder.h"
#include "native/window/keys.h"
#include "native/window/window.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nativetest::waitFor;

constexpr int64_t keyF8 = window::key::F1 + 7;

const base::Error& scriptDone() {
  static const base::Error e = base::Error::New("script done");
  return e;
}

class DemoSound : public nativetest::DemoClient {
 protected:
  // The stage point (x, y) in a window of the input's size.
  static void pointAt(window::Input& in, double x, double y) {
    const auto [wx, wy] = stagePoint(x, y, double(in.Width), double(in.Height));
    in.X = std::stoll(wx);
    in.Y = std::stoll(wy);
  }
  static std::function<void(window::Input&)> click(double x, double y) {
    return [=](window::Input& in) {
      pointAt(in, x, y);
      in.Left = in.Clicked = true;
    };
  }
  static std::function<void(window::Input&)> wheel(double x, double y, int64_t notches) {
    return [=](window::Input& in) {
      pointAt(in, x, y);
      in.Wheel = notches;
    };
  }
  static std::function<void(window::Input&)> press(int64_t key) {
    return [=](window::Input& in) { in.Pressed.Add(key); };
  }
};

TEST_F(DemoSound, ThePanelAndTheAudioPageChangeTheEnginesVolumes) {
  options opt = nativetest::parseOptions({});
  started st;
  shutdownSteps steps;
  auto up = startUp(opt, steps, st);
  ASSERT_TRUE(up) << up.error().Message();
  game& g = *st.g;
  auto rec = sound::Recorder::New(base::SystemClock());
  g.audio = sound::Engine::newEngine(opt.cache, rec->Sink());
  ASSERT_FALSE(g.audio.Preferences().Enabled) << "sound starts off";

  // One input a step, each followed by frames of no input while the
  // engine's worker sends its commands.
  const std::vector<std::function<void(window::Input&)>> script = {
      press(keyF8),
      click(300, 200),      // "Son activé": sound on, with effect 627
      click(393, 224),      // music at the middle of its slider
      wheel(393, 248, -2),  // ambience two notches down
      click(429, 272),      // effects at 80, effect 627 when let go
      press(keyF8),
      click(693 + 7, 9),  // the options window
      click(347, 114),    // its "Audio" tab
      click(478, 168),    // music muted
      click(478, 168),    // and heard again
      click(395, 168),    // its 20-bar slider: bar 10, 53
      press(window::key::Escape),
      press(keyF8),
      click(300, 200),  // sound off
  };
  size_t next = 0;
  int idle = 0, frames = 0;
  bool panelOpened = false;
  auto r = window::Run(windowTitle, windowWidth, windowHeight,
                       [&](window::Handle h, const window::Input& raw) -> base::Result<> {
                         window::Input in = raw;
                         in.X = in.Y = -1;
                         in.Left = in.Clicked = false;
                         in.Wheel = 0;
                         in.Pressed = {};
                         if (++frames > 5000) return base::Fail("the script did not run to its end");
                         // The square first, then a step every 20 frames.
                         if (g.scene.world && ++idle >= 20) {
                           idle = 0;
                           if (next == script.size()) return base::Fail(scriptDone());
                           script[next++](in);
                         }
                         TRY(st.callback(h, in));
                         panelOpened = panelOpened || g.audioUI.open;
                         return {};
                       });
  ASSERT_FALSE(r);
  ASSERT_TRUE(r.error().Is(scriptDone())) << r.error().Message();
  EXPECT_TRUE(panelOpened);

  const sound::Preferences p = g.audio.Preferences();
  EXPECT_FALSE(p.Enabled);
  EXPECT_EQ(p.Music, 53);
  EXPECT_EQ(p.Ambience, 90);
  EXPECT_EQ(p.Effects, 80);
  EXPECT_FALSE(p.MuteMusic);

  // The demo square has music and no ambience: the ambience level reaches
  // no channel.
  const std::string dir = fs::absolute(fs::path(opt.cache) / "sound").string();
  const std::string music = "open \"" + dir + "/musics/1.mp3\" type mpegvideo alias brenlo0";
  auto effect = [&](int ch) {
    return "open \"" + dir + "/effects/627.mp3\" type mpegvideo alias brenlo" + std::to_string(ch);
  };
  const std::vector<std::string> want = {
      // Sound on.
      music,
      "play brenlo0 repeat",
      effect(3),
      "play brenlo3",
      // The music and effects sliders; the effects slider let go.
      "setaudio brenlo0 volume to 500",
      "setaudio brenlo3 volume to 800",
      effect(4),
      "setaudio brenlo4 volume to 800",
      "play brenlo4",
      // The options window's button.
      effect(5),
      "setaudio brenlo5 volume to 800",
      "play brenlo5",
      // Music muted, heard again at its level, then set on the audio page.
      "close brenlo0",
      music,
      "setaudio brenlo0 volume to 500",
      "play brenlo0 repeat",
      "setaudio brenlo0 volume to 530",
      // Sound off.
      "close brenlo0",
      "close brenlo3",
      "close brenlo4",
      "close brenlo5",
  };
  std::vector<std::string> sent;
  waitFor(10s, [&] {
    sent.clear();
    for (const auto& c : rec->Commands()) sent.push_back(c.command);
    return sent.size() >= want.size();
  });
  EXPECT_EQ(sent, want);
  steps.Run();
}

// The left channel of what SDL's disk driver wrote: stereo 32-bit floats.
std::vector<float> leftChannel(const fs::path& file) {
  std::ifstream f(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<float> out;
  for (size_t k = 0; k + 2 * sizeof(float) <= bytes.size(); k += 2 * sizeof(float)) {
    float v;
    std::memcpy(&v, bytes.data() + k, sizeof v);
    out.push_back(v);
  }
  return out;
}

// The stretch of samples above a silence floor, its peak and its sign
// changes.
struct heard {
  size_t samples = 0;
  float peak = 0;
  int crossings = 0;
};
heard loudPart(const std::vector<float>& s) {
  constexpr float floor = 0.01f;
  heard h;
  const auto first = std::find_if(s.begin(), s.end(), [](float v) { return std::fabs(v) > floor; });
  if (first == s.end()) return h;
  const auto last = std::find_if(s.rbegin(), s.rend(), [](float v) { return std::fabs(v) > floor; }).base();
  h.samples = size_t(last - first);
  for (auto it = first; it != last; ++it) {
    h.peak = std::max(h.peak, std::fabs(*it));
    if (it != first && (*it >= 0) != (*(it - 1) >= 0)) ++h.crossings;
  }
  return h;
}

TEST_F(DemoSound, SwitchingSoundOnPlaysTheClickOnTheSoundDevice) {
  // Music and ambience muted, so that the click is all the device plays.
  sound::Preferences quiet;
  quiet.MuteMusic = quiet.MuteAmbience = true;
  ASSERT_TRUE(sound::savePreferences(user_.ConfigDir() / "brenlo-native" / "audio.json", quiet));
  const fs::path raw = dir_.path() / "out.raw";
  const std::string window = client_.start({}, root(), dir_.path() / "client.log",
                                           {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw.string()}});
  ASSERT_FALSE(window.empty()) << clientLog();
  nativetest::screenshot shot;
  ASSERT_TRUE(waitFor(60s, [&] { return take(window, shot) && shot.cobbles() > 0.1; })) << clientLog();
  // The panel's pale body.
  auto panelShown = [&] { return take(window, shot) && shot.share(213, 207, 170, 4) > 0.04; };
  ASSERT_FALSE(panelShown());
  ASSERT_TRUE(waitFor(60s, [&] {
    key(window, "F8");
    return waitFor(3s, panelShown);
  })) << clientLog();
  EXPECT_EQ(loudPart(leftChannel(raw)).samples, 0u) << "nothing plays while sound is off";

  clickStage(window, 300, 200);
  // Effect 627: 0.08 s at 660 Hz then 0.1 s at 880 Hz at 0.4, each note
  // fading in and out.
  heard h;
  EXPECT_TRUE(waitFor(20s, [&] {
    h = loudPart(leftChannel(raw));
    return h.samples > 0.12 * 44100;
  })) << clientLog();
  EXPECT_LT(h.samples, 0.25 * 44100);
  EXPECT_NEAR(h.peak, 0.4, 0.1);
  const double hertz = h.crossings / 2.0 / (double(h.samples) / 44100);
  EXPECT_GT(hertz, 660 * 0.95);
  EXPECT_LT(hertz, 880 * 1.05);
}

}  // namespace
