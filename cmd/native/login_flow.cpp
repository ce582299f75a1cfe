/*
 * Runs the start screens from sign-in to the moment a game session takes over, one call of frame
 * per window frame. An action moves the connection it needs, realm or selection, into a background
 * step and marks the screens busy; a later frame polls the reply, and apply shows it and hands
 * back the selection to hold. No action is taken while the screens are busy, so a connection has a
 * single user at a time. A return from the world drops the old connections, rebuilds the screens
 * and may sign in again with the password kept in the account.
 */
#include "cmd/native/login_flow.h"

#include <utility>

#include "cmd/native/frame_picture.h"
#include "cmd/native/login_host.h"
#include "cmd/native/menu_host.h"
#include "cmd/native/options.h"
#include "cmd/native/run_end.h"
#include "cmd/native/saved_logins.h"
#include "cmd/native/signin.h"
#include "internal/base/log.h"
#include "native/hud/top_controls.h"
#include "native/online/catalogue.h"

namespace {

bool mentions(const base::Error& e, std::string_view code) { return e && e.Message().find(code) != std::string::npos; }

// Drops what the player clicked, pressed or typed this frame.
void dropInput(window::Input& in, bool paste) {
  in.Clicked = false;
  in.Pressed.Clear();
  if (paste) in.Paste = nullptr;
  in.Text.clear();
  in.Events.clear();
}

// An input with nothing but the client size and the pointer at x, y.
window::Input sizeOnly(const window::Input& in, int64_t x, int64_t y) {
  window::Input out;
  out.Width = in.Width;
  out.Height = in.Height;
  out.X = x;
  out.Y = y;
  return out;
}

}  // namespace

// Returns the selection to hold from now on. The character steps take the selection with them, so
// it comes back as the reply's roster; after a deletion without a roster the result is null.
// Realm, name and deletion replies are sorted out before the plain errors, because a failed server
// choice or deletion also carries err and would otherwise be shown as a failed login.
std::unique_ptr<online::Selection> apply(loginReply& r, startui::UI& screens,
                                         std::unique_ptr<online::Selection> current) {
  screens.Busy = false;
  screens.SecretQuestion = r.roster ? r.roster->SecretQuestion : "";
  if (r.realm) {
    if (r.err) {
      screens.RefreshServers(r.realm->Hosts, r.realm->RemainingMS, r.realm->Alias);
      screens.Error = "Le serveur sélectionné n'est pas disponible.";
    } else {
      screens.Servers(r.realm->Hosts, r.realm->RemainingMS, r.realm->Alias);
    }
    return current;
  }
  if (r.suggested && r.roster) {
    if (r.name.empty()) {
      screens.Error = "Aucun nom disponible. Veuillez réessayer.";
    } else {
      screens.SuggestedName(r.name);
    }
    return std::move(r.roster);
  }
  if (r.deletion) {
    std::optional<startui::SelectionReply> after;
    if (r.roster) after = startui::SelectionReply{r.roster->Characters, r.roster->SecretQuestion};
    screens.DeletionReply(std::move(after), r.err);
    return std::move(r.roster);
  }
  if (r.err) {
    // A refused creation that still has its roster shows the characters again; without the roster
    // it is reported as failed and current is returned.
    if (r.created && r.roster) {
      screens.CreationRejected(r.err, r.roster->Characters);
      return std::move(r.roster);
    }
    if (r.created) {
      screens.CreationFailed(r.err);
    } else {
      screens.LoginFailed(r.err);
    }
    return current;
  }
  if (!r.roster) return current;
  screens.SetRosterServer(r.serverID);
  screens.Roster(r.roster->Characters);
  return std::move(r.roster);
}

// Takes the realm over and gives it back, or null when there was none or polling failed; after a
// failure it is closed and the player is told. A changed list also drops this frame's click and
// keys, so a click aimed at the old rows can't pick from the new ones.
std::unique_ptr<online::Realm> refreshHosts(std::unique_ptr<online::Realm> realm, startui::UI& screens,
                                            window::Input& in) {
  if (!realm) return nullptr;
  auto changed = realm->PollHosts();
  if (!changed) {
    realm->Close();
    screens.LoginFailed(changed.error());
    dropInput(in, false);
    return nullptr;
  }
  if (*changed) {
    screens.RefreshServers(realm->Hosts, realm->RemainingMS, realm->Alias);
    dropInput(in, false);
  }
  return realm;
}

base::Result<> loginFlow::prepare(loginHost& g) {
  const bool stay = screens.StayLoggedIn;
  screens = startui::UI{};
  screens.Quillane = g.opt().quillane;
  screens.Username = account.user;
  screens.StayLoggedIn = stay;
  art = g.opt().cache;
  TRY(screens.Prepare(g.batch(), art));
  g.top().Prepare(g.batch(), art);
  g.menus().menu.skins = &g.top().kit;
  // A batch the start screens pack beside the frames (on a task of their
  // own) gets the menu strip's art too; the strip's tiles in it are taken
  // over on the window thread, when that batch comes into use.
  screens.PackOverlay = [art = art, top = &g.top()](view::Batch& b) {
    // The controls are built here and moved into place by the returned function. They sit in a
    // shared_ptr because std::function needs a copyable callable.
    auto fresh = std::make_shared<hud::TopControls>();
    fresh->Prepare(b, art);
    return std::function<void()>([fresh, top] { *top = std::move(*fresh); });
  };
  // The fonts are packed before the atlas is handed over, so the renderer's copy has them. Without
  // a renderer yet, frame later creates one from the batch's atlas.
  TRY(g.fonts().Pack(g.batch(), art));
  if (g.renderer()) TRY(g.renderer()->ReplaceAtlas(atlasOf(g.batch().Atlas)));
  return {};
}

void loginFlow::forgetLogin() {
  screens.StayLoggedIn = false;
  if (path.empty()) return;
  std::error_code ec;
  if (!std::filesystem::remove(path, ec) && ec && ec != std::errc::no_such_file_or_directory) {
    screens.Error = "Impossible de supprimer la connexion enregistrée.";
  }
}

void loginFlow::cleanUp() {
  tasks.close();
  account.secret.Clear();
  if (realm) realm->Close();
  realm.reset();
  if (selection) (void)selection->Close();
  selection.reset();
}

base::Result<> loginFlow::returnBranch(loginHost& g, window::Input& in) {
  const int64_t server = g.state().ServerID;
  const returnTarget target = g.returning();
  if (realm) realm->Close();
  realm.reset();
  if (selection) (void)selection->Close();
  selection.reset();
  g.leaveWorld();
  if (target == returnTarget::logOff || target == returnTarget::connectionLost) account.wipe();
  TRY(prepare(g));
  // This has to follow prepare, which carries the old tick over and starts new screens; done
  // earlier, an error text set here or below would be lost with the old ones.
  if (target == returnTarget::logOff) forgetLogin();
  if (target == returnTarget::connectionLost) {
    screens.Error = online::Text("DISCONNECT", "Connexion interrompue avec le serveur.");
  }
  in = sizeOnly(in, 0, 0);
  const bool picker = screens.HasServerPicker();
  // Signing in again needs a kept password and is skipped on a log-off. It is also skipped when a
  // remote account without a picker returns to anything but the character selection.
  if (target != returnTarget::logOff && !account.secret.Empty() &&
      (target == returnTarget::characterSelection || picker || !account.remote)) {
    screens.Busy = true;
    tasks.start([acc = account.copy(), target, server, picker, svc = g.signin(), clock = &g.clock()]() mutable {
      return reopen(std::move(acc), target, server, picker, svc, *clock);
    });
  }
  return {};
}

// Moves the selection out, so the member is null until a reply brings one back; a second call in
// between fails.
base::Result<std::unique_ptr<online::Selection>> loginFlow::takeSelection() {
  if (!selection) return base::Fail("character selection is closed");
  screens.Busy = true;
  screens.Error.clear();
  return std::move(selection);
}

void loginFlow::signIn(const loginHost& g) {
  path = loginPath(g.opt().quillane);
  // The save waits for the answer: screensFrame writes the login once a reply without an error
  // brings a realm or a roster.
  savePending = screens.StayLoggedIn;
  const std::string user = screens.Username;
  // Copied out before the screen's field is cleared. This copy moves into the sign-in step, while
  // kept is used to make the protected form stored in the account.
  base::Secret password(screens.Password.View());
  screens.Busy = true;
  screens.Password.Clear();
  screens.Error.clear();
  account.secret.Clear();
  account.user = user;
  account.remote = g.opt().quillane;
  base::Secret kept(password.View());
  if (auto p = protectSecret(kept, true)) {
    account.secret = std::move(*p);
  } else {
    // The sign-in goes on with the password it was given; only the
    // later sign-ins without the player (returns, the next start) are
    // lost.
    base::Logf("cannot keep the password of %s: %s", user, p.error().Message());
    if (screens.StayLoggedIn) {
      screens.StayLoggedIn = false;
      screens.Error = "Impossible d'enregistrer la connexion.";
    }
    savePending = false;
  }
  if (!g.opt().quillane || screens.HasServerPicker()) {
    tasks.start([svc = g.signin(), user, pw = std::move(password), service = g.opt().quillane]() mutable {
      return serverListStep(svc, user, std::move(pw), service);
    });
  } else {
    tasks.start([svc = g.signin(), user, pw = std::move(password)]() mutable {
      return serviceSignInStep(svc, user, std::move(pw));
    });
  }
}

base::Result<> loginFlow::act(loginHost& g, startui::Action a) {
  switch (a) {
    case startui::SignIn: signIn(g); return {};
    case startui::Play:
    case startui::Create: {
      TRY_ASSIGN(auto sel, takeSelection());
      if (a == startui::Play) {
        tasks.start(
            [sel = std::move(sel), name = screens.Selected]() mutable { return playStep(std::move(sel), name); });
      } else {
        tasks.start([sel = std::move(sel), name = screens.Selected, cls = screens.Class, sex = screens.Sex,
                     colors = screens.Colors]() mutable { return createStep(std::move(sel), name, cls, sex, colors); });
      }
      return {};
    }
    case startui::Delete: {
      TRY_ASSIGN(auto sel, takeSelection());
      // The confirmed deletion leaves the dialog's record with its answer.
      tasks.start([sel = std::move(sel), d = screens.TakeDeletion()]() mutable {
        return deletionStep(std::move(sel), d.ID, d.Name, std::move(d.Answer));
      });
      return {};
    }
    case startui::RandomName: {
      TRY_ASSIGN(auto sel, takeSelection());
      tasks.start([sel = std::move(sel)]() mutable { return randomNameStep(std::move(sel)); });
      return {};
    }
    case startui::Back:
      // The whole condition makes the choice: with a selection held and either a picker or a
      // non-remote account, one step back is the server list; from the list itself, where no
      // selection is held, it logs off. The next call of frame carries it out.
      g.returning() = selection && (screens.HasServerPicker() || !account.remote) ? returnTarget::serverSelection
                                                                                  : returnTarget::logOff;
      return {};
    // Quitting travels as an error: TRY passes it out through screensFrame and frame to frame's
    // caller.
    case startui::Quit: return base::Fail(FinishedSmokeTest());
    case startui::ChooseServer: {
      if (!realm) return base::Fail("server selection is closed");
      const int64_t id = screens.ServerID();
      auto r = std::move(realm);
      screens.Busy = true;
      screens.Error.clear();
      tasks.start([r = std::move(r), id]() mutable { return serverChoiceStep(std::move(r), id); });
      return {};
    }
    default: return {};
  }
}

base::Result<> loginFlow::frame(loginHost& g, window::Handle h, const window::Input& raw) {
  window::Input in = raw;
  // 1. A return asked for in the previous frame.
  if (g.returning() != returnTarget::none) TRY(returnBranch(g, in));
  // 2. In the world.
  if (g.online()) return g.worldFrame(h, in);
  // 3. The renderer, from the start screens' atlas.
  if (!g.renderer()) {
    TRY_ASSIGN(auto made,
               gpu::Renderer::New(uint64_t(reinterpret_cast<uintptr_t>(h.system)), atlasOf(g.batch().Atlas)));
    g.renderer().emplace(std::move(made));
  }
  TRY_ASSIGN(const bool drawn, screensFrame(g, in));
  // 12. Submit.
  if (!drawn) return {};
  return g.renderer()->Draw(int(in.Width), int(in.Height), g.batch().Vertices);
}

base::Result<bool> loginFlow::screensFrame(loginHost& g, window::Input& in) {
  // 4. At most one step reply a frame.
  if (auto reply = tasks.poll()) {
    loginReply& r = *reply;
    // Read before apply, which moves the roster out of the reply.
    const bool listed = r.realm || r.roster;
    selection = apply(r, screens, std::move(selection));
    realm = std::move(r.realm);
    if (savePending && !r.err && listed) {
      if (auto saved = saveLogin(path, account.user, account.secret, account.remote); !saved) {
        base::Logf("cannot save the login: %s", saved.error().Message());
        screens.Error = "Impossible d'enregistrer la connexion.";
        screens.StayLoggedIn = false;
      }
    }
    // Cleared after any reply, so the wish to save from a failed sign-in isn't carried over to a
    // later one.
    savePending = false;
    if (mentions(r.err, "(AlEf)")) forgetLogin();
    if (r.game) {
      g.attachSession(std::move(r.game));
      // The session is handed over, so the screens are emptied except for the tick. They have no
      // art prepared any more, and false makes frame end without drawing.
      const bool stay = screens.StayLoggedIn;
      screens = startui::UI{};
      screens.StayLoggedIn = stay;
      return false;
    }
    dropInput(in, true);
  }
  // 5. The server list's updates.
  realm = refreshHosts(std::move(realm), screens, in);
  // 6. Nothing left to sign in again with.
  if (!screens.Busy && !realm && !selection) account.secret.Clear();
  // 7. A finished preview build: its batch, whose atlas the renderer takes.
  if (std::optional<view::Batch> fresh = screens.Refresh(art)) {
    // Replaced ahead of this frame's drawing, since the vertices must refer to the atlas the
    // renderer now holds.
    g.batch() = std::move(*fresh);
    if (g.renderer()) TRY(g.renderer()->ReplaceAtlas(atlasOf(g.batch().Atlas)));
  }
  // 8. A fresh vertex list.
  g.batch().Vertices.clear();
  // 9. The menu claims the input first.
  window::Input screenIn = in;
  if (!screens.Busy) {
    const bool servers = selection && (screens.HasServerPicker() || !account.remote);
    // The menu works on the full input, while the screens get the size and a pointer outside the
    // window, so a click on the menu can't also press a button beneath it.
    if (g.menus().loginMenuWants(in, servers)) screenIn = sizeOnly(in, -1, -1);
  }
  // 10. The start screens.
  const bool wasTicked = screens.StayLoggedIn;
  ui::Capture owner(screenIn);
  ui::Frame f{screenIn,        g.state(), g.batch(), g.cat(), &g.fonts(), ui::StageFor(in.Width, in.Height),
              g.clock().Now(), owner};
  const startui::Action action = screens.Frame(f);
  if (wasTicked && !screens.StayLoggedIn) forgetLogin();
  // 11. The menu's strip, then the action.
  if (!screens.Busy) {
    TRY(g.menus().drawLoginMenu(in));
    TRY(act(g, action));
  }
  return true;
}

base::Result<std::shared_ptr<loginFlow>> openLogin(loginHost& g) {
  auto flow = std::make_shared<loginFlow>();
  flow->path = loginPath(g.opt().quillane);
  if (!g.online()) TRY(flow->prepare(g));
  // When the game is already online, the account comes from the options. The path is emptied so
  // that forgetLogin deletes no file for it, and the secret is kept for a later return.
  if (g.online() && !g.opt().user.empty()) {
    flow->path.clear();
    flow->account = {g.opt().user, base::Secret(g.userSecret().View()), false};
  }
  if (!g.online()) {
    savedAccount saved = loadLogin(flow->path, g.opt().quillane);
    flow->account = {saved.user, std::move(saved.secret), saved.remote};
    // A saved password starts a sign-in at once, as a return to the server list would, with the
    // screens busy from the first frame. Without one they wait for the player.
    if (!flow->account.secret.Empty()) {
      auto& s = flow->screens;
      s.Username = flow->account.user;
      s.StayLoggedIn = true;
      s.Busy = true;
      flow->tasks.start(
          [acc = flow->account.copy(), picker = s.HasServerPicker(), svc = g.signin(), c = &g.clock()]() mutable {
            return reopen(std::move(acc), returnTarget::serverSelection, 0, picker, svc, *c);
          });
    }
  }
  return flow;
}

base::Result<std::pair<window::Frame, std::function<void()>>> loginScreen(std::shared_ptr<loginHost> host) {
  TRY_ASSIGN(auto flow, openLogin(*host));
  // Both closures share the flow, so it lives as long as either is kept; this one also keeps the
  // host alive.
  window::Frame f = [host, flow](window::Handle h, const window::Input& in) { return flow->frame(*host, h, in); };
  return std::pair{std::move(f), std::function<void()>([flow] { flow->cleanUp(); })};
}
