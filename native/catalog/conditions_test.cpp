/*
 * Tests the display rows as whole lists, so their order and number count as well as their texts.
 * The lookup comes from a small map of texts, and an empty map brings out the built-in French
 * ones. Condition cases run with a filled catalogue, with none, and with a lookup that overrides
 * the texts; the weapon rows are checked last.
 */
#include "native/catalog/conditions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "native/catalog/catalog.h"

namespace {

using Rows = std::vector<std::string>;

// The returned function owns the map, so it can outlive the call. The std::less<> comparator lets
// find take the string_view key directly.
catalog::TextLookup table(std::map<std::string, std::string, std::less<>> texts) {
  return [texts = std::move(texts)](std::string_view key) {
    auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
  };
}

TEST(ConditionRowsTest, BuiltinTexts) {
  catalog::Catalog cat;
  cat.Items[123] = "Clef du Donjon";
  cat.Classes[3] = "Orbalde";
  struct Case {
    std::string expr;
    Rows want;
  };
  // The pairs fix the less obvious rules. "CS>=5" splits after ">", and "PM=1|CS>10" keeps its
  // "ou" although the first alternative writes no row. "PZ" cuts off what follows it in its
  // clause. In " CM > 2 " the inner spaces stay in both code and value, so the code matches no
  // label and the row has double spaces.
  for (const Case& c : std::vector<Case>{
           {"", {"Aucune condition"}},
           {"   ", {"Aucune condition"}},
           {"CS>100", {"Force > 100"}},
           {"CS>100|CA>100", {"Force > 100", "ou Agilité > 100"}},
           {"CS!5", {"Force ≠ 5"}},
           {"CS>=5", {"Force > =5"}},
           {"PS=1", {"Sexe = Féminin"}},
           {"PS=0", {"Sexe = Masculin"}},
           {"PS=10", {"Sexe = Masculin"}},
           {"PO=123", {"Posséder Clef du Donjon"}},
           {"PO!123", {"Ne pas posséder Clef du Donjon"}},
           {"PO=124", {"Posséder 124"}},
           {"CS>1|PO=123", {"Force > 1", "Posséder Clef du Donjon"}},
           {"BI=0", {"Inutilisable"}},
           {"CS>1|BI=0", {"Force > 1", "Inutilisable"}},
           {"PG=3", {"Classe = Orbalde"}},
           {"PG=4", {"Classe = 4"}},
           {"PZ=1|CS>10", {}},
           {"CS>10|PZ=1|CA>3", {"Force > 10"}},
           {"PZ=1&PM=2", {}},
           {"PM=1|CS>10", {"ou Force > 10"}},
           {"(CS>10|CA>10)&PL>5", {"Force > 10", "ou Agilité > 10", "Niveau > 5"}},
           {"CS>1&&CV>2", {"Force > 1", "Vitalité > 2"}},
           {"plain text", {"plain text"}},
           {"=5", {"=5"}},
           {"CS>1| =5 ", {"Force > 1", "=5"}},
           {"XYZ<3", {"XYZ < 3"}},
           {"Qq=3", {"Qq = 3"}},
           {"CM>2", {"PM > 2"}},
           {" CM > 2 ", {"CM  >  2"}},
           {"PJ=24,3", {"Niveau de métier = 24,3"}},
       }) {
    EXPECT_EQ(catalog::ConditionRows(&cat, c.expr, table({})), c.want) << c.expr;
  }
}

TEST(ConditionRowsTest, AbsentCatalogue) {
  // Without a catalogue the item and class are shown by their numbers.
  EXPECT_EQ(catalog::ConditionRows(nullptr, "PO=123&PG=3", table({})), (Rows{"Posséder 123", "Classe = 3"}));
  // Here the lookup itself is null, which must act like one that knows no key.
  EXPECT_EQ(catalog::ConditionRows(nullptr, "CS>1", nullptr), (Rows{"Force > 1"}));
}

TEST(ConditionRowsTest, LookupTextsComeFirst) {
  // The list splits into five names, of which the third is empty, the fourth blank and the fifth "
  // Agility", trimmed for display. "%1" appears twice in the possession text to show that both are
  // replaced.
  auto lookup = table({
      {"NO_CONDITIONS", "None"},
      {"ITEM_CHARACTERISTICS", "Strength, Base strength,, , Agility"},
      {"ITEM_OR", "or"},
      {"ITEM_NO", "!="},
      {"ITEM_DO_POSSESS", "Own %1 (%1)"},
      {"FEMELE", "Female"},
      {"conditionJob24", "Mineur"},
      {"conditionFeat7", "Don de feu"},
      {"LEVEL_SMALL", "Lvl"},
  });
  struct Case {
    std::string expr;
    Rows want;
  };
  // Job 24 with level 3 gets the level word inside the brackets, but feat 7 gets only its number.
  // Job 25 has no text, so its value stays "25,3".
  for (const Case& c : std::vector<Case>{
           {"", {"None"}},
           {"CS!1|Cs>2", {"Strength != 1", "or Base strength > 2"}},
           // Empty and blank names fall back to the code.
           {"CV=1&Cv=1&CA=2", {"CV = 1", "Cv = 1", "Agility = 2"}},
           // Positions beyond the list count as empty.
           {"PL>5", {"PL > 5"}},
           {"PO=9", {"Own 9 (9)"}},
           {"PS=1", {"PS = Female"}},
           {"PJ=24,3", {"PJ = Mineur (Lvl 3)"}},
           {"Pj=24", {"Pj = Mineur"}},
           {"PJ=25,3", {"PJ = 25,3"}},
           {"Pg=7,2", {"Pg = Don de feu (2)"}},
       }) {
    EXPECT_EQ(catalog::ConditionRows(nullptr, c.expr, lookup), c.want) << c.expr;
  }
}

TEST(ConditionRowsTest, AgilityLabelFallsToTheSecondPosition) {
  // Position 4 is blank, position 12 named: CA takes the later name.
  std::string names;
  // The final comma adds an empty 33rd name, which lies beyond the 32 codes and is never reached.
  for (int i = 0; i < 32; ++i) names += (i == 4 ? " " : i == 12 ? "Agi" : "n" + std::to_string(i)) + std::string(",");
  EXPECT_EQ(catalog::ConditionRows(nullptr, "CA>1", table({{"ITEM_CHARACTERISTICS", names}})), (Rows{"Agi > 1"}));
}

TEST(WeaponRowsTest, Rows) {
  auto lookup = table({{"ITEM_AP", "PA : %1"},
                       {"ITEM_RANGE", "Portée : %1"},
                       {"TO_RANGE", "à"},
                       {"ITEM_CRITICAL_BONUS", "Bonus CC : %1"},
                       {"ITEM_CRITICAL", "CC : 1/%1"},
                       {"ITEM_MISS", "EC : 1/%1"}});
  // A low range of 0 is left out, and with both rates at 0 there is no fourth row.
  EXPECT_EQ(catalog::WeaponRows(lookup, 0, 4, 0, 1, 0, 0), (Rows{"PA : 4", "Portée : 1", "Bonus CC : 0"}));
  EXPECT_EQ(catalog::WeaponRows(lookup, 3, 5, 2, 6, 50, 0),
            (Rows{"PA : 5", "Portée : 2 à 6", "Bonus CC : +3", "CC : 1/50"}));
  // Equal ranges are still written as a pair, because only a low range of 0 shortens the text.
  EXPECT_EQ(catalog::WeaponRows(lookup, -2, 5, 1, 1, 0, 100),
            (Rows{"PA : 5", "Portée : 1 à 1", "Bonus CC : -2", "EC : 1/100"}));
  // With both rates set they share one row, critical first.
  EXPECT_EQ(catalog::WeaponRows(lookup, 1, 3, 0, 1, 20, 30),
            (Rows{"PA : 3", "Portée : 1", "Bonus CC : +1", "CC : 1/20 - EC : 1/30"}));
  // No built-in texts here: an empty lookup gives empty rows.
  EXPECT_EQ(catalog::WeaponRows(table({}), 1, 3, 2, 4, 0, 0), (Rows{"", "", ""}));
}

}  // namespace
