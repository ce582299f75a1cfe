/*
 * Checks the server picker at two levels: the table loader, the recommendation and the refresh are
 * called directly on a UI, while the pages run through a driver that plays one input per frame. A
 * frame's input changes the state that the next frame draws, which is why several tests add a
 * frame with an idle pointer before they look for a text. Clicks are given in stage coordinates,
 * so they depend on the layout numbers of the pages. Servers without a table row take their names
 * and kinds from the defaults.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "native/startui/startui_test_support.h"
#include "internal/base/system.h"
#include "testkit/fixture_tree.h"
#include "testkit/start_writer.h"
#include "testkit/tempdir.h"

namespace startui {
namespace {

namespace key = ::ui::key;

// The defaults give a running server that accepts logins and has no characters of the player, so
// each test spells out just what differs.
online::Host host(int64_t id, int64_t characters = 0, int64_t state = 1, bool canLog = true, int64_t completion = 0) {
  return online::Host{.ID = id, .State = state, .Completion = completion, .Characters = characters, .CanLog = canLog};
}

// A table row of a host: kind, community id and weight.
void row(UI& ui, int64_t id, int64_t kind, int64_t community, int64_t weight = 0, std::string name = "") {
  // The table is created on first use. Hosts that get no row still work and fall back to the
  // placeholder of UI::server.
  if (!ui.serverInfo) ui.serverInfo.emplace();
  serverInfo r;
  r.name = name.empty() ? "S" + std::to_string(id) : name;
  r.community = "C" + std::to_string(community);
  r.population = "P";
  r.opened = "-";
  r.kind = kind;
  r.communityID = community;
  r.weight = weight;
  (*ui.serverInfo)[id] = r;
}

// Each case checks whether a table is accepted or with which message it is refused; the values
// read from a good row are left to the next test.
TEST(ServersTable, Rows) {
  struct Case {
    std::string name, text, error;
  };
  // Nine columns: id, name, description, kind, community id, community, population, weight and
  // opening time.
  const std::string good = "1\tUn\tD\t0\t0\tFr\tHaute\t3\t0";
  const Case cases[] = {
      {"one row", good, ""},
      {"ends with LF and CR", good + "\n" + good + "\n\r", ""},
      {"CR LF lines", good + "\r\n" + good + "\r\n", ""},
      {"eight fields", "1\tUn\tD\t0\t0\tFr\tHaute\t3", "invalid servers.tsv row"},
      {"ten fields", good + "\tmore", "invalid servers.tsv row"},
      {"blank line between rows", good + "\n\n" + good, "invalid servers.tsv row"},
      {"numbers that are not read as 0", "x\tUn\tD\ty\tz\tFr\tHaute\tw\tv", ""},
  };
  for (const Case& c : cases) {
    // Every case writes its own folder, so no table is left over for the next one.
    testkit::TempDir dir;
    const testkit::FixtureTree tree(dir.path());
    tree.WriteArt("start/servers.tsv", c.text);
    UI ui;
    auto names = ui.serverAssets(tree.ArtDir());
    if (c.error.empty()) {
      ASSERT_TRUE(names) << c.name << ": " << names.error().Message();
      EXPECT_TRUE(ui.HasServerPicker()) << c.name;
    } else {
      ASSERT_FALSE(names) << c.name;
      EXPECT_EQ(names.error().Message(), c.error) << c.name;
    }
  }
}

TEST(ServersTable, FieldsDefaultsAndRules) {
  testkit::TempDir dir;
  const testkit::FixtureTree tree(dir.path());
  // Without a table the load succeeds but offers no picker.
  UI none;
  ASSERT_TRUE(none.serverAssets(tree.ArtDir()));
  EXPECT_FALSE(none.HasServerPicker());

  // Midnight UTC on 1 January 2019, seen two hours east of UTC.
  const char* oldTZ = std::getenv("TZ");
  // Copied at once, because the pointer from getenv may no longer be valid after the variable is
  // set.
  const std::string saved = oldTZ ? oldTZ : "";
  // The sign in these zone names is reversed: GMT-2 lies two hours east. The time below is then
  // 02:00 on the same day.
  base::sys::SetEnv("TZ", "Etc/GMT-2");
  ::tzset();
  tree.WriteArt("start/servers.tsv", "7\tSept\tDesc\t1\t5\tAutre\tFaible\t2\t1546300800000\n");
  tree.WriteArt("start/server-rules.txt", "\r\nRègles héroïques\r\n");
  UI ui;
  auto names = ui.serverAssets(tree.ArtDir());
  // The zone is put back before the first assertion on the result, since a failing ASSERT leaves
  // the test and would pass the changed zone on to later ones.
  if (oldTZ) {
    base::sys::SetEnv("TZ", saved);
  } else {
    base::sys::UnsetEnv("TZ");
  }
  ::tzset();
  ASSERT_TRUE(names) << names.error().Message();
  // Names from the table rows come before the fixed pictures of the pages.
  EXPECT_EQ(names->front(), "server7");
  const serverInfo& r = ui.server(7);
  EXPECT_EQ(r.name, "Sept");
  EXPECT_EQ(r.gameType(), "Héroïque");
  EXPECT_EQ(r.communityID, 5);
  EXPECT_EQ(r.opened, "01/01/2019");
  // The empty first line has to survive, as it keeps the heroic rules at index 1, the number of
  // their kind.
  EXPECT_EQ(ui.serverRules, (std::vector<std::string>{"", "Règles héroïques", ""}));
  const serverInfo& missing = ui.server(42);
  EXPECT_EQ(missing.name, "Serveur 42");
  EXPECT_EQ(missing.population, "Inconnue");
  EXPECT_EQ(missing.community, "-");
  EXPECT_EQ(missing.opened, "-");
  EXPECT_EQ(missing.gameType(), "Classique");
}

// Each case sets one level of the comparison against another, or leaves no server fit to be
// chosen.
TEST(Recommend, Cases) {
  struct Case {
    std::string name;
    std::vector<online::Host> hosts;
    std::vector<std::array<int64_t, 3>> rows;  // id -> kind, community, weight by position
    int64_t want;
  };
  const Case cases[] = {
      {"community 2 beats community 7 despite its weight", {host(1), host(2)}, {{0, 2, 9}, {0, 7, 0}}, 1},
      {"community 0 beats both", {host(1), host(2), host(3)}, {{0, 2, 0}, {0, 7, 0}, {0, 0, 5}}, 3},
      {"heroic never", {host(1)}, {{1, 0, 0}}, 0},
      {"unavailable never", {host(1, 0, 2), host(2, 0, 1, false)}, {{0, 0, 0}, {0, 0, 0}}, 0},
      {"weight, then completion", {host(1, 0, 1, true, 50), host(2, 0, 1, true, 10)}, {{0, 0, 1}, {0, 0, 1}}, 2},
      {"a tie keeps the first", {host(1), host(2)}, {{0, 0, 1}, {0, 0, 1}}, 1},
      {"none", {}, {}, 0},
  };
  for (const Case& c : cases) {
    UI ui;
    // Rows belong to hosts by position and take their ids from them.
    for (size_t i = 0; i < c.rows.size(); ++i) row(ui, c.hosts[i].ID, c.rows[i][0], c.rows[i][1], c.rows[i][2]);
    ui.Servers(c.hosts, 0, "");
    EXPECT_EQ(ui.recommend(), c.want) << c.name;
  }
}

// Host 3 has no characters and is left out; hosts 1 and 4 both have 3 and keep their order behind
// host 2. The old error must vanish as well.
TEST(Servers, FavouritesByCharacterCount) {
  UI ui;
  ui.Error = "old";
  ui.Servers(std::vector{host(1, 3), host(2, 5), host(3, 0), host(4, 3)}, 0, "nick");
  ASSERT_EQ(ui.servers.favorites.size(), 3u);
  EXPECT_EQ(ui.servers.favorites[0].ID, 2);
  EXPECT_EQ(ui.servers.favorites[1].ID, 1);
  EXPECT_EQ(ui.servers.favorites[2].ID, 4);
  EXPECT_EQ(ui.servers.selected, 2);
  EXPECT_EQ(ui.servers.page, favouritesPage);
  EXPECT_TRUE(ui.Error.empty());
  // A second call replaces the first completely, so the earlier favourites are gone and the
  // automatic page opens.
  ui.Servers(std::vector{host(1)}, 0, "");
  EXPECT_EQ(ui.servers.page, automaticPage);
}

TEST(ServerPicker, FullListKeysScrollAndStop) {
  driver d;
  std::vector<online::Host> hosts;
  for (int64_t id = 1; id <= 10; ++id) hosts.push_back(host(id));
  d.ui.Servers(hosts, 90'000'000, "nick");
  // None of the hosts has characters, so the picker starts on the automatic page, where Tab opens
  // the full list.
  d.frame(press(key::Tab));
  ASSERT_EQ(d.ui.servers.page, listPage);
  EXPECT_EQ(d.ui.servers.selected, 1);
  d.frame(press(key::Up));
  EXPECT_EQ(d.ui.servers.selected, 1);
  // Six steps lead from server 1 to server 7, the last of the seven visible rows, so nothing
  // scrolls yet.
  for (int i = 0; i < 6; ++i) d.frame(press(key::Down));
  EXPECT_EQ(d.ui.servers.selected, 7);
  EXPECT_EQ(d.ui.servers.first, 0);
  // Server 8 has index 7, and 7 - 7 + 1 = 1 becomes the first visible row.
  d.frame(press(key::Down));
  EXPECT_EQ(d.ui.servers.first, 1);  // one row down
  // Two steps reach server 10 and the other three stay there.
  for (int i = 0; i < 5; ++i) d.frame(press(key::Right));
  EXPECT_EQ(d.ui.servers.selected, 10);
  EXPECT_TRUE(d.drew("Abonnement restant : 1 j 1 h"));
  EXPECT_TRUE(d.drew("Pseudo Brenlo : nick"));
  EXPECT_TRUE(d.drew("En ligne"));
  d.frame(press(key::Escape));
  EXPECT_EQ(d.ui.servers.page, automaticPage);
  EXPECT_EQ(d.ui.servers.selected, 0);
}

// Rows start at 212 and are 24 high, so y = 240 falls into the second row (236 to 260) and y = 264
// into the third.
TEST(ServerPicker, ClicksSelectThenActivate) {
  driver d;
  d.ui.Servers(std::vector{host(1), host(2), host(3, 0, 0)}, 0, "");
  d.frame(press(key::Right));
  d.frame(click(300, 240));  // row 1: selects it only
  EXPECT_EQ(d.ui.servers.selected, 2);
  EXPECT_FALSE(d.ui.servers.confirm);
  d.frame(click(300, 240));  // again: activates it
  EXPECT_TRUE(d.ui.servers.confirm);
  // The click opened the dialog at the end of its frame, so it takes another frame to be drawn.
  d.frame(pointer(0, 0));
  EXPECT_TRUE(d.drew("Serveur sélectionné"));
  EXPECT_TRUE(d.drew("Serveur actif"));
  // Escape closes the dialog without leaving the picker.
  EXPECT_EQ(d.frame(press(key::Escape)), Nothing);
  EXPECT_FALSE(d.ui.servers.confirm);
  d.frame(click(300, 264));  // the unavailable server
  d.frame(click(300, 264));
  EXPECT_FALSE(d.ui.servers.confirm);
  EXPECT_EQ(d.ui.Error, "Le serveur sélectionné n'est pas disponible.");
  EXPECT_TRUE(d.drew("Non disponible"));
  d.frame(pointer(0, 0));
  EXPECT_TRUE(d.drew("Le serveur sélectionné n'est pas disponible."));
}

TEST(ServerPicker, FavouritesJoinAtOnce) {
  driver d;
  d.ui.Servers(std::vector{host(1, 2), host(2, 1, 2)}, 0, "");
  // Runs a frame when the text has not been drawn yet, so that the next check has something to
  // look at.
  EXPECT_TRUE(d.drew("Non abonné") || (d.frame(), d.drew("Non abonné")));
  EXPECT_TRUE(d.drew("x2"));
  // Server 1 has the most characters and is preselected; Enter joins it without the dialog and
  // leaves create unset.
  EXPECT_EQ(d.frame(press(key::Enter)), ChooseServer);
  EXPECT_FALSE(d.ui.servers.create);
  // x = 239 lies on the second card, which reaches from 189.65 to 298.65. The first click selects
  // it and the second one tries to join.
  d.frame(click(62 + 127 + 50, 300));  // the saving server
  EXPECT_EQ(d.frame(click(62 + 127 + 50, 300)), Nothing);
  EXPECT_EQ(d.ui.Error, "Le serveur sélectionné n'est pas disponible.");
  EXPECT_EQ(d.frame(press(key::Escape)), Back);
}

// The favourites' cards and the full list's rows light the chosen row and
// the one under the pointer; a card neither chosen nor hovered has no back.
TEST(ServerPicker, ListsLightTheChosenAndHoveredRows) {
  // The empty optional stands for a place where no fill is expected.
  const std::optional<view::Colour> gold = paint::gold, cream = paint::cream, nothing;
  struct testCase {
    const char* name;
    std::vector<online::Host> hosts;
    bool full;
    window::Input at;
    std::vector<std::pair<view::Box, std::optional<view::Colour>>> backs;
  } cases[] = {
      {"cards",
       {host(1, 3), host(2, 2), host(3, 1)},
       false,
       pointer(62 + 2 * 127 + 50, 300),
       {{{59.4, 191, 115, 216}, gold}, {{186.65, 191, 115, 216}, nothing}, {{313.9, 191, 115, 216}, gold}}},
      {"table rows",
       {host(1), host(2), host(3)},
       true,
       pointer(300, 212 + 2 * 24 + 5),
       {{{54, 212, 638, 23}, gold}, {{54, 236, 638, 23}, cream}, {{54, 260, 638, 23}, gold}}},
  };
  for (const testCase& c : cases) {
    driver d;
    d.ui.Servers(c.hosts, 0, "");
    if (c.full) d.frame(press(key::Tab));
    // The pointer rests on the third entry while the first stays chosen, so both must be gold and
    // the second shows the look of an untouched one.
    d.frame(c.at);
    for (const auto& [box, want] : c.backs) {
      EXPECT_EQ(ui::kit::fillAt(d.b.Vertices, box), want) << c.name << " at " << box.X << ", " << box.Y;
    }
  }
}

// Server 1 is heroic and therefore never recommended, which leaves server 2 although it comes
// later in the list.
TEST(ServerPicker, AutomaticChoiceOpensTheDialogAndOkChooses) {
  driver d;
  row(d.ui, 1, 1, 0);
  row(d.ui, 2, 0, 0);
  d.ui.serverRules = {"", "Règles"};
  d.ui.Servers(std::vector{host(1), host(2)}, 0, "");
  d.frame(press(key::Enter));
  EXPECT_TRUE(d.ui.servers.confirm);
  EXPECT_EQ(d.ui.servers.selected, 2);
  EXPECT_FALSE(d.ui.servers.rules);
  // The page below the dialog does not react.
  EXPECT_EQ(d.frame(press(key::Enter)), ChooseServer);
  EXPECT_TRUE(d.ui.servers.create);
  // A heroic server shows its rules first, and the switch flips them.
  d.ui.servers.confirm = false;
  // Setting the page and the selection by hand skips the way through the full list.
  d.ui.servers.page = listPage;
  d.ui.servers.selected = 1;
  d.frame(press(key::Enter));
  EXPECT_TRUE(d.ui.servers.rules);
  d.frame(pointer(0, 0));
  // The switch is labelled with the other text, so with the rules on, this word can come just from
  // the rules themselves.
  EXPECT_TRUE(d.drew("Règles"));
  EXPECT_TRUE(d.drew("Description"));
  d.frame(click(350, 370));
  EXPECT_FALSE(d.ui.servers.rules);
  // A host that has left the list cannot be chosen.
  d.ui.servers.hosts.clear();
  // With the hosts gone the page below clears the selection and the dialog finds no host, so Enter
  // ends in the error instead of a choice.
  EXPECT_EQ(d.frame(press(key::Enter)), Nothing);
  EXPECT_EQ(d.ui.Error, "Le serveur sélectionné n'est pas disponible.");
}

// Both servers belong to community 5: the heroic one is listed from the start, the classic one
// only after the switch is clicked.
TEST(ServerPicker, CommunitiesAndEmptyLists) {
  driver d;
  row(d.ui, 1, 1, 5);
  row(d.ui, 2, 0, 5, 0, "Classique ailleurs");
  d.ui.Servers(std::vector{host(1), host(2)}, 0, "");
  d.ui.servers.page = listPage;
  d.frame();
  EXPECT_TRUE(d.drew("S1"));
  EXPECT_FALSE(d.drew("Classique ailleurs"));
  d.frame(click(300, 400));
  EXPECT_TRUE(d.ui.servers.allCommunities);
  d.frame();
  EXPECT_TRUE(d.drew("Classique ailleurs"));

  driver empty;
  empty.ui.Servers(std::vector<online::Host>{}, 0, "");
  // The point lies in the area of the manual choice, 534 to 700 across and 462 to 489 down.
  empty.frame(click(600, 470));  // the manual choice
  EXPECT_EQ(empty.ui.servers.page, listPage);
  EXPECT_EQ(empty.ui.servers.selected, 0);
  empty.frame();
  EXPECT_TRUE(empty.drew("Aucun serveur dans cette communauté."));
  // Goes back to the automatic page, where Enter finds nothing to recommend and Escape, without
  // favourites, leaves the picker.
  empty.frame(press(key::Escape));
  empty.frame(press(key::Enter));
  EXPECT_EQ(empty.ui.Error, "Aucun serveur disponible.");
  EXPECT_EQ(empty.frame(press(key::Escape)), Back);
}

TEST(RefreshServers, KeepsThePageAndTheDialogWhileTheServerIsListed) {
  UI ui;
  ui.Servers(std::vector{host(1), host(2)}, 0, "");
  ui.servers.page = listPage;
  ui.servers.selected = 2;
  ui.servers.confirm = true;
  ui.servers.allCommunities = true;
  // Server 2 moves to the front and goes into maintenance. It is matched by id, not by position or
  // state, so the selection and the dialog stay.
  ui.RefreshServers(std::vector{host(2, 0, 2), host(1)}, 0, "");
  EXPECT_EQ(ui.servers.page, listPage);
  EXPECT_EQ(ui.servers.selected, 2);
  EXPECT_TRUE(ui.servers.confirm);
  EXPECT_TRUE(ui.servers.allCommunities);
  // Now server 2 is missing, which drops the selection and closes the dialog.
  ui.RefreshServers(std::vector{host(1)}, 0, "");
  EXPECT_EQ(ui.servers.selected, 0);
  EXPECT_FALSE(ui.servers.confirm);
  // The favourites page falls back to the automatic choice when none is left.
  ui.Servers(std::vector{host(1, 1)}, 0, "");
  ui.RefreshServers(std::vector{host(1)}, 0, "");
  EXPECT_EQ(ui.servers.page, automaticPage);
}

}  // namespace
}  // namespace startui
