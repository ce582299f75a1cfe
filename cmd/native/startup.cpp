#include "cmd/native/startup.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "cmd/native/display_settings.h"
#include "cmd/native/game.h"
#include "cmd/native/login_flow.h"
#include "cmd/native/login_host.h"
#include "cmd/native/menu_host.h"
#include "cmd/native/release_driver.h"
#include "cmd/native/release_step.h"
#include "cmd/native/run_end.h"
#include "cmd/native/saved_logins.h"
#include "cmd/native/map_scene.h"
#include "internal/base/log.h"
#include "native/catalog/catalog.h"
#include "native/interactive/catalog.h"
#include "native/maps/maps.h"
#include "native/online/catalogue.h"
#include "native/travel/exits.h"
#include "native/world/fight_facts.h"

namespace {

std::map<int64_t, std::string> ordered(const catalog::Texts& t) { return {t.begin(), t.end()}; }

// The -user password is read once, after any installed release ran: it
// leaves the environment at once and is held protected from now on; the
// connection opens that copy only for its sign-in. When it cannot be
// protected, the clear bytes wait for the connection, and no return can
// sign in again. Returns the clear password (empty once protected) and the
// protected copy.
std::pair<base::Secret, base::Secret> takeUserPassword() {
  base::Secret password = takePassword();
  base::Secret kept;
  if (!password.Empty()) {
    base::Secret copy(password.View());
    if (auto p = protectSecret(copy, true)) {
      kept = std::move(*p);
      password.Clear();
    } else {
      base::Logf("cannot keep the -user password: %s", p.error().Message());
    }
  }
  return {std::move(password), std::move(kept)};
}

// 5-12. The data the game cannot run without.
base::Result<> loadGameData(game* g, const options& opt, shutdownSteps& steps) {
  TRY_ASSIGN(g->fightRules, world::loadFightRules("."));
  g->looks.cache.data = ".";
  TRY(online::LoadMessages(opt.cache));
  TRY_ASSIGN(g->scene.objects, interactive::Load(opt.cache));
  TRY_ASSIGN(g->cat, catalog::LoadClient(".", opt.client));
  online::SetCombatNames(ordered(g->cat.Monsters), ordered(g->cat.Spells));
  TRY_ASSIGN(g->scene.exits, travel::Load(std::filesystem::path("sql") / "donnees" / "09_declencheurs.sql"));
  TRY_ASSIGN(g->scene.maps, maps::List(opt.client));
  if (g->scene.maps.empty()) return base::Fail("no matching local maps");
  g->audio = sound::Engine::New(opt.cache);
  steps.Arm([g] { g->audio.Close(); });
  return {};
}

// 13-16. The connection, which opens the password once.
base::Result<> connectSession(game* g, const options& opt, shutdownSteps& steps, const updates* u,
                              base::Secret password, base::Secret kept) {
  g->userSecret = std::move(kept);
  if (opt.login && (opt.smoke || !opt.user.empty())) {
    return base::Fail("login requires an interactive session without -user");
  }
  if (u && u->restoring) {
    TRY_ASSIGN(auto restored, restoreGame(u->in));
    g->attachSession(std::move(restored));
  } else if (!opt.user.empty()) {
    if (opt.smoke) return base::Fail("smoke test is offline only");
    if (password.Empty() && g->userSecret.Empty()) return base::Fail("set BRENLO_PASSWORD for localhost login");
    if (!g->userSecret.Empty()) {
      base::Secret sealed(g->userSecret.View());
      TRY_ASSIGN(password, protectSecret(sealed, false));
    }
    auto s = connectLocal(opt.user, password.View(), opt.character, opt.createEgidor);
    password.Clear();
    if (!s) return base::Fail(s.error());
    g->attachSession(std::move(*s));
  }
  password.Clear();
  steps.Arm([g] {
    if (g->session) (void)g->session->Close();
    if (g->renderer) g->renderer->Close();
  });
  return {};
}

// 17. The frame callback: the login screen, or the world frame offline.
base::Result<window::Frame> frameCallback(game* g, const options& opt, shutdownSteps& steps, updates* up) {
  window::Frame chosen;
  if (opt.login || g->session) {
    TRY_ASSIGN(auto screen, loginScreen(loginHostOf(*g)));
    chosen = std::move(screen.first);
    steps.Arm(std::move(screen.second));
  } else {
    chosen = [g](window::Handle h, const window::Input& in) { return g->frame(h, in); };
  }
  return [g, up, chosen = std::move(chosen)](window::Handle h, const window::Input& raw) -> base::Result<> {
    window::Input in = raw;
    if (up && up->restoring) {
      // A hand-over child sees nothing but its size until it has taken over.
      in = window::Input{};
      in.Width = raw.Width;
      in.Height = raw.Height;
    }
    g->menuSide.applyScreenOptions(h);
    TRY(chosen(h, in));
    return afterFrame(up, g->release);
  };
}

}  // namespace

started::started() = default;
started::started(started&&) noexcept = default;
started::~started() = default;

base::Result<> startUp(options& opt, shutdownSteps& steps, started& out) {
  // 1-2. The release updater, which may replace the artwork folder or run
  // the installed release instead of this one.
  auto cancel = std::make_shared<std::stop_source>();
  steps.Arm([cancel] { cancel->request_stop(); });
  auto u = startUpdates(cancel->get_token(), opt);
  if (!u) {
    if (u.error().Is(InstalledReleaseExited())) return {};
    return base::Fail(u.error());
  }
  out.u = std::move(*u);
  auto [password, kept] = takeUserPassword();

  // 3-4. The game record and the display preferences.
  out.g = std::make_unique<game>();
  game* g = out.g.get();
  g->opt = opt;
  steps.Arm([g] { g->decor.stopScenery(); });
  g->fight.Selected = -1;
  g->display.restore(displaySettings::path());
  steps.Arm([g] { g->display.sync(true); });

  TRY(loadGameData(g, opt, steps));
  TRY(connectSession(g, opt, steps, out.u.get(), std::move(password), std::move(kept)));
  TRY_ASSIGN(out.callback, frameCallback(g, opt, steps, out.u.get()));
  return {};
}

base::Result<> run(options& opt) {
  started st;
  shutdownSteps steps;
  TRY(startUp(opt, steps, st));
  if (!st.g) return {};
  return window::Run(windowTitle, windowWidth, windowHeight, st.callback);
}

int exitStatus(const base::Result<>& r) {
  if (r || r.error().Is(FinishedSmokeTest())) return 0;
  base::LogLine(r.error().Message());
  return 1;
}
