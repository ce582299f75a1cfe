/*
 * Tests the deletion dialog frame by frame, then the hand-over of the request and the handling of
 * its reply. A fixture opens the dialog directly by filling the deletion record, so no click on a
 * card is needed. The first test follows the whole path: answer, confirmation, TakeDeletion. The
 * others cover the ways out, the muted list behind the dialog, and the states a reply leaves.
 */
#include <gtest/gtest.h>

#include "native/startui/startui_test_support.h"

namespace startui {
namespace {

namespace key = ::ui::key;

online::Character hero(int64_t id, std::string name) {
  online::Character c;
  c.ID = id;
  c.Name = std::move(name);
  c.Level = 50;
  return c;
}

// A list of two characters with the second one's dialog open.
struct dialog : driver {
  // A nonzero id is what opens the dialog; ask picks the step it starts with.
  explicit dialog(bool ask) {
    ui.SecretQuestion = "Ma ville ?";
    ui.Roster(std::vector{hero(1, "Un"), hero(2, "Deux")});
    ui.remove.id = 2;
    ui.remove.name = "Deux";
    ui.remove.ask = ask;
  }
};

// The buttons of the two steps.
const window::Input ok = click(300, 340), cancelAnswer = click(420, 340);
// The two steps place their boxes differently: the answer step's buttons start at y 204 + 130 =
// 334, those of the confirmation at 189 + 166 = 355.
const window::Input yes = click(290, 362), no = click(430, 362);

TEST(DeletionDialog, AnswerStep) {
  dialog d(true);
  d.frame();
  EXPECT_TRUE(d.drew("Ma ville ?"));
  d.frame(press(key::Backspace));   // nothing to remove
  EXPECT_EQ(d.frame(ok), Nothing);  // an empty answer keeps the step
  EXPECT_TRUE(d.ui.remove.ask);
  d.frame(typed(std::string(29, 'a') + "Ā" + "bc"));  // a code above 255, then a 31st character
  // The 29 letters and "b" make 30: "Ā" was dropped without using up a place, and "c" came too
  // late.
  EXPECT_EQ(d.ui.remove.answer.View(), std::string(29, 'a') + "b");
  d.frame(press(key::Backspace));
  // Takes the place of "b". It is two bytes long but one rune, so it still fits.
  d.frame(typed("é"));
  EXPECT_EQ(d.ui.remove.answer.View(), std::string(29, 'a') + "é");
  EXPECT_EQ(d.ui.texts.stars(), std::string(30, '*'));  // one star a rune
  // The answer has 29 letters in a row, so a drawn text with even two of them would betray it.
  for (const std::string& t : d.texts()) EXPECT_EQ(t.find("aa"), std::string::npos) << t;
  d.ui.Error = "old";
  // Enter accepts the answer and moves on to the confirmation, without an action for the flow yet.
  EXPECT_EQ(d.frame(press(key::Enter)), Nothing);
  EXPECT_FALSE(d.ui.remove.ask);
  EXPECT_TRUE(d.ui.Error.empty());

  EXPECT_EQ(d.frame(press(key::Enter)), Nothing);  // Enter does not confirm
  EXPECT_TRUE(d.drew("Veux-tu vraiment supprimer Deux ?"));
  EXPECT_EQ(d.frame(yes), Delete);
  EXPECT_TRUE(d.ui.remove.confirmed);

  PendingDeletion p = d.ui.TakeDeletion();
  EXPECT_EQ(p.ID, 2);
  EXPECT_EQ(p.Name, "Deux");
  EXPECT_EQ(p.Answer.View(), std::string(29, 'a') + "é");
  EXPECT_TRUE(d.ui.remove.answer.Empty());
  EXPECT_FALSE(d.ui.remove.confirmed);
  EXPECT_EQ(d.ui.remove.id, 2);          // the dialog stays while the request runs
  EXPECT_EQ(d.ui.TakeDeletion().ID, 0);  // taken once
}

TEST(DeletionDialog, Cancels) {
  struct Case {
    bool ask;
    window::Input in;
  };
  const Case cases[] = {{true, cancelAnswer}, {true, press(key::Escape)}, {false, no}, {false, press(key::Escape)}};
  for (const Case& c : cases) {
    dialog d(c.ask);
    // Filled beforehand, so that the check below proves the cancel empties it.
    d.ui.remove.answer.Append("réponse");
    d.ui.Error = "old";
    EXPECT_EQ(d.frame(c.in), Nothing);
    EXPECT_EQ(d.ui.remove.id, 0);
    EXPECT_TRUE(d.ui.remove.answer.Empty());
    EXPECT_TRUE(d.ui.Error.empty());
    // A cancelled deletion leaves nothing for the flow to take.
    EXPECT_EQ(d.ui.TakeDeletion().ID, 0);
  }
  // Oui with Escape in the same frame cancels.
  dialog d(false);
  window::Input both = yes;
  both.Pressed.Add(key::Escape);
  EXPECT_EQ(d.frame(both), Nothing);
  EXPECT_EQ(d.ui.remove.id, 0);
  // While busy nothing is taken.
  dialog busy(false);
  // A click on "Oui" is ignored while a request runs, and the progress text shows instead.
  busy.ui.Busy = true;
  EXPECT_EQ(busy.frame(yes), Nothing);
  EXPECT_TRUE(busy.drew("Suppression du personnage..."));
}

TEST(DeletionDialog, ListBehindTakesNoInput) {
  dialog d(false);
  d.frame(press(key::Right));
  // Right would have selected the second character had the list seen the key, and Enter would have
  // returned Play.
  EXPECT_EQ(d.ui.index, 0);
  EXPECT_EQ(d.frame(press(key::Enter)), Nothing);
}

TEST(DeletionReply, Outcomes) {
  const base::Error refused = base::Error::New("refused");
  {
    dialog d(false);
    d.ui.Username = "compte";
    d.ui.Password.Append("pw");
    d.ui.servers.selected = 3;
    // A reply without a selection ends the session: the checks below expect the state of a fresh
    // sign-in, with the account name kept and the password field focused.
    d.ui.DeletionReply(std::nullopt, refused);
    EXPECT_FALSE(d.ui.Choices);
    EXPECT_EQ(d.ui.Error, "Connexion interrompue. Reconnectez-vous pour vérifier la liste des personnages.");
    EXPECT_TRUE(d.ui.SecretQuestion.empty());
    EXPECT_TRUE(d.ui.Password.Empty());
    EXPECT_TRUE(d.ui.passwordFocus);
    EXPECT_EQ(d.ui.ServerID(), 0);
    EXPECT_EQ(d.ui.remove.id, 0);
  }
  {
    dialog d(false);
    // A deletion that went through replaces both the list and the secret question.
    d.ui.DeletionReply(SelectionReply{{hero(1, "Un")}, "Autre ?"}, base::Error());
    EXPECT_EQ(d.ui.Choices->size(), 1u);
    EXPECT_EQ(d.ui.SecretQuestion, "Autre ?");
    EXPECT_EQ(d.ui.remove.id, 0);
    EXPECT_TRUE(d.ui.Error.empty());
  }
  {
    // Refused, the character still there: selected, and the answer asked
    // again even when it was not needed.
    dialog d(false);
    d.ui.SecretQuestion.clear();
    // "Deux" has moved from index 1 to 2, so the selection has to be found by id and name, not by
    // its old place.
    d.ui.DeletionReply(SelectionReply{{hero(1, "Un"), hero(3, "Trois"), hero(2, "Deux")}, ""}, refused);
    EXPECT_EQ(d.ui.Error, "Suppression refusée. Vérifiez votre réponse secrète.");
    EXPECT_EQ(d.ui.index, 2);
    EXPECT_EQ(d.ui.remove.id, 2);
    EXPECT_EQ(d.ui.remove.name, "Deux");
    EXPECT_TRUE(d.ui.remove.ask);
    EXPECT_TRUE(d.ui.remove.answer.Empty());
  }
  {
    dialog d(false);
    // Id 2 is still listed but under another name, so the error shows and the dialog stays closed.
    d.ui.DeletionReply(SelectionReply{{hero(1, "Un"), hero(2, "Autre nom")}, ""}, refused);
    EXPECT_EQ(d.ui.Error, "Suppression refusée. Vérifiez votre réponse secrète.");
    EXPECT_EQ(d.ui.remove.id, 0);
  }
}

}  // namespace
}  // namespace startui
