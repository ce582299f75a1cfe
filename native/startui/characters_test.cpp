/*
 * Drives the character list and the creation form through a test driver: a frame takes made-up
 * input and returns the action, after which the test reads the UI's fields or the texts drawn.
 * Clicks are given in stage coordinates, so they depend on the layout in the screen code. Time
 * moves when a test advances the driver's clock, which makes the double-click and random-name
 * limits exact. The last test calls the answers to a creation directly on a UI, without drawing.
 */
#include <gtest/gtest.h>

#include "native/startui/startui_test_support.h"

namespace startui {
namespace {

namespace key = ::ui::key;
using namespace std::chrono_literals;

// The look 10 is also the number spriteKey would build for class 1 with sex 0.
online::Character hero(int64_t id, std::string name, int64_t level = 1) {
  online::Character c;
  c.ID = id;
  c.Name = std::move(name);
  c.Level = level;
  c.Class = 1;
  c.GFX = 10;
  return c;
}

// Ids start at 1, because a character with id 0 has no delete button. The names carry the same
// number, so index 1 is "Héros2".
std::vector<online::Character> heroes(int n) {
  std::vector<online::Character> out;
  for (int i = 1; i <= n; ++i) out.push_back(hero(i, "Héros" + std::to_string(i)));
  return out;
}

// The centre x of card slot i.
constexpr int cardX[] = {116, 243, 371, 500, 630};

TEST(CharacterList, KeysWrapAround) {
  struct Case {
    int n;
    int64_t index;
    int64_t key;
    int64_t want;
  };
  // Both ends of the list, Tab as a second Right, and a single character, where Left must come
  // back to itself.
  const Case cases[] = {{3, 2, key::Right, 0}, {3, 0, key::Left, 2}, {3, 1, key::Tab, 2}, {1, 0, key::Left, 0}};
  for (const Case& c : cases) {
    driver d;
    d.ui.Roster(heroes(c.n));
    d.ui.index = c.index;
    EXPECT_EQ(d.frame(press(c.key)), Nothing);
    EXPECT_EQ(d.ui.index, c.want) << c.n << " " << c.index;
    EXPECT_EQ(d.ui.Selected, (*d.ui.Choices)[size_t(c.want)].Name);
  }
}

TEST(CharacterList, PagesThroughSevenCharacters) {
  driver d;
  d.ui.Roster(heroes(7));
  // Six steps from index 0 reach the seventh character, and the page follows: it now shows indexes
  // 2 to 6, so "Héros2" at index 1 is out of sight.
  for (int i = 0; i < 6; ++i) d.frame(press(key::Right));
  EXPECT_EQ(d.ui.index, 6);
  EXPECT_EQ(d.ui.first, 2);
  EXPECT_TRUE(d.drew("Héros7"));
  EXPECT_FALSE(d.drew("Héros2"));
  d.frame(click(680, 450));  // the right arrow: nothing further
  EXPECT_EQ(d.ui.first, 2);
  d.frame(click(55, 450));  // the left arrow brings the selection along
  EXPECT_EQ(d.ui.first, 1);
  EXPECT_EQ(d.ui.index, 5);
  EXPECT_EQ(d.ui.Selected, "Héros6");
  // The selection sits on the first card of the page, so the right arrow scrolls it out and must
  // push it on to index 2.
  d.ui.index = 1;
  d.frame(click(680, 450));
  EXPECT_EQ(d.ui.first, 2);
  EXPECT_EQ(d.ui.index, 2);

  // Five characters fill the page exactly: neither arrow has anywhere to go.
  driver five;
  five.ui.Roster(heroes(5));
  five.frame(click(55, 450));
  five.frame(click(680, 450));
  EXPECT_EQ(five.ui.first, 0);
  EXPECT_TRUE(five.drew("Niveau 1"));
}

TEST(CharacterList, ClicksSelectAndADoubleClickPlays) {
  driver d;
  d.ui.Roster(heroes(3));
  EXPECT_EQ(d.frame(click(cardX[1], 300)), Nothing);
  EXPECT_EQ(d.ui.index, 1);
  // Below the 400 ms limit, so the second click on the same card plays.
  d.clock.Advance(300ms);
  EXPECT_EQ(d.frame(click(cardX[1], 300)), Play);
  EXPECT_EQ(d.ui.Selected, "Héros2");

  d.clock.Advance(1s);
  d.frame(click(cardX[2], 300));
  d.clock.Advance(500ms);
  EXPECT_EQ(d.frame(click(cardX[2], 300)), Nothing);  // too slow: only selects
  d.clock.Advance(100ms);
  EXPECT_EQ(d.frame(click(cardX[0], 300)), Nothing);  // another card never plays at once
  d.clock.Advance(100ms);
  EXPECT_EQ(d.frame(click(cardX[0], 300)), Play);
  EXPECT_EQ(d.ui.Selected, "Héros1");

  // The keys and buttons act on the selection the clicks left behind.
  EXPECT_EQ(d.frame(press(key::Enter)), Play);
  EXPECT_EQ(d.frame(click(360, 440)), Play);  // Jouer
  EXPECT_EQ(d.frame(press(key::Escape)), Back);
  EXPECT_EQ(d.frame(click(100, 460)), Back);  // Retour
  // An old message must not follow the player into the creation form.
  d.ui.Error = "old";
  EXPECT_EQ(d.frame(click(500, 460)), Nothing);  // Créer un personnage
  EXPECT_TRUE(d.ui.creating);
  EXPECT_TRUE(d.ui.Error.empty());
}

TEST(CharacterList, DeleteBoxStartsADeletionOverTheCard) {
  struct Case {
    std::string question;
    int64_t level, answerLevel;
    bool ask;
  };
  // With an answer level of 0 the question is asked from level 20 on: 20 asks, 19 does not. A
  // level of its own replaces that limit, so 30 spares level 25 and 3 catches level 5. Without a
  // question nothing is asked, even at level 60.
  const Case cases[] = {
      {"Ma ville ?", 25, 0, true},   {"Ma ville ?", 20, 0, true},  {"Ma ville ?", 19, 0, false}, {"", 60, 0, false},
      {"Ma ville ?", 25, 30, false}, {"Ma ville ?", 30, 30, true}, {"Ma ville ?", 5, 3, true},
  };
  for (const Case& c : cases) {
    driver d;
    std::vector<online::Character> list = heroes(3);
    list[1].Level = c.level;
    list[1].DeleteAnswerLevel = c.answerLevel;
    d.ui.SecretQuestion = c.question;
    d.ui.Roster(list);
    d.ui.Error = "old";
    // The second card's centre is 61 + 127.5 + 55 = 243.5 and its button spans 282.3 to 294.3, so
    // x 288 hits it; y 408 is the middle of 402 to 414.
    window::Input in = click(cardX[1] + 45, 408);
    in.Pressed.Add(key::Enter);  // the rest of the frame sees no input
    EXPECT_EQ(d.frame(in), Nothing);
    EXPECT_EQ(d.ui.remove.id, 2);
    EXPECT_EQ(d.ui.remove.name, "Héros2");
    EXPECT_EQ(d.ui.remove.ask, c.ask) << c.question << " " << c.level << " " << c.answerLevel;
    EXPECT_EQ(d.ui.index, 1);
    EXPECT_TRUE(d.ui.last.IsZero());  // the card box underneath took no click
    EXPECT_TRUE(d.ui.Error.empty());
  }
  // A character without an id has no delete box: the click selects.
  driver d;
  std::vector<online::Character> list = heroes(2);
  list[1].ID = 0;
  d.ui.Roster(list);
  d.frame(click(cardX[1] + 45, 408));
  // Id 0 means that no deletion was started.
  EXPECT_EQ(d.ui.remove.id, 0);
  EXPECT_EQ(d.ui.index, 1);
}

TEST(CreationForm, NameRules) {
  struct Case {
    std::string name;
    Action act;
    std::string error;
    std::string selected;
  };
  // Spaces and tabs around the name are cut before the checks, so " Héros1 " is still a duplicate,
  // and three spaces count as no name. The comparison heeds case, which lets "héros1" through.
  const Case cases[] = {
      {"  Nouveau \t", Create, "", "Nouveau"},
      {"", Nothing, "Choisissez un nom.", ""},
      {"   ", Nothing, "Choisissez un nom.", ""},
      {"a;b", Nothing, "Nom de personnage invalide.", ""},
      {"a|b", Nothing, "Nom de personnage invalide.", ""},
      {"Héros1", Nothing, "Ce nom est déjà utilisé.", ""},
      {" Héros1 ", Nothing, "Ce nom est déjà utilisé.", ""},
      {"héros1", Create, "", "héros1"},
  };
  for (const Case& c : cases) {
    driver d;
    d.ui.Roster(heroes(2));
    d.ui.creating = true;
    d.ui.name = c.name;
    EXPECT_EQ(d.frame(press(key::Enter)), c.act) << c.name;
    EXPECT_EQ(d.ui.Error, c.error) << c.name;
    EXPECT_EQ(d.ui.Selected, c.selected) << c.name;
    // The trimmed name also replaces the one in the field.
    if (c.act == Create) {
      EXPECT_EQ(d.ui.name, c.selected);
    }
  }
}

TEST(CreationForm, TypingBackAndRandomNames) {
  driver d;
  // A missing list ends up as an empty one, which makes the form's Back return to the flow below.
  d.ui.Roster(std::nullopt);
  ASSERT_TRUE(d.ui.Choices->empty());
  d.ui.Error = "Choisissez un nom.";
  // "A", "é" and the 18 letters from b to s make 20; the rest of the alphabet finds no room.
  d.frame(typed("Aé€\tbcdefghijklmnopqrstuvwxyz"));
  EXPECT_EQ(d.ui.name, "Aébcdefghijklmnopqrs");  // 20 runes: "€" and the tab dropped
  EXPECT_TRUE(d.ui.Error.empty());
  d.ui.Error = "kept";
  d.frame(typed("z"));  // full: nothing changes, the message stays
  EXPECT_EQ(d.ui.Error, "kept");
  d.frame(press(key::Backspace));
  EXPECT_EQ(d.ui.name.size(), 20u);  // 19 runes, one of them two bytes
  EXPECT_TRUE(d.ui.Error.empty());

  EXPECT_EQ(d.frame(click(505, 465)), RandomName);
  // Exactly 500 ms is still too soon, as the limit must be passed.
  d.clock.Advance(500ms);
  EXPECT_EQ(d.frame(click(505, 465)), Nothing);
  // 501 ms after the accepted click: the refused one in between did not restart the wait.
  d.clock.Advance(1ms);
  EXPECT_EQ(d.frame(click(505, 465)), RandomName);

  d.frame(click(300, 220));
  EXPECT_EQ(d.ui.Sex, 0);
  d.frame(click(440, 220));
  EXPECT_EQ(d.ui.Sex, 1);

  d.ui.Error = "x";
  EXPECT_EQ(d.frame(press(key::Escape)), Back);  // no character: back to the flow
  EXPECT_TRUE(d.ui.Error.empty());
  // With a character in the list, the same way out closes the form instead of leaving the screen.
  d.ui.Roster(heroes(1));
  d.ui.creating = true;
  EXPECT_EQ(d.frame(click(130, 465)), Nothing);  // Retour to the list
  EXPECT_FALSE(d.ui.creating);
}

TEST(CreationForm, Answers) {
  struct Case {
    std::string error;
    int characters;
    bool kept;  // CreationRejected, else CreationFailed
    std::string text;
    bool creating;
    bool nameKept;
  };
  // Known codes sit before or after other words, to show that their place in the message does not
  // matter; "(AAEz)" and "EOF" take the general texts. A full account closes the form, except when
  // the refusal leaves an empty list.
  const Case cases[] = {
      {"refused (AAEa)", 2, true, "Ce nom est déjà utilisé. Choisissez-en un autre.", true, true},
      {"refused (AAEn)", 2, true, "Nom de personnage invalide.", true, true},
      {"refused (AAEf)", 2, true, "Nombre maximal de personnages atteint.", false, true},
      {"refused (AAEf)", 0, true, "Nombre maximal de personnages atteint.", true, true},
      {"refused (AAEz)", 1, true, "Création du personnage refusée.", true, true},
      {"(AAEa) lost", 0, false, "Ce nom est déjà utilisé. Reconnectez-vous pour en choisir un autre.", true, true},
      {"(AAEn) lost", 0, false, "Nom de personnage invalide. Reconnectez-vous pour le corriger.", true, true},
      {"(AAEf) lost", 0, false, "Nombre maximal de personnages atteint.", false, false},
      {"EOF", 0, false, "Création impossible. Reconnectez-vous pour vérifier la liste des personnages.", true, true},
  };
  for (const Case& c : cases) {
    UI ui;
    ui.Username = "compte";
    ui.Password.Append("secret");
    ui.name = "Nouveau";
    ui.Selected = "Nouveau";
    ui.servers.selected = 4;
    ui.Roster(heroes(3));
    // Points at the last of three characters, so that a shorter list has to pull it back: two give
    // 1, one or none gives 0.
    ui.index = 2;
    const base::Error err = base::Error::New(c.error);
    if (c.kept) {
      // A count of 0 is passed as no list at all, which must still leave an empty Choices.
      ui.CreationRejected(err, c.characters ? std::optional(heroes(c.characters)) : std::nullopt);
      ASSERT_TRUE(ui.Choices);
      EXPECT_EQ(ui.Choices->size(), size_t(c.characters));
      EXPECT_EQ(ui.index, std::max(c.characters - 1, 0));
    } else {
      ui.CreationFailed(err);
      EXPECT_FALSE(ui.Choices);
      EXPECT_TRUE(ui.Password.Empty());
      EXPECT_TRUE(ui.passwordFocus);
      EXPECT_TRUE(ui.Selected.empty());
      EXPECT_EQ(ui.ServerID(), 0);
    }
    EXPECT_EQ(ui.Error, c.text) << c.error;
    EXPECT_EQ(ui.creating, c.creating) << c.error;
    EXPECT_EQ(ui.name.empty(), !c.nameKept) << c.error;
  }

  UI ui;
  ui.name = "Mien";
  // An empty suggestion reports an error but spares the name already typed.
  ui.SuggestedName("");
  EXPECT_EQ(ui.name, "Mien");
  EXPECT_EQ(ui.Error, "Aucun nom disponible. Veuillez réessayer.");
  ui.SuggestedName("Offert");
  EXPECT_EQ(ui.name, "Offert");
  EXPECT_TRUE(ui.Error.empty());
}

}  // namespace
}  // namespace startui
