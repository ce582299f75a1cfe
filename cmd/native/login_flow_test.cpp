// The login flow in a real window against scripted servers: the form typed
// in, the server list and the saved login, the automatic sign-in, what a
// reply does to its frame, and the returns.
#include "cmd/native/login_flow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "cmd/native/game.h"
#include "cmd/native/login_host.h"
#include "cmd/native/login_test_support.h"
#include "cmd/native/run_end.h"
#include "cmd/native/saved_logins.h"
#include "cmd/native/signin.h"
#include "native/menus/menus.h"
#include "native/online/selection_test_support.h"
#include "native/online/socket.h"
#include "native/vulkan/renderer.h"
#include "native/vulkan/test_window.h"
#include "testkit/fixture_tree.h"
#include "testkit/runtime_writer.h"
#include "testkit/start_writer.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"

namespace {

using namespace std::chrono_literals;
using namespace testkit;
using online::greeting;
using online::join;
using logintest::refused;
using logintest::signedIn;
using testing::IsEmpty;

class LoginFlow : public testing::Test {
 protected:
  void SetUp() override {
    online::setIOTimeoutForTests(2s);
    // The runtime brings the interface fonts.
    WriteRuntime(dir.path());
    StartArt art;
    StartServer alpha, beta;
    alpha.name = "Alpha";
    beta.id = 2;
    beta.name = "Beta";
    art.servers = {alpha, beta};
    WriteStart(tree, art);
  }
  void TearDown() override {
    if (flow) {
      flow->cleanUp();
      flow->tasks.waitIdle();
    }
    flow.reset();
    host.reset();
    g.reset();
    for (auto& s : servers) EXPECT_THAT(s->Done(), IsEmpty());
    online::setIOTimeoutForTests(12s);
  }
  ScriptServer& serve(std::vector<Script> scripts) {
    servers.push_back(std::make_unique<ScriptServer>(std::move(scripts)));
    return *servers.back();
  }
  // A fresh client whose sign-in reaches these servers.
  // before sets the game record up as start-up left it.
  void open(const std::string& login = "127.0.0.1:1", const std::string& game = "127.0.0.1:1",
            const std::function<void(::game&)>& before = {}) {
    if (flow) {
      flow->cleanUp();
      flow->tasks.waitIdle();
    }
    flow.reset();
    host.reset();
    g = std::make_unique<::game>();
    host = loginHostOf(*g);
    g->opt.cache = tree.ArtDir().string();
    g->clock = &clock;
    g->signin = {[=](std::string_view u, std::string_view p, bool) { return online::listServers(login, game, u, p); },
                 [=](std::string_view u, std::string_view p) { return online::signIn(login, game, u, p); }};
    if (before) before(*g);
    auto made = openLogin(*host);
    ASSERT_TRUE(made) << made.error().Message();
    flow = *made;
  }
  base::Result<> frame(window::Input in = {}) {
    in.Width = 742;
    in.Height = 556;
    return flow->frame(*host, window::Handle{win.window()}, in);
  }
  window::Input typed(std::string text) {
    window::Input in;
    in.Text = std::move(text);
    return in;
  }
  window::Input pressed(int64_t key) {
    window::Input in;
    in.Pressed.Add(key);
    return in;
  }
  // Frames until the running step's reply is applied.
  void untilIdle() {
    for (int i = 0; i < 4000 && flow->screens.Busy; ++i) {
      ASSERT_TRUE(frame());
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(flow->screens.Busy);
  }
  void signInFromTheForm(bool stay) {
    ASSERT_TRUE(frame(typed("user")));
    ASSERT_TRUE(frame(pressed(ui::key::Tab)));
    ASSERT_TRUE(frame(typed("pw")));
    flow->screens.StayLoggedIn = stay;
    ASSERT_TRUE(frame(pressed(ui::key::Enter)));
    EXPECT_TRUE(flow->screens.Busy);
    EXPECT_TRUE(flow->screens.Password.Empty());
  }

  // A return to the character list of server 2, whose roster the game
  // server lists, with the account's protected password kept; the frames
  // run until the list is there.
  void returnToTheRoster(const std::string& roster) {
    auto& game = serve({join(greeting(roster), {Silent()})});
    auto& login = serve({signedIn({ExpectPacket("AX2"), Send("AYK10.9.8.7:5555;tick"), Silent()})});
    open(login.Address(), game.Address());
    base::Secret pw("pw");
    auto kept = protectSecret(pw, true);
    ASSERT_TRUE(kept);
    flow->account = {"user", std::move(*kept), false};
    g->state.ServerID = 2;
    g->returning = returnTarget::characterSelection;
    ASSERT_TRUE(frame());
    EXPECT_EQ(g->returning, returnTarget::none);
    untilIdle();
  }

  UserDirsOverride home;
  TempDir dir;
  FixtureTree tree{dir.path()};
  vulkan::testWindow win{742, 556};
  base::FakeClock clock;
  std::vector<std::unique_ptr<ScriptServer>> servers;
  std::unique_ptr<::game> g;
  std::unique_ptr<loginHost> host;
  std::shared_ptr<loginFlow> flow;
};

TEST_F(LoginFlow, TheFormSignsInShowsTheServersAndKeepsTheLogin) {
  auto& login = serve({signedIn({Silent()})});
  open(login.Address());
  signInFromTheForm(true);
  // Nothing is saved before the first listing answer.
  EXPECT_FALSE(std::filesystem::exists(loginPath(false)));
  untilIdle();
  EXPECT_TRUE(flow->realm);
  EXPECT_TRUE(flow->screens.servers.present);
  EXPECT_EQ(flow->screens.servers.hosts.size(), 2u);
  savedAccount saved = loadLogin(loginPath(false), false);
  EXPECT_EQ(saved.user, "user");
  EXPECT_FALSE(saved.secret.Empty());
  // Unticking forgets it at once.
  flow->screens.StayLoggedIn = true;
  ASSERT_TRUE(frame());
  flow->forgetLogin();
  EXPECT_FALSE(std::filesystem::exists(loginPath(false)));
}

TEST_F(LoginFlow, ASavedLoginSignsInByItselfAndARefusalForgetsIt) {
  auto& good = serve({signedIn({Silent()})});
  base::Secret pw("pw");
  auto kept = protectSecret(pw, true);
  ASSERT_TRUE(kept);
  ASSERT_TRUE(saveLogin(loginPath(false), "user", *kept, false));
  open(good.Address());
  EXPECT_TRUE(flow->screens.Busy);
  EXPECT_TRUE(flow->screens.StayLoggedIn);
  EXPECT_EQ(flow->screens.Username, "user");
  untilIdle();
  EXPECT_TRUE(flow->screens.servers.present);
  EXPECT_TRUE(std::filesystem::exists(loginPath(false)));

  auto& refusing = serve({refused("AlEf")});
  open(refusing.Address());
  untilIdle();
  EXPECT_FALSE(std::filesystem::exists(loginPath(false)));
  EXPECT_FALSE(flow->screens.StayLoggedIn);
  EXPECT_EQ(flow->screens.Username, "user");
  EXPECT_EQ(flow->screens.Error, startui::refusalText("(AlEf)"));
}

TEST_F(LoginFlow, AReplyDropsTheClickAndTextOfItsFrame) {
  open();
  flow->screens.Username = "user";
  flow->screens.Busy = true;
  flow->tasks.start([] {
    loginReply r;
    r.err = base::Error::New("identifiant ou mot de passe incorrect (AlEf)");
    return r;
  });
  // Typing goes on every frame; only the frame the reply lands in matters:
  // the refusal gives the password field the focus, and the frame's text
  // must not reach it.
  for (int i = 0; i < 4000 && flow->screens.Busy; ++i) {
    window::Input in = typed("z");
    in.Clicked = true;
    ASSERT_TRUE(frame(in));
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_FALSE(flow->screens.Busy);
  EXPECT_TRUE(flow->screens.Password.Empty());
  EXPECT_EQ(flow->screens.Username, "user");
  EXPECT_TRUE(flow->screens.passwordFocus);
  ASSERT_TRUE(frame(typed("z")));
  EXPECT_EQ(flow->screens.Password.View(), "z");  // the next frame types
}

TEST_F(LoginFlow, TheFrameThatEntersTheWorldDrawsNothing) {
  auto& game = serve({{Silent()}});
  open();
  ASSERT_TRUE(frame());
  ASSERT_FALSE(g->batch.Vertices.empty());
  auto conn = online::socket::open(game.Address());
  ASSERT_TRUE(conn);
  auto session = std::make_unique<online::Session>(std::move(*conn), 7);
  flow->screens.Busy = true;
  flow->screens.StayLoggedIn = true;
  flow->tasks.start([s = std::move(session)]() mutable {
    loginReply r;
    r.game = std::move(s);
    return r;
  });
  std::vector<float> before;
  for (int i = 0; i < 4000 && !g->session; ++i) {
    before = g->batch.Vertices;
    ASSERT_TRUE(frame());
    if (!g->session) std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(g->session);
  EXPECT_EQ(g->batch.Vertices, before);  // the frame ended before drawing
  EXPECT_FALSE(flow->screens.Busy);
  EXPECT_TRUE(flow->screens.StayLoggedIn);
  EXPECT_TRUE(g->link);
  (void)g->session->Close();
}

// A login server that never answers holds no frame back: the start
// screens go on drawing while the step waits for it.
TEST_F(LoginFlow, ASilentLoginServerHoldsNoFrameBack) {
  online::setIOTimeoutForTests(6s);
  auto& login = serve({{Silent()}});
  open(login.Address());
  signInFromTheForm(false);
  for (int i = 0; i < 10; ++i) {
    g->batch.Vertices.clear();
    ASSERT_TRUE(frame());
    ASSERT_TRUE(flow->screens.Busy) << "frame " << i << " waited for the server";
    EXPECT_FALSE(g->batch.Vertices.empty());
  }
}

TEST_F(LoginFlow, AServerThatDropsTheStepLeavesTheFormUsable) {
  auto& login = serve({{Send("HCab"), Close()}});
  open(login.Address());
  signInFromTheForm(false);
  untilIdle();
  EXPECT_EQ(flow->screens.Error, "Connexion au serveur impossible. Veuillez réessayer.");
  EXPECT_EQ(flow->screens.Username, "user");
  EXPECT_FALSE(flow->realm);
  ASSERT_TRUE(frame(typed("x")));
  EXPECT_EQ(flow->screens.Password.View(), "x");
}

TEST_F(LoginFlow, ACharacterListReturnSignsInAgainOnTheSameServer) {
  ASSERT_NO_FATAL_FAILURE(returnToTheRoster("0|1|7;Tarn;12"));
  ASSERT_TRUE(flow->selection);
  ASSERT_TRUE(flow->screens.Choices);
  EXPECT_EQ(flow->screens.Choices->at(0).Name, "Tarn");
  EXPECT_EQ(flow->screens.ServerID(), 2);
}

// A session that runs before the login screen: started with -user, its
// protected password signs in again on a return to the character list;
// restored from a hand-over, nothing is known and the return ends on the
// login form.
TEST_F(LoginFlow, AReturnFromASessionThatRanBeforeTheLoginScreen) {
  auto& game = serve({join(greeting("0|1|7;Tarn;12"), {Silent()})});
  auto& login = serve({signedIn({ExpectPacket("AX2"), Send("AYK10.9.8.7:5555;tick"), Silent()})});
  auto& world = serve({{Silent()}, {Silent()}});
  for (const bool withUser : {true, false}) {
    SCOPED_TRACE(withUser ? "-user" : "hand-over");
    open(login.Address(), game.Address(), [&](::game& r) {
      auto conn = online::socket::open(world.Address());
      ASSERT_TRUE(conn);
      r.attachSession(std::make_unique<online::Session>(std::move(*conn), 7));
      if (!withUser) return;
      r.opt.user = "user";
      base::Secret pw("pw");
      auto kept = protectSecret(pw, true);
      ASSERT_TRUE(kept);
      r.userSecret = std::move(*kept);
    });
    EXPECT_TRUE(flow->path.empty() == withUser) << "-user keeps no saved login";
    g->state.ServerID = 2;
    g->returning = returnTarget::characterSelection;
    ASSERT_TRUE(frame());
    EXPECT_FALSE(g->session);
    untilIdle();
    EXPECT_EQ(bool(flow->selection), withUser);
    if (withUser) {
      ASSERT_TRUE(flow->screens.Choices);
      EXPECT_EQ(flow->screens.Choices->at(0).Name, "Tarn");
      EXPECT_EQ(flow->screens.ServerID(), 2);
    } else {
      EXPECT_EQ(flow->screens.Username, "");
    }
  }
  EXPECT_FALSE(std::filesystem::exists(loginPath(false)));
}

TEST_F(LoginFlow, ALostConnectionEndsOnTheFormWithTheAccountName) {
  open();
  base::Secret pw("pw");
  auto kept = protectSecret(pw, true);
  ASSERT_TRUE(kept);
  flow->account = {"user", std::move(*kept), false};
  g->returning = returnTarget::connectionLost;
  ASSERT_TRUE(frame());
  EXPECT_FALSE(flow->screens.Busy);  // nothing to sign in again with
  EXPECT_EQ(flow->screens.Username, "user");
  EXPECT_TRUE(flow->screens.Password.Empty());
  EXPECT_EQ(flow->screens.Error, "Connexion interrompue avec le serveur.");
  EXPECT_TRUE(flow->account.secret.Empty());
  EXPECT_TRUE(g->renderer);  // kept by leaving the world
}

TEST_F(LoginFlow, BackFromTheServerListLogsOff) {
  auto& login = serve({signedIn({Silent()}, "0")});
  open(login.Address());
  signInFromTheForm(true);
  untilIdle();
  ASSERT_TRUE(std::filesystem::exists(loginPath(false)));
  ASSERT_TRUE(frame(pressed(ui::key::Escape)));
  // Escape on the server list of an account without characters goes
  // back; the next frame logs off.
  EXPECT_EQ(g->returning, returnTarget::logOff);
  ASSERT_TRUE(frame());
  EXPECT_FALSE(flow->realm);
  EXPECT_FALSE(std::filesystem::exists(loginPath(false)));
  EXPECT_FALSE(flow->screens.servers.present);
}

// The top bar's exit button opens the exit menu over the start screens,
// which see none of the input while it is open; its entries act at once,
// but quitting asks first.
TEST_F(LoginFlow, TheExitMenuOverTheStartScreens) {
  // Stage points of the 742 x 557 menu stage in the 742 x 556 window.
  auto click = [](double x, double y) {
    const double s = 556.0 / 557;
    window::Input in;
    in.X = int64_t((742 - 742 * s) / 2 + x * s);
    in.Y = int64_t(y * s);
    in.Clicked = true;
    return in;
  };
  // The exit menu without a session and without a server list to go back
  // to: "Changer de perso" (greyed), "Déconnecter", "Quitter Brenlo",
  // "Annuler".
  const window::Input exitButton = click(732, 9), logOff = click(371, 272), quit = click(371, 302);

  auto& login = serve({signedIn({Silent()})});
  open(login.Address());
  ASSERT_TRUE(frame(exitButton));
  EXPECT_TRUE(g->menu.open);
  EXPECT_EQ(g->menu.page, 7);
  ASSERT_TRUE(frame(typed("user")));
  EXPECT_EQ(flow->screens.Username, "") << "the form typed under the open menu";
  ASSERT_TRUE(frame(quit));
  EXPECT_EQ(g->menu.page, 8);
  ASSERT_TRUE(g->menu.ask);
  auto ended = frame(pressed(ui::key::Enter));
  ASSERT_FALSE(ended);
  EXPECT_TRUE(ended.error().Is(FinishedSmokeTest()));

  open(login.Address());
  signInFromTheForm(true);
  untilIdle();
  ASSERT_TRUE(flow->realm);
  ASSERT_TRUE(std::filesystem::exists(loginPath(false)));
  ASSERT_TRUE(frame(exitButton));
  ASSERT_TRUE(frame(logOff));
  EXPECT_FALSE(g->menu.open);
  EXPECT_EQ(g->returning, returnTarget::logOff);
  ASSERT_TRUE(frame());
  EXPECT_FALSE(flow->realm);
  EXPECT_FALSE(std::filesystem::exists(loginPath(false)));
  EXPECT_EQ(flow->screens.Username, "user");
}

// The character list's figures come in a batch built beside the frames:
// once it is done, the frames draw from it and the renderer holds its atlas.
TEST_F(LoginFlow, TheRosterPreviewBringsItsAtlasToTheRenderer) {
  ASSERT_NO_FATAL_FAILURE(returnToTheRoster("0|1|7;Tarn;12;10"));
  ASSERT_TRUE(flow->screens.Choices);
  ASSERT_TRUE(g->renderer);
  const uint64_t uploaded = g->renderer->backend()->uploaded;
  const uint8_t* pixels = g->batch.Atlas.Pixels();
  for (int i = 0; i < 4000 && g->batch.Atlas.Pixels() == pixels; ++i) {
    ASSERT_TRUE(frame());
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_NE(g->batch.Atlas.Pixels(), pixels) << "the preview never came";
  const vulkan::Renderer& device = *g->renderer->backend();
  EXPECT_EQ(device.texture.rows, uint32_t(g->batch.Atlas.Height()));
  EXPECT_GE(device.uploaded - uploaded, uint64_t(g->batch.Atlas.Width()) * uint64_t(g->batch.Atlas.Height()) * 4)
      << "the new atlas went to the device";
  EXPECT_FALSE(g->batch.Vertices.empty());
}

}  // namespace
