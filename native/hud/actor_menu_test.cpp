// The actor menu: its rows by actor, its placement at the window's edges
// and the press-and-release rule, with a recording server.
#include "native/hud/actor_menu.h"

#include <gtest/gtest.h>

#include "native/hud/request_log_test_support.h"

#include <functional>

#include "internal/markets/markets.h"
#include "testkit/screen_frame.h"

namespace hud {
namespace {

// Checks the actor menu from the rows it offers to the requests it sends. The recorder takes the
// server's place: its overrides turn a request into a line of text through note, and its sets
// member hands the same object over as six request interfaces. Tests take a small world of two
// players, ask actorActions for the rows, then pass them to ActorMenu frame by frame with made-up
// pointer input. What was sent is read back from the log, and a refusal text set beforehand comes
// back as the failure of a request.
class recorder : public online::Offline, public requestLog {
 public:
  recorder() = default;
  // A copied recorder would carry references in sets that still point at the source object, so
  // requests would land in the wrong log.
  recorder(const recorder&) = delete;
  base::Result<> ReleaseSoul() override { return note("release"); }
  base::Result<> InviteTrade(int64_t id) override { return note("trade " + std::to_string(id)); }
  base::Result<> Challenge(int64_t id) override { return note("duel " + std::to_string(id)); }
  base::Result<> InviteParty(std::string_view n) override { return note("party " + std::string(n)); }
  base::Result<> InviteCoop(int64_t id, int64_t skill, bool artisan) override {
    return note("coop " + std::to_string(id) + " " + std::to_string(skill) + (artisan ? " artisan" : ""));
  }
  base::Result<> OpenAuction(int64_t id, bool selling) override {
    return note((selling ? "sell " : "buy ") + std::to_string(id));
  }
  ActorRequests sets{*this, *this, *this, *this, *this, *this};
};

online::Actor player(int64_t id, std::string name) {
  online::Actor a;
  a.ID = id;
  a.Name = std::move(name);
  a.Kind = 1;
  return a;
}

// The player is actor 1 and the other player is actor 2; tests change a fresh copy of this world.
online::State world() {
  online::State s;
  s.Self = 1;
  s.Name = "Moi";
  s.Actors[1] = player(1, "Moi");
  s.Actors[2] = player(2, "Aline");
  return s;
}

// Titles get a "# " prefix, so one comparison of strings checks the title flag along with the text
// and the order.
std::vector<std::string> labels(const std::vector<ActorAction>& rows) {
  std::vector<std::string> out;
  for (const ActorAction& r : rows) out.push_back((r.title ? "# " : "") + r.label);
  return out;
}

TEST(ActorMenuRows, ByActor) {
  interactive::Catalog cat;
  cat.Skills[11].Name = "Pain";
  cat.Skills[12].Name = "Bois";
  using set = std::function<void(online::State&, online::Actor&)>;
  // A change gets the state and a separate copy of actor 2. What is written to the copy does not
  // reach s.Actors, so cases about the player's own skills must go through s.Actors[1].
  struct testCase {
    const char* name;
    set change;
    bool catalogue;
    std::vector<std::string> want;
  } cases[] = {
      {"another player",
       [](online::State&, online::Actor&) {},
       false,
       {"# Aline", "Message privé", "Inviter dans mon groupe", "Echange", "Défier"}},
      {"a tomb",
       [](online::State&, online::Actor& a) { a.Tomb = true; },
       false,
       {"# Aline", "Message privé", "Inviter dans mon groupe"}},
      {"a released soul, already a member",
       [](online::State& s, online::Actor& a) {
         // Two effects in one case: the released soul loses the trade and duel rows as a tomb
         // does, and membership of the party removes the invitation.
         a.SoulReleased = true;
         s.Party.Members = {{.ID = 1, .Name = "Moi"}, {.ID = 2, .Name = "Aline"}};
       },
       false,
       {"# Aline", "Message privé"}},
      {"a crafter, without the catalogue",
       [](online::State&, online::Actor& a) { a.CraftSkills = {11}; },
       false,
       {"# Aline", "Message privé", "Inviter dans mon groupe", "Echange", "Défier"}},
      {"a crafter",
       [](online::State&, online::Actor& a) {
         // Skill 99 has no entry in the catalogue and gives no row; 11 is named there and gives
         // "Demander à Pain".
         a.CraftSkills = {11, 99};
       },
       true,
       {"# Aline", "Message privé", "Inviter dans mon groupe", "Echange", "Défier", "Demander à Pain"}},
      {"the player a crafter",
       [](online::State& s, online::Actor&) { s.Actors[1].CraftSkills = {12}; },
       true,
       {"# Aline", "Message privé", "Inviter dans mon groupe", "Echange", "Défier", "Inviter à Bois"}},
      {"the own tomb",
       [](online::State& s, online::Actor& a) {
         // Replacing the copy by actor 1 makes its ID equal to s.Self, which is what separates the
         // own tomb from another player's.
         a = s.Actors[1];
         a.Tomb = true;
       },
       false,
       {"# Moi", "Liberer son âme"}},
      {"the player alive", [](online::State& s, online::Actor& a) { a = s.Actors[1]; }, false, {}},
      {"a monster",
       [](online::State&, online::Actor& a) {
         a.ID = -5;
         a.Kind = online::KindMonsterGroup;
       },
       false,
       {}},
      {"in a fight", [](online::State& s, online::Actor&) { s.combat().Active = true; }, false, {}},
      {"loading a map", [](online::State& s, online::Actor&) { s.LoadingMap = true; }, false, {}},
  };
  for (const testCase& c : cases) {
    online::State s = world();
    online::Actor a = s.Actors[2];
    c.change(s, a);
    EXPECT_EQ(labels(actorActions(s, a, c.catalogue ? &cat : nullptr)), c.want) << c.name;
  }
}

TEST(ActorMenuRows, MarketSellerHasNoTitle) {
  // Find a map with a market in the built-in table.
  markets::Market m;
  // Stops at the first map that has a market; m.Map stays 0 when none is found below 20000, and
  // the assertion after the loop then ends the test.
  for (int64_t map = 1; map < 20000 && m.Map == 0; ++map) {
    if (auto [found, ok] = markets::Lookup(map); ok) m = found;
  }
  ASSERT_NE(m.Map, 0);
  online::State s = world();
  s.Map = m.Map;
  online::Actor seller;
  // The identifier is built from the market's NPC number: an NPC of 7 gives -704.
  seller.ID = -100 * m.NPC - 4;
  seller.Kind = online::KindNPC;
  seller.Template = m.Template;
  seller.Cell = m.Cell;
  EXPECT_EQ(labels(actorActions(s, seller, nullptr)), (std::vector<std::string>{"Parler", "Vendre", "Acheter"}));
  // One cell off the market's own, the same NPC is no longer taken for the seller and gets no
  // rows.
  seller.Cell += 1;
  EXPECT_TRUE(actorActions(s, seller, nullptr).empty());
}

TEST(ActorMenuPlacement, InsideTheWindowAboveTheBanner) {
  // z 2, a 1484-wide window, the banner top at 854; a widest label of 100
  // makes the popup (62.5 + 12) * 2 = 149 wide, rows 36 high.
  struct testCase {
    const char* name;
    double px, py;
    size_t n;
    double x, y;
  } cases[] = {
      {"below and right of the click", 100, 100, 3, 104, 104},
      {"at the right edge", 1480, 100, 3, 1484 - 149 - 4, 104},
      {"above the banner", 100, 840, 3, 104, 854 - 108 - 4},
      {"at the top left", -50, -50, 3, 4, 4},
  };
  // Three rows of 36 are 108 high, so over the banner the top is 854 - 108 - 4 = 742. At the right
  // edge x is 1484 - 149 - 4 = 1331, and a point outside the window at -50 is brought back to 4.
  for (const testCase& c : cases) {
    const PopupBox b = popupBounds(c.px, c.py, c.n, 100, 2, 1484, 854);
    EXPECT_DOUBLE_EQ(b.width, 149) << c.name;
    EXPECT_DOUBLE_EQ(b.row, 36) << c.name;
    EXPECT_DOUBLE_EQ(b.x, c.x) << c.name;
    EXPECT_DOUBLE_EQ(b.y, c.y) << c.name;
  }
}

// Clicked marks a press that began in this frame, Left a button still down at its end; both
// together are a held press, Clicked alone a press and release within one frame.
window::Input at(double x, double y, bool clicked, bool left) {
  window::Input in;
  in.X = int64_t(x);
  in.Y = int64_t(y);
  in.Clicked = clicked;
  in.Left = left;
  return in;
}

TEST(ActorMenuInput, PressAndRelease) {
  const online::State s = world();
  const online::Actor& a = s.Actors.at(2);
  const std::vector<ActorAction> rows = actorActions(s, a, nullptr);
  // The box covers x from 100 up to 250 and has rows 18 high, so y(3) is 100 + 54 + 5 = 159,
  // inside the trade row.
  const PopupBox box{100, 100, 150, 18};
  // Rows: 0 title, 1 whisper, 2 party, 3 trade, 4 duel.
  auto y = [](int i) { return 100 + 18 * i + 5; };
  recorder r;
  ActorMenu m;

  // Press on "Echange", release on "Défier": closed, nothing sent.
  m.open(2, 90, 90);
  // The press arms the row and leaves the menu open.
  m.input(&r.sets, &a, rows, box, at(120, y(3), true, true));
  EXPECT_EQ(m.actor, 2);
  EXPECT_EQ(m.pressed.label, "Echange");
  // A frame with the button still held must neither run the armed row nor close the menu.
  m.input(&r.sets, &a, rows, box, at(120, y(3), false, true));
  EXPECT_EQ(m.actor, 2);
  m.input(&r.sets, &a, rows, box, at(120, y(4), false, false));
  EXPECT_EQ(m.actor, 0);
  EXPECT_TRUE(r.sent.empty());

  // Press and release on "Défier".
  m.open(2, 90, 90);
  m.input(&r.sets, &a, rows, box, at(120, y(4), true, true));
  m.input(&r.sets, &a, rows, box, at(120, y(4), false, false));
  EXPECT_EQ(r.sent, (std::vector<std::string>{"duel 2"}));

  // A click already released runs at once; a refusal is the message.
  r.refuse = "joueur indisponible";
  m.open(2, 90, 90);
  const ActorMenu::Outcome out = m.input(&r.sets, &a, rows, box, at(120, y(2), true, false));
  // The request is logged even though it is refused, which shows that the menu did ask.
  EXPECT_EQ(r.sent.back(), "party Aline");
  EXPECT_EQ(out.message, "joueur indisponible");
  r.refuse.clear();

  m.open(2, 90, 90);
  // Whispering sends nothing by itself: the name comes back in the outcome for the caller to use.
  EXPECT_EQ(m.input(&r.sets, &a, rows, box, at(120, y(1), true, false)).whisper, "Aline");

  // The title, outside the box, Escape, a vanished actor: closed, nothing sent.
  const size_t sent = r.sent.size();
  // x 99 is one pixel left of the box, and x 250 is its right edge, which no longer belongs to it.
  for (window::Input in : {at(120, y(0), true, false), at(99, y(3), true, false), at(250, y(3), true, false)}) {
    m.open(2, 90, 90);
    m.input(&r.sets, &a, rows, box, in);
    EXPECT_EQ(m.actor, 0);
  }
  window::Input esc = at(0, 0, false, false);
  esc.Pressed.Add(window::key::Escape);
  m.open(2, 90, 90);
  m.input(&r.sets, &a, rows, box, esc);
  EXPECT_EQ(m.actor, 0);
  m.open(2, 90, 90);
  // The pointer is inside the box and clicks, yet a null actor closes the menu before any row can
  // count.
  m.input(&r.sets, nullptr, {}, box, at(120, y(3), true, false));
  EXPECT_EQ(m.actor, 0);
  EXPECT_EQ(r.sent.size(), sent);
  // Without a click the menu stays.
  m.open(2, 90, 90);
  // With no row armed, a button that is up is not a release, so the menu must not close here.
  m.input(&r.sets, &a, rows, box, at(120, y(3), false, false));
  EXPECT_EQ(m.actor, 2);
}

TEST(ActorMenuDrawing, TitleAndRows) {
  testkit::ScreenFrame f(742, 557);
  const online::State s = world();
  const std::vector<ActorAction> rows = actorActions(s, s.Actors.at(2), nullptr);
  ActorMenu m;
  m.open(2, 50, 50);
  // The banner top of 427 is the window height of 557 less the banner's 130 units at scale 1.
  m.draw(f.batch, 1, rows, m.bounds(f.batch, rows, 1, 742, 427), 60, 60);
  // Here the title is the bare name; the "# " mark belongs to the labels helper, not to the menu.
  EXPECT_EQ(testkit::DrawnTexts(f.batch),
            (std::vector<std::string>{"Aline", "Message privé", "Inviter dans mon groupe", "Echange", "Défier"}));
}

}  // namespace
}  // namespace hud
