// Taking a signed-in session, and leaving the world for the start screens:
// the session closes, the display preferences are saved, and the game
// record starts again from its template, keeping only what the start-up
// loaded once.
#include <memory>

#include "cmd/native/display_settings.h"
#include "cmd/native/game.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/release_step.h"
#include "native/online/requests.h"
#include "cmd/native/map_scene.h"

void game::attachSession(std::unique_ptr<online::Session> s) {
  session = std::move(s);
  ++sessionSerial;
  // An exchange popup never outlives the session it would answer.
  npc.SessionChanged();
  if (!session) return;
  session->SetFightGroupAutoLock(ui.party.autoLock);
  link = std::make_unique<sessionLink>(*session);
  fightServer = session.get();
  combatServer = session.get();
}

void game::leaveWorld() {
  link.reset();
  if (session) (void)session->Close();
  display.sync();
  const std::filesystem::path prefs = menu.display.path;
  audio.SetCombat(false);
  audio.SetMap(0);
  decor.stopScenery();

  // What start-up loaded once and the process around the record; the rest
  // (session, snapshot, batch, screens, the return target) starts afresh.
  interactive::Catalog keptObjects = std::move(scene.objects);
  view::Fonts keptFonts = std::move(fonts);
  sound::Engine keptAudio = std::move(audio);
  std::optional<gpu::Renderer> keptRenderer = std::move(renderer);
  std::vector<int64_t> keptMaps = std::move(scene.maps);
  travel::Table keptExits = std::move(scene.exits);
  catalog::Catalog keptCat = std::move(cat);
  options keptOpt = std::move(opt);
  base::Clock* keptClock = clock;
  signinServices keptSignin = std::move(signin);
  base::Secret keptUserSecret = std::move(userSecret);

  // The record lives at a fixed address that the frame callbacks hold, so
  // it is made again in place.
  std::destroy_at(this);
  std::construct_at(this);

  scene.objects = std::move(keptObjects);
  fonts = std::move(keptFonts);
  audio = std::move(keptAudio);
  renderer = std::move(keptRenderer);
  scene.maps = std::move(keptMaps);
  scene.exits = std::move(keptExits);
  cat = std::move(keptCat);
  opt = std::move(keptOpt);
  clock = keptClock;
  signin = std::move(keptSignin);
  userSecret = std::move(keptUserSecret);
  fight.Selected = -1;
  display.restore(prefs);
}
