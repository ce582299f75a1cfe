#include "native/skillmenu/skill_menu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>

#include "internal/harvest/harvest.h"
#include "native/ui/keys.h"
#include "native/world/scenery_test_support.h"

namespace skillmenu {
namespace {

using namespace std::chrono_literals;
namespace nt = worldtest;
constexpr int64_t self = 7;

// Keeps the requests the menu sends.
class recorder : public Requests {
 public:
  base::Result<> Gather(int64_t cell, int64_t skill) override {
    return note(base::Sprintf("Gather %d %d", cell, skill));
  }
  base::Result<> GatherWater(int64_t cell) override { return note(base::Sprintf("GatherWater %d", cell)); }
  base::Result<> OpenWorkshop(int64_t cell, int64_t skill) override {
    return note(base::Sprintf("OpenWorkshop %d %d", cell, skill));
  }
  base::Result<> OpenCrafterList(int64_t cell) override { return note(base::Sprintf("OpenCrafterList %d", cell)); }
  base::Result<> OpenPortail(int64_t cell, int64_t skill) override {
    return note(base::Sprintf("OpenPortail %d %d", cell, skill));
  }
  base::Result<> note(std::string s) {
    sent.push_back(std::move(s));
    if (!refusal.empty()) return base::Fail(refusal);
    return {};
  }
  std::vector<std::string> sent;
  std::string refusal;
};

// The scenery world of the world tests, the character online on cell 320
// of map 10340, the map drawn at scale 1 from the window's corner in a
// 1200 x 900 client area whose banner starts at 800.
class skillMenu : public ::testing::Test {
 protected:
  skillMenu() {
    w.state.Self = self;
    w.state.Actors[self].Cell = 320;
    in.Width = 1200;
    in.Height = 900;
  }
  Place place() const { return {w.map, w.exits, w.objects, pos, walking, online}; }
  // A frame over the current input.
  ui::Frame& frame() {
    owner = ui::Capture(in);
    frame_.emplace(ui::Frame{in, w.state, w.batch, cat, nullptr, stage, clock.Now(), owner});
    return *frame_;
  }
  void woodcutter(int64_t level) {
    online::Job j;
    j.ID = 2;
    j.Level = level;
    j.Skills = {{6, {1, 3, 1, 3000}}, {101, {3, 0, 0, 60}}};
    w.state.Jobs = {j};
  }
  // The pointer on the top-left pixel of what an object shows now.
  void pointAt(int cell) {
    const world::sprite& s = w.at(cell, 2);
    const view::TileRef t = w.frame(s, clock.Now());
    in = {};
    in.Width = 1200;
    in.Height = 900;
    in.X = int64_t(std::ceil(s.X + t->X * s.ScaleX));
    in.Y = int64_t(std::ceil(s.Y + t->Y * s.ScaleY));
  }
  // Picks the object on cell and opens its menu where the pointer is; the
  // frame of the opening click follows.
  void open(int cell) {
    pointAt(cell);
    in.Clicked = true;
    in.Left = true;
    const std::optional<world::sprite> o = Pick(frame(), place(), w.sprites, w.decor, {});
    ASSERT_TRUE(o);
    ASSERT_EQ(o->Cell, cell);
    m.Open(place(), w.state, *o, double(in.X), double(in.Y));
    run();
    in.Clicked = in.Left = false;
  }
  // The input of a press (down this frame), a release, or both at once, on
  // a menu row.
  void row(int r, bool clicked, bool held) {
    const world::menuBox box = m.Bounds(frame());
    in.X = int64_t(box.x + 3);
    in.Y = int64_t(box.y + (r + 0.5) * box.rowHeight);
    in.Clicked = clicked;
    in.Left = held;
  }
  Outcome run() {
    ui::Frame& f = frame();
    owner.Take(&m, m.Wants(f));
    return m.Frame(f, requests, place(), nullptr);
  }

  nt::sceneryWorld w;
  catalog::Catalog cat;
  base::FakeClock clock;
  window::Input in;
  ui::Capture owner;
  ui::Stage stage{0, 800, 1};
  int pos = 320;
  bool walking = false;
  bool online = true;
  Menu m;
  recorder requests;

 private:
  std::optional<ui::Frame> frame_;
};

TEST_F(skillMenu, AWorkshopOpensWithTheReasonsOfItsDisabledRows) {
  open(nt::workshopCell);
  const world::sceneryMenu& s = m.scenery;
  ASSERT_TRUE(s.open);
  EXPECT_EQ(s.title, "Atelier");
  ASSERT_EQ(s.skills.size(), 2u);
  EXPECT_EQ(s.skills[0].Name, "Scier");
  // A workshop skill walks up by itself: no approach row.
  EXPECT_TRUE(s.autoApproach);
  EXPECT_EQ(s.rows(), 2);
  EXPECT_EQ(s.approachLabel(), "");
  ASSERT_GE(s.route.size(), 2u);
  EXPECT_EQ(s.route.front(), 320);
  EXPECT_TRUE(WithinReach(w.map, s.route.back(), nt::workshopCell, 2));
  const base::Time now = clock.Now();
  EXPECT_EQ(Unavailable(place(), w.state, nt::workshopCell, 101, now), "Atelier indisponible.");
  EXPECT_EQ(Unavailable(place(), w.state, nt::workshopCell, 45, now), "Action indisponible sur ce serveur");
  woodcutter(5);
  EXPECT_EQ(Unavailable(place(), w.state, nt::workshopCell, 101, now), "");
  // A walk under way disables every skill that is not refused otherwise.
  walking = true;
  EXPECT_EQ(Unavailable(place(), w.state, nt::workshopCell, 101, now), "Déplacement en cours");
  EXPECT_EQ(Unavailable(place(), w.state, nt::workshopCell, 45, now), "Action indisponible sur ce serveur");
}

TEST_F(skillMenu, ReasonsOfWellsAndCrafterBoards) {
  const base::Time now = clock.Now();
  struct testCase {
    const char* name;
    std::function<void(online::State&)> set;
    int64_t skill;
    std::string want;
  } cases[] = {
      {"water", [](online::State&) {}, 102, ""},
      {"dry", [](online::State& s) { s.DepletedWells[nt::wellCell] = true; }, 102, "Puits vide"},
      {"water on autopilot", [](online::State& s) { s.Compass.Active = true; }, 102, "Autopilotage en cours"},
      {"board on autopilot", [](online::State& s) { s.Compass.Active = true; }, 170,
       "Liste des artisans indisponible."},
      {"board while gathering", [&](online::State& s) { s.Actors[self].GatherUntil = now.Add(1s); }, 170,
       "Liste des artisans indisponible."},
      {"portail while walking", [](online::State& s) { s.Moving = true; }, 44, "Déplacement en cours"},
      {"gathering refused", [](online::State& s) { s.Actors[self].Sitting = true; }, 6, "Levez-vous pour récolter."},
  };
  for (const testCase& c : cases) {
    w.state = online::State{};
    woodcutter(5);
    w.state.Map = 10340;
    w.state.Self = self;
    w.state.Actors[self].Cell = 320;
    c.set(w.state);
    EXPECT_EQ(Unavailable(place(), w.state, nt::wellCell, c.skill, now), c.want) << c.name;
  }
}

TEST_F(skillMenu, ConditionsHideSkillsByLevel) {
  struct testCase {
    int64_t level;
    std::vector<std::string> names;
  } cases[] = {{5, {"Couper", "Tailler"}}, {6, {"Couper", "Écorcer"}}};
  for (const testCase& c : cases) {
    w.state.Level = c.level;
    open(nt::ashCell);
    std::vector<std::string> names;
    for (const interactive::Skill& s : m.scenery.skills) names.push_back(s.Name);
    EXPECT_EQ(names, c.names) << c.level;
  }
}

TEST_F(skillMenu, ASkillOutOfReachAsksForTheWalkAndTheUseOnArrival) {
  woodcutter(5);
  open(nt::ashCell);
  const std::vector<int> route = m.scenery.route;
  ASSERT_GE(route.size(), 2u);
  // A press on the skill row holds it, and the menu holds the pointer; the
  // release uses it.
  row(1, true, true);
  EXPECT_TRUE(m.Wants(frame()).Pointer);
  EXPECT_TRUE(run().Walk.empty());
  EXPECT_EQ(m.scenery.pressedRow, 1);
  row(1, false, false);
  EXPECT_TRUE(m.Wants(frame()).Pointer) << "a held row keeps the pointer";
  const Outcome out = run();
  EXPECT_FALSE(m.scenery.open);
  EXPECT_EQ(out.Status, "");
  EXPECT_EQ(out.Walk, route);
  ASSERT_TRUE(out.Station);
  EXPECT_EQ(out.Station->mapID, 10340);
  EXPECT_EQ(out.Station->cell, nt::ashCell);
  EXPECT_EQ(out.Station->skill, 6);
  EXPECT_EQ(out.Station->arrival, route.back());
  EXPECT_TRUE(requests.sent.empty());

  // The use goes once the walk ends on the planned cell, and only there.
  struct testCase {
    const char* name;
    world::pendingStation st;
    int pos;
    bool arrived;
  } cases[] = {
      {"arrived", *out.Station, route.back(), true},
      {"another cell", *out.Station, route.back() + 1, false},
      {"another map", {10341, nt::ashCell, 6, route.back()}, route.back(), false},
      {"out of reach", {10340, nt::ashCell, 6, 320}, 320, false},
  };
  for (const testCase& c : cases) {
    pos = c.pos;
    EXPECT_EQ(Arrived(place(), c.st), c.arrived) << c.name;
  }
}

TEST_F(skillMenu, WithinReachEachSkillSendsItsRequestOnRelease) {
  woodcutter(5);
  struct testCase {
    int cell;
    int64_t skill;
    int pos;
    std::string sent;
  } cases[] = {
      {nt::ashCell, 6, nt::ashCell + 1, "Gather 210 6"},
      {nt::wellCell, 102, nt::wellCell + 1, "GatherWater 200"},
      {nt::workshopCell, 101, nt::workshopCell + 1, "OpenWorkshop 230 101"},
  };
  for (const testCase& c : cases) {
    requests.sent.clear();
    pos = c.pos;
    open(c.cell);
    EXPECT_EQ(m.scenery.route, std::vector<int>{c.pos}) << c.sent;
    row(1, true, true);
    run();
    row(1, false, false);
    const Outcome out = run();
    EXPECT_TRUE(out.Walk.empty()) << c.sent;
    EXPECT_FALSE(out.Station) << c.sent;
    EXPECT_EQ(requests.sent, std::vector<std::string>{c.sent});
  }
  // A refused request shows its error.
  requests.refusal = "Action impossible.";
  pos = nt::ashCell + 1;
  open(nt::ashCell);
  row(1, true, false);
  EXPECT_EQ(run().Status, "Action impossible.");
}

TEST_F(skillMenu, TheOtherSkillsGoToTheirRequests) {
  EXPECT_TRUE(Use(requests, 5, 170));
  EXPECT_TRUE(Use(requests, 5, 44));
  EXPECT_TRUE(Use(requests, 5, 157));
  EXPECT_EQ(requests.sent, (std::vector<std::string>{"OpenCrafterList 5", "OpenPortail 5 44", "OpenPortail 5 157"}));
}

TEST_F(skillMenu, TheOpeningClickIsNotTheMenus) {
  woodcutter(5);
  pos = nt::ashCell + 1;
  pointAt(nt::ashCell);
  const std::optional<world::sprite> o = Pick(frame(), place(), w.sprites, w.decor, {});
  ASSERT_TRUE(o);
  // The menu opens with its first skill row under the click (rows of 18
  // from 2 below the anchor).
  m.Open(place(), w.state, *o, double(in.X) - 10, double(in.Y) - 30);
  in.Clicked = true;
  run();
  EXPECT_TRUE(m.scenery.open);
  EXPECT_TRUE(requests.sent.empty());
  // The same click a frame later uses the skill.
  run();
  EXPECT_EQ(requests.sent, std::vector<std::string>{"Gather 210 6"});
}

TEST_F(skillMenu, PressesAndReleasesThatDoNothing) {
  // Skill 7 is refused: no job of the character has it.
  w.state.Level = 1;
  woodcutter(5);
  open(nt::ashCell);
  ASSERT_EQ(m.scenery.skills.size(), 2u);
  const world::sceneryMenu opened = m.scenery;

  // A press on an unavailable row closes the menu without a word.
  row(2, true, true);
  EXPECT_EQ(run().Status, "");
  EXPECT_FALSE(m.scenery.open);
  // A press and release within one frame shows the reason.
  m.scenery = opened;
  row(2, true, false);
  EXPECT_EQ(run().Status, "Action indisponible sur ce serveur");
  // A press on one row and a release on another does nothing.
  m.scenery = opened;
  row(1, true, true);
  run();
  ASSERT_EQ(m.scenery.pressedRow, 1);
  row(2, false, false);
  Outcome out = run();
  EXPECT_FALSE(m.scenery.open);
  EXPECT_FALSE(out.Station);
  EXPECT_TRUE(out.Walk.empty());
  // A frame without a press keeps the menu; a click on the title closes it.
  m.scenery = opened;
  row(1, false, true);
  run();
  EXPECT_TRUE(m.scenery.open);
  row(0, true, false);
  out = run();
  EXPECT_FALSE(m.scenery.open);
  EXPECT_EQ(out.Status, "");
  EXPECT_TRUE(requests.sent.empty());
}

TEST_F(skillMenu, ClosingConditions) {
  open(nt::wellCell);
  const world::sceneryMenu opened = m.scenery;
  ASSERT_TRUE(opened.open);
  struct testCase {
    const char* name;
    std::function<void(window::Input&)> input;
    std::function<void(online::State&)> state;
  } cases[] = {
      {"escape", [](window::Input& in) { in.Pressed.Add(ui::key::Escape); }, [](online::State&) {}},
      {"right button", [](window::Input& in) { in.Right = true; }, [](online::State&) {}},
      {"fight", [](window::Input&) {}, [](online::State& s) { s.combat().Active = true; }},
      {"waypoints", [](window::Input&) {}, [](online::State& s) { s.Portail.Open = true; }},
      {"npc", [](window::Input&) {}, [](online::State& s) { s.npc().Actor = -2; }},
      {"new map", [](window::Input&) {}, [](online::State& s) { s.Map = 10341; }},
  };
  for (const testCase& c : cases) {
    m.scenery = opened;
    const online::State before = w.state;
    c.state(w.state);
    row(1, false, false);
    c.input(in);
    run();
    EXPECT_FALSE(m.scenery.open) << c.name;
    w.state = before;
  }
  EXPECT_TRUE(requests.sent.empty());
}

TEST_F(skillMenu, WantsThePointerOnlyOverTheOpenMenu) {
  EXPECT_FALSE(m.Wants(frame()).Any()) << "closed";
  open(nt::wellCell);
  row(1, false, false);
  EXPECT_EQ(m.Wants(frame()).Pointer, true);
  EXPECT_EQ(m.Wants(frame()).Keys, true);
  const world::menuBox box = m.Bounds(frame());
  in.X = int64_t(box.x + box.width + 5);
  EXPECT_FALSE(m.Wants(frame()).Any()) << "beside the menu";
  // A click beside the menu closes it and leaves the click to the map.
  in.Clicked = true;
  EXPECT_TRUE(run().Walk.empty());
  EXPECT_FALSE(m.scenery.open);
}

TEST_F(skillMenu, TheMenuStaysInsideTheWindowAndAboveTheBanner) {
  open(nt::wellCell);
  stage = {0, 700, 2};
  const double a = std::max({w.batch.Width("Puits"), w.batch.Width("Puiser")});
  struct testCase {
    double x, y, wantX, wantY;
  } cases[] = {{100, 100, 104, 104}, {1190, 690, -1, -1}, {-50, -50, 4, 4}};
  for (const testCase& c : cases) {
    m.scenery.x = c.x;
    m.scenery.y = c.y;
    const world::menuBox box = m.Bounds(frame());
    EXPECT_DOUBLE_EQ(box.width, (0.625 * a + 12) * 2);
    EXPECT_DOUBLE_EQ(box.rowHeight, 36);
    const int rows = m.scenery.rows() + 1;
    EXPECT_DOUBLE_EQ(box.x, c.wantX >= 0 ? c.wantX : 1200 - box.width - 4) << c.x;
    EXPECT_DOUBLE_EQ(box.y, c.wantY >= 0 ? c.wantY : 700 - rows * 36 - 4) << c.y;
  }
}

// The box of the glyph quads of a text of the batch, drawn again at its
// pen and scale.
view::Box inkOf(view::Batch& b, const view::TextRun& t) {
  const size_t from = b.Vertices.size();
  b.Label(t.Text, t.Tint, t.Pen, t.Scale);
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (size_t i = from; i + 8 <= b.Vertices.size(); i += 8) {
    x0 = std::min(x0, double(b.Vertices[i]));
    x1 = std::max(x1, double(b.Vertices[i]));
    y0 = std::min(y0, double(b.Vertices[i + 1]));
    y1 = std::max(y1, double(b.Vertices[i + 1]));
  }
  b.Vertices.resize(from);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Offline: every skill row is unavailable, each label is drawn inside the
// row it names, and a click on the middle of the approach label walks.
TEST_F(skillMenu, OfflineEachLabelLiesOnTheRowItsClickHits) {
  online = false;
  stage = {0, 800, 2};
  open(nt::wellCell);
  const world::sceneryMenu opened = m.scenery;
  ASSERT_FALSE(opened.autoApproach);
  EXPECT_EQ(opened.approachLabel(), "S’approcher");
  EXPECT_EQ(Unavailable(place(), w.state, nt::wellCell, 102, clock.Now()), "Action indisponible sur ce serveur");
  std::vector<std::string> rows = {opened.title};
  for (const interactive::Skill& sk : opened.skills) rows.push_back(sk.Name);
  rows.push_back(opened.approachLabel());
  ASSERT_EQ(opened.rows() + 1, int(rows.size()));
  w.batch.TraceTexts();
  w.batch.ClearTexts();
  in = {};
  in.Width = 1200;
  in.Height = 900;
  run();
  const std::vector<view::TextRun> drawn = w.batch.Texts();
  ASSERT_EQ(drawn.size(), rows.size());
  const world::menuBox box = m.Bounds(frame());
  view::Point approach{};
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].Text, rows[i]);
    const view::Box ink = inkOf(w.batch, drawn[i]);
    const double top = box.y + double(i) * box.rowHeight;
    EXPECT_GE(ink.Y, top) << rows[i];
    EXPECT_LE(ink.Y + ink.H, top + box.rowHeight) << rows[i];
    // The glyph quads carry blank margins beside the letters: the width
    // that counts is the advance of the text.
    EXPECT_GE(drawn[i].Pen.X, box.x) << rows[i];
    EXPECT_LE(drawn[i].Pen.X + w.batch.Width(rows[i]) * drawn[i].Scale, box.x + box.width) << rows[i];
    if (i + 1 == drawn.size()) approach = {ink.X + ink.W / 2, ink.Y + ink.H / 2};
  }
  ASSERT_GE(opened.route.size(), 2u);
  in.X = int64_t(approach.X);
  in.Y = int64_t(approach.Y);
  in.Clicked = true;
  EXPECT_EQ(run().Walk, opened.route) << "the approach row walks";
}

TEST_F(skillMenu, TheNameOfTheObjectUnderThePointer) {
  pointAt(nt::wellCell);
  const std::optional<world::sprite> o = Pick(frame(), place(), w.sprites, w.decor, {});
  ASSERT_TRUE(o);
  w.batch.TraceTexts();
  w.batch.ClearTexts();
  ui::Frame& f = frame();
  m.Frame(f, requests, place(), &*o);
  ASSERT_EQ(w.batch.Texts().size(), 1u);
  EXPECT_EQ(w.batch.Texts()[0].Text, "Puits");
  // Off the picture nothing is picked.
  in.X = 1190;
  in.Y = 890;
  EXPECT_FALSE(Pick(frame(), place(), w.sprites, w.decor, {}));
}

TEST_F(skillMenu, ApproachPaths) {
  const int W = w.map.Width;
  // Skill mode next to the object: just the own cell.
  pos = nt::ashCell + W;
  EXPECT_EQ(Approach(place(), w.state, nt::ashCell, true, 2),
            (std::pair<std::vector<int>, bool>{{nt::ashCell + W}, false}));
  // Far away: the shortest path to a free cell within reach; a cell taken
  // by another actor is never the end.
  pos = 320;
  auto [path, exit] = Approach(place(), w.state, nt::ashCell, true, 2);
  ASSERT_GE(path.size(), 2u);
  EXPECT_FALSE(exit);
  EXPECT_TRUE(WithinReach(w.map, path.back(), nt::ashCell, 2));
  w.state.Actors[99].Cell = path.back();
  auto [other, exit2] = Approach(place(), w.state, nt::ashCell, true, 2);
  ASSERT_FALSE(other.empty());
  EXPECT_NE(other.back(), path.back());
  // Outside skill mode only the cells around the target's picture count.
  auto [near, exit3] = Approach(place(), w.state, nt::ashCell, false, 2);
  ASSERT_FALSE(near.empty());
  EXPECT_LE(harvest::Distance(W, near.back(), nt::ashCell), 2);
  // An exit cell outside skill mode: straight onto it.
  w.exits[10340][28] = {10341, 15};
  auto [onto, leads] = Approach(place(), w.state, 28, false, 2);
  EXPECT_TRUE(leads);
  EXPECT_EQ(onto.back(), 28);
  world::sprite s = w.at(nt::workshopCell, 2);
  s.Cell = 28;
  w.objects.Objects[nt::workshopGfx].Skills = {45};
  m.Open(place(), w.state, s, 0, 0);
  EXPECT_TRUE(m.scenery.exit);
  EXPECT_EQ(m.scenery.approachLabel(), "Emprunter le passage");
}

TEST_F(skillMenu, FishingReachFollowsTheWalkableCellsAround) {
  const int W = w.map.Width;
  const int spot = 300;
  w.map.Cells[size_t(spot)].Object2 = 7529;
  EXPECT_EQ(Reach(w.map, spot, 124), 2);
  EXPECT_EQ(Reach(w.map, spot, 6), 2);
  for (int c = 0; c < int(w.map.Cells.size()); ++c) {
    if (harvest::Distance(W, c, spot) <= 2) w.map.Cells[size_t(c)].Walkable = false;
  }
  EXPECT_EQ(Reach(w.map, spot, 124), 3);
  // With reach 3 the approach ends at distance 3 exactly.
  pos = 20;
  auto [path, exit] = Approach(place(), w.state, spot, true, 3);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(harvest::Distance(W, path.back(), spot), 3);
}

}  // namespace
}  // namespace skillmenu
