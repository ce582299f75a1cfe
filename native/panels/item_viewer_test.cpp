/*
 * Drives the weapon indicators and the items window and checks what they leave in the batch:
 * texts, quads, tips, hints and scroll offsets. The window tests share viewerWindow, which writes
 * metadata into the artwork folder, loads it into the panel, selects an item between two frames
 * and then searches the drawn texts. Items, metadata and sets are put in place before select,
 * because its second frame is the one the first checks read. Later input such as the wheel, the
 * pointer or Shift takes effect with a further frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "native/panels/data.h"
#include "native/panels/inventory.h"
#include "native/panels/inventory_test_support.h"
#include "native/panels/items.h"

namespace panels {
namespace {

// The numbers in the strings are hexadecimal: 32c is 812, 1e is 30 and 32 is 50. A full bar is 38
// wide and the fill is cut to whole units: 38 * 30 / 50 = 22.8 gives 22, 38 * 3 / 50 = 2.28 gives
// 2, and 100 of 50 stops at 38.
TEST(WeaponIndicators, TheDurabilityBar) {
  struct tc {
    std::string effects;
    bool bar;
    double fill;
    colour fillColour;
  };
  const colour khaki = palette::khaki, red{255, 0, 0, 255};
  // A piece counts only with its fourth #, a maximum above zero and numbers that parse. One that
  // fails is passed over and the next is tried: 1e of 0 gives way to 4 of 8, which fills 19 of the
  // 38. A current value of 0 still draws the bar, without a fill, so its colour is not checked.
  const std::vector<tc> cases = {
      {"32c#0#1e#32#", true, 22, khaki},
      {"32c#0#3#32#", true, 2, red},
      {"32c#0#0#32#", true, 0, khaki},
      {"32c#0#64#32#", true, 38, khaki},
      {"32c#0#1e#32", false, 0, khaki},
      {"32c#0#1e#0#,32c#0#4#8#", true, 19, khaki},
      {"32c#0#zz#32#,32c#0#1e#32#", true, 22, khaki},
      {"7d#5#0#0#", false, 0, khaki},
      {"", false, 0, khaki},
  };
  for (const tc& c : cases) {
    testkit::ScreenFrame s;
    const WeaponIndicators ethereal{false, true};
    // The pointer is at 0, 0, away from the indicators at 100, 200, so no tip may come back
    // whatever the effects hold.
    const WeaponTip tip = ethereal.Draw(s.batch, nullptr, c.effects, "", nullptr, 100, 200, 0, 0);
    EXPECT_TRUE(tip.Text.empty());
    const std::vector<quad> q = quads(s.batch);
    // The bar alone takes four quads and the fill is added last as the fifth, which is why
    // q.back() is measured below.
    EXPECT_EQ(q.size(), c.bar ? (c.fill > 0 ? 5u : 4u) : 0u) << c.effects;
    if (c.bar && c.fill > 0) {
      EXPECT_NEAR(q.back().x1 - q.back().x0, c.fill, 1e-3) << c.effects;
      EXPECT_EQ(q.back().c, c.fillColour) << c.effects;
    }
  }
  EXPECT_EQ(durability("32c#0#1e#32#x#y").current, 30) << "a fifth part keeps its #";
}

TEST(WeaponIndicators, Tips) {
  testkit::ScreenFrame s;
  Effects table;
  // The key 812 is 32c in decimal. #2 and #3 take the 30 and 50 of the effect, while #1, whose
  // part is 0, stays as written.
  table.rows[812] = {812, "Usure #2 sur #3 (#1)", ""};
  const WeaponIndicators both{true, true};
  struct tc {
    double px, py;
    const Effects* table;
    std::string text;
    double x, y;
  };
  // Seen from the origin 100, 200, the two-handed tip stands at 77, 5 and the durability tip at
  // 27, 92. The pointer at 30, 115 is on the bar; at 70, 115 it is beside it, and the tip is empty
  // at 0, 0.
  const std::vector<tc> cases = {
      {100 + 80, 200 + 30, nullptr, "Arme à deux mains", 177, 205},
      {100 + 30, 200 + 115, nullptr, "Résistance : 30 / 50", 127, 292},
      {100 + 30, 200 + 115, &table, "Usure 30 sur 50 (#1)", 127, 292},
      {100 + 70, 200 + 115, nullptr, "", 0, 0},
  };
  for (const tc& c : cases) {
    const WeaponTip tip = both.Draw(s.batch, nullptr, "32c#0#1e#32#", "", c.table, 100, 200, c.px, c.py);
    EXPECT_EQ(tip.Text, c.text);
    EXPECT_EQ(tip.X, c.x) << c.text;
    EXPECT_EQ(tip.Y, c.y) << c.text;
  }
  // The fourth argument replaces the built-in two-handed text; the loop passes it empty and gets
  // "Arme à deux mains".
  EXPECT_EQ(both.Draw(s.batch, nullptr, "", "Deux mains", nullptr, 100, 200, 180, 230).Text, "Deux mains");
}

// A selected item in the items window, with its metadata.
struct viewerWindow : itemsWindow {
  explicit viewerWindow(std::vector<std::string> pictures = {}, std::string effects = {})
      : itemsWindow(std::move(pictures), std::move(effects)) {}
  // The files have to be written before the load, which replaces the panel's whole table.
  void meta(std::string items, std::string weapons = {}) {
    art.write("npc/items.tsv", items);
    if (!weapons.empty()) art.write("panels/weapons.tsv", weapons);
    p.itemMeta = loadItemMetadata(art.path());
  }
  // The selection is set by item id, without a click. The first frame still runs with the earlier
  // selection; the second draws the chosen item.
  void select(int64_t id) {
    frame();
    p.selectedItem = id;
    frame();
  }
  // The pen of the first drawn text that starts with prefix.
  std::optional<view::Point> pen(std::string_view prefix) const {
    for (const view::TextRun& t : s.batch.Texts()) {
      if (t.Text.starts_with(prefix)) return t.Pen;
    }
    // Empty when no drawn text matches, so a test asserts on the result before it reads the point.
    return std::nullopt;
  }
  size_t count(std::string_view prefix) const {
    size_t n = 0;
    for (const view::TextRun& t : s.batch.Texts()) n += t.Text.starts_with(prefix);
    return n;
  }
  std::string first(std::string_view prefix) const {
    for (const view::TextRun& t : s.batch.Texts()) {
      if (t.Text.starts_with(prefix)) return t.Text;
    }
    return {};
  }
};

// One repeated word makes every wrapped line start with "lorem" wherever the break falls, so
// count("lorem") is the number of lines drawn.
std::string words(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? " " : "") + std::string("lorem");
  return out;
}

// The text is the same 200 words throughout, so only the context changes the result: four lines,
// or one line that starts 35.05 lower (392 - 356.95). Narrow means that the first line holds fewer
// characters than the offline one.
TEST(ItemDescription, LinesAndWidthByContext) {
  struct tc {
    std::string name;
    int64_t tmpl;
    int64_t slot;
    std::string effects;
    bool online;
    size_t lines;
    bool narrow;
  };
  // The offline case has to stay first: it sets top and wide, which the later cases are compared
  // with. The last case repeats the item and effect of the one used both ways and differs only by
  // its row in the targets table.
  const std::vector<tc> cases = {
      {"offline", dump::ring, 2, "", false, 4, false},
      {"a bag item", dump::ring, -1, "", true, 4, false},
      {"a worn item", dump::ring, 2, "", true, 4, true},
      {"a consumable used at once", dump::potion, -1, "", true, 4, true},
      {"a consumable used both ways", dump::potion, -1, "6e#0#0#0", true, 1, false},
      {"a consumable on the quick bar", dump::potion, 40, "", true, 1, false},
      {"a consumable of neither", dump::potion, -1, "6e#0#0#0", true, 1, false},
  };
  std::string wide;
  double top = 0;
  for (const tc& c : cases) {
    viewerWindow w;
    w.add(1, c.tmpl, 1, c.slot, c.effects);
    const std::string table = c.name == "a consumable of neither" ? std::to_string(c.tmpl) + " 0\n" : "";
    if (!table.empty()) {
      w.art.write("hud/item-actions.txt", table);
      w.p.targetFlags = LoadTargets(w.art.path());
    }
    w.meta(std::to_string(c.tmpl) + "\t1\t1\t\t" + words(200) + "\t\n");
    // Without a session the worn ring keeps the full text width that the same ring loses online.
    if (!c.online) w.p.Session = nullptr;
    w.select(1);
    EXPECT_EQ(w.count("lorem"), c.lines) << c.name;
    ASSERT_TRUE(w.pen("lorem")) << c.name;
    if (c.name == "offline") top = w.pen("lorem")->Y;
    EXPECT_NEAR(w.pen("lorem")->Y - top, c.lines == 1 ? 392 - 356.95 : 0, 1) << c.name;
    if (c.name == "offline") wide = w.first("lorem");
    if (!wide.empty()) {
      EXPECT_EQ(w.first("lorem").size() < wide.size(), c.narrow) << c.name;
    }
  }
}

TEST(ItemDescription, HeaderKeysAndTheRule) {
  {
    viewerWindow w;
    // The text key is ITEM_DESCRIPTION_ followed by the whole description, its # included.
    w.art.write("panels/texts.tsv", "ITEM_DESCRIPTION_#12\tUn anneau ancien.\n");
    w.p.texts = loadTexts(w.art.path());
    w.add(1, dump::ring);
    w.add(2, dump::hat);
    w.meta(std::to_string(dump::ring) + "\t1\t1\tAnneau\t#12\t\n" + std::to_string(dump::hat) +
           "\t1\t1\tCoiffe\t#13\t\n");
    w.p.sets = std::make_shared<setTable>(setTable{{dump::hat, std::make_shared<itemSet>(itemSet{3, "Panoplie", {}})}});
    w.select(1);
    EXPECT_TRUE(w.drew("Catégorie : Anneau"));
    EXPECT_TRUE(w.drew("Un anneau ancien.")) << "the key with its text";
    // The rule under the header: a 0.7 high ink line as wide as the header.
    bool rule = false;
    for (const quad& q : quads(w.s.batch)) {
      if (q.c == palette::ink && std::abs(q.y1 - q.y0 - 0.7) < 0.01) rule = q.x1 - q.x0 < 300;
    }
    EXPECT_TRUE(rule);
    w.select(2);
    EXPECT_TRUE(w.drew("Panoplie (Catégorie : Coiffe)"));
    EXPECT_TRUE(w.drew("#13")) << "no text for the key: the raw description";
  }
}

TEST(ItemInfo, TabsFollowTheWeapon) {
  viewerWindow w;
  w.add(1, dump::sword);
  w.add(2, dump::ring);
  // The third column of the weapon line is the 4 behind "PA : 4". The ring has no such line and
  // therefore only two tabs.
  w.meta(std::to_string(dump::sword) + "\t1\t1\tÉpée\tUne épée\tCS>10\n" + std::to_string(dump::ring) +
             "\t1\t1\tAnneau\tUn anneau\t\n",
         std::to_string(dump::sword) + "\t5\t4\t1\t2\t50\t100\n");
  w.select(1);
  EXPECT_TRUE(w.drew("Caractéristiques"));
  w.click(230, 265);
  EXPECT_EQ(w.p.itemTab, 2);
  EXPECT_TRUE(w.drew("PA : 4"));
  w.click(150, 265);
  EXPECT_EQ(w.p.itemTab, 1);
  w.click(230, 265);
  // The selection goes by id, so the ring is still 2 once the sword has left the front of the
  // list.
  w.s.state.Items.erase(w.s.state.Items.begin());
  w.p.selectedItem = 2;
  w.frame();
  // The tab is set again after a frame on the ring, so the fallback has to work with an unchanged
  // selection too.
  w.p.itemTab = 2;
  w.frame();
  EXPECT_EQ(w.p.itemTab, 0) << "a non-weapon falls back to Effets";
  EXPECT_FALSE(w.drew("Caractéristiques"));
  w.click(230, 265);
  EXPECT_EQ(w.p.itemTab, 0) << "beyond the two tabs";
  w.click(120, 265);
  EXPECT_EQ(w.p.itemTab, 0);
}

// Gives 7d#1,7d#2 and so on; 7d is 125, the row the tests put in their effects table. The checks
// name no value above 9, so hexadecimal and decimal read the same.
std::string effectsOf(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::string("7d#") + std::to_string(i + 1);
  return out;
}

// All three rings share a template: the first is in the bag, the others are worn at positions 2
// and 4. The comparison takes position 2, whose ring has no effects. "Bonus 9" could come from the
// ring of position 4 or from a ninth row of the first ring, of which only eight are shown.
TEST(Details, TheEffectsBoxes) {
  viewerWindow w({}, "125\t+\tBonus #1\n");
  w.add(1, dump::ring, 1, -1, effectsOf(11));
  w.add(2, dump::ring, 1, 2, "");
  w.add(3, dump::ring, 1, 4, "7d#9");
  w.name(dump::ring, "Anneau");
  w.select(1);
  EXPECT_TRUE(w.drew("Effets   1-8 / 11"));
  EXPECT_TRUE(w.drew("Objet équipé")) << "the worn item of the first ring position";
  EXPECT_TRUE(w.drew("Aucun effet renseigné"));
  EXPECT_FALSE(w.drew("Bonus 9")) << "not the ring of position 4";
  // The box without effects is 84 high: its white frame from 212.
  bool box84 = false;
  // Quads are in screen units with the window at 242, 18, hence the 18 added here and the 242
  // added to x in later tests.
  for (const quad& q : quads(w.s.batch)) {
    if (q.c == palette::white && std::abs(q.y0 - (18 + 212)) < 0.01) box84 = box84 || std::abs(q.y1 - q.y0 - 84) < 0.01;
  }
  EXPECT_TRUE(box84);
  // A negative x is left of the window, over the boxes. Ten steps down stop at 11 - 8 = 3, the
  // last offset that still fills the eight rows.
  w.at(-100, 50);
  w.s.in.Wheel = -10;
  w.frame();
  EXPECT_EQ(w.p.effectOffset[0], 3);
  w.frame();
  EXPECT_TRUE(w.drew("Effets   4-11 / 11"));
  EXPECT_TRUE(w.p.groundCovered);

  viewerWindow worn;
  worn.add(1, dump::ring, 1, 2, "");
  worn.select(1);
  EXPECT_FALSE(worn.drew("Objet équipé")) << "a placed item has no boxes";
}

TEST(Details, LayoutWithSetsThePreviewAndShift) {
  struct tc {
    std::string name;
    bool set, preview, comparison, shift;
    std::vector<std::string> boxes;  // what is drawn left of the window, by its title, with its top
  };
  // The preview takes the upper place. A set then moves from 0 to 207 and displaces the
  // comparison, until Shift shows the comparison instead of the set.
  const std::vector<tc> cases = {
      {"comparison", false, false, true, false, {"Coiffe@0", "Chapeau@212"}},
      {"comparison under the preview", false, true, true, false, {"Chapeau@212"}},
      {"a set", true, false, false, false, {"Panoplie@0"}},
      {"a set and a comparison", true, false, true, false, {"Panoplie@0", "Chapeau@212"}},
      {"a set under the preview", true, true, true, false, {"Panoplie@207"}},
      {"a set under the preview with Shift", true, true, true, true, {"Chapeau@212"}},
      {"nothing", false, false, false, false, {}},
  };
  for (const tc& c : cases) {
    viewerWindow w(c.preview ? std::vector<std::string>{"CharacterPreview"} : std::vector<std::string>{});
    if (c.preview) w.p.InventoryFrames[0] = {std::make_shared<view::Tile>()};
    w.add(1, dump::hat);
    if (c.comparison) w.add(2, dump::hat, 1, 6);
    w.name(dump::hat, "Coiffe");
    w.s.cat.Items[dump::hat] = "Coiffe";
    if (c.set)
      w.p.sets = std::make_shared<setTable>(
          setTable{{dump::hat, std::make_shared<itemSet>(itemSet{3, "Panoplie", {dump::hat}})}});
    w.select(1);
    if (c.shift) w.s.in.Keys.Add(ui::key::Shift);
    w.frame();
    std::vector<std::string> got;
    for (const view::TextRun& t : w.s.batch.Texts()) {
      // The pen range keeps the titles left of the window. The number after @ is chosen by whether
      // the title is above or below 150, so it names the upper or lower place and is no measured
      // top. The order of got is the drawing order, which the cases fix as well.
      if (t.Pen.X > -240 && t.Pen.X < -220 && t.Bold && (t.Text == "Coiffe" || t.Text == "Panoplie")) {
        // The worn copy is named like the selected one: tell them by their top.
        const bool low = t.Pen.Y > 150;
        const std::string who = t.Text == "Panoplie" ? "Panoplie" : low ? "Chapeau" : "Coiffe";
        got.push_back(who + "@" + (who == "Panoplie" ? (low ? "207" : "0") : low ? "212" : "0"));
      }
    }
    EXPECT_EQ(got, c.boxes) << c.name;
  }
}

TEST(ItemSets, PiecesBonusRowsAndHints) {
  viewerWindow w({"ItemSetViewerItemBorder"}, "125\t+\tBonus #1\n");
  w.add(1, dump::hat);
  w.s.cat.Items[dump::hat] = "Coiffe";
  auto set = std::make_shared<itemSet>(itemSet{3, "Panoplie", {dump::hat, dump::ring, dump::amulet}});
  w.p.sets = std::make_shared<setTable>(setTable{{dump::hat, set}});
  const view::TileRef border = w.p.background("ItemSetViewerItemBorder");
  // A border is recognised by its size alone, a quad of 20 by 20.
  auto borders = [&] {
    size_t n = 0;
    for (const quad& q : quads(w.s.batch)) n += std::abs(q.x1 - q.x0 - 20) < 0.01 && std::abs(q.y1 - q.y0 - 20) < 0.01;
    return n;
  };
  w.select(1);
  EXPECT_EQ(borders(), 3u) << "a set the server did not report: every piece bordered";
  // The server's report is found under 3, the id given to the itemSet above. It names two of the
  // three pieces, and its six effects become the bonus rows.
  online::EquippedSet worn;
  worn.Templates = {dump::hat, dump::amulet};
  worn.Effects = effectsOf(6);
  w.s.state.ItemSets[3] = worn;
  w.frame();
  EXPECT_EQ(borders(), 1u) << "only the missing ring";
  EXPECT_TRUE(w.drew("Bonus 5"));
  EXPECT_FALSE(w.drew("Bonus 6")) << "five rows shown";
  bool bar = false;
  for (const quad& q : quads(w.s.batch))
    bar = bar || (q.c == palette::trackBeige && std::abs(q.x0 - (242 - 25)) < 0.01);
  EXPECT_TRUE(bar) << "six rows: a scroll bar at -25";
  // The pieces start at -222, 175 and stand 22 apart, so this is the second one, the ring, and the
  // next pointer position is the hat.
  w.at(-222 + 22 + 5, 175 + 5);
  w.frame();
  EXPECT_EQ(w.p.hint, "Objet") << "the ring has no name";
  w.at(-222 + 5, 175 + 5);
  w.frame();
  EXPECT_EQ(w.p.hint, "Coiffe");
}

}  // namespace
}  // namespace panels

namespace panels {
namespace {

TEST(ItemDescription, ALongTextNarrowsForItsScrollBar) {
  for (const int n : {6, 200}) {
    viewerWindow w;
    w.add(1, dump::ring);
    w.meta(std::to_string(dump::ring) + "\t1\t1\t\t" + words(n) + "\t\n");
    w.select(1);
    bool bar = false;
    for (const quad& q : quads(w.s.batch))
      bar = bar || (q.c == palette::trackBeige && std::abs(q.x0 - (242 + 311)) < 0.01);
    EXPECT_EQ(bar, n == 200) << "the bar stands at the narrowed width plus 13";
    // Every drawn line fits the narrowed width.
    for (const view::TextRun& t : w.s.batch.Texts()) {
      if (t.Text.starts_with("lorem")) {
        EXPECT_LE(measure(w.s.batch, regularFont, t.Text), n == 200 ? 294 : 306) << t.Text;
      }
    }
    w.at(100, 370);
    // Two steps down move the long text by two; the short one has nothing to scroll and stays at
    // 0.
    w.s.in.Wheel = -2;
    w.frame();
    EXPECT_EQ(w.p.descriptionOffset, n == 200 ? 2 : 0);
  }
}

}  // namespace
}  // namespace panels
