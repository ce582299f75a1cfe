/*
 * Runs the lobby window, the placement icons and the party prompts through a bench, one frame of
 * pointer and key input at a time, and checks the texts drawn, the packets sent and the screen's
 * own state. The lobby and party are filled directly in the state, so no server reply is
 * simulated. Pointer positions are in the same units as the drawing code and must move with its
 * layout. Within one bench, frames build on each other: a selection, an open window or a hidden
 * prompt carries over to the next step.
 */
#include <gtest/gtest.h>

#include "native/fightui/fight_screen.h"
#include "native/fightui/fight_test_support.h"
#include "native/ui/keys.h"

namespace fightui {
namespace {

using testkit::FightState;

// Members stays empty on both teams, so an ally is found through the leader unless a test fills
// the list itself. The fixed counts of 1 and 2 feed the list row, which reads "1   contre" and
// "2".
online::ListedFight fight(int64_t id, bool started, int64_t leader0, int64_t leader1) {
  online::ListedFight f;
  f.ID = id;
  f.Started = started;
  f.Teams[0].Leader = leader0;
  f.Teams[0].Count = 1;
  f.Teams[1].Leader = leader1;
  f.Teams[1].Count = 2;
  return f;
}

// Appends to the party instead of replacing it. In these tests id 1 is the player.
void party(FightState& fs, std::vector<std::pair<int64_t, std::string>> members) {
  for (auto& [id, name] : members) {
    online::PartyMember m;
    m.ID = id;
    m.Name = name;
    fs.state.Party.Members.push_back(m);
  }
}

TEST(Lobby, OpenListSelectAndAct) {
  bench t;
  FightState fs;
  // F opens the window and asks for the list, even with no fight announced.
  t.keys(fs.state, {70});
  EXPECT_TRUE(t.screen.browser.open);
  EXPECT_EQ(t.r.packets, std::vector<std::string>{"fL"});
  t.at(300, -200, fs.state);
  EXPECT_TRUE(t.drew("Combats en cours"));
  EXPECT_TRUE(t.drew("Aucun combat sur cette carte."));
  EXPECT_TRUE(t.drew("Sélectionnez un combat."));
  // Fights listed: a row click asks for the details, which show both teams.
  online::ListedFight placing = fight(40, false, 5, 6);
  // Levels 10 and 12 give the "Niveau 22" expected below. The team's Count remains 1, which shows
  // that the list row and the details draw on different fields.
  placing.Teams[0].Members = {{5, 10, "Ana"}, {8, 12, "Bob"}};
  placing.Teams[1].Members = {{6, 30, "Zed"}};
  online::ListedFight started = fight(41, true, 7, 9);
  fs.state.lobby().Fights = {placing, started};
  // y -320 falls in the first row, which spans -330 to -310.
  t.at(300, -320, fs.state, true);
  EXPECT_EQ(t.screen.browser.selected, 40);
  EXPECT_EQ(t.r.packets.back(), "fD40");
  t.at(300, -200, fs.state);
  for (const char* text : {"1   contre", "Placement", "En cours", "Niveau 22", "Niveau 30", "Ana", "Bob", "Zed"}) {
    EXPECT_TRUE(t.drew(text)) << text;
  }
  // "Entrer" for each team that may be joined.
  t.at(330, -45, fs.state, true);
  // The fight id stands directly before the semicolon and the leader's id after it: fight 40,
  // leader 5. The next click changes only the leader, and with it the side.
  EXPECT_EQ(t.r.packets.back(), "GA90340;5");
  t.at(380, -45, fs.state, true);
  EXPECT_EQ(t.r.packets.back(), "GA90340;6");
  // A started fight is watched.
  t.at(300, -300, fs.state, true);
  EXPECT_EQ(t.screen.browser.selected, 41);
  t.at(350, -45, fs.state, true);
  EXPECT_EQ(t.r.packets.back(), "GA90341");
  // "Actualiser" asks again and clears the selection.
  t.at(260, -45, fs.state, true);
  EXPECT_EQ(t.r.packets.back(), "fL");
  EXPECT_EQ(t.screen.browser.selected, 0);
  // Clicks inside keep it, down to the bottom strip; one outside closes.
  t.at(300, -30, fs.state, true);
  EXPECT_TRUE(t.screen.browser.open);
  t.at(100, -200, fs.state, true);
  EXPECT_FALSE(t.screen.browser.open);
  // The eye opens it too; "X", "Fermer" and Escape close it.
  t.at(500, 70, fs.state);
  EXPECT_TRUE(t.drew("Combats en cours")) << "the eye's tooltip";
  const struct {
    const char* name;
    double x, y;
    bool click;
    std::vector<int64_t> keys;
  } closers[] = {{"X", 525, -370, true, {}}, {"Fermer", 470, -45, true, {}}, {"Escape", 300, -200, false, {27}}};
  for (const auto& c : closers) {
    // The eye toggles, so this click opens the window only because the previous closer left it
    // shut. The ASSERT stops the test if that fails.
    t.at(500, 70, fs.state, true);
    ASSERT_TRUE(t.screen.browser.open) << c.name;
    window::Input in = testkit::PointerAt(c.x, c.y, benchWidth, benchHeight);
    // The Escape case sends no click and keeps the pointer inside the window, so the key alone
    // must do the closing.
    in.Clicked = c.click;
    for (int64_t k : c.keys) in.Pressed.Add(k);
    t.frame(in, fs.state);
    EXPECT_FALSE(t.screen.browser.open) << c.name;
  }
}

TEST(Lobby, AccessRules) {
  bench t;
  FightState fs;
  online::ListedFight closed = fight(41, true, 7, 9);
  // Only team 1 blocks spectators, which must be enough to replace the button for the whole fight.
  closed.Teams[1].BlockSpectators = true;
  online::ListedFight half = fight(42, false, 7, 9);
  half.Teams[0].Locked = true;
  online::ListedFight big = fight(43, false, 7, 9);
  // Ten members against the eight listed: M0 to M7 appear, while the sum of levels still counts M8
  // and M9.
  for (int k = 0; k < 10; ++k) big.Teams[0].Members.push_back({100 + k, 10, "M" + std::to_string(k)});
  fs.state.lobby().Fights = {closed, half, big};
  // The fields are open, selected and first. Setting them directly skips the opening frame and the
  // requests that a click on a row would send.
  t.screen.browser = {true, 41, 0};
  t.at(100, 100, fs.state);
  EXPECT_TRUE(t.drew("Accès fermé"));
  EXPECT_FALSE(t.drew("Observer"));
  t.screen.browser = {true, 42, 0};
  t.at(100, 100, fs.state);
  const auto texts = testkit::DrawnTexts(t.b);
  EXPECT_EQ(std::ranges::count(texts, std::string("Entrer")), 1);
  t.at(380, -45, fs.state, true);
  EXPECT_EQ(t.r.packets.back(), "GA90342;9") << "the one button is team 1's, at 365";
  t.screen.browser = {true, 43, 0};
  t.at(100, 100, fs.state);
  EXPECT_TRUE(t.drew("Niveau 100")) << "all ten levels summed";
  EXPECT_TRUE(t.drew("M7"));
  EXPECT_FALSE(t.drew("M8")) << "eight names listed";
  // A selected fight that left the list.
  t.screen.browser = {true, 99, 0};
  t.at(100, 100, fs.state);
  EXPECT_TRUE(t.drew("Sélectionnez un combat."));
  // A refused join shows the lobby's error in the details header.
  fs.state.lobby().Error = "Impossible de rejoindre ce combat.";
  t.at(100, 100, fs.state);
  EXPECT_TRUE(t.drew("Impossible de rejoindre ce combat."));
}

// Nine fights with six visible rows allow first to be 0 to 3. A negative wheel scrolls down: 2
// with -5 gives 7, cut to 3, and 3 with 2 gives 1. Stored values outside the range, -4 and 50, are
// pulled back even without wheel movement.
TEST(Lobby, ScrollClamp) {
  FightState fs;
  for (int64_t id = 1; id <= 9; ++id) fs.state.lobby().Fights.push_back(fight(id, false, 0, 0));
  const struct {
    int64_t first, wheel, want;
  } cases[] = {{0, -1, 1}, {0, 0, 0}, {0, 1, 0}, {3, -1, 3}, {2, -5, 3}, {3, 2, 1}, {-4, 0, 0}, {50, 0, 3}};
  for (const auto& c : cases) {
    // A new bench for each case keeps the scroll of one from reaching the next.
    bench t(false);
    t.screen.browser = {true, 0, c.first};
    window::Input in = testkit::PointerAt(100, 100, benchWidth, benchHeight);
    in.Wheel = c.wheel;
    t.frame(in, fs.state);
    EXPECT_EQ(t.screen.browser.first, c.want) << c.first << " " << c.wheel;
  }
  // Fewer than six rows never scroll.
  fs.state.lobby().Fights.resize(4);
  bench t(false);
  t.screen.browser = {true, 0, 0};
  window::Input in = testkit::PointerAt(100, 100, benchWidth, benchHeight);
  in.Wheel = -3;
  t.frame(in, fs.state);
  EXPECT_EQ(t.screen.browser.first, 0);
}

TEST(FightOptions, IconsAndTheirRequests) {
  // A party of one must lose only the party icon; the other three behave the same for both sizes.
  for (int members : {1, 2}) {
    bench t;
    FightState fs;
    fs.Placement();
    std::vector<std::pair<int64_t, std::string>> list = {{1, "Moi"}};
    if (members == 2) list.push_back({2, "Ana"});
    party(fs, list);
    const struct {
      double x;
      const char* packet;
      const char* tip;
    } icons[] = {
        {650, "option party", "Interdire aux joueurs de rejoindre le combat excepté ceux de mon groupe"},
        {670, "option lock", "Verrouiller le combat"},
        {690, "option help", "Demander de l'aide"},
        {710, "option spectators", "Mode spectateur"},
    };
    for (const auto& i : icons) {
      const bool shown = members == 2 || std::string(i.packet) != "option party";
      // Cleared so that the comparison below covers the whole list: it also fails if the hover
      // frames send something or the click sends twice.
      t.r.packets.clear();
      t.at(i.x, -50, fs.state);
      EXPECT_EQ(t.drew(i.tip), shown) << members << " " << i.packet;
      // A hidden icon must not capture the pointer either, so that its place stays free for what
      // lies beneath.
      EXPECT_EQ(t.captures(i.x, -50, fs.state), shown) << members << " " << i.packet;
      t.at(i.x, -50, fs.state, true);
      EXPECT_EQ(t.r.packets, shown ? std::vector<std::string>{i.packet} : std::vector<std::string>{})
          << members << " " << i.packet;
    }
  }
}

TEST(PartyFights, Collecting) {
  // The base for each case: five open fights led by ally 2 against stranger 9. It returns a new
  // state each time, so a case may overwrite the fights or shrink the party freely.
  auto five = [] {
    FightState fs;
    party(fs, {{1, "Moi"}, {2, "Ana"}, {3, "Bob"}});
    for (int64_t id = 1; id <= 5; ++id) fs.state.lobby().Fights.push_back(fight(id, false, 2, 9));
    return fs;
  };
  const struct {
    const char* name;
    std::function<void(FightState&, UI&)> setup;
    std::vector<partyFight> rows;
  } cases[] = {
      {"five fights, four prompts",
       [](FightState&, UI&) {},
       {{1, 2, "Ana"}, {2, 2, "Ana"}, {3, 2, "Ana"}, {4, 2, "Ana"}}},
      {"the limit applies before the hidden ones",
       [](FightState&, UI& u) { u.hiddenFights = {1}; },
       {{2, 2, "Ana"}, {3, 2, "Ana"}, {4, 2, "Ana"}}},
      {"team 0 first",
       [](FightState& f, UI&) {
         // Both sides hold an ally: Bob is a plain member of team 0, and Ana leads team 1. The row
         // must name Bob but carry 9, the leader of his team.
         f.state.lobby().Fights = {fight(7, false, 9, 2)};
         f.state.lobby().Fights[0].Teams[0].Members = {{3, 1, "Bob"}};
       },
       {{7, 9, "Bob"}}},
      {"party-only team led by a stranger",
       [](FightState& f, UI&) {
         // Team 1's leader 0 matches nobody in the party, so the result depends on team 0 alone.
         f.state.lobby().Fights = {fight(7, false, 9, 0)};
         f.state.lobby().Fights[0].Teams[0].PartyOnly = true;
         f.state.lobby().Fights[0].Teams[0].Members = {{3, 1, "Bob"}};
       },
       {}},
      {"locked and monster teams",
       [](FightState& f, UI&) {
         // Allies lead both teams, so a row would appear if either the lock or the monster flag
         // were ignored.
         f.state.lobby().Fights = {fight(7, false, 2, 3)};
         f.state.lobby().Fights[0].Teams[0].Locked = true;
         f.state.lobby().Fights[0].Teams[1].Monster = true;
       },
       {}},
      {"the player's own id", [](FightState& f, UI&) { f.state.lobby().Fights = {fight(7, false, 1, 0)}; }, {}},
      {"alone in the party", [](FightState& f, UI&) { f.state.Party.Members.resize(1); }, {}},
      {"started fights",
       [](FightState& f, UI&) {
         for (auto& l : f.state.lobby().Fights) l.Started = true;
       },
       {}},
      {"in a fight", [](FightState& f, UI&) { f.state.combat().Active = true; }, {}},
  };
  for (const auto& c : cases) {
    FightState fs = five();
    UI u;
    c.setup(fs, u);
    EXPECT_EQ(u.partyJoinRows(fs.state), c.rows) << c.name;
  }
}

TEST(PartyJoin, PromptsJoinAndHide) {
  bench t;
  FightState fs;
  party(fs, {{1, "Moi"}, {2, "Ana"}});
  for (int64_t id = 1; id <= 3; ++id) fs.state.lobby().Fights.push_back(fight(id, false, 2, 9));
  t.at(300, -200, fs.state);
  EXPECT_EQ(std::ranges::count(testkit::DrawnTexts(t.b), std::string("Ana est en combat")), 3);
  // The first panel ends at -321 and the second starts at -315. Three rows reach down to -211,
  // which leaves the point at -200 in the next check free.
  EXPECT_TRUE(t.captures(100, -320, fs.state)) << "the gap between two prompts";
  EXPECT_FALSE(t.captures(100, -200, fs.state));
  // "Rejoindre" joins the ally's side.
  t.at(100, -345, fs.state, true);
  EXPECT_EQ(t.r.packets, std::vector<std::string>{"GA9031;2"});
  // "X" on the second: the third is not drawn in that frame.
  t.at(185, -310, fs.state, true);
  EXPECT_EQ(t.screen.hiddenFights, std::set<int64_t>{2});
  // Here the two texts are fights 1 and 2, drawn before the click was handled. The next frame also
  // counts two, but for fights 1 and 3.
  EXPECT_EQ(std::ranges::count(testkit::DrawnTexts(t.b), std::string("Ana est en combat")), 2);
  t.at(300, -200, fs.state);
  EXPECT_EQ(std::ranges::count(testkit::DrawnTexts(t.b), std::string("Ana est en combat")), 2);
  EXPECT_TRUE(t.captures(100, -270, fs.state)) << "two rows now";
  // Two rows end at -367 + 104 = -263, so -262 is just past them.
  EXPECT_FALSE(t.captures(100, -262, fs.state));
  // Once fight 2 starts it is forgotten.
  fs.state.lobby().Fights[1].Started = true;
  t.at(300, -200, fs.state);
  EXPECT_TRUE(t.screen.hiddenFights.empty());
  // The lobby window hides the prompts.
  t.screen.browser.open = true;
  t.at(100, 100, fs.state);
  EXPECT_FALSE(t.drew("Ana est en combat"));
}

}  // namespace
}  // namespace fightui
