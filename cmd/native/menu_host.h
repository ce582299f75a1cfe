// The menus' side of the world interface: the main menu's layer of the
// input cascade and its frame, the start screens' use of the same menu, the
// key remapping, the screen options applied to the renderer, the actor zoom
// and the window, the option notices, the screen hints and the sound panel,
// over the records they read and set. Made once with the game record
// (game_records.cpp); it only binds references.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cmd/native/options.h"
#include "cmd/native/signin.h"
#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/catalog/catalog.h"
#include "native/fightui/fight_screen.h"
#include "native/gpu/renderer.h"
#include "native/menus/menus.h"
#include "native/online/session.h"
#include "native/online/state.h"
#include "native/sound/engine.h"
#include "native/ui/capture.h"
#include "native/vfx/vfx.h"
#include "native/view/batch.h"
#include "native/view/fonts.h"
#include "native/window/input.h"
#include "native/window/window.h"
#include "native/world/actors_map.h"

namespace hud {
struct Banner;
struct TopControls;
}  // namespace hud
struct hudHost;
struct displaySettings;

struct menuHost {
  // The HUD's host: the screens' frame record over this frame's input.
  hudHost& host;
  // The banner: its menu strip, the chat line, the character panel.
  hud::Banner& ui;
  // The top controls' art.
  hud::TopControls& top;
  displaySettings& display;
  // The map's grid switch the small menu shows.
  bool& grid;
  menus::MainMenu& menu;
  menus::AudioPanel& audioUI;
  sound::Engine& audio;
  menus::KeyBindings& bindings;
  online::State& state;
  catalog::Catalog& cat;
  view::Fonts& fonts;
  view::Batch& batch;
  ui::Capture& owner;
  // The frame's input as the previous frame left it.
  window::Input& prev;
  // The status line.
  std::string& message;
  std::unique_ptr<online::Session>& session;
  base::Clock*& clock;
  const options& opt;
  // The screen the player chose to return to.
  returnTarget& returning;
  fightui::UI& fight;
  // What the screen options are applied to.
  vfx::Engine& effects;
  std::optional<gpu::Renderer>& renderer;
  world::actorArt& looks;

  // The menu layer of the input cascade: true when the menu takes the
  // frame's input, which its frame then handles as it draws.
  bool menuWants();
  // The menu strip and the menu's frame; a confirmed quit is the
  // "finished smoke test" error.
  base::Result<> drawMenu();
  // The start screens' use of the menu: the top bar and its pages with the
  // login flag set (servers: the exit menu offers the server list); true
  // when the menu takes the input. Its frame handles the input as it draws,
  // a confirmed quit the "finished smoke test" error; it keeps in as the
  // previous frame's input.
  bool loginMenuWants(const window::Input& in, bool servers);
  base::Result<> drawLoginMenu(const window::Input& in);
  // The frame's input through the key bindings; not while the menu, the
  // chat prompt or the item search holds the keyboard.
  window::Input remapInput(const window::Input& in) const;
  // The screen options, once a loop; h without a window leaves the style.
  void applyScreenOptions(window::Handle h);
  void optionNotices(base::Time now, const window::Input& in);
  void drawScreenHints(base::Time now);
  void drawAudio();
};

struct game;
// The menus' record over the game record's fields (game_records.cpp).
std::unique_ptr<menuHost> makeMenuHost(game& g);
