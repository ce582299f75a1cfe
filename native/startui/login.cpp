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
  // The frame's typing, Tab, clicks on the fields and Enter in the order
  // they came: what was typed before a change of field stays in the field it
  // was typed into, and Enter signs in with what was typed before it.
  bool enter = false;
  auto type = [&](const window::Step& st) {
    if (ui.passwordFocus) {
      editStep(ui.Password, st, 50);
    } else {
      editStep(ui.Username, st, 32);
    }
  };
  window::Walk(in, [&](const window::Step& st) {
    switch (st.kind) {
      case window::Event::Typed:
        ui.Error.clear();
        type(st);
        return true;
      case window::Event::Key:
        if (st.key == ::ui::key::Tab) ui.passwordFocus = !ui.passwordFocus;
        if (st.key == ::ui::key::Backspace) {
          ui.Error.clear();
          type(st);
        }
        enter = st.key == ::ui::key::Enter;
        return !enter;
      case window::Event::Click:
        if (inside({97, 171, 184, 39})) ui.passwordFocus = false;
        if (inside({97, 234, 184, 39})) ui.passwordFocus = true;
        return true;
      case window::Event::Paste: {
        // A paste types the clipboard's first line. The clipboard may hold
        // a password: its copy is overwritten when done.
        std::string clip = in.Paste();
        const std::string_view line = firstLine(clip);
        if (!line.empty()) {
          ui.Error.clear();
          type({window::Event::Typed, line, 0});
        }
        base::Wipe(clip.data(), clip.size());
        return true;
      }
    }
    return true;
  });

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

  if (enter || hit({136, 298, 162, 40})) {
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
