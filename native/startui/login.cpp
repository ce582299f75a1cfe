// The login form: account and password fields, "Rester connecté", the
// server line, the login button and the news list; and the way back to it
// after a refusal, with the French text of the refusal code.
#include <string>

#include "internal/base/utf8.h"
#include "native/startui/startui.h"

namespace startui {
namespace {

struct refusal {
  std::string_view code;
  std::string_view text;
};

// The codes never occur inside one another, so the order does not matter.
constexpr refusal refusals[] = {
    {"(AlEf)", "Nom de compte ou mot de passe incorrect."},
    {"(AlEa)", "Connexion déjà en cours."},
    {"(AlEc)", "Ce compte est déjà connecté au serveur de jeu."},
    {"(AlEb)", "Accès interdit pour ce compte ou cette adresse IP."},
    {"(AlEv)", "Version du jeu incompatible avec le serveur."},
    {"(AXE)", "Serveur de jeu indisponible."},
    {"(ATE)", "Session expirée. Reconnectez-vous."},
    {"(ASE)", "Personnage indisponible. Reconnectez-vous."},
};

// The first line of a pasted text: up to its first line feed, then up to
// the first carriage return before it.
std::string_view firstLine(std::string_view s) {
  s = s.substr(0, s.find('\n'));
  return s.substr(0, s.find('\r'));
}

}  // namespace

std::string_view refusalText(std::string_view error) {
  for (const refusal& r : refusals) {
    if (error.find(r.code) != std::string_view::npos) return r.text;
  }
  return "Connexion au serveur impossible. Veuillez réessayer.";
}

void UI::LoginFailed(const base::Error& err) {
  ClearServers();
  Choices.reset();
  Password.Clear();
  Selected.clear();
  SecretQuestion.clear();
  passwordFocus = !Username.empty();
  Error = refusalText(err.Message());
}

Action screen::login() {
  if (pressed(::ui::key::Escape)) return Quit;
  picture("UI_Login", {0, 0, StageWidth, StageHeight});
  if (pressed(::ui::key::Tab)) ui.passwordFocus = !ui.passwordFocus;
  if (hit({97, 171, 184, 39})) ui.passwordFocus = false;
  if (hit({97, 234, 184, 39})) ui.passwordFocus = true;

  // A paste types the clipboard's first line after what was typed. The
  // clipboard may hold a password: its copies are overwritten when done.
  window::Input withPaste;
  std::string clip;
  struct wiped {
    std::string& a;
    std::string& b;
    ~wiped() {
      base::Wipe(a.data(), a.size());
      base::Wipe(b.data(), b.size());
    }
  } wipe{clip, withPaste.Text};
  const window::Input* typing = &in;
  if (in.Paste) {
    clip = in.Paste();
    withPaste.Text = in.Text;
    withPaste.Text += firstLine(clip);
    withPaste.Pressed = in.Pressed;
    typing = &withPaste;
  }
  if (!typing->Text.empty() || pressed(::ui::key::Backspace)) ui.Error.clear();
  const screen typed{b, *typing, k, ui, now};
  if (ui.passwordFocus) {
    typed.edit(ui.Password, 50);
  } else {
    typed.edit(ui.Username, 32);
  }

  text("Nom de compte", paint::cream, 80, 159.7, 220, 0.87);
  text("Mot de passe", paint::cream, 80, 222.7, 220, 0.87);
  field(ui.Username, !ui.passwordFocus, 108, 180.3, 160);
  std::string& stars = ui.texts.stars();
  stars.assign(base::RuneCount(ui.Password.View()), '*');
  field(stars, ui.passwordFocus, 108, 243.3, 160);

  if (hit({106, 273, 166, 24})) ui.StayLoggedIn = !ui.StayLoggedIn;
  check(ui.StayLoggedIn, 108, 278);
  text("Rester connecté", paint::cream, 124, 286, 145, 0.76);

  const std::string_view server = ui.serverName();
  text(ui.texts.composed("server line", server, [&] { return "Français    /    " + std::string(server); }),
       paint::darkBrown, 75, 378, 230, 0.78);
  picture(inside({136, 298, 49, 40}) && in.Left ? "ButtonLoginDown" : "ButtonLoginUp", {136, 298, 49, 40});
  text("Connexion", paint::cream, 188, 316, 110, 0.88);

  if (std::string_view link = loginNews(); !link.empty()) openArticle(link);

  if (pressed(::ui::key::Enter) || hit({136, 298, 162, 40})) {
    if (ui.Username.empty()) {
      ui.passwordFocus = false;
      ui.Error = "Saisissez votre nom de compte.";
      return Nothing;
    }
    if (ui.Password.Empty()) {
      ui.passwordFocus = true;
      ui.Error = "Saisissez votre mot de passe.";
      return Nothing;
    }
    ui.Error.clear();
    return SignIn;
  }
  return Nothing;
}

}  // namespace startui
