/*
 * Tests the waypoint travel window from its row data up to its drawn frames. The first tests call
 * destinations, readStations and selectRow directly with small tables; the later ones go through
 * travelRig, which draws one frame at a time and then looks at the recorded texts, the view state
 * in m.travel and the requests in r.sent. Input is consumed by the frame that sees it, so a test
 * that opens a dialog needs a further frame to answer it. The menu itself lives in the online
 * state, which the window reads but leaves open.
 */
#include <functional>

#include <gtest/gtest.h>

#include "native/worldmap/map_test_support.h"

namespace worldmap {
namespace {

TEST(Travel, RowsAreNamedFromTheCatalogueAndSortedByNameThenMapText) {
  catalog::Catalog cat;
  // A leading "//" is dropped from a map name but hides a subarea: map 1 becomes "Plaine (Bord)"
  // while map 2 stays plain "Forêt". "Écluse" comes last because its accented first letter sorts
  // after the ASCII ones.
  cat.Maps = {{1, "//Plaine [4,-2]"}, {2, "Forêt [0,0]"}, {3, "Forêt [1,1]"}, {12, "Forêt [2,2]"}, {5, "Écluse [9,9]"}};
  cat.Subareas = {{1, "Bord"}, {2, "//Clairière"}, {5, "Quai"}};
  online::State s;
  s.Portail.Open = true;
  // Map 77 is missing from the catalogue, so its row falls back to the name "Destination" with
  // empty coordinates.
  s.Portail.Destinations = {{1, 10}, {3, 0}, {12, 5}, {2, 1}, {77, 3}, {5, 4}};
  const std::vector<destination> rows = destinations(cat, s, {}, 0);
  std::vector<std::string> names;
  std::vector<int64_t> ids;
  for (const destination& d : rows) {
    names.push_back(d.name);
    ids.push_back(d.id);
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"Destination", "Forêt", "Forêt", "Forêt", "Plaine (Bord)", "Écluse (Quai)"}));
  EXPECT_EQ(ids, (std::vector<int64_t>{77, 12, 2, 3, 1, 5})) << "map 12 sorts before 2 and 3 as text";
  EXPECT_EQ(rows[4].coords, "4, -2");
  EXPECT_EQ(rows[0].coords, "");
}

TEST(Travel, RelaisStationsGiveTheTabs) {
  // Only the first four lines count, giving maps 10 and 11. The others fail on a map that is no
  // integer, on category 1, which has no tab, and on a missing fifth field. The first title is
  // padded to show that it gets trimmed.
  auto st = readStations(
      "2\tHôtels\t10\t1\t Hôtel des ventes \n"
      "3\tAteliers\t10\t1\tForge\n"
      "3\tAteliers\t10\t1\tTannerie\n"
      "4\tDivers\t11\t1\tBanque\n"
      "2\tHôtels\tx\t1\tNon\n"
      "1\tAutre\t12\t1\tNon\n"
      "2\tHôtels\t13\t1\n");
  ASSERT_TRUE(st);
  EXPECT_EQ(st->size(), 2u);
  catalog::Catalog cat;
  online::State s;
  // Map 14 has no station, yet it must stay reachable, so it is listed under tab 1 beside
  // "Banque".
  s.Portail = {true, true, 0, {{10, 2}, {11, 3}, {14, 1}}, ""};
  struct testCase {
    int64_t tab;
    std::vector<std::string> names;
  } cases[] = {{0, {"Hôtel des ventes"}}, {1, {"Banque", "Destination"}}, {2, {"Forge", "Tannerie"}}};
  for (const testCase& c : cases) {
    std::vector<std::string> names;
    for (const destination& d : destinations(cat, s, *st, c.tab)) names.push_back(d.name);
    EXPECT_EQ(names, c.names) << c.tab;
  }
}

// A cost equal to the purse is still affordable: 10 of 10 selects, 11 of 10 warns and selects
// nothing. Map 9 is where the player stands, so its row does nothing. With city set, the row is
// selected and the call returns true, telling the caller to travel without a dialog.
TEST(Travel, ARowClickSelectsChecksTheDucatsOrTravels) {
  struct testCase {
    int64_t id, cost, ducats;
    bool city;
    int64_t selected;
    bool now;
    bool warned;
  } cases[] = {{5, 10, 10, false, 5, false, false},
               {5, 11, 10, false, 0, false, true},
               {9, 1, 10, false, 0, false, false},
               {5, 3, 10, true, 5, true, false}};
  for (const testCase& c : cases) {
    online::State s;
    s.Map = 9;
    s.Ducats = c.ducats;
    TravelView t;
    t.city = c.city;
    // Seeded so that the cases without a new warning also prove that a click clears the previous
    // one.
    t.warning = "old";
    EXPECT_EQ(t.selectRow(c.id, c.cost, s), c.now) << c.id << " " << c.cost;
    EXPECT_EQ(t.selected, c.selected) << c.id << " " << c.cost;
    EXPECT_EQ(t.warning.empty(), !c.warned) << c.id << " " << c.cost;
  }
}

// A portail menu on map 10340 with three destinations, at scale 1: the
// window's corner at (181, 67).
struct travelRig : mapRig {
  travelRig() {
    m.Open = false;
    cat.Maps = {{10341, "Champs [1,0]"}, {10342, "Maison [2,0]"}, {10340, "Village [0,0]"}};
    cat.Subareas = {{10341, "Lisière"}};
    state.Ducats = 50;
    state.Portail = {true, false, 10342, {{10341, 20}, {10342, 80}, {10340, 0}}, ""};
    prepare();
  }
  // The click and the keys are dropped after drawing, so each reaches a single frame; otherwise a
  // later frame would act on them again.
  void travelFrame() {
    batch.Vertices.clear();
    batch.ClearTexts();
    m.DrawTravel(batch, cat, r, in, state, clock.Now());
    in.Clicked = false;
    in.Pressed.Clear();
  }
  // A point of the window's own units; a relais window stands at (177, 35).
  void clickAt(double n, double p) {
    const bool relais = state.Portail.Relais;
    at((relais ? 177 : 181) + n, (relais ? 35 : 67) + p);
    in.Clicked = true;
    travelFrame();
  }
  std::string allText() const {
    std::string out;
    for (const std::string& t : texts()) out += t + " ";
    return out;
  }
};

TEST(Travel, ARowAsksForConfirmationAndEnterTravelsOnALaterFrame) {
  travelRig g;
  g.travelFrame();
  // Rows by name: Champs (Lisière), Maison, Village (the current map).
  EXPECT_TRUE(g.drew("Champs (Lisière)"));
  EXPECT_TRUE(g.drew("20k"));
  EXPECT_TRUE(g.drew("-"));
  // The rows lie 25 units apart, so 60, 85 and 110 hit the first, second and third.
  g.clickAt(100, 60);
  EXPECT_EQ(g.m.travel.selected, 10341);
  EXPECT_NE(g.allText().find("Confirmes-tu l'utilisation du portail 'Champs (Lisière) (1, 0)' pour un coût de 20 "
                             "ducats ?"),
            std::string::npos)
      << g.allText();
  EXPECT_TRUE(g.r.sent.empty()) << "the click that opened the dialog does not answer it";
  g.in.Pressed.Add(13);
  g.travelFrame();
  EXPECT_EQ(g.r.sent, std::vector<std::string>{"UsePortail 10341"});
  EXPECT_EQ(g.m.travel.selected, 0);
}

// The dialog's lines are kept while its text stays: each change of what the
// text is made of shows in the next frame.
TEST(Travel, TheKeptDialogFollowsItsText) {
  struct tc {
    std::string name;
    std::function<void(travelRig&)> change;
    std::string after;
  };
  const std::string before = "'Champs (Lisière) (1, 0)' pour un coût de 20 ducats";
  const std::vector<tc> cases = {
      {"a new cost of the destination",
       [](travelRig& g) {
         // The dialog shows the price stored at the click, so the view's copy has to change along
         // with the destination's cost.
         g.state.Portail.Destinations[0].Cost = 30;
         g.m.travel.price = 30;
       },
       "'Champs (Lisière) (1, 0)' pour un coût de 30"},
      {"another destination",
       [](travelRig& g) {
         g.m.travel.selected = 10342;
         g.m.travel.price = 80;
       },
       "'Maison (2, 0)' pour un coût de 80"},
      {"a warning instead", [](travelRig& g) { g.m.travel.warning = "Le portail est fermé."; },
       "Le portail est fermé."},
  };
  for (const tc& t : cases) {
    travelRig g;
    g.travelFrame();
    g.clickAt(100, 60);
    // This second frame can reuse the lines cut during the click, so the change below meets an
    // already filled cache.
    g.travelFrame();
    EXPECT_NE(g.allText().find(before), std::string::npos) << t.name << ": " << g.allText();
    t.change(g);
    g.travelFrame();
    EXPECT_NE(g.allText().find(t.after), std::string::npos) << t.name << ": " << g.allText();
    EXPECT_EQ(g.allText().find(before), std::string::npos) << t.name << ": " << g.allText();
  }
}

TEST(Travel, TooDearARowShowsTheErrorAndEscapeClosesOnlyTheDialog) {
  travelRig g;
  g.travelFrame();
  g.clickAt(100, 85);  // Maison, 80 ducats
  EXPECT_EQ(g.m.travel.warning, "Tu n'as pas assez de ducats pour réaliser cette action.");
  g.travelFrame();
  EXPECT_TRUE(g.drew("Erreur"));
  g.in.Pressed.Add(27);
  g.travelFrame();
  EXPECT_TRUE(g.m.travel.warning.empty());
  EXPECT_TRUE(g.r.sent.empty());
  // With the dialog gone, the same key now asks the server to close the menu.
  g.in.Pressed.Add(27);
  g.travelFrame();
  EXPECT_EQ(g.r.sent, std::vector<std::string>{"ClosePortail"});
  g.travelFrame();
  EXPECT_TRUE(g.drew("Liste des portails connus")) << "up until the server closes the menu";
  g.clickAt(100, 110);  // the current map
  EXPECT_EQ(g.m.travel.selected, 0);
}

TEST(Travel, LocateOpensTheWorldMapOnThePortailOrPlantsARelaisFlag) {
  travelRig g;
  g.travelFrame();
  g.clickAt(200, 60);
  EXPECT_TRUE(g.m.Open);
  EXPECT_EQ(g.m.travel.located, 10341);
  EXPECT_EQ(g.m.mapFocus(g.state), 10341);
  // The map needs art that the list does not, hence the new prepare before the next frame.
  EXPECT_TRUE(g.m.NeedsPack(g.state));
  g.prepare();
  g.travelFrame();
  EXPECT_TRUE(g.drew("Zoom")) << "the world map in place of the list";
  g.in.Pressed.Add(27);
  g.travelFrame();
  EXPECT_FALSE(g.m.Open);
  EXPECT_EQ(g.m.travel.located, 0);

  // The default hint table puts 10341 at the "Terrier" stop of tab 0 and
  // 10342 on tab 2; 10340 has no stop and is listed under "Divers".
  travelRig h;
  h.state.Portail.Relais = true;
  h.travelFrame();
  EXPECT_TRUE(h.drew("Liste des Relais disponibles"));
  EXPECT_TRUE(h.drew("Terrier"));
  EXPECT_FALSE(h.drew("Village"));
  h.clickAt(257, 73 + 10);  // locate of the first row
  EXPECT_EQ(h.m.marks, (std::vector<location>{{0, 1, 0}}));
  // Locating the same stop again must not toggle its flag off.
  h.clickAt(257, 73 + 10);
  EXPECT_EQ(h.m.marks, (std::vector<location>{{0, 1, 0}})) << "one flag for it, the newest";
  h.clickAt(100, 73 + 10);
  EXPECT_EQ(h.r.sent, std::vector<std::string>{"UsePortail 10341"}) << "a relais travels at once";
  // The first tab's width depends on the font in use, so it is measured; the click then lands 4
  // units inside the second tab.
  const double first =
      (h.batch.Glyphs().second ? h.batch.BoldWidth("Hôtels de vente") : h.batch.Width("Hôtels de vente")) * 0.625 + 10;
  h.clickAt(3 + first + 1 + 4, 38);
  ASSERT_EQ(h.m.travel.tab, 1);
  h.travelFrame();
  EXPECT_TRUE(h.drew("Village"));
  EXPECT_FALSE(h.drew("Terrier"));
}

TEST(Travel, EveryPieceOfArtHasAFallback) {
  travelRig g;
  g.travelFrame();
  const imaging::Image bare = g.picture();
  // The close box: an orange square at (W - 20, 8) without its art.
  EXPECT_EQ(bare.At(181 + 380 - 9, 67 + 19), (imaging::RGBA{255, 102, 0, 255}));
  EXPECT_TRUE(g.drew("?")) << "the locate button";
  EXPECT_TRUE(g.drew("Oui")) << "the saved portail";

  travelRig h;
  const imaging::Image red = testkit::WorldMapSelect();
  // Names starting with "../" resolve to folders beside worldmap in the cache.
  for (const char* name : {"UI_WaypointItemLocate", "_mcRespawn", "_mcCurrent", "../npc/skin/ButtonCloseUp.l",
                           "../npc/skin/ButtonCloseDown.l", "../panels/ChatItemCloseUp", "../panels/ChatItemCloseDown",
                           "../panels/JobOkUp", "../panels/JobOkDown", "../panels/JobTabUp", "../panels/JobTabDown"}) {
    h.tree.WritePNG("outils/native-cache/worldmap/" + std::string(name) + ".png", red);
  }
  h.prepare();
  h.travelFrame();
  EXPECT_FALSE(h.drew("?"));
  EXPECT_FALSE(h.drew("Oui"));
  EXPECT_EQ(h.picture().At(181 + 380 - 9, 67 + 19), (imaging::RGBA{255, 255, 255, 255})) << "the close art";

  // A picture that cannot be decoded is drawn as its fallback.
  travelRig k;
  testkit::WriteFile(k.tree.ArtDir() / "worldmap/UI_WaypointItemLocate.png", "broken");
  // A failed prepare closes the window, so starting open lets the next check show that a broken
  // travel picture does not fail it.
  k.m.Open = true;
  k.prepare();
  EXPECT_TRUE(k.m.Open) << k.m.Message;
  k.m.Open = false;
  k.travelFrame();
  EXPECT_TRUE(k.drew("?"));
}

TEST(Travel, OfflineTheWindowAsksNothing) {
  travelRig g;
  g.r.sets.online = false;
  g.travelFrame();
  // Escape, a row click and Enter would send ClosePortail or UsePortail online.
  g.in.Pressed.Add(27);
  g.travelFrame();
  g.clickAt(100, 60);
  g.in.Pressed.Add(13);
  g.travelFrame();
  EXPECT_TRUE(g.r.sent.empty());
}

}  // namespace
}  // namespace worldmap
