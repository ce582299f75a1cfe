#include <gtest/gtest.h>

#include "native/npcui/npc_test_support.h"

namespace npcui {
namespace {

constexpr int64_t enter = 13, escape = 27;

struct viewerFixture : hostFixture {
  viewerFixture() {
    EXPECT_TRUE(prepare());
    cat.Items[1] = "Épée du test";
    cat.ItemInfo[1] = "Niveau 12   /   3 livres";
    itemInfo& sword = host.trade.metadata[1];
    sword.kind = "Épée";
    sword.description = "Une lame.";
    sword.requirements = "CS>10";
    sword.weapon = weaponStats{5, 4, 1, 1, 50, 100};
    cat.Items[2] = "Anneau";
    host.trade.metadata[2].description = "#7";
  }
  void draw(int64_t tmpl, int64_t price = -1, double width = 316) {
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
  f.click(10 + 207 + 20, 20 + 25 + 5);
  f.draw(1);
  EXPECT_EQ(f.host.trade.state.detailTab, 2);
  f.draw(1);
  EXPECT_TRUE(f.saw("PA : 4"));
  EXPECT_TRUE(f.saw("Portée : 1 à 1"));
  EXPECT_TRUE(f.saw("Critique : 1/50 - Échec : 1/100"));
  f.draw(2);
  EXPECT_FALSE(f.saw("Caractéristiques")) << "two tabs";
  EXPECT_EQ(f.host.trade.state.detailTab, 0);
}

TEST(ItemViewer, ConditionRowsAndTheirScrollBar) {
  viewerFixture f;
  f.host.trade.state.detailTab = 1;
  f.draw(1);
  EXPECT_TRUE(f.saw("Force > 10")) << testing::PrintToString(f.seen());
  f.host.trade.metadata[1].requirements = "CS>1&CI>2&CA>3&CW>4&CC>5";
  f.draw(1);
  // Five rows: a scroll bar, rows of 214; slots are the khaki fills at x 102.
  int slots = 0;
  for (size_t q = 0; q < f.quads(); ++q) {
    const view::Box box = quadBox(f.b.Vertices, q);
    if (box.X == 102 && box.H == 20 && (quadTint(f.b.Vertices, q) == khaki || quadTint(f.b.Vertices, q) == lightKhaki)) {
      ++slots;
      EXPECT_EQ(box.W, 214);
    }
  }
  EXPECT_EQ(slots, 4);
  f.point(150, 20 + 45 + 30);
  f.in.Wheel = -3;
  f.draw(1);
  EXPECT_EQ(f.host.trade.state.detailOffset, 1) << "the wheel over the rows, at most rows - 4";

  f.host.trade.metadata[2].requirements = "";
  f.draw(2);
  EXPECT_TRUE(f.saw("Aucune condition"));
}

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
      underlined = underlined || (std::abs(box.H - 0.7) < 1e-4 && quadTint(f.b.Vertices, q) == brown);
    }
    EXPECT_EQ(underlined, c.underline) << c.tmpl;
  }
}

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

TEST(ItemViewer, UnknownTemplate) {
  viewerFixture f;
  f.host.trade.state.detailTab = 1;
  f.draw(99);
  EXPECT_FALSE(f.saw("Niv. "));
  EXPECT_TRUE(f.saw("Aucune condition"));
}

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
