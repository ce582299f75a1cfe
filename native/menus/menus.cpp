/*
 * Runs the menu in two passes over the same input: an input pass that changes state, then a
 * drawing pass in the same frame that sees neither clicks nor pressed keys. Frame joins them; in
 * the world input goes to the top bar and the pages above 2 first, then to the sound panel, then
 * to the small menu. The open flag, the page number and the pending question are the state both
 * passes share. Hit boxes are written out by hand in the input functions and again as positions in
 * the draw functions, so a layout change has to be made in both.
 */
#include "native/menus/menus.h"

#include <cmath>
#include <utility>

namespace menus {

namespace {

bool hasAudio(Host& h) { return h.Audio() && *h.Audio(); }

const char* onOff(bool v) { return v ? "oui" : "non"; }

constexpr std::array<const char*, 3> heartNames = {"valeur", "valeur et maximum", "pourcentage"};

// The page each top-bar button opens.
constexpr std::array<int, 6> topPages = {3, 9, 7, 10, 11, 12};

}  // namespace

// Buttons 3 to 5 sit to the left of buttons 0 to 2, in one strip: left edges 645, 661, 677, then
// 693, 709, 725. The first three therefore stay in place when the other three are not offered.
double topButtonX(int i) { return i < 3 ? 693 + 16 * i : 693 - 16 * (6 - i); }

bool topHit(int i, double x, double y) {
  const double left = topButtonX(i);
  return within(x, y, left, left + 14, 2, 16);
}

// Only marks the wish to quit. flashInput clears quitting_ before it runs a yes callback and turns
// a set flag into the quit result afterwards. Preferences are saved first, because the game may
// end on that result.
void quit(MainMenu& m, Host& h) {
  h.SyncDisplay();
  m.quitting_ = true;
}

// Replaces any question still pending and leaves the page alone. A caller that also switches page
// must do so first, since changeMenu drops the question.
void MainMenu::question(std::string title, std::string text, std::function<void(MainMenu&, Host&, KeyBindings&)> yes) {
  ask = std::make_shared<MenuAsk>(MenuAsk{std::move(title), std::move(text), std::move(yes)});
}

// Clears what belongs to the page being left: a scroll or panel drag, the question, a key capture
// and an open list. State meant for the new page must be set after this call. feedbackOpened runs
// last, with the page already switched, and is told of a close (0) too.
void MainMenu::changeMenu(int p, Host& h, KeyBindings& keys) {
  page = p;
  open = p != 0;
  generalPage.generalDragging = false;
  ask.reset();
  h.Panel().drag = 0;
  keys.capture = 0;
  screenUI.clear();
  h.SyncDisplay();
  feedbackOpened(h, p);
}

// These counts must match the number of labels menuLabels returns for the same page, since the hit
// test and the window height use them.
int MainMenu::menuRows() const { return page == 0 ? 4 : page == 1 ? 5 : 2; }

// Page 2 starts its rows 20 units lower to leave room for the heading drawn at 177.
double MainMenu::menuTop() const { return page == 2 ? 200 : 180; }

double MainMenu::menuHeight() const { return menuTop() - 150 + 24 * menuRows() + 6; }

// Rows repeat every 24 units but are 20 tall, so the 4-unit gaps belong to no row. On page 0 (top
// 180), y 210 gives row 1 with offset 6, while y 202 has offset 22 and gives -1. Flooring, not
// truncating, keeps a point just above the top from counting as row 0.
int MainMenu::menuRowAt(double x, double y) const {
  const double top = menuTop();
  const int row = int(std::floor((y - top) / 24));
  if (x < 263 || x >= 479 || row < 0 || row >= menuRows() || y - top - 24 * row >= 20) return -1;
  return row;
}

std::string_view MainMenu::menuHeading(bool fighting) const {
  if (page != 2) return "";
  return fighting ? "Combat en cours. Quitter le jeu ?" : "Quitter le jeu ?";
}

std::vector<std::string> MainMenu::menuLabels(Host& h) const {
  if (page == 0) return {"Reprendre", "Options sonores", "Affichage", "Quitter"};
  if (page == 1) {
    // The order must match the cases of smallInput's page 1 switch. The heart value is clamped
    // because it indexes a three-entry array.
    return {std::string("Grille des cases (G) : ") + onOff(h.Grid()),
            std::string("Chat agrandi (+ / -) : ") + onOff(h.ChatExpanded()),
            std::string("Points de vie : ") + heartNames[size_t(std::clamp<int64_t>(h.Heart(), 0, 2))],
            std::string("Aperçu du personnage : ") + onOff(!h.PreviewHidden()), "Retour"};
  }
  return {"Quitter", "Annuler"};
}

// The key holds each value menuLabels reads; a label that shows something new needs a new key
// field, or it goes stale. The initial key has page -1, so the first call builds the labels.
const std::vector<std::string>& MainMenu::keptLabels(Host& h) {
  const labelKey key{page, h.Grid(), h.ChatExpanded(), h.PreviewHidden(), h.Heart()};
  if (key != labelsFor_) {
    labels_ = menuLabels(h);
    labelsFor_ = key;
  }
  return labels_;
}

// The -1 entries of the initial key equal no bool, so the first call builds the list.
const std::vector<ExitButton>& MainMenu::keptExits(bool online) {
  const std::array<int, 3> key{online, servers, login};
  if (key != exitsFor_) {
    exits_ = exitButtons(online);
    exitsFor_ = key;
  }
  return exits_;
}

// Target is the screen number for Host::Return, and 0 means no screen. Quitting and cancelling
// both carry 0, so exitInput tells cancel by its place: it must stay last. Online there are five
// buttons; offline without a server list there are four.
std::vector<ExitButton> MainMenu::exitButtons(bool online) const {
  std::vector<ExitButton> b;
  b.push_back({"Changer de perso", 3, online});
  if (online || servers) b.push_back({"Changer de serveur", 2, true});
  b.push_back({"Déconnecter", 1, online || login});
  b.push_back({"Quitter Brenlo", 0, true});
  b.push_back({"Annuler", 0, true});
  return b;
}

// Held state (Left, Keys) is carried over, while Clicked, Pressed and the other fields keep their
// defaults, so a click handled in the input pass cannot act a second time while drawing.
window::Input drawInput(const window::Input& prev) {
  window::Input in;
  in.Width = prev.Width;
  in.Height = prev.Height;
  in.X = prev.X;
  in.Y = prev.Y;
  in.Left = prev.Left;
  in.Keys = prev.Keys;
  return in;
}

const ui::kit::Skins& fallbackSkins() {
  static const ui::kit::Skins none;
  return none;
}

// Both passes run the same Ask, so the answer is tested against the layout that gets drawn.
// Without a batch the vertices go to a scratch one and are lost.
ui::kit::Answer MainMenu::runAsk(bool inputPass, const window::Input& in) {
  if (!ask) return {};
  view::Batch scratch;
  view::Batch& b = batch ? *batch : scratch;
  const size_t from = b.Vertices.size();
  ui::kit::Answer a;
  const window::Input seen = inputPass ? in : drawInput(in);
  (skins ? *skins : fallbackSkins())
      .Stage(
          b, [&](ui::kit::Kit& k) { a = k.Ask(ask->title, ask->text, "Oui", "Non"); }, seen);
  // Cuts back to the size before the call, which keeps what others had already put in the batch.
  if (inputPass) b.Vertices.resize(from);
  return a;
}

// The grid and preview flags live in the host, outside GeneralOptions, so they are reset on their
// own. ApplyGeneral must follow the assignment to general, as it copies those values onward.
void MainMenu::resetDefaults(Host& h) {
  general = GeneralOptions::Defaults();
  h.Grid() = false;
  h.PreviewHidden() = false;
  h.ApplyGeneral();
  h.Panel().reset(h.Audio());
  screen = {};
  screenUI.clear();
}

// Wraps smallInput so that the status text is handed over whichever branch returned, and emptied
// so that it is reported once.
MenuResult MainMenu::menuInput(Host& h, KeyBindings& keys, const window::Input& in, double x, double y, double z) {
  MenuResult r = smallInput(h, keys, in, x, y, z);
  r.status = std::exchange(status_, {});
  return r;
}

MenuResult MainMenu::flashMenuInput(Host& h, KeyBindings& keys, bool isLogin, bool canServers, const window::Input& in,
                                    double x, double y, double z) {
  MenuResult r = flashInput(h, keys, isLogin, canServers, in, x, y, z);
  r.status = std::exchange(status_, {});
  return r;
}

ui::Want MainMenu::Wants(const ui::Frame& f, Host& h) const {
  const window::Input in = f.Input(this);
  if (open) return ui::Everything;
  if (!login && hasAudio(h) && (h.Panel().open || in.Pressed.Has(keyF8))) return ui::Everything;
  // An open panel without an engine takes no input, and it also keeps the top bar from claiming a
  // click, as smallInput does.
  if (!login && h.Panel().open) return {};
  const ui::kit::Placement at = ui::kit::StagePlacement(in.Width, in.Height);
  if (!in.Clicked || !(at.Scale > 0)) return {};
  const ui::kit::pointer p = ui::kit::StagePointer(in, at);
  // Must agree with flashInput and topHover, or a click would be claimed with no button to receive
  // it.
  const int buttons = !login && h.Online() ? 6 : 3;
  for (int i = 0; i < buttons; ++i)
    if (topHit(i, p.x, p.y)) return ui::Everything;
  return {};
}

MenuResult MainMenu::Frame(ui::Frame& f, Host& h) {
  batch = &f.Batch;
  KeyBindings& keys = h.Keys();
  const window::Input in = f.Input(this);
  const ui::kit::Placement at = ui::kit::StagePlacement(in.Width, in.Height);
  ui::kit::pointer p;
  // Without a usable scale the pointer keeps its default; the input functions get that scale and
  // do no hit tests.
  if (at.Scale > 0) p = ui::kit::StagePointer(in, at);
  if (!login) feedbackTick(h, keys, f.Now);
  MenuResult r = login ? flashMenuInput(h, keys, true, servers, in, p.x, p.y, at.Scale)
                       : menuInput(h, keys, in, p.x, p.y, at.Scale);
  // A confirmed quit skips the drawing.
  if (r.quit) return r;
  if (login) {
    drawFlashMenu(h, keys, in);
  } else {
    drawMenu(h, keys, in);
  }
  return r;
}

MenuResult MainMenu::smallInput(Host& h, KeyBindings& keys, const window::Input& in, double x, double y, double z) {
  h.SyncDisplay();
  // A closed menu or a page above 2 is offered to flashInput first. It consumes the frame whenever
  // the menu is open, so with the panel shut the code below meets a closed menu or pages 0 to 2.
  if (!h.Panel().open && (!open || page > 2)) {
    MenuResult r = flashInput(h, keys, false, false, in, x, y, z);
    if (r.consumed || r.quit) return r;
  }
  if (audioInput(h.Panel(), h.Audio(), in, status_)) return {.consumed = true};
  if (!open) return {};
  // With no usable stage the rows cannot be hit, so the menu closes, where flashInput would keep
  // its page open.
  if (z <= 0) {
    open = false;
    return {.consumed = true};
  }
  // Steps back one level: pages 1 and 2 return to page 0, and page 0 closes.
  if (in.Pressed.Has(ui::key::Escape)) {
    if (page == 0) open = false;
    page = 0;
    return {.consumed = true};
  }
  if (!in.Clicked) return {.consumed = true};
  if (within(x, y, 469, 487, 153, 169)) {
    open = false;
    page = 0;
    return {.consumed = true};
  }
  const int row = menuRowAt(x, y);
  if (row < 0) return {.consumed = true};
  h.Play(effectClick);
  if (page == 0) {
    switch (row) {
      case 0: open = false; break;
      case 1:
        if (hasAudio(h)) {
          // The menu stays open beneath; drawMenu hides it while the panel shows.
          h.Panel().open = true;
          h.Panel().drag = 0;
        } else {
          status_ = "Son indisponible";
        }
        break;
      case 2: page = 1; break;
      case 3: page = 2; break;
    }
  } else if (page == 1) {
    switch (row) {
      case 0: h.Grid() = !h.Grid(); break;
      case 1: h.ToggleChat(); break;
      case 2: h.Heart() = (h.Heart() + 1) % 3; break;
      case 3: h.PreviewHidden() = !h.PreviewHidden(); break;
      case 4: page = 0; break;
    }
  } else if (row == 0) {
    h.SyncDisplay();
    return {.consumed = true, .quit = true};
  } else {
    page = 0;
  }
  return {.consumed = true};
}

MenuResult MainMenu::flashInput(Host& h, KeyBindings& keys, bool isLogin, bool canServers, const window::Input& in,
                                double x, double y, double z) {
  login = isLogin;
  servers = canServers;
  // An open page still holds the input, though nothing on it can be hit.
  if (z <= 0) return {.consumed = open};
  if (!open) {
    const int buttons = !login && h.Online() ? 6 : 3;
    // A click on button 2, for instance, opens page 7, the exit menu.
    for (int i = 0; i < buttons; ++i) {
      if (!in.Clicked || !topHit(i, x, y)) continue;
      changeMenu(topPages[size_t(i)], h, keys);
      h.Play(effectClick);
      return {.consumed = true};
    }
    return {};
  }
  if (ask) {
    if (const ui::kit::Answer a = runAsk(true, in); a.Done) {
      // Taken out of ask before anything else runs: changeMenu resets ask, and the callback may
      // pose a new question. The local pointer keeps the running function alive.
      const std::shared_ptr<MenuAsk> done = std::move(ask);
      // Page 8 shows nothing but its question, so it closes on either answer, and before the
      // callback, which may then open a page.
      if (page == 8) changeMenu(0, h, keys);
      if (a.Yes && done->yes) {
        quitting_ = false;
        done->yes(*this, h, keys);
        if (quitting_) return {.consumed = true, .quit = true};
      }
    }
    return {.consumed = true};
  }
  // Escape undoes the innermost thing first: a key capture, then the bindings page back to general
  // options, an open list on page 5, and otherwise the whole menu.
  if (in.Pressed.Has(ui::key::Escape)) {
    if (page == 6) {
      if (keys.capture != 0) {
        keys.capture = 0;
      } else {
        changeMenu(3, h, keys);
      }
    } else if (page == 5 && screenUI.combo != 0) {
      screenUI.combo = 0;
    } else {
      changeMenu(0, h, keys);
    }
    return {.consumed = true};
  }
  // An open list takes the input ahead of the tabs and buttons, so a click meant for it cannot
  // also close the window or switch tabs.
  if (page == 5 && screenUI.combo != 0) {
    screenOptionsInput(in, x, y);
    return {.consumed = true};
  }
  if (page >= 3 && page <= 5) {
    optionsInput(h, keys, in, x, y);
  } else if (page == 6) {
    if (bindingsInput(keys, in, x, y)) changeMenu(3, h, keys);
  } else if (page == 7) {
    exitInput(h, keys, in, x, y);
  } else if (page == 9) {
    if (in.Clicked && (within(x, y, 321, 421, 319, 337) || within(x, y, 499, 517, 208, 226))) changeMenu(0, h, keys);
  }
  if (page >= 10 && page <= 12) feedbackInput(h, keys, in);
  return {.consumed = true};
}

void MainMenu::optionsInput(Host& h, KeyBindings& keys, const window::Input& in, double x, double y) {
  if (in.Clicked) {
    if (within(x, y, 545, 563, 79, 97) || within(x, y, 454, 554, 454, 474)) {
      changeMenu(0, h, keys);
      return;
    }
    if (within(x, y, 344, 444, 454, 474)) {
      resetDefaults(h);
      return;
    }
    // Tabs are 100 wide: x 420 gives floor(2.23) = 2, so page 5. Returning at once keeps the same
    // click from reaching a control of the new page.
    if (within(x, y, 197, 497, 102, 126)) {
      changeMenu(3 + int(std::floor((x - 197) / 100)), h, keys);
      return;
    }
  }
  if (page == 3) {
    // Points at the host's live flags, so the page edits them directly.
    GeneralExtras extras{&h.Grid(), &h.PreviewHidden()};
    switch (generalInput(generalPage, general, extras, x, y, in, login)) {
      case GeneralEffect::none: break;
      case GeneralEffect::applied: h.ApplyGeneral(); break;
      case GeneralEffect::openBindings: changeMenu(6, h, keys); break;
      case GeneralEffect::clearCache:
        h.InvalidateCache();
        refreshCache = true;
        status_ = "Cache en mémoire vidé.";
        break;
    }
  } else if (page == 5) {
    screenOptionsInput(in, x, y);
  }
  if (page == 4 && hasAudio(h)) h.Panel().optionsInput(*h.Audio(), x, y, in);
}

// The geometry repeats drawExit's. With five buttons the box is 211 high with its top at 173, so
// the fourth button spans 308 to 326 and the last, set 10 lower, starts at 348.
void MainMenu::exitInput(Host& h, KeyBindings& keys, const window::Input& in, double x, double y) {
  if (!in.Clicked) return;
  const bool online = h.Online();
  const std::vector<ExitButton> buttons = exitButtons(online);
  const double n = double(buttons.size());
  const double boxH = 30 * (n - 1) + 91;
  const double top = (557 - boxH) / 2;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const bool last = i + 1 == buttons.size();
    const double by = top + 45 + 30 * double(i) + (last ? 10 : 0);
    if (!buttons[i].enabled || !within(x, y, 281, 461, by, by + 18)) continue;
    // Must come before the question is posed, since it would drop it; page 8 is then set by hand.
    changeMenu(0, h, keys);
    if (last) return;
    const uint8_t target = buttons[i].target;
    // Offline there is no game to interrupt, so the return needs no confirmation.
    if (target != 0 && !online) {
      h.Return(target);
      return;
    }
    open = true;
    page = 8;
    if (target != 0) {
      question("Attention",
               target == 3 ? "Cette action vous mènera à l'écran de sélection de vos personnages. Voulez-vous "
                             "continuer ?"
                           : "Cette action va quitter ta partie en cours, veux-tu continuer ?",
               [target](MainMenu&, Host& host, KeyBindings&) { host.Return(target); });
    } else {
      question("Attention", "Cette action va fermer le client Brenlo, veux-tu continuer ?",
               [](MainMenu& m, Host& host, KeyBindings&) { quit(m, host); });
    }
    return;
  }
}

void optionNotices(MainMenu& m, const NoticeFacts& f, base::Time now, std::string& message) {
  if (f.fighting && !f.deadline.IsZero()) {
    // A different deadline means a new turn, so the warning is armed again.
    if (f.deadline != m.turnDeadline) {
      m.turnDeadline = f.deadline;
      m.reminded = false;
    }
    if (f.acted) m.reminded = true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(f.deadline.Sub(now)).count();
    // Warns once, from 10000 down to 1 ms left. Reminders switched off leave reminded unset, so
    // switching them on within that span still warns.
    if (!m.general.NoReminders && !m.reminded && left > 0 && left <= 10000) {
      message = "Attention, votre tour va bientôt se terminer !";
      m.reminded = true;
    }
    return;
  }
  if (m.started || !f.online || f.fighting) return;
  // Set before the checks below, so a tip held back by another message or by HideTips is not shown
  // later. A fight returns earlier and merely delays it.
  m.started = true;
  if (!message.empty() || m.general.HideTips) return;
  static constexpr std::array<const char*, 3> tips = {
      "Cliquez sur la clé en haut à droite pour régler les options.",
      "Le bouton de fermeture permet aussi de changer de personnage.",
      "Vous pouvez modifier vos touches dans les options générales.",
  };
  // The double modulo keeps the index from 0 to 2 even for a negative day: 200 gives 2, and -1
  // also gives 2.
  message = std::string("Astuce : ") + tips[size_t(((f.dayOfYear % 3) + 3) % 3)];
}

}  // namespace menus

namespace menus {

int MainMenu::topHover(Host& h, double x, double y) const {
  if (open || h.Panel().open) return -1;
  const int buttons = !login && h.Online() ? 6 : 3;
  for (int i = 0; i < buttons; ++i)
    if (topHit(i, x, y)) return i;
  return -1;
}

void MainMenu::drawFlashMenu(Host& h, const KeyBindings& keys, const window::Input& prev) {
  if (!batch) return;
  const ui::kit::Placement at = ui::kit::StagePlacement(prev.Width, prev.Height);
  if (!(at.Scale > 0)) return;
  // The top controls, which draw the bar with its hover, belong to the HUD.
  if (open && page > 2) {
    const window::Input seen = drawInput(prev);
    (skins ? *skins : fallbackSkins())
        .Stage(
            *batch,
            [&](ui::kit::Kit& live) {
              // While a question is pending the page beneath is drawn with the kit's idle form.
              const ui::kit::Kit k = ask ? live.Idle() : live;
              switch (page) {
                case 3:
                case 4:
                case 5: drawOptions(h, keys, k, page); break;
                case 6:
                  drawOptions(h, keys, k.Idle(), 3);
                  drawBindings(keys, k);
                  break;
                case 7: drawExit(h, k); break;
                case 9: drawHelp(k); break;
                case 10:
                case 11:
                case 12: drawFeedbackPage(h, k); break;
                default: break;  // 8: the question alone
              }
            },
            seen);
  }
  // Drawn last, so that the question lies over the page.
  if (ask) runAsk(false, prev);
}

void MainMenu::drawMenu(Host& h, const KeyBindings& keys, const window::Input& prev) {
  drawFlashMenu(h, keys, prev);
  // The panel hides the small menu only when there is an engine; pages above 2 were drawn by the
  // call before.
  if (!batch || !open || page > 2 || (hasAudio(h) && h.Panel().open)) return;
  (skins ? *skins : fallbackSkins())
      .Stage(
          *batch, [&](ui::kit::Kit& k) { drawSmallMenu(h, k); }, drawInput(prev));
}

void MainMenu::drawSmallMenu(Host& h, const ui::kit::Kit& k) {
  const double top = menuTop();
  k.Window(page == 1 ? "Affichage" : "Menu principal", 251, 150, 240, menuHeight() + 10);
  k.Close(472, 156);
  if (const std::string_view heading = menuHeading(h.Fighting()); !heading.empty()) {
    k.Text(ui::kit::TextCentered, heading, 251, 177, 240, 20);
  }
  const std::vector<std::string>& labels = keptLabels(h);
  // Position and size must match menuRowAt, which tests x from 263 to 479 and the same 24-unit
  // steps.
  for (size_t i = 0; i < labels.size(); ++i)
    k.Push(ui::kit::PushNormal, labels[i], true, 263, top + 24 * double(i), 216, 20);
}

// p is passed apart from page because page 6 draws page 3 behind its own window.
void MainMenu::drawOptions(Host& h, const KeyBindings& keys, const ui::kit::Kit& k, int p) {
  k.Shade(10);
  k.Window("Options", 184, 74, 387, 380);
  static constexpr std::array<const char*, 3> tabs = {"Général", "Audio", "Affichage"};
  for (int i = 2; i >= 0; --i) k.Tab(tabs[size_t(i)], p == 3 + i, 197 + 100 * i, 102, 100, 24.3);
  k.Box(0xC9BF9D, 197, 126, 362, 313);
  k.Box(0x93866C, 197, 126, 362, 20);
  // Confines scrolled content to y 146 to 439, clear of the tabs and the bottom buttons.
  k.Clip(
      [&] {
        if (p == 3) drawGeneral(h, k);
        if (p == 5) drawScreenOptions(keys, k);
        if (p == 4) h.Panel().drawOptions(k, h.Audio(), captions);
      },
      146, 439);
  if (p == 3) k.ScrollBar(546, 146, 293, generalPage.generalScroll, generalMaxScroll, generalVisible);
  k.Close(548, 82);
  k.Push(ui::kit::PushCraft, "Défaut", true, 344, 454, 100, 20);
  k.Push(ui::kit::PushCraft, "Fermer", true, 454, 454, 100, 20);
  // Drawn last and outside the clip, so an open list can cover the buttons.
  if (p == 5) drawScreenCombo(k);
}

void MainMenu::drawExit(Host& h, const ui::kit::Kit& k) {
  // Uses the kept list, as this runs on each drawn frame; the positions below must stay equal to
  // exitInput's.
  const std::vector<ExitButton>& buttons = keptExits(h.Online());
  const double boxH = 30 * (double(buttons.size()) - 1) + 91;
  const double top = (557 - boxH) / 2;
  k.Window("Menu principal", 258, top, 226, boxH);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const double by = top + 45 + 30 * double(i) + (i + 1 == buttons.size() ? 10 : 0);
    k.Push(ui::kit::PushNormal, buttons[i].label, buttons[i].enabled, 281, by, 180, 18);
  }
}

void MainMenu::drawHelp(const ui::kit::Kit& k) {
  k.Shade(10);
  k.Window("Base de connaissances", 214, 203, 314, 150);
  k.Close(502, 211);
  static constexpr std::array<const char*, 3> lines = {
      "Échap ouvre le menu principal.", "F8 ouvre les options sonores.", "Options > Général > Raccourcis clavier"};
  for (size_t i = 0; i < lines.size(); ++i) k.Text(ui::kit::TextCentered, lines[i], 224, 238 + 23 * double(i), 294, 20);
  k.Push(ui::kit::PushNormal, "Fermer", true, 321, 319, 100, 18);
}

}  // namespace menus
