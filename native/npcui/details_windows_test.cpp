/*
 * Draws the item viewer and the item confirmation into a vertex batch and checks the texts, quads
 * and colours that come out, along with the tab, scroll and tip state left behind. The viewer
 * tests share a fixture with one weapon and one plain item, and place the viewer at (10, 20), so
 * expected positions are that origin plus an offset inside the viewer. Input is set before a draw
 * and its effect is read afterwards. State persists between draws of one fixture, so the order of
 * the steps within a test matters.
 */
#include <gtest/gtest.h>

#include "native/npcui/npc_test_support.h"

namespace npcui {
namespace {

constexpr int64_t enter = 13, escape = 27;

// Item 1 has a weapon, a kind and a condition; item 2 has only a description key, which makes it
// the two-tab case. The constructor uses EXPECT because gtest's ASSERT macros return from the
// function and cannot be used in constructors.
struct viewerFixture : hostFixture {
  viewerFixture() {
    EXPECT_TRUE(prepare());
    cat.Items[1] = "Épée du test";
    cat.ItemInfo[1] = "Niveau 12   /   3 livres";
    itemInfo& sword = host.trade.metadata[1];
    sword.kind = "Épée";
    sword.description = "Une lame.";
    sword.requirements = "CS>10";
    // Filled by position: 4 shows up as the "PA" row, 1 and 1 as the range, 50 and 100 as the
    // critical and failure odds.
    sword.weapon = panels::WeaponStats{5, 4, 1, 1, 50, 100};
    cat.Items[2] = "Anneau";
    host.trade.metadata[2].description = "#7";
  }
  void draw(int64_t tmpl, int64_t price = -1, double width = 316) {
    // Emptied so that saw() finds only what this draw produced. The click is dropped after the
    // draw so that it acts once.
    b.Vertices.clear();
    host.viewerWidth(online::Item{9, tmpl, 1, -1, ""}, cat, price, 10, 20, width, at());
    in.Clicked = false;
  }
};

TEST(ItemViewer, WeaponTabsFallBackForOtherItems) {
  viewerFixture f;
  f.draw(1);
  // The selected tab's bold caption is wider in the test font than its 45
  // units allow.
  EXPECT_TRUE(f.saw("Ef..."));
  EXPECT_TRUE(f.saw("Conditions"));
  EXPECT_TRUE(f.saw("Caractéristiques"));
  EXPECT_TRUE(f.saw("Épée du test"));
  EXPECT_TRUE(f.saw("Niv. 12"));
  EXPECT_TRUE(f.saw("3 livres"));
  f.save("npc_viewer_weapon");
  // 207 is the left offset of the third tab and 25 the top of the tab strip, so this lands inside
  // "Caractéristiques".
  f.click(10 + 207 + 20, 20 + 25 + 5);
  f.draw(1);
  EXPECT_EQ(f.host.trade.state.detailTab, 2);
  f.draw(1);
  EXPECT_TRUE(f.saw("PA : 4"));
  EXPECT_TRUE(f.saw("Portée : 1 à 1"));
  EXPECT_TRUE(f.saw("Critique : 1/50 - Échec : 1/100"));
  // Item 2 has no weapon, so the tab left at 2 by the previous draws has to return to 0.
  f.draw(2);
  EXPECT_FALSE(f.saw("Caractéristiques")) << "two tabs";
  EXPECT_EQ(f.host.trade.state.detailTab, 0);
}

TEST(ItemViewer, ConditionRowsAndTheirScrollBar) {
  viewerFixture f;
  f.host.trade.state.detailTab = 1;
  f.draw(1);
  EXPECT_TRUE(f.saw("Force > 10")) << testing::PrintToString(f.seen());
  // Changing the requirements of the same item must rebuild the cached rows, not just changing the
  // item.
  f.host.trade.metadata[1].requirements = "CS>1&CI>2&CA>3&CW>4&CC>5";
  f.draw(1);
  // Five rows: a scroll bar, rows of 214; slots are the khaki fills at x 102.
  int slots = 0;
  for (size_t q = 0; q < f.quads(); ++q) {
    const view::Box box = quadBox(f.b.Vertices, q);
    if (box.X == 102 && box.H == 20 &&
        (quadTint(f.b.Vertices, q) == khaki || quadTint(f.b.Vertices, q) == lightKhaki)) {
      ++slots;
      EXPECT_EQ(box.W, 214);
    }
  }
  EXPECT_EQ(slots, 4);
  // Puts the pointer on the second row. Three notches down are asked for, but five rows in four
  // slots allow an offset of 1 at most.
  f.point(150, 20 + 45 + 30);
  f.in.Wheel = -3;
  f.draw(1);
  EXPECT_EQ(f.host.trade.state.detailOffset, 1) << "the wheel over the rows, at most rows - 4";

  f.host.trade.metadata[2].requirements = "";
  // The conditions tab stays open across items, and empty requirements still give one row.
  f.draw(2);
  EXPECT_TRUE(f.saw("Aucune condition"));
}

// Covers a category placed above plain text, a "#7" key with a loaded text, and the same key
// without one, which is shown as it is. Only the item with a category may have an underline.
TEST(ItemViewer, Description) {
  struct testCase {
    int64_t tmpl;
    std::string texts;
    std::vector<std::string> lines;
    bool underline;
  } cases[] = {
      {1, "", {"Catégorie : Épée", "Une lame."}, true},
      {2, "ITEM_DESCRIPTION_#7\tUn anneau d'or.\n", {"Un anneau d'or."}, false},
      {2, "", {"#7"}, false},
  };
  for (const testCase& c : cases) {
    viewerFixture f;
    if (!c.texts.empty()) {
      f.write("panels/texts.tsv", c.texts);
      ASSERT_TRUE(f.host.details(f.art()));
      f.host.trade.metadata[2].description = "#7";
    }
    f.draw(c.tmpl);
    for (const std::string& l : c.lines) EXPECT_TRUE(f.saw(l)) << l << " in " << testing::PrintToString(f.seen());
    bool underlined = false;
    for (size_t q = 0; q < f.quads(); ++q) {
      const view::Box box = quadBox(f.b.Vertices, q);
      // The underline is recognised by its 0.7 height and its colour; the tolerance is there
      // because 0.7 has no exact binary form.
      underlined = underlined || (std::abs(box.H - 0.7) < 1e-4 && quadTint(f.b.Vertices, q) == brown);
    }
    EXPECT_EQ(underlined, c.underline) << c.tmpl;
  }
}

// A price of -1 draws no number, while 0 does. Widening from 316 to 376 must move the level by
// exactly the 60 units added.
TEST(ItemViewer, PriceAndWidth) {
  viewerFixture f;
  f.draw(1, -1);
  EXPECT_FALSE(f.saw("0"));
  f.draw(1, 0);
  EXPECT_TRUE(f.saw("0"));
  f.draw(1, 12345);
  EXPECT_TRUE(f.saw("12 345"));
  f.draw(1, -1, 316);
  const double narrow = testkit::FindText(f.b, "Niv. 12")->X;
  f.draw(1, -1, 376);
  EXPECT_DOUBLE_EQ(testkit::FindText(f.b, "Niv. 12")->X, narrow + 60);
}

// The effects tab reads the item's own effect string through the effect
// table of hud/effects.tsv, coloured by each row's sign.
TEST(ItemViewer, EffectRowsBySign) {
  viewerFixture f;
  // The last line has no tabs and must not make loading fail.
  f.write("hud/effects.tsv", "100\t-\t#1{~1~2 à }#2 dégâts\n125\t+\tForce : #1\n999\t/\tSpécial #1\nbad line\n");
  ASSERT_TRUE(f.host.itemData(f.art()));
  f.host.trade.metadata[1].weapon = panels::WeaponStats{5, 4, 1, 1, 50, 100};
  f.b.Vertices.clear();
  // Effect ids and parameters are hexadecimal: 64 is 100, 7d is 125 and 3e7 is 999, matching the
  // table's rows, and the "a" after 7d becomes the 10 in "Force : 10".
  f.host.viewerWidth(online::Item{9, 1, 1, -1, "64#3#7#0#1d5+2,7d#a#0#0#,3e7#2#0#0#"}, f.cat, -1, 10, 20, 316, f.at());
  struct want {
    std::string text;
    view::Colour col;
  } rows[] = {{"3 à 7 dégâts", darkRed}, {"Force : 10", green}, {"Spécial 2", brown}};
  for (const want& w : rows) {
    const std::optional<testkit::SeenText> seen = testkit::FindText(f.b, w.text);
    ASSERT_TRUE(seen) << w.text << " in " << testing::PrintToString(f.seen());
    EXPECT_EQ(seen->Tint, w.col) << w.text;
  }
  f.host.trade.state.detailTab = 1;
  f.b.Vertices.clear();
  f.host.viewerWidth(online::Item{9, 1, 1, -1, "64#3#7#0#1d5+2"}, f.cat, -1, 10, 20, 316, f.at());
  EXPECT_FALSE(f.saw("3 à 7 dégâts")) << "only on the effects tab";
}

TEST(ItemViewer, EffectTableLoading) {
  {
    viewerFixture f;  // no hud/effects.tsv: no rows, no error
    ASSERT_TRUE(f.host.itemData(f.art()));
    EXPECT_EQ(f.host.trade.effects, nullptr);
    f.draw(1);
    EXPECT_TRUE(f.saw("Conditions"));
  }
  viewerFixture f;
  // A directory under the table's name exists but cannot be read as a file, which separates this
  // case from the missing table above.
  std::filesystem::create_directories(f.art() / "hud" / "effects.tsv");
  EXPECT_FALSE(f.host.itemData(f.art())) << "an unreadable table is an error";
}

// The two-hands mark with its tooltip and the durability bar of an
// ethereal weapon, drawn at the viewer's origin.
TEST(ItemViewer, WeaponIndicators) {
  viewerFixture f;
  f.write("panels/texts.tsv", "TWO_HANDS_WEAPON\tÀ deux mains\n");
  f.write("hud/effects.tsv", "812\t/\tUsure : #2 sur #3\n");
  ASSERT_TRUE(f.host.itemData(f.art()));
  f.host.trade.metadata[1].weapon = panels::WeaponStats{5, 4, 1, 1, 50, 100};
  f.host.trade.metadata[1].indicators = {true, true};
  // 32c is 812 in hexadecimal, the row written above. Its second and third parameters, 3 and a,
  // give "Usure : 3 sur 10".
  const online::Item sword{9, 1, 1, -1, "32c#0#3#a#0"};
  auto draw = [&] {
    f.b.Vertices.clear();
    // The viewer writes a tip only when it has one, so without this the last check, with the
    // pointer on neither mark nor bar, would see the previous tip.
    f.host.trade.state.tipText.clear();
    f.host.viewerWidth(sword, f.cat, -1, 10, 20, 316, f.at());
  };
  f.point(10 + 80, 20 + 30);
  draw();
  EXPECT_EQ(f.host.trade.state.tipText, "À deux mains");
  EXPECT_EQ(f.host.trade.state.tipX, 10 + 77);
  EXPECT_EQ(f.host.trade.state.tipY, 20 + 5);
  // The bar: 3 of 10 is below 4, so its filled part is red and 11 wide.
  bool red = false;
  for (size_t q = 0; q < f.quads(); ++q) {
    const view::Box box = quadBox(f.b.Vertices, q);
    red = red || (box.X == 10 + 28 && box.W == 11 && quadTint(f.b.Vertices, q) == view::Colour{255, 0, 0, 255});
  }
  EXPECT_TRUE(red);
  f.point(10 + 40, 20 + 115);
  draw();
  EXPECT_EQ(f.host.trade.state.tipText, "Usure : 3 sur 10");
  f.point(10 + 200, 20 + 150);
  draw();
  EXPECT_EQ(f.host.trade.state.tipText, "");
}

// Template 99 is in neither the catalogue nor the metadata: the level is left out and the
// conditions tab still has its single row.
TEST(ItemViewer, UnknownTemplate) {
  viewerFixture f;
  f.host.trade.state.detailTab = 1;
  f.draw(99);
  EXPECT_FALSE(f.saw("Niv. "));
  EXPECT_TRUE(f.saw("Aucune condition"));
}

// Without a key the answer stays at its default. Enter and Escape both set the first flag, and the
// second tells yes from no.
TEST(ItemConfirmation, AnswersOnTheStage) {
  struct testCase {
    int64_t key;
    Answer want;
  } cases[] = {{0, {}}, {enter, {true, true}}, {escape, {true, false}}};
  for (const testCase& c : cases) {
    hostFixture f;
    ASSERT_TRUE(f.prepare());
    if (c.key) f.press(c.key);
    f.b.Vertices.clear();
    EXPECT_EQ(f.host.DrawItemConfirmation(f.b, "Détruire cet objet ?", f.in), c.want) << c.key;
    EXPECT_TRUE(f.saw("Question"));
    EXPECT_TRUE(f.saw("Détruire cet objet ?"));
  }
}

}  // namespace
}  // namespace npcui
