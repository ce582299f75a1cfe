// The deletion of a character: the delete button under a card, the dialog
// that asks for the secret answer when the character's level needs it and
// then for a confirmation, and the hand-over of the request to the flow.
// The answer lives in a wiped buffer: TakeDeletion moves it out, and a
// cancel or a reply overwrites it.
#include <array>

#include "internal/base/utf8.h"
#include "native/startui/startui.h"

namespace startui {
namespace {

namespace key = ::ui::key;

// Counted in runes, not bytes: 29 letters and an "é" fill it.
constexpr size_t maxAnswer = 30;

constexpr std::array<std::string_view, 5> warning = {
    "Attention : En supprimant ce personnage,", "tu perdras tous les objets présents dessus,",
    "y compris les objets liés tels que les", "familiers d'abonnement ou les objets", "gagnés à la loterie."};

}  // namespace

// Draws only. choose() tests the pointer and takes the click on the same 12 x 12 area, so the two
// must move together.
void screen::deleteButton(bool hovered, double x) {
  const view::Box box{x, 402, 12, 12};
  if (const view::TileRef* t = tile(hovered && in.Left ? "BtnDeleteCharacterDown" : "BtnDeleteCharacterUp")) {
    b.Picture(*t, box);
  } else {
    b.Rect(paint::darkBrown, box);
    text("X", paint::cream, x, 408, 12, 0.8);
  }
  if (hovered) text("Supprimer", paint::gold, x - 57, 430, 90, 0.75);
}

Action screen::deleteDialog() {
  deletion& d = ui.remove;
  // Read once, so that the frame that accepts the answer is drawn as the answer step to its end
  // and the confirmation starts with the next one.
  const bool asking = d.ask;
  const double X = asking ? 206 : 201, Y = asking ? 204 : 189;
  const double W = asking ? 330 : 340, H = asking ? 160 : 202;
  b.Rect(paint::deletionVeil, {0, 0, StageWidth, StageHeight});
  b.Rect(paint::darkBrown, {X - 2, Y - 26, W + 4, H + 28});
  b.Rect(paint::cream, {X, Y, W, H});
  b.Bold("Supprimer", paint::cream, {X + 5, Y - 20}, 0.84);
  bool cancel = pressed(key::Escape);

  if (asking) {
    edit(d.answer, maxAnswer);
    text("Veuillez saisir la réponse à votre question", paint::darkBrown, X + 10, Y + 27, 310, 0.8);
    text("secrète pour effacer ce personnage.", paint::darkBrown, X + 10, Y + 46, 310, 0.8);
    text(ui.SecretQuestion, paint::darkBrown, X + 10, Y + 76, 310, 0.84);
    b.Rect(paint::white, {X + 45, Y + 98, 242, 24});
    std::string& stars = ui.texts.stars();
    // The field gets one star a rune, and the answer itself is never passed to a drawing call
    // here.
    stars.assign(base::RuneCount(d.answer.View()), '*');
    field(stars, !ui.Busy, X + 46, Y + 99, 240);
    const bool ok = dialogButton("Ok", X + 56, Y + 130);
    // The button is called before the ||, or Escape would skip drawing it.
    cancel = dialogButton("Annuler", X + 176, Y + 130) || cancel;
    // An empty answer keeps this step open, and a cancel in the same frame wins over Ok and Enter.
    if (!cancel && (ok || pressed(key::Enter)) && !d.answer.Empty()) {
      d.ask = false;
      ui.Error.clear();
      return Nothing;
    }
  } else {
    text(ui.texts.composed("delete question", d.name, [&] { return "Veux-tu vraiment supprimer " + d.name + " ?"; }),
         paint::darkBrown, X + 10, Y + 21, 320, 0.82);
    for (size_t k = 0; k < warning.size(); ++k) {
      text(warning[k], paint::darkBrown, X + 10, Y + 56 + 19 * double(k), 320, 0.78);
    }
    const bool yes = dialogButton("Oui", X + 53, Y + 166);
    cancel = dialogButton("Non", X + 192, Y + 166) || cancel;
    // Enter is left out on purpose of the test: a deletion takes a click on "Oui", without a
    // cancel and while nothing is running.
    if (yes && !cancel && !ui.Busy) {
      d.confirmed = true;
      return Delete;
    }
  }
  if (cancel) {
    d = deletion{};
    ui.Error.clear();
  }
  return Nothing;
}

// Without a confirmation the result keeps its defaults, so a second call hands over nothing. The
// id and name stay in remove, because DeletionReply needs them to find the character again.
PendingDeletion UI::TakeDeletion() {
  PendingDeletion out;
  if (remove.confirmed) {
    out.ID = remove.id;
    out.Name = remove.name;
    out.Answer = std::move(remove.answer);
  }
  remove.answer.Clear();
  remove.confirmed = false;
  return out;
}

void UI::DeletionReply(std::optional<SelectionReply> selection, const base::Error& err) {
  // Copied before remove is reset on the next lines.
  const int64_t id = remove.id;
  const std::string name = remove.name;
  remove = deletion{};
  Error.clear();
  Selected.clear();
  // No selection means the connection is lost: everything tied to the session goes, and the player
  // signs in again.
  if (!selection) {
    ClearServers();
    Choices.reset();
    SecretQuestion.clear();
    Password.Clear();
    passwordFocus = !Username.empty();
    Error = "Connexion interrompue. Reconnectez-vous pour vérifier la liste des personnages.";
    return;
  }
  SecretQuestion = std::move(selection->SecretQuestion);
  Roster(std::move(selection->Characters));
  // An empty error means success, and the dialog stays closed.
  if (!err) return;
  Error = "Suppression refusée. Vérifiez votre réponse secrète.";
  for (size_t i = 0; i < Choices->size(); ++i) {
    const online::Character& c = (*Choices)[i];
    // Both must match, so an id that now bears another name does not reopen the dialog.
    if (c.ID == id && c.Name == name) {
      index = int64_t(i);
      remove.id = c.ID;
      remove.name = c.Name;
      // Asks even if the level did not call for it, since a wrong answer may be the cause.
      remove.ask = true;
      break;
    }
  }
}

}  // namespace startui
