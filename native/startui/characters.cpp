// The character list (five cards with paging, selection by keys, click
// and double click, the delete buttons) and the creation form (class
// wheel, sex, class details, colours, figure, a name of at most 20 runes
// with its rules, a throttled random name), with the flow's answers to a
// creation and to a random-name request.
#include <algorithm>
#include <array>

#include "internal/base/format.h"
#include "internal/base/unicode.h"
#include "native/startui/startui.h"

namespace startui {
namespace {

namespace key = ::ui::key;

// The five cards, 110 x 188 and unevenly spaced: their places across from
// the first one's.
constexpr view::Box firstCard{61, 230, 110, 188};
constexpr std::array<double, 5> cardPlaces = {0, 127.5, 255, 384.5, 514};
constexpr ui::kit::listLook cardLook{0, true, {}, ui::kit::none, ui::kit::none, cardPlaces};
constexpr size_t maxName = 20;

// A code to look for in an error message, with the text shown while the character list is at hand
// (kept) and the one shown when the player must sign in again (lost).
struct refusal {
  std::string_view code;
  std::string_view kept;
  std::string_view lost;
};
constexpr refusal creationRefusals[] = {
    {"(AAEa)", "Ce nom est déjà utilisé. Choisissez-en un autre.",
     "Ce nom est déjà utilisé. Reconnectez-vous pour en choisir un autre."},
    {"(AAEn)", "Nom de personnage invalide.", "Nom de personnage invalide. Reconnectez-vous pour le corriger."},
    {"(AAEf)", "Nombre maximal de personnages atteint.", "Nombre maximal de personnages atteint."},
};

// Tells the one refusal that both answers to a creation treat apart, since another name would not
// cure it.
bool full(std::string_view error) { return error.find("(AAEf)") != std::string_view::npos; }

// The static figure's key of a character: its look when it has a figure.
int64_t spriteKey(const UI& ui, const online::Character& c) {
  // Without a figure for GFX the key is built from class and sex: class 8 with sex 1 gives 81. The
  // creation form uses the same formula for its faces and its preview.
  return ui.sprites.contains(c.GFX) ? c.GFX : c.Class * 10 + c.Sex;
}

}  // namespace

// The code may stand anywhere in the message, and an unknown one gets a general text. The views
// returned point at literals, so they outlive the error.
std::string_view creationRefusal(std::string_view error, bool kept) {
  for (const refusal& r : creationRefusals) {
    if (error.find(r.code) != std::string_view::npos) return kept ? r.kept : r.lost;
  }
  return kept ? "Création du personnage refusée."
              : "Création impossible. Reconnectez-vous pour vérifier la liste des personnages.";
}

// Choices holds a list afterwards even when none came with the refusal, because choose()
// dereferences it.
void UI::CreationRejected(const base::Error& err, std::optional<std::vector<online::Character>> list) {
  Choices = list ? std::move(*list) : std::vector<online::Character>{};
  creating = true;
  // Keeps the selection inside the new list: index 2 with two characters left becomes 1, and an
  // empty list gives 0 rather than -1.
  index = std::min(index, std::max<int64_t>(int64_t(Choices->size()) - 1, 0));
  Error = creationRefusal(err.Message(), true);
  // A full account goes back to its list, but with no character to show there the form stays open.
  if (full(err.Message())) creating = Choices->empty();
}

// The session is gone, so servers, list and password are dropped. The typed name and the open form
// survive for the next sign-in, unless the account is full.
void UI::CreationFailed(const base::Error& err) {
  ClearServers();
  creating = true;
  Error = creationRefusal(err.Message(), false);
  if (full(err.Message())) {
    creating = false;
    name.clear();
  }
  Selected.clear();
  Choices.reset();
  Password.Clear();
  passwordFocus = !Username.empty();
}

void UI::SuggestedName(std::string_view suggestion) {
  if (suggestion.empty()) {
    Error = "Aucun nom disponible. Veuillez réessayer.";
    return;
  }
  name = suggestion;
  Error.clear();
}

// Needs Choices to be set. Keys move the selection first, then the cards and arrows may change it,
// and the buttons come last, so that Play acts on the final selection.
Action screen::choose() {
  std::vector<online::Character>& list = *ui.Choices;
  const int64_t n = int64_t(list.size());
  picture("UI_ChooseCharacter", {0, 0, StageWidth, StageHeight});
  text(ui.serverName(), paint::cream, 94, 53, 180, 0.89);
  text(ui.Username, paint::cream, 469, 53, 180, 0.89);
  text("Choix du personnage", paint::cream, 53, 210, 170, 0.93);
  // Leaves before the modulo below, which would divide by zero.
  if (n == 0) return Nothing;

  if (pressed(key::Left)) --ui.index;
  if (pressed(key::Right) || pressed(key::Tab)) ++ui.index;
  // C++ keeps the sign of a remainder, hence the added n: with three cards -1 becomes 2, and 3
  // becomes 0.
  ui.index = ((ui.index % n) + n) % n;
  // Scrolls just far enough to show the selection: with seven characters, first 0 and index 6 give
  // first 2. The cap n - 5 leaves no gap after the last card.
  ui.first =
      std::max<int64_t>(std::min(std::max(std::min(ui.first, ui.index), ui.index - 4), std::max<int64_t>(n - 5, 0)), 0);

  // After a click on a delete button the rest of the frame sees no input.
  screen quiet = blank(*this);
  // The input tests below go through this pointer, so pointing it at quiet mutes the remaining
  // cards, the arrows and the buttons.
  screen* s = this;
  bool twice = false;
  // A card's delete button takes the pointer before its card.
  const auto overDelete = [&](const online::Character& c, double cx) {
    return c.ID >= 1 && s->inside({cx + 38.8, 402, 12, 12});
  };
  // The halo follows this frame's click, so the cards draw it themselves.
  ui::kit::list(
      k, cardLook, n, ui.first, 5, -1, firstCard, 0,
      [&](const ui::kit::listRow& row) { return overDelete(list[size_t(row.index)], row.box.X + 55); },
      [&](const ui::kit::listRow& row) {
        const double cx = row.box.X + 55;
        const int64_t at = row.index;
        online::Character& c = list[size_t(at)];
        const bool deleteHovered = overDelete(c, cx);
        const bool cardHovered = row.hovered;
        if (cardHovered && s->clicked()) {
          // Must be worked out before last and index are overwritten. The second click counts on
          // the card already selected and in less than 400 ms; at exactly 400 it just selects.
          twice = ui.index == at && !ui.last.IsZero() && now.Sub(ui.last) < std::chrono::milliseconds(400);
          ui.last = now;
          ui.index = at;
        }
        if (ui.index == at || cardHovered) picture("halo", {cx - 53, 310, 106, 45});
        s->rosterPreview(spriteKey(ui, c), cardHovered, cx, c);
        text(c.Name, paint::cream, cx - 52, 388, 104, 0.82);
        text(ui.texts.composed("level", c.Level, [&] { return base::Sprintf("Niveau %d", c.Level); }), paint::cream,
             cx - 52, 407, 104, 0.78);
        // Matches overDelete: a character without a positive id gets no delete button.
        if (c.ID <= 0) return;
        s->deleteButton(deleteHovered, cx + 38.8);
        if (deleteHovered && s->clicked()) {
          ui.index = at;
          ui.Selected = c.Name;
          // Forgets the earlier click, so that it cannot pair with a later one into a double
          // click.
          ui.last = base::Time();
          ui.Error.clear();
          ui.remove.id = c.ID;
          ui.remove.name = c.Name;
          ui.remove.answer.Clear();
          // Decides whether the dialog starts with the secret answer or directly with the
          // confirmation.
          ui.remove.ask = c.NeedsDeleteAnswer(ui.SecretQuestion);
          ui.remove.confirmed = false;
          s = &quiet;
        }
      });
  // Fills the slots after the last character shown: three characters leave slots 3 and 4 empty.
  for (size_t i = size_t(std::clamp<int64_t>(n - ui.first, 0, 5)); i < cardPlaces.size(); ++i) {
    picture("empty", {firstCard.X + cardPlaces[i] + 55 - 16, 242, 39, 60});
  }

  if (n > 5) {
    const int64_t old = ui.first;
    if (s->hit({45, 441, 28, 37}) && old >= 1) {
      ui.first = old - 1;
      // Pulls the selection onto the new page, or the next frame would scroll straight back to it.
      // From first 2 and index 6, the left arrow gives first 1 and index 5.
      ui.index = std::max(std::min(ui.index, old + 3), ui.first);
    } else if (s->hit({670, 441, 30, 37}) && old + 5 < n) {
      ui.first = old + 1;
      ui.index = std::max(std::min(ui.index, old + 5), ui.first);
    }
  }
  ui.Selected = list[size_t(ui.index)].Name;

  // All three buttons are called before the first return, so that they are drawn whatever was
  // pressed.
  const bool back = s->wideButton("Retour", 73.3, 452.5);
  const bool play = s->button("Jouer", 324, 431);
  const bool create = s->wideButton("Créer un personnage", 438.2, 452.5);
  if (back || s->pressed(key::Escape)) return Back;
  if (play || twice || s->pressed(key::Enter)) return Play;
  if (create) {
    ui.creating = true;
    ui.Error.clear();
  }
  return Nothing;
}

Action screen::create() {
  picture("UI_CreateCharacter", {0, 0, StageWidth, StageHeight});
  text("Crée ton personnage", paint::cream, 242.3, 61.45, 265.65, 0.97);
  if (!ui.palette.hexOpen && ui.details.page.empty()) return drawCreation();
  screen quiet = blank(*this);
  // Draws the form as a backdrop with blank input, and its action is dropped; the dialog on top
  // gets the real input.
  quiet.drawCreation();
  if (ui.palette.hexOpen) {
    hexDialog();
  } else {
    drawDetails();
  }
  return Nothing;
}

Action screen::drawCreation() {
  breeds();
  if (hit({282, 201, 48, 48})) ui.Sex = 0;
  if (hit({417, 201, 48, 48})) ui.Sex = 1;
  b.Rect(paint::gold, {(ui.Sex == 0 ? 282.0 : 417.0) + 5, 248, 37, 2});
  const std::string& symbol =
      ui.texts.composed("symbol", ui.Class, [&] { return base::Sprintf("symbol%d", ui.Class); });
  if (const view::TileRef* t = tile(symbol)) {
    b.Sprite(*t, paint::white, {52.75, 288.25}, 1, 1);
  } else if (auto face = ui.faces.find(ui.Class * 10 + ui.Sex); face != ui.faces.end()) {
    b.Picture(face->second, {53, 288, 42, 42});
  }
  classDetails();
  text("Couleurs du personnage", paint::darkBrown, 461.3, 296, 226.7, 0.81);
  colors();
  creationPreview(ui.Class * 10 + ui.Sex);
  text("Nom du personnage", paint::darkBrown, 244, 441, 250, 0.8);

  if (!ui.palette.hexOpen) {
    // Only a frame with typing can change the name; the copy is kept in a
    // buffer of the record, so that the frame does not allocate.
    if (!in.Text.empty() || pressed(key::Backspace)) {
      std::string& was = ui.texts.scratch();
      was = ui.name;
      edit(ui.name, maxName);
      // A key that changes nothing, such as a letter typed into a full name, leaves the message
      // standing.
      if (ui.name != was) ui.Error.clear();
    }
  }
  field(ui.name, !ui.palette.hexOpen && ui.details.page.empty() && !ui.Busy, 250, 458.35, 241);

  if (hit({497, 457, 20, 22}) &&
      (ui.suggestionAt.IsZero() || now.Sub(ui.suggestionAt) > std::chrono::milliseconds(500))) {
    // Set on an accepted click alone, so impatient clicks do not prolong the wait.
    ui.suggestionAt = now;
    return RandomName;
  }
  const bool back = button("Retour", 91.45, 454.7);
  const bool validate = button("Valider", 563.45, 454.7);
  if (back || pressed(key::Escape)) {
    ui.Error.clear();
    // Without characters there is no list to return to, so the flow takes over.
    if (!ui.Choices || ui.Choices->empty()) return Back;
    ui.creating = false;
    return Nothing;
  }
  if (validate || pressed(key::Enter)) {
    const std::string_view trimmed = base::TrimSpace(ui.name);
    if (trimmed.empty()) {
      ui.Error = "Choisissez un nom.";
      return Nothing;
    }
    if (trimmed.find_first_of(";|") != std::string_view::npos) {
      ui.Error = "Nom de personnage invalide.";
      return Nothing;
    }
    if (ui.Choices) {
      for (const online::Character& c : *ui.Choices) {
        // An exact comparison with the account's own characters: "héros1" passes beside "Héros1".
        // A name refused elsewhere comes back through CreationRejected.
        if (c.Name == trimmed) {
          ui.Error = "Ce nom est déjà utilisé.";
          return Nothing;
        }
      }
    }
    // trimmed points into ui.name, so a separate string is built before the name is replaced.
    ui.name = std::string(trimmed);
    ui.Selected = ui.name;
    ui.creating = true;
    return Create;
  }
  return Nothing;
}

}  // namespace startui
