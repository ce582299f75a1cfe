// The game record: the program's record the world loop keeps between
// frames. It holds the world screen (the loaded map, the player's place and
// walk, the camera: world_screen.h) and the HUD shell (the banner and the
// windows it carries: hud_shell.h), and keeps what is not theirs yet: the
// session and its per-frame snapshot, the atlas and renderer, the art, the
// other screens of the world interface and the operations of the world
// frame. The world screen, each side's records, the screens of the world
// interface and the map's art are owned through pointers and named here
// only by declaration, so a file that uses one includes its header.
// There is exactly one, made at start-up (game.cpp) and used only on the
// window thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cmd/native/login_steps.h"
#include "cmd/native/options.h"
#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "internal/base/secret.h"
#include "native/board/attack.h"
#include "native/board/trap_animation.h"
#include "native/catalog/catalog.h"
#include "native/gpu/renderer.h"
#include "native/menus/bindings.h"
#include "native/online/session.h"
#include "native/online/state.h"
#include "native/sound/engine.h"
#include "native/ui/capture.h"
#include "native/view/batch.h"
#include "native/view/fonts.h"
#include "native/window/input.h"
#include "native/window/window.h"
#include "native/world/scene_common.h"

// The screens of the world interface and the map's art, owned by the game
// through screenParts (game.cpp).
namespace fightui {
struct CastPreview;
struct UI;
}  // namespace fightui
namespace menus {
struct AudioPanel;
struct MainMenu;
}  // namespace menus
namespace npcui {
class UI;
}
namespace panels {
struct Requests;
}
namespace skillmenu {
class Menu;
}
namespace social {
struct Contacts;
}
namespace vfx {
class Engine;
}
namespace world {
struct actorArt;
struct actorScene;
struct animationState;
struct autoTurn;
struct figure;
struct gatherAudio;
struct pendingStation;
struct sceneryArt;
struct skinCache;
struct sprite;
}  // namespace world
namespace worldmap {
struct Screen;
}
class panelRecipeBook;
struct actorPopup;

// Where the login screen takes the player next (signin.h).
enum class returnTarget;

// The HUD side's records, owned by the game through hudRecords (game.cpp)
// so that this header needs none of their headers.
struct hudRecords;
struct hudShell;
struct hudHost;
struct chatLine;
struct itemDialogs;
struct overheadLabels;
struct bannerCircle;
struct displaySettings;
struct quickBarGame;
struct openWindows;
struct hudScreen;
struct cascadeGame;
struct menuHost;
struct sessionLoss;

// The world records and helpers the game record's methods name unqualified.
using world::figure;
using world::onMap;
using world::pendingStation;
using world::sprite;

struct game;

// The world side's records, each in its own header; a file that uses one
// includes that header.
struct worldScreen;
struct mapScene;
struct playerWalk;
struct worldCamera;
struct mapLoader;
struct scenePainter;
struct clickDispatch;
struct releaseWorld;
class releaseLink;
struct frameSteps;

struct game {
  // Made with both sides' records (game.cpp).
  game();
  ~game();
  game(const game&) = delete;
  game& operator=(const game&) = delete;

  // --- fields, in their declared order ---
  menus::KeyBindings bindings;
  // Value-initialised: returnTarget::none.
  returnTarget returning{};
  // The item chosen for use on a cell or a player; ID 0 none.
  online::Item aim;
  view::Fonts fonts;
  sound::Engine audio;
  int64_t target = 0;
  std::optional<gpu::Renderer> renderer;
  view::Batch batch;
  catalog::Catalog cat;
  // The screens of the world interface and the map's art, owned here and
  // reached through the references below; made before the records of both
  // sides, which refer to them.
  struct screenParts;
  std::unique_ptr<screenParts> screens_;
  menus::AudioPanel& audioUI;
  menus::MainMenu& menu;
  fightui::UI& fight;
  fightui::CastPreview& castForecast;
  npcui::UI& npc;
  // The character panel's recipe lists as the NPC windows' recipe book.
  panelRecipeBook& npcRecipes;
  worldmap::Screen& atlasMap;
  social::Contacts& social;
  world::autoTurn& turn;
  // The actor menu over the map.
  actorPopup& actorMenu;
  // The actors on the map: the skin store, pinned skins, the atlas's skins,
  // the tool table and creature mode.
  world::actorArt& looks;
  // The combat animation, cues and event sounds.
  vfx::Engine& effects;
  world::animationState& actions;
  world::gatherAudio& gatherAudio;
  // The scenery's art in the atlas, its cache and the well animation.
  world::sceneryArt& decor;
  // The skill menu of the interactive objects.
  skillmenu::Menu& scenery;
  // The world screen, made first: the records of both sides refer to its
  // parts, the map's contents, the player's walk and the camera.
  std::unique_ptr<worldScreen> screen_;
  mapScene& scene;
  playerWalk& walk;
  worldCamera& camera;
  // The HUD side's records, made together before the fields below that
  // they refer to; each is reached through its reference.
  std::unique_ptr<hudRecords> hudSide;
  // The banner and the windows it carries.
  hudShell& ui;
  // What the HUD's screens ask of the game (hud_host.h).
  hudHost& host;
  std::unique_ptr<online::Session> session;
  online::State state;
  int64_t framesDrawn = 0;
  // The world side's records, owned here and reached through the references
  // below: the map loading and the atlas rebuild; the scene drawing; the
  // clicks on the map; what the release step reads.
  struct worldParts;
  std::unique_ptr<worldParts> world_;
  mapLoader& loader;
  scenePainter& painter;
  clickDispatch& clicks;
  releaseWorld& release;
  window::Input prev;
  // Who holds this frame's pointer and keys; made by the HUD input cascade.
  ui::Capture owner;
  std::string message;
  // The chat line of the banner.
  chatLine& chat;
  // The item and level dialogs.
  itemDialogs& dialogs;

  // --- actors on the map ---
  // What the actors of this frame are drawn and picked with.
  world::actorScene actorView() const;
  // The skin store's holder with the client's art sources set.
  world::skinCache& skinsCache();

  // --- the process around the record ---
  options opt;
  base::Clock* clock = &base::SystemClock();
  // The fight requests of the live session; none offline.
  online::FightRequests* fightServer = nullptr;
  // The session as the character panels' requests, renewed at each atlas rebuild.
  std::unique_ptr<panels::Requests> panelRequests;
  // The release step's hold on the session; none offline.
  std::unique_ptr<releaseLink> link;

  // --- the world frame ---
  base::Result<> frame(window::Handle h, const window::Input& in);
  // What the start or the end of a fight resets (world_frame.h).
  void combatChanged();
  void play(int64_t effect) { audio.Play(effect); }

  // --- scene drawing ---
  // The frame's picture: the scene, then the interface's layers in their
  // order (world_frame.cpp).
  base::Result<> draw(base::Time now, double width, double height);

  // --- the fight board and the clicks on the map ---
  // The fight requests a board click sends; none offline.
  online::FightRequests* combatServer = nullptr;
  // The fight-board rules read at start-up and the trap animation of the
  // atlas, passed to the board's readers.
  board::rules fightRules;
  board::trapAnimation trap;

  // --- the open windows and the fight comforts ---
  // The windows drawn after the HUD, over the records they reach.
  openWindows& windows;

  // --- the HUD ---
  // The input cascade, over the records its layers reach.
  cascadeGame& cascade;
  // The HUD's art and drawing, over the records they reach.
  hudScreen& hudView;

  // --- overhead labels, the reveal overlays, the banner circle, the item
  // and level dialogs (overhead_labels.cpp, banner_circle.cpp, item_dialogs.cpp) ---
  // Raised by each attached session, so that a dialog knows the session it was opened in.
  uint64_t sessionSerial = 0;
  // The texts over the map and the reveal keys.
  overheadLabels& labels;
  // The banner circle with the world map's pictures.
  bannerCircle& circle;

  // --- menus and options ---
  // The display preferences file and the live values it holds.
  displaySettings& display;
  // The quick bar's steps and drawing over the records they reach.
  quickBarGame& quickBar;
  // The menus' frame, the key remapping, the screen options and the
  // option hooks over the records they reach (menu_host.h).
  std::unique_ptr<menuHost> menus_;
  menuHost& menuSide;

  // --- sign-in ---
  // The -user password in protected form; empty without -user.
  base::Secret userSecret;
  // Where the sign-in steps reach the login and game servers.
  signinServices signin = signinServices::Online();
  // Takes the signed-in session: the party's fight lock goes to it, the
  // release step holds it, and the fight screen and board clicks send
  // through it.
  void attachSession(std::unique_ptr<online::Session> s);
  // The errors a world frame ends in and the frames after the session
  // failed (session_loss.h).
  std::unique_ptr<sessionLoss> loss_;
  sessionLoss& loss;
  void leaveWorld();

  // The world frame's steps over the records each reads (world_frame.h),
  // made last: they bind the records of both sides and the menus'.
  std::unique_ptr<frameSteps> steps_;
  frameSteps& steps;
};
