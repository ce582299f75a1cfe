/*
 * Edits and draws the sound settings in two places, the F8 panel and page 4 of the options. Input
 * handlers copy the engine's preferences, change the copy and hand it back only if it differs, so
 * the engine stays the sole owner of the settings. The slider being dragged is kept in drag as
 * channel + 1, which lets a drag go on when the pointer leaves its row. Drawing reads the same
 * preferences and repeats the coordinates that the input code tests, so a change of layout has to
 * be made in both.
 */
#include "native/menus/audio.h"

#include <algorithm>
#include <cmath>

#include "internal/base/format.h"
#include "native/menus/general.h"
#include "native/ui/keys.h"
#include "native/ui/palette.h"

namespace menus {

namespace {

// Played by the F8 panel when the sound is switched on and when an effects drag ends; page 4 does
// not play it.
constexpr int64_t effectClick = 627;

// Half away from zero.
int64_t roundLevel(double v) { return int64_t(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

}  // namespace

// The reference points into p, so a write changes the caller's copy and reaches the engine only
// through SetPreferences. Any channel other than 0 and 1 means effects.
int64_t& audioLevel(sound::Preferences& p, int channel) {
  return channel == 0 ? p.Music : channel == 1 ? p.Ambience : p.Effects;
}

bool& audioMuted(sound::Preferences& p, int channel) {
  return channel == 0 ? p.MuteMusic : channel == 1 ? p.MuteAmbience : p.MuteEffects;
}

sound::Preferences defaultAudio() {
  sound::Preferences p;
  p.Enabled = true;
  p.Music = 60;
  p.Ambience = 60;
  p.Effects = 100;
  return p;
}

// Without an engine the panel is closed again on each call, so Wants stops claiming the input even
// if open was set elsewhere.
bool audioInput(AudioPanel& p, sound::Engine* e, const window::Input& in, std::string& status) {
  if (!e || !*e) {
    if (in.Pressed.Has(keyF8)) status = "Son indisponible";
    p.open = false;
    p.drag = 0;
    return false;
  }
  return p.input(*e, in);
}

// F8 is tested before anything else, so it closes the panel even while the pointer presses a
// slider. Once open, the panel answers true for every frame, including those that hit nothing.
bool AudioPanel::input(sound::Engine& e, const window::Input& in) {
  if (in.Pressed.Has(keyF8)) {
    open = !open;
    drag = 0;
    return true;
  }
  if (!open) return false;
  const ui::kit::Placement at = ui::kit::StagePlacement(in.Width, in.Height);
  // Written as a negation so that a scale that is not a number closes the panel too.
  if (in.Pressed.Has(ui::key::Escape) || !(at.Scale > 0)) {
    open = false;
    drag = 0;
    return true;
  }
  const ui::kit::pointer pt = ui::kit::StagePointer(in, at);
  const double x = pt.x, y = pt.y;
  int row = -1;
  if (x >= 241 && x < 501) {
    // Rows are 24 high from 188: y 236 gives 2, ambience. The floor matters just above the list,
    // where y 187 gives -1; cutting off the fraction would give row 0.
    const int r = int(std::floor((y - 188) / 24));
    if (r >= 0 && r <= 3) row = r;
  }
  const sound::Preferences old = e.Preferences();
  sound::Preferences p = old;
  // Comes before the click is handled, so a click reported with the button already up still sets a
  // level in this frame and ends its drag in the next.
  if (!in.Left) {
    if (drag == 3) e.Play(effectClick);
    drag = 0;
  }
  bool clicked = false;
  if (in.Clicked) {
    if (within(x, y, 479, 497, 163, 179)) {
      open = false;
      return true;
    }
    if (row == 0) {
      p.Enabled = !p.Enabled;
      // The track runs from 333 to 453; 6 more units on both sides let the knob be grabbed at
      // either end.
      clicked = true;
    } else if (row >= 1 && x >= 327 && x < 459) {
      drag = row;
      clicked = true;
    }
  }
  if (!clicked && in.Wheel != 0 && row >= 1 && drag == 0) {
    int64_t& level = audioLevel(p, row - 1);
    level = std::clamp<int64_t>(level + 5 * in.Wheel, 0, 100);
  }
  // Follows x alone, whatever row the pointer is on. At x 378 this is 45 / 120 * 100 = 37.5,
  // rounded to 38; the clamp holds the level when the pointer passes an end.
  if (drag != 0) audioLevel(p, int(drag - 1)) = std::clamp<int64_t>(roundLevel((x - 333) / 120 * 100), 0, 100);
  if (!(p == old)) {
    e.SetPreferences(p);
    // Has to follow SetPreferences: before it the engine still has the sound switched off.
    if (p.Enabled && !old.Enabled) e.Play(effectClick);
  }
  return true;
}

void AudioPanel::optionsInput(sound::Engine& e, double x, double y, const window::Input& in) {
  const sound::Preferences old = e.Preferences();
  sound::Preferences p = old;
  if (!in.Left) drag = 0;
  // Rows in the order music, effects, ambience.
  static constexpr int channels[3] = {0, 2, 1};
  for (int i = 0; i < 3; ++i) {
    const int ch = channels[i];
    // Rows are 20 high and start every 26, so the 6 units between two rows belong to neither.
    if (y < 158 + 26 * i || y >= 178 + 26 * i) continue;
    if (x >= 328 && x < 458) {
      if (in.Clicked) {
        drag = ch + 1;
      } else if (in.Wheel != 0 && drag == 0) {
        audioLevel(p, ch) = std::clamp<int64_t>(audioLevel(p, ch) + 5 * in.Wheel, 0, 100);
      }
    }
    if (in.Clicked && x >= 468 && x < 488) {
      // With the sound off, drawOptions shows all channels as muted. Muting them all first and
      // then flipping this one makes the click do what the icon promises: only this channel
      // becomes audible.
      if (!p.Enabled) {
        p.Enabled = true;
        p.MuteMusic = p.MuteAmbience = p.MuteEffects = true;
      }
      audioMuted(p, ch) = !audioMuted(p, ch);
    }
  }
  if (drag != 0) {
    const int64_t d = std::clamp<int64_t>(int64_t(std::trunc((x - 328) / 6.5975)), 0, 19);
    // Division rounded up, so that drawOptions gets the same step back. Step 10 gives 1018 / 19 =
    // 53, and 53 * 19 / 100 is 10 again; 52 would fall to step 9.
    audioLevel(p, int(drag - 1)) = (100 * d + 18) / 19;
  }
  if (in.Clicked && x >= 207 && x < 545) {
    if (y >= 234 && y < 254) p.GuildMessage = !p.GuildMessage;
    if (y >= 258 && y < 278) p.MuteTurn = !p.MuteTurn;
  }
  if (!(p == old)) e.SetPreferences(p);
}

// The drag ends as well, otherwise a button still held would overwrite the default level in the
// next frame.
void AudioPanel::reset(sound::Engine* e) {
  drag = 0;
  if (e && *e) {
    const sound::Preferences want = defaultAudio();
    if (!(e->Preferences() == want)) e->SetPreferences(want);
  }
}

void AudioPanel::draw(view::Batch& b, const window::Input& in, const sound::Engine& e) const {
  if (!open || !e) return;
  const ui::kit::Placement at = ui::kit::StagePlacement(in.Width, in.Height);
  if (!(at.Scale > 0)) return;
  const double s = at.Scale;
  auto rect = [&](view::Colour c, double x, double y, double w, double h) {
    b.Rect(c, {at.X + x * s, at.Y + y * s, w * s, h * s});
  };
  auto text = [&](const std::string& t, view::Colour c, double x, double y) {
    b.Label(t, c, {at.X + x * s, at.Y + y * s}, 0.625 * s);
  };
  namespace colours = ui::palette::menu;
  constexpr view::Colour dark = colours::dark, light = colours::parchment, pale = colours::cream, ink = colours::ink,
                         track = colours::track, lit = colours::brightOrange;
  // A copy that can be changed, because audioLevel and audioMuted take one; nothing is written
  // back from here.
  sound::Preferences p = e.Preferences();
  rect(dark, 241, 160, 260, 132);
  rect(light, 243, 182, 256, 108);
  text("Options sonores", pale, 251, 166.425);
  text("X", pale, 484, 166.425);
  rect(dark, 253, 194, 12, 12);
  rect(colours::white, 254, 195, 10, 10);
  if (p.Enabled) rect(lit, 256, 197, 6, 6);
  text("Son activé (F8 pour fermer)", ink, 273, 195.425);
  static constexpr const char* names[3] = {"Musique", "Ambiance", "Effets"};
  for (int i = 1; i <= 3; ++i) {
    const double top = 188 + 24 * i;
    const int ch = i - 1;
    const int64_t level = std::clamp<int64_t>(audioLevel(p, ch), 0, 100);
    text(std::string(names[ch]) + (audioMuted(p, ch) ? " (muet)" : ""), ink, 253, top + 7.425);
    rect(track, 333, top + 10, 120, 4);
    // One percent is 1.2 units, so level 50 is 60 wide. With the sound off the bar takes the
    // track's colour and only the knob shows the level.
    rect(p.Enabled ? lit : track, 333, top + 10, 1.2 * double(level), 4);
    rect(dark, 330 + 1.2 * double(level), top + 5, 6, 14);
    text(base::Sprintf("%d %%", level), ink, 465, top + 7.425);
  }
}

void AudioPanel::drawOptions(const ui::kit::Kit& k, const sound::Engine* e, Captions& captions) const {
  if (!e || !*e) {
    k.Text(ui::kit::TextNormal, "Son indisponible", 207, 162, 300, 20);
    return;
  }
  sound::Preferences p = e->Preferences();
  static constexpr const char* keys[3] = {"MUSICS", "SOUNDS", "ENVIRONMENT"};
  static constexpr const char* labels[3] = {"Musiques", "Sons", "Sons d'ambiance"};
  static constexpr int channels[3] = {0, 2, 1};
  static constexpr int mutes[3] = {ui::kit::MuteMusic, ui::kit::MuteSounds, ui::kit::MuteEnvironment};
  for (int i = 0; i < 3; ++i) {
    const double top = 158 + 26 * i;
    const int ch = channels[i];
    k.Text(ui::kit::TextNormal, captions(keys[i], labels[i]), 207, top + 4, 118, 20);
    // value + 1 bars are lit, so a silent channel still lights one.
    k.Slider(20, std::clamp<int64_t>(audioLevel(p, ch), 0, 100) * 19 / 100, true, 328, top, 130, 20);
    k.Mute(mutes[i], !p.Enabled || audioMuted(p, ch), 468, top);
  }
  k.Check(p.GuildMessage, true, 207, 238);
  k.Text(ui::kit::TextNormal, captions("OPTION_GUILDMESSAGESOUND", "Jouer un son lors des messages de guilde"), 228,
         234, 260, 20);
  // The preference is stored as a mute while the box asks for a sound, hence the negation.
  k.Check(!p.MuteTurn, true, 207, 262);
  k.Text(ui::kit::TextNormal, captions("OPTION_STARTTURNSOUND", "Jouer un son au début de son tour en combat."), 228,
         258, 260, 20);
}

}  // namespace menus
