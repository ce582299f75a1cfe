/*
 * Drives the F8 panel and the options page frame by frame with made-up window input and reads the
 * outcome back from the engine's preferences, the panel's fields and the recorded sounds. At scale
 * 1 the window points equal stage points, so the numbers in the tests are those of the layout. A
 * drag takes at least two frames: a click that grabs the slider, then frames with Left held, until
 * one without Left lets go.
 */
#include "native/menus/audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "native/ui/keys.h"
#include "native/world/audio_test_support.h"

namespace menus {
namespace {

// The panel and page 4 against a real engine whose worker records its
// commands; the window is the 742 x 557 stage at scale 1.
struct AudioTest : testing::Test {
  AudioTest() : audio(clock), engine(audio.engine()) {}
  // Positions are whole pixels, so a fraction is cut off. Left stays false, which makes such a
  // frame release any drag.
  window::Input at(double x, double y) {
    window::Input in;
    in.Width = 742;
    in.Height = 557;
    in.X = int64_t(x);
    in.Y = int64_t(y);
    return in;
  }
  window::Input click(double x, double y) {
    window::Input in = at(x, y);
    in.Clicked = in.Left = true;
    return in;
  }
  // The pointer lies outside the panel, so the key alone can cause an effect.
  window::Input key(int64_t k) {
    window::Input in = at(-10, -10);
    in.Pressed.Add(k);
    return in;
  }
  sound::Preferences prefs() const { return engine.Preferences(); }
  void set(sound::Preferences p) { engine.SetPreferences(p); }
  // The centre of the panel's row r (0 the on/off line, 1 to 3 the sliders).
  double row(int r) const { return 188 + 24 * r + 12; }

  // The order matters: audio is built from clock and engine from audio, and members are
  // constructed in the order of declaration.
  base::FakeClock clock;
  worldtest::recordedAudio audio;
  sound::Engine engine;
  AudioPanel panel;
  std::string status;
};

TEST_F(AudioTest, F8AndEscape) {
  EXPECT_FALSE(panel.input(engine, key(ui::key::Escape))) << "Escape only while open";
  EXPECT_TRUE(panel.input(engine, key(119)));
  EXPECT_TRUE(panel.open);
  panel.drag = 2;
  // The click lies on the music slider and would set drag to 1; the expected 0 shows that F8
  // returns before the pointer is looked at.
  window::Input f8 = click(400, row(1));
  f8.Pressed.Add(119);
  EXPECT_TRUE(panel.input(engine, f8));
  EXPECT_FALSE(panel.open) << "F8 closes it even over a slider";
  EXPECT_EQ(panel.drag, 0);
  panel.open = true;
  EXPECT_TRUE(panel.input(engine, key(ui::key::Escape)));
  EXPECT_FALSE(panel.open);
  panel.open = true;
  EXPECT_TRUE(panel.input(engine, click(485, 170)));
  EXPECT_FALSE(panel.open) << "the X";
  panel.open = true;
  EXPECT_TRUE(panel.input(engine, at(10, 10))) << "open, it takes every frame's input";
}

TEST_F(AudioTest, WithoutAnEngine) {
  // A default-made engine tests false and must be treated like a null pointer; the text is written
  // only in a frame with F8.
  sound::Engine none;
  panel.open = true;
  EXPECT_FALSE(audioInput(panel, &none, key(119), status));
  EXPECT_EQ(status, "Son indisponible");
  EXPECT_FALSE(panel.open);
  status.clear();
  EXPECT_FALSE(audioInput(panel, nullptr, at(0, 0), status));
  EXPECT_EQ(status, "");
  panel.reset(&none);  // nothing to reset, nothing fails
}

TEST_F(AudioTest, PanelSwitchesAndSliders) {
  sound::Preferences off = prefs();
  off.Enabled = false;
  set(off);
  panel.open = true;
  panel.input(engine, click(300, row(0)));
  EXPECT_TRUE(prefs().Enabled);
  EXPECT_EQ(audio.ids(1), std::vector<int64_t>{627}) << "switching on clicks once";
  // Switching off goes through the same click but plays nothing.
  panel.input(engine, click(300, row(0)));
  EXPECT_FALSE(prefs().Enabled);
  // The wheel steps by 5, clamped.
  struct Case {
    int64_t from, wheel, want;
  };
  // Both clamps are met: 98 + 5 stops at 100 and 3 - 5 at 0. Three notches down take 50 to 35.
  for (const Case& c : std::vector<Case>{{50, 1, 55}, {98, 1, 100}, {3, -1, 0}, {50, -3, 35}}) {
    sound::Preferences p = prefs();
    p.Ambience = c.from;
    set(p);
    window::Input in = at(400, row(2));
    in.Wheel = c.wheel;
    panel.input(engine, in);
    EXPECT_EQ(prefs().Ambience, c.want) << c.from << " " << c.wheel;
  }
  // A drag: round((x - 333) / 120 x 100), halves away from zero.
  panel.input(engine, click(333 + 45, row(1)));
  EXPECT_EQ(panel.drag, 1);
  EXPECT_EQ(prefs().Music, 38) << "37.5 rounds up";
  // The pointer is now over the effects row while music is dragged; (393 - 333) / 120 * 100 = 50
  // must go to music.
  window::Input held = at(333 + 60, row(3));
  held.Left = true;
  held.Wheel = 3;
  panel.input(engine, held);
  EXPECT_EQ(prefs().Music, 50) << "the drag follows the pointer; the wheel does nothing meanwhile";
  held.X = 600;
  panel.input(engine, held);
  EXPECT_EQ(prefs().Music, 100);
  panel.input(engine, at(600, row(1)));
  EXPECT_EQ(panel.drag, 0);
  // Only an effects drag clicks when it ends.
  sound::Preferences on = prefs();
  on.Enabled = true;
  set(on);
  // Counted after the music drag has ended, so the one extra sound can only come from the effects
  // drag.
  const size_t heard = audio.ids(1).size();
  panel.input(engine, click(340, row(3)));
  panel.input(engine, at(340, row(3)));
  EXPECT_EQ(audio.ids(heard + 1).size(), heard + 1);
  // 7 / 120 * 100 is 5.83, rounded to 6.
  EXPECT_EQ(prefs().Effects, 6);
}

TEST_F(AudioTest, OptionsPage) {
  struct Case {
    double x;
    int64_t level;
  };
  // Row 1 is the effects channel.
  for (const Case& c : std::vector<Case>{{328, 0}, {328 + 6.6, 6}, {400, 53}, {457, 100}, {600, 100}}) {
    // Grabs the slider anew for each case. The position inside the input is ignored here, since
    // this page gets its stage point as arguments.
    panel.optionsInput(engine, 330, 158 + 26 + 5, click(0, 0));
    window::Input held;
    held.Left = true;
    // y 300 is below all rows, so the level changes only through the drag. For x 400, 72 / 6.5975
    // cuts to step 10, and 1018 / 19 gives 53.
    panel.optionsInput(engine, c.x, 300, held);
    EXPECT_EQ(prefs().Effects, c.level) << c.x;
  }
  // An input without Left ends the drag; left running, it would go on setting the effects level in
  // the steps below.
  panel.optionsInput(engine, 0, 0, window::Input{});
  EXPECT_EQ(panel.drag, 0);
  // The mute of the effects row with the sound off: on, with only effects audible.
  sound::Preferences off = prefs();
  off.Enabled = false;
  set(off);
  window::Input c;
  c.Clicked = c.Left = true;
  panel.optionsInput(engine, 470, 158 + 26 + 5, c);
  EXPECT_TRUE(prefs().Enabled);
  EXPECT_TRUE(prefs().MuteMusic);
  EXPECT_TRUE(prefs().MuteAmbience);
  EXPECT_FALSE(prefs().MuteEffects);
  const bool guild = prefs().GuildMessage;
  panel.optionsInput(engine, 300, 240, c);
  EXPECT_NE(prefs().GuildMessage, guild);
  const bool turn = prefs().MuteTurn;
  panel.optionsInput(engine, 300, 260, c);
  EXPECT_NE(prefs().MuteTurn, turn);
  // The wheel over the music slider.
  sound::Preferences p = prefs();
  p.Music = 40;
  set(p);
  window::Input wheel;
  wheel.Wheel = 2;
  // y 160 is in the first row, music; two notches add 10.
  panel.optionsInput(engine, 400, 160, wheel);
  EXPECT_EQ(prefs().Music, 50);
}

TEST_F(AudioTest, ResetGivesTheDefaults) {
  panel.drag = 3;
  panel.reset(&engine);
  EXPECT_EQ(panel.drag, 0);
  const sound::Preferences p = prefs();
  EXPECT_TRUE(p.Enabled);
  EXPECT_EQ(p.Music, 60);
  EXPECT_EQ(p.Ambience, 60);
  EXPECT_EQ(p.Effects, 100);
  // GuildMessage and MuteTurn are not set by defaultAudio, so this also pins the defaults of the
  // preferences type itself.
  EXPECT_FALSE(p.MuteMusic || p.MuteAmbience || p.MuteEffects || p.GuildMessage || p.MuteTurn);
}

}  // namespace
}  // namespace menus
