// The demo online: the test kit's demo servers on the fixed sign-in ports,
// first against the sign-in calls of the start screens (server list,
// character creation) with the tour read from the session's state, then
// against the client program on the demo world, signed in from its command
// line, through the NPC's shop to the end of a fight.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "cmd/native/demo_test_support.h"
#include "native/online/realm.h"
#include "native/online/session.h"
#include "testkit/demo_server.h"
#include "tools/demoworld/demo_world.h"

namespace {

using namespace std::chrono_literals;
using nativetest::screenshot;
using nativetest::waitFor;

// The scenes the servers reached, in order.
class scenes {
 public:
  testkit::SceneFn recorder() {
    return [this](std::string_view s) {
      std::lock_guard lock(mu_);
      seen_.emplace_back(s);
    };
  }
  bool reached(std::string_view s) {
    std::lock_guard lock(mu_);
    return std::find(seen_.begin(), seen_.end(), s) != seen_.end();
  }
  std::vector<std::string> all() {
    std::lock_guard lock(mu_);
    return seen_;
  }

 private:
  std::mutex mu_;
  std::vector<std::string> seen_;
};

// Polls the session's state until cond holds.
template <class Cond>
bool stateShows(online::Session& s, Cond cond, std::chrono::seconds within = 20s) {
  return waitFor(within, [&] { return cond(s.Snapshot()); });
}

// Any account signs in; the server list asks for the character counts and
// the choice of the open server leads to the character list, where a new
// character is created and enters the world: the tour then plays on the
// session, scene by scene.
TEST(DemoOnline, TheServerListAndACreatedCharacterReachEveryScene) {
  scenes seen;
  testkit::DemoServer server(1, 500ms, seen.recorder(), 20s);
  ASSERT_EQ(server.Error(), "");
  auto realm = online::ListServers("anyone", "any password", false);
  ASSERT_TRUE(realm) << realm.error().Message();
  ASSERT_EQ((*realm)->Hosts.size(), 2u);
  EXPECT_EQ((*realm)->Hosts[0].Characters, 1);
  online::RealmChoice chosen = online::Realm::TryChoose(std::move(*realm), 1);
  ASSERT_TRUE(chosen.selection) << chosen.err.Message();
  ASSERT_EQ(chosen.selection->Characters.size(), 1u);
  EXPECT_EQ(chosen.selection->Characters[0].Name, testkit::DemoHero);
  online::NameOffer offer = chosen.selection->RandomName();
  ASSERT_TRUE(offer.next) << offer.err.Message();
  EXPECT_FALSE(offer.name.empty());
  auto session = offer.next->Create("Nouvelle", 2, 1, {0xff0000, -1, 255});
  ASSERT_TRUE(session) << session.error().Message();
  online::Session& s = **session;

  EXPECT_TRUE(stateShows(s, [](const online::State& st) {
    return st.Map == demoworld::Square && st.Actors.contains(testkit::DemoVillagerID) &&
           st.Actors.contains(testkit::DemoNPC) && st.Actors.contains(testkit::DemoGroup);
  })) << "the square with the villager, the NPC and the group";
  // The created character is the one that plays, under its own name.
  const int64_t created = testkit::DemoHeroID + 2;
  const online::State entered = s.Snapshot();
  ASSERT_TRUE(entered.Actors.contains(created));
  EXPECT_EQ(entered.Actors.at(created).Name, "Nouvelle");
  EXPECT_TRUE(stateShows(s, [](const online::State& st) { return !st.Messages.empty(); })) << "the villager chats";
  EXPECT_TRUE(stateShows(s, [](const online::State& st) {
    return st.npc().Actor == testkit::DemoNPC && st.npc().Question == 1 && st.npc().Answers.size() == 2;
  })) << "the NPC's dialog";
  EXPECT_TRUE(stateShows(s, [](const online::State& st) { return st.npc().Shop && st.npc().Offers.size() == 2; }))
      << "the shop";
  EXPECT_TRUE(stateShows(s, [](const online::State& st) {
    return st.npc().Bank && st.npc().Balance == 1200 && st.npc().Stored.size() == 1;
  })) << "the bank";
  EXPECT_TRUE(stateShows(s, [](const online::State& st) {
    const online::Combat& c = st.combat();
    return c.Active && !c.Started && c.Places[0].size() == 3 && c.Fighters.size() == 3;
  })) << "the placement";
  EXPECT_TRUE(stateShows(s, [&](const online::State& st) { return st.combat().Turn == created; }))
      << "the created character's turn";
  EXPECT_TRUE(stateShows(s, [](const online::State& st) {
    return !st.combat().Active && st.combat().Result == "Victoire" && st.Map == demoworld::Square && !st.LoadingMap &&
           !st.Actors.contains(testkit::DemoGroup);
  })) << "the results, back on the square without the group";
  (void)s.Close();
  EXPECT_THAT(seen.all(), testing::ElementsAreArray(testkit::DemoScenes));
}

// The client program on the demo world, started with an account and a
// character on its command line: it signs in, shows the square, and the
// tour's shop and fight are drawn over it.
class DemoOnlineRun : public nativetest::DemoClient {
 protected:
  // The share of the pixels that differ between the pictures, within the
  // part of them between the fractions x0 to x1 of their width and y0 to
  // y1 of their height.
  static double changed(const screenshot& a, const screenshot& b, double x0 = 0, double x1 = 1, double y0 = 0,
                        double y1 = 1) {
    if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 1;
    size_t n = 0, all = 0;
    for (int y = int(y0 * a.height); y < int(y1 * a.height); ++y) {
      for (int x = int(x0 * a.width); x < int(x1 * a.width); ++x) {
        const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 3;
        ++all;
        for (size_t c = 0; c < 3; ++c) {
          if (std::abs(int(uint8_t(a.rgb[i + c])) - int(uint8_t(b.rgb[i + c]))) > 24) {
            ++n;
            break;
          }
        }
      }
    }
    return all ? double(n) / double(all) : 0;
  }
  bool take() { return DemoClient::take(window, shot); }
  // Takes pictures until one taken wholly after the server reached scene
  // from and before it reached scene to shows what cond looks for.
  bool pictureBetween(std::string_view from, std::string_view to, const std::function<bool()>& cond) {
    return waitFor(60s, [&] { return seen.reached(from) && take() && !seen.reached(to) && cond(); });
  }

  scenes seen;
  std::string window;
  screenshot shot;
};

TEST_F(DemoOnlineRun, SignsInAndReachesTheShopAndAFight) {
  // Scenes long enough for a few pictures each under the sanitizers.
  testkit::DemoServer server(1, 5s, seen.recorder(), 60s);
  ASSERT_EQ(server.Error(), "");
  window = start({"-user", "demo", "-character", std::string(testkit::DemoHero)}, {{"BRENLO_PASSWORD", "demo"}});
  ASSERT_FALSE(window.empty()) << "no window of the client; its log:\n" << clientLog();
  ASSERT_TRUE(waitFor(60s, [&] { return take() && shot.cobbles() > 0.1 && !seen.reached("dialog"); }))
      << "the square never showed before the tour began; the client's log:\n"
      << clientLog();
  const screenshot square = shot;
  // The shop's window of goods stands on the right, where the dialog
  // before it draws nothing.
  EXPECT_TRUE(pictureBetween("shop", "bank", [&] { return changed(shot, square, 0.75, 0.97, 0.35, 0.65) > 0.4; }))
      << "no shop over the square; the client's log:\n"
      << clientLog();
  // The board's grid and placement cells over the square, then the turn's
  // points and timeline.
  EXPECT_TRUE(pictureBetween("placement", "turn", [&] { return changed(shot, square) > 0.08; }))
      << "no placement on the square; the client's log:\n"
      << clientLog();
  const screenshot placement = shot;
  EXPECT_TRUE(pictureBetween("turn", "results", [&] { return changed(shot, placement) > 0.03; }))
      << "the fight's turn looks like its placement; the client's log:\n"
      << clientLog();
  // The results scene comes once the client asked for the map after the
  // fight's end and entered it again.
  EXPECT_TRUE(waitFor(60s, [&] { return seen.reached("results"); }))
      << "the fight never ended on the client; the client's log:\n"
      << clientLog();
  EXPECT_THAT(server.Game().Received(0), testing::HasSubstr(std::string("AS") + std::to_string(testkit::DemoHeroID)));
}

}  // namespace
