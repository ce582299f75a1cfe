/*
 * Drives the skill menu from the pick of an object on the map to the requests the scripted server
 * receives. The live tests run on a fixture whose session moves into the game; the game reads a
 * snapshot of the session's state, so a change on the server side counts only once a new snapshot
 * is taken. Presses and releases are built from the menu's own bounds and handed to sceneryInput,
 * which may close the menu, start a walk, or leave a station for finishStation to use on arrival.
 * The offline tests have no session and cover the approach row, the drawing and the path search.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "cmd/native/scenery_test_support.h"
#include "internal/harvest/harvest.h"
#include "native/online/cells.h"
#include "native/online/session_test_support.h"

namespace {

using namespace std::chrono_literals;
namespace nt = nativetest;
constexpr int64_t self = online::sessionFixture::self;

// The scenery world with a live session on the scripted server; the
// character stands on cell 320 of map 10340.
class skillMenu : public ::testing::Test {
 protected:
  // The session is moved out of the fixture once it is set up, so from here on it is reached
  // through w.g.session. The first snapshot then gives the game the state prepared above.
  skillMenu() {
    live.onMap(10340, 320);
    live.live().Self = self;
    w.g.clock = &live.clock;
    w.g.session = std::move(live.session);
    snapshot();
  }
  // Changes the session's state under its lock, which the inner scope gives up before the snapshot
  // is taken. Without that snapshot the game would go on judging skills by its old copy.
  template <class F>
  void server(F change) {
    {
      std::lock_guard lock(online::sessionProbe(*w.g.session).mu);
      change(online::sessionProbe(*w.g.session).state);
    }
    snapshot();
  }
  void snapshot() { w.g.state = w.g.session->Snapshot(); }
  // Replaces all jobs by this one, which has skills 6 and 101 only. The tests count on that:
  // skills 7 and 45 stay refused whatever the level.
  void woodcutter(int64_t level) {
    server([&](online::State& s) {
      online::Job j;
      j.ID = 2;
      j.Level = level;
      j.Skills = {{6, {1, 3, 1, 3000}}, {101, {3, 0, 0, 60}}};
      s.Jobs = {j};
    });
  }
  // The pointer on an object's picture, and the click that opens its menu.
  window::Input on(int cell) {
    window::Input in = nt::pointerOn(w.g, w.at(cell, 2), live.clock.Now());
    in.Width = 1200;
    in.Height = 900;
    return in;
  }
  // The old pick is cleared first, so the assertion proves that this pointer position found an
  // object. The same input is stored as the previous one before the click, which carries no input
  // of its own.
  void open(int cell) {
    window::Input in = on(cell);
    w.g.prev = in;
    w.g.object.reset();
    w.g.pickScenery(live.clock.Now(), in);
    ASSERT_TRUE(w.g.object);
    EXPECT_EQ(w.g.hover, cell);
    w.g.clickWorld(live.clock.Now());
  }
  // The input of a press (down this frame), a release, or both at once, on
  // a menu row.
  window::Input row(int r, bool clicked, bool held) const {
    // Row 0 is the title and the skills start at row 1. The point is 3 pixels inside the left edge
    // and halfway down the row: with rows 36 high, row 1 is hit 54 below the top of the box. The
    // bounds are read anew on each call, so the menu must be open and placed before.
    const menuBox box = w.g.menuBounds();
    window::Input in;
    in.Width = 1200;
    in.Height = 900;
    in.X = int64_t(box.x + 3);
    in.Y = int64_t(box.y + (r + 0.5) * box.rowHeight);
    in.Clicked = clicked;
    in.Left = held;
    return in;
  }
  // Closes the session before reading what the server received, so a test calls this last, after
  // everything that needs the session.
  std::string written() {
    (void)w.g.session->Close();
    EXPECT_TRUE(live.server.Done().empty());
    return live.server.Received(0);
  }

  nt::sceneryRecord w;
  online::sessionFixture live;
};

TEST_F(skillMenu, AWorkshopOpensWithTheReasonsOfItsDisabledRows) {
  open(nt::workshopCell);
  const sceneryMenu& m = w.g.scenery;
  ASSERT_TRUE(m.open);
  EXPECT_EQ(m.title, "Atelier");
  ASSERT_EQ(m.skills.size(), 2u);
  EXPECT_EQ(m.skills[0].Name, "Scier");
  // A workshop skill walks up by itself: no approach row.
  EXPECT_TRUE(m.autoApproach);
  // Two skills and no approach row; rows() leaves out the title, which is why other tests add one
  // to it.
  EXPECT_EQ(m.rows(), 2);
  EXPECT_EQ(m.approachLabel(), "");
  ASSERT_GE(m.route.size(), 2u);
  EXPECT_EQ(m.route.front(), 320);
  EXPECT_TRUE(w.g.withinReach(m.route.back(), nt::workshopCell, 2));
  EXPECT_EQ(w.g.sceneryUnavailable(nt::workshopCell, 101), "Atelier indisponible.");
  EXPECT_EQ(w.g.sceneryUnavailable(nt::workshopCell, 45), "Action indisponible sur ce serveur");
  // Skill 101 comes with the job and loses its refusal, while 45 belongs to no job here and is
  // still refused below.
  woodcutter(5);
  EXPECT_EQ(w.g.sceneryUnavailable(nt::workshopCell, 101), "");
  // A walk under way disables every skill that is not refused otherwise.
  w.g.route = {321};
  EXPECT_EQ(w.g.sceneryUnavailable(nt::workshopCell, 101), "Déplacement en cours");
  EXPECT_EQ(w.g.sceneryUnavailable(nt::workshopCell, 45), "Action indisponible sur ce serveur");
}

// Every case asks on the well's cell, even for skills such as 44 and 6, so only the skill and the
// state decide the reason. Skill 170 gives the same reason on autopilot and while gathering, where
// skill 102 names the autopilot.
TEST_F(skillMenu, ReasonsOfWellsAndCrafterBoards) {
  const base::Time now = live.clock.Now();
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
      {"gathering refused", [](online::State& s) { s.Actors[self].Sitting = true; }, 6,
       "Levez-vous pour récolter."},
  };
  for (const testCase& c : cases) {
    // A blank state keeps a flag of one case, such as the autopilot, from reaching the next. It
    // also wipes the map, the character and the jobs, so these are put back before the case makes
    // its own change.
    server([](online::State& s) { s = online::State{}; });
    woodcutter(5);
    server([&](online::State& s) {
      s.Map = 10340;
      s.Self = self;
      s.Actors[self].Cell = 320;
      c.set(s);
    });
    EXPECT_EQ(w.g.sceneryUnavailable(nt::wellCell, c.skill), c.want) << c.name;
  }
}

// The level here is the character's, not a job's. From 5 to 6 Tailler leaves the list and Écorcer
// joins it, while Couper stays. A skill whose condition fails is missing from the menu, unlike a
// refused one, which keeps its row and has a reason.
TEST_F(skillMenu, ConditionsHideSkillsByLevel) {
  struct testCase {
    int64_t level;
    std::vector<std::string> names;
  } cases[] = {{5, {"Couper", "Tailler"}}, {6, {"Couper", "Écorcer"}}};
  for (const testCase& c : cases) {
    server([&](online::State& s) { s.Level = c.level; });
    // The menu is opened again for each level, after the new snapshot, so the list is built from
    // that level.
    open(nt::ashCell);
    std::vector<std::string> names;
    for (const interactive::Skill& s : w.g.scenery.skills) names.push_back(s.Name);
    EXPECT_EQ(names, c.names) << c.level;
  }
}

TEST_F(skillMenu, ASkillOutOfReachWalksThenSendsOnArrival) {
  woodcutter(5);
  open(nt::ashCell);
  // Copied now, because the release below closes the menu and the later checks still need the
  // planned cells.
  const std::vector<int> route = w.g.scenery.route;
  ASSERT_GE(route.size(), 2u);
  // A press on the skill row holds it; the release uses it.
  EXPECT_TRUE(w.g.sceneryInput(row(1, true, true)));
  EXPECT_EQ(w.g.scenery.pressedRow, 1);
  EXPECT_TRUE(w.g.sceneryInput(row(1, false, false)));
  EXPECT_FALSE(w.g.scenery.open);
  EXPECT_EQ(w.g.message, "");
  ASSERT_TRUE(w.g.station);
  EXPECT_EQ(w.g.station->mapID, 10340);
  EXPECT_EQ(w.g.station->cell, nt::ashCell);
  EXPECT_EQ(w.g.station->skill, 6);
  EXPECT_EQ(w.g.station->arrival, route.back());
  // The planned route begins with the cell the character stands on; the walk takes only the cells
  // after it.
  EXPECT_EQ(w.g.route, std::vector<int>(route.begin() + 1, route.end()));

  // The server approves; the walk ends on the planned cell.
  server([&](online::State& s) {
    s.MoveApproved = true;
    s.Actors[self].Cell = route.back();
  });
  {
    std::lock_guard lock(online::sessionProbe(*w.g.session).mu);
    // Sets the acknowledgement that has to reach the server before the use does.
    online::sessionProbe(*w.g.session).moveAck = "GKK0";
  }
  ASSERT_TRUE(w.g.session->FinishMove(route.back()));
  // No frames run in this test, so the walk's end is set by hand: finishStation compares the
  // character's cell with the planned arrival.
  w.g.pos = route.back();
  w.g.route.clear();
  snapshot();
  EXPECT_TRUE(w.g.finishStation());
  EXPECT_FALSE(w.g.station);
  const std::string sent = written();
  // The order on the wire is the point: first the move request, last the acknowledgement of its
  // end followed by the use of skill 6. A use sent ahead of the acknowledgement would fail the
  // second check.
  EXPECT_TRUE(sent.starts_with("GA001")) << sent;
  EXPECT_TRUE(sent.ends_with(online::wire({"GKK0", "GA500210;6"}))) << sent;
}

// Each case breaks one condition and keeps the others. The first plans to arrive on 181 but stands
// on 182; the second stands on the right cell with a station of map 10341 while the game is on
// 10340; the third arrives as planned on 320, too far from the ash. In all three finishStation
// reports no error, drops the station and sends nothing.
TEST_F(skillMenu, AStationIsNotUsedAfterAnotherEnd) {
  woodcutter(5);
  struct testCase {
    const char* name;
    pendingStation st;
    int pos;
  } cases[] = {
      {"another cell", {10340, nt::ashCell, 6, 181}, 182},
      {"another map", {10341, nt::ashCell, 6, 181}, 181},
      {"out of reach", {10340, nt::ashCell, 6, 320}, 320},
  };
  for (const testCase& c : cases) {
    w.g.station = c.st;
    w.g.pos = c.pos;
    EXPECT_TRUE(w.g.finishStation()) << c.name;
    EXPECT_FALSE(w.g.station) << c.name;
  }
  EXPECT_EQ(written(), "");
}

TEST_F(skillMenu, WithinReachTheSkillIsUsedOnReleaseWithoutWalking) {
  woodcutter(5);
  // Only the game's own position moves next to the ash, and the route follows it: a single cell,
  // the one stood on, means there is nothing to walk. The release then sends the use at once, with
  // no move request before it and no station left.
  w.g.pos = nt::ashCell + 1;
  open(nt::ashCell);
  EXPECT_EQ(w.g.scenery.route, std::vector<int>{nt::ashCell + 1});
  EXPECT_TRUE(w.g.sceneryInput(row(1, true, true)));
  EXPECT_TRUE(w.g.sceneryInput(row(1, false, false)));
  EXPECT_FALSE(w.g.station);
  EXPECT_TRUE(w.g.route.empty());
  EXPECT_EQ(written(), online::wire({"GA500210;6"}));
}

TEST_F(skillMenu, PressesAndReleasesThatDoNothing) {
  // Skill 7 is refused: no job of the character has it.
  server([](online::State& s) { s.Level = 1; });
  woodcutter(5);
  open(nt::ashCell);
  ASSERT_EQ(w.g.scenery.skills.size(), 2u);
  // Nearly every step below closes the menu, so each starts again from this copy instead of a new
  // pick and click.
  const sceneryMenu opened = w.g.scenery;

  // A press on an unavailable row closes the menu without a word.
  w.g.sceneryInput(row(2, true, true));
  EXPECT_FALSE(w.g.scenery.open);
  EXPECT_EQ(w.g.message, "");
  // A press and release within one frame shows the reason.
  w.g.scenery = opened;
  // Clicked without the button still held stands for a press and release in the same frame, which
  // acts on the row at once. That is how the refused row gets to show its reason, where the held
  // press above stayed silent.
  w.g.sceneryInput(row(2, true, false));
  EXPECT_EQ(w.g.message, "Action indisponible sur ce serveur");
  // A press on one row and a release on another does nothing.
  w.g.message.clear();
  w.g.scenery = opened;
  w.g.sceneryInput(row(1, true, true));
  ASSERT_EQ(w.g.scenery.pressedRow, 1);
  // Row 1 could be used, but the release has to land on the row that was pressed; here the menu
  // closes and neither a walk nor a use follows.
  w.g.sceneryInput(row(2, false, false));
  EXPECT_FALSE(w.g.scenery.open);
  EXPECT_FALSE(w.g.station);
  EXPECT_TRUE(w.g.route.empty());
  // The title row does nothing; nor does a frame without a press.
  w.g.scenery = opened;
  EXPECT_FALSE(w.g.sceneryInput(row(1, false, true)) && !w.g.scenery.open);
  EXPECT_TRUE(w.g.scenery.open);
  // The title is row 0: a click on it closes the menu without a message or a request.
  w.g.sceneryInput(row(0, true, false));
  EXPECT_FALSE(w.g.scenery.open);
  EXPECT_EQ(w.g.message, "");
  EXPECT_EQ(written(), "");
}

// Each case adds one reason to close, either in the input or in the state. The result is false
// although the menu closes, where a press on a usable row gives true.
TEST_F(skillMenu, ClosingConditions) {
  open(nt::wellCell);
  const sceneryMenu opened = w.g.scenery;
  ASSERT_TRUE(opened.open);
  struct testCase {
    const char* name;
    std::function<void(window::Input&)> input;
    std::function<void(online::State&)> state;
  } cases[] = {
      {"escape", [](window::Input& in) { in.Pressed.Add(27); }, [](online::State&) {}},
      {"right button", [](window::Input& in) { in.Right = true; }, [](online::State&) {}},
      {"fight", [](window::Input&) {}, [](online::State& s) { s.combat().Active = true; }},
      {"waypoints", [](window::Input&) {}, [](online::State& s) { s.Portail.Open = true; }},
      {"npc", [](window::Input&) {}, [](online::State& s) { s.npc().Actor = -2; }},
      {"new map", [](window::Input&) {}, [](online::State& s) { s.Map = 10341; }},
  };
  for (const testCase& c : cases) {
    w.g.scenery = opened;
    // The state is changed in the game's copy only, not in the session, so putting this copy back
    // is enough to undo the case.
    online::State before = w.g.state;
    c.state(w.g.state);
    // The pointer rests on a skill row with no button down, so nothing but the case's own change
    // can close the menu.
    window::Input in = row(1, false, false);
    c.input(in);
    EXPECT_FALSE(w.g.sceneryInput(in)) << c.name;
    EXPECT_FALSE(w.g.scenery.open) << c.name;
    w.g.state = before;
  }
  EXPECT_EQ(written(), "");
}

// The box opens 4 pixels right of and below the menu's point and keeps 4 pixels from the edges.
// From 100 it lands on 104; from -50 it would be at -46 and is held at 4. At 1190, 690 it is
// pushed back from the right edge, 1200, and from the banner's top, 700. A wanted value of -1
// means the place depends on the box's size and is worked out in the loop.
TEST_F(skillMenu, TheMenuStaysInsideTheWindowAndAboveTheBanner) {
  open(nt::wellCell);
  w.g.ui.z = 2;
  w.g.ui.y = 700;
  const double a = std::max({w.g.batch.Width("Puits"), w.g.batch.Width("Puiser")});
  struct testCase {
    double x, y, wantX, wantY;
  } cases[] = {{100, 100, 104, 104}, {1190, 690, -1, -1}, {-50, -50, 4, 4}};
  for (const testCase& c : cases) {
    w.g.scenery.x = c.x;
    w.g.scenery.y = c.y;
    const menuBox box = w.g.menuBounds();
    // The wider of the title and the skill name at 0.625 of its size, plus 12 of margin, all
    // doubled because z is 2.
    EXPECT_DOUBLE_EQ(box.width, (0.625 * a + 12) * 2);
    EXPECT_DOUBLE_EQ(box.rowHeight, 36);
    const int rows = w.g.scenery.rows() + 1;
    EXPECT_DOUBLE_EQ(box.x, c.wantX >= 0 ? c.wantX : 1200 - box.width - 4) << c.x;
    EXPECT_DOUBLE_EQ(box.y, c.wantY >= 0 ? c.wantY : 700 - rows * 36 - 4) << c.y;
  }
}

// The box of the glyph quads of a text of the batch, drawn again at its
// pen and scale.
view::Box inkOf(view::Batch& b, const view::TextRun& t) {
  // The label is drawn only to be measured: its vertices go to the end of the batch, eight numbers
  // each with x and y first, and are cut off again afterwards. The batch ends with the vertices it
  // had.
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

// Every label is drawn inside the row it names, and a click on the middle
// of the approach label walks.
TEST(SkillMenuOffline, EachLabelLiesOnTheRowItsClickHits) {
  nt::sceneryRecord w;
  const window::Input in = nt::pointerOn(w.g, w.at(nt::wellCell, 2), base::Time());
  w.g.prev = in;
  w.g.prev.Width = 1200;
  w.g.prev.Height = 900;
  w.g.pickScenery(base::Time(), in);
  ASSERT_TRUE(w.g.object);
  w.g.openScenery();
  w.g.ui.z = 2;
  w.g.ui.y = 800;
  const sceneryMenu opened = w.g.scenery;
  ASSERT_FALSE(opened.autoApproach);
  // The expected labels from top to bottom: title, skills, approach row. The index of a label is
  // thus also the number of the row it must lie on.
  std::vector<std::string> rows = {opened.title};
  for (const interactive::Skill& sk : opened.skills) rows.push_back(sk.Name);
  rows.push_back(opened.approachLabel());
  ASSERT_EQ(opened.rows() + 1, int(rows.size()));
  // Tracing starts before the menu is drawn and earlier texts are cleared, so the list holds the
  // menu's labels alone.
  w.g.batch.TraceTexts();
  w.g.batch.ClearTexts();
  w.g.drawScenery();
  // A copy, since inkOf draws every label once more on the same batch during the loop.
  const std::vector<view::TextRun> drawn = w.g.batch.Texts();
  ASSERT_EQ(drawn.size(), rows.size());
  const menuBox box = w.g.menuBounds();
  view::Point approach{};
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].Text, rows[i]);
    const view::Box ink = inkOf(w.g.batch, drawn[i]);
    const double top = box.y + double(i) * box.rowHeight;
    EXPECT_GE(ink.Y, top) << rows[i];
    EXPECT_LE(ink.Y + ink.H, top + box.rowHeight) << rows[i];
    // The glyph quads carry blank margins beside the letters: the width
    // that counts is the advance of the text.
    EXPECT_GE(drawn[i].Pen.X, box.x) << rows[i];
    EXPECT_LE(drawn[i].Pen.X + w.g.batch.Width(rows[i]) * drawn[i].Scale, box.x + box.width) << rows[i];
    // The last label is the approach row's. The click below aims at the centre of its drawn
    // letters, not at a computed row, so it fails if drawing and hit test drift apart.
    if (i + 1 == drawn.size()) approach = {ink.X + ink.W / 2, ink.Y + ink.H / 2};
  }
  const std::vector<int> route = opened.route;
  ASSERT_GE(route.size(), 2u);
  window::Input click;
  click.Width = 1200;
  click.Height = 900;
  click.X = int64_t(approach.X);
  click.Y = int64_t(approach.Y);
  click.Clicked = true;
  EXPECT_TRUE(w.g.sceneryInput(click));
  EXPECT_EQ(w.g.route, std::vector<int>(route.begin() + 1, route.end())) << "the approach row walks";
}

TEST(SkillMenuOffline, EveryRowIsUnavailableAndTheApproachRowWalks) {
  nt::sceneryRecord w;
  const window::Input in = nt::pointerOn(w.g, w.at(nt::wellCell, 2), base::Time());
  w.g.prev = in;
  w.g.pickScenery(base::Time(), in);
  ASSERT_TRUE(w.g.object);
  w.g.openScenery();
  EXPECT_FALSE(w.g.scenery.autoApproach);
  EXPECT_EQ(w.g.scenery.rows(), 2);
  EXPECT_EQ(w.g.scenery.approachLabel(), "S’approcher");
  EXPECT_EQ(w.g.sceneryUnavailable(nt::wellCell, 102), "Action indisponible sur ce serveur");
  // The approach row walks the route offline.
  const std::vector<int> route = w.g.scenery.route;
  ASSERT_GE(route.size(), 2u);
  const menuBox box = w.g.menuBounds();
  window::Input click;
  click.X = int64_t(box.x + 3);
  // Below the title, row 0, come one skill and the approach row, so the latter is row 2 and its
  // middle lies 2.5 rows down.
  click.Y = int64_t(box.y + 2.5 * box.rowHeight);
  click.Clicked = true;
  EXPECT_TRUE(w.g.sceneryInput(click));
  EXPECT_EQ(w.g.route, std::vector<int>(route.begin() + 1, route.end()));
}

TEST(SkillMenuOffline, ApproachPaths) {
  nt::sceneryRecord w;
  game& g = w.g;
  const int W = g.world->Width;
  // Skill mode next to the object: just the own cell.
  g.pos = nt::ashCell + W;
  EXPECT_EQ(g.approach(nt::ashCell, true, 2), (std::pair<std::vector<int>, bool>{{nt::ashCell + W}, false}));
  // Far away: the shortest path to a free cell within reach; a cell taken
  // by another actor is never the end.
  g.pos = 320;
  auto [path, exit] = g.approach(nt::ashCell, true, 2);
  ASSERT_GE(path.size(), 2u);
  EXPECT_FALSE(exit);
  EXPECT_TRUE(g.withinReach(path.back(), nt::ashCell, 2));
  // Another actor now stands where the first path ended, so the search must settle on a different
  // cell. The actor stays there for the checks that follow.
  g.state.Actors[99].Cell = path.back();
  auto [other, exit2] = g.approach(nt::ashCell, true, 2);
  ASSERT_FALSE(other.empty());
  EXPECT_NE(other.back(), path.back());
  // Outside skill mode only the eight cells around the target count.
  auto [near, exit3] = g.approach(nt::ashCell, false, 2);
  ASSERT_FALSE(near.empty());
  EXPECT_LE(harvest::Distance(W, near.back(), nt::ashCell), 2);
  // An exit cell outside skill mode: straight onto it.
  g.exits[10340][28] = {10341, 15};
  auto [onto, leads] = g.approach(28, false, 2);
  EXPECT_TRUE(leads);
  EXPECT_EQ(onto.back(), 28);
  // Builds an object standing on the exit cell itself, with a skill so that it has a menu. The
  // menu then marks its route as leading off the map, and the approach row's label changes with
  // it.
  g.sprites.push_back(w.at(nt::workshopCell, 2));
  g.sprites.back().Cell = 28;
  g.object = g.sprites.back();
  g.objects.Objects[nt::workshopGfx].Skills = {45};
  g.openScenery();
  EXPECT_TRUE(g.scenery.exit);
  EXPECT_EQ(g.scenery.approachLabel(), "Emprunter le passage");
}

TEST(SkillMenuOffline, FishingReachFollowsTheWalkableCellsAround) {
  nt::sceneryRecord w;
  game& g = w.g;
  const int W = g.world->Width;
  const int spot = 300;
  g.world->Cells[size_t(spot)].Object2 = 7529;
  EXPECT_EQ(g.sceneryReach(spot, 124), 2);
  EXPECT_EQ(g.sceneryReach(spot, 6), 2);
  // Blocks the spot and every cell up to distance 2. Skill 124 had a reach of 2 while one of them
  // could be stood on; with none left its reach grows to 3.
  for (int c = 0; c < int(g.world->Cells.size()); ++c) {
    if (harvest::Distance(W, c, spot) <= 2) g.world->Cells[size_t(c)].Walkable = false;
  }
  EXPECT_EQ(g.sceneryReach(spot, 124), 3);
  // With reach 3 the approach ends at distance 3 exactly.
  g.pos = 20;
  auto [path, exit] = g.approach(spot, true, 3);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(harvest::Distance(W, path.back(), spot), 3);
}

}  // namespace
