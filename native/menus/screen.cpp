/*
 * Holds the rules of the screen options: reading the stored values, applying them to renderer and
 * window, timing the turn banner and tips, and the options page with its input. Stored values may
 * be out of range, so the rest goes through accessors that fall back to a usable one. Input
 * changes only the record or the page state; ApplyScreenOptions later compares the record with
 * what was last applied and acts on the difference. Drawing and input use separate coordinates
 * that must be kept in step.
 */
#include "native/menus/screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/log.h"
#include "native/menus/menus.h"
#include "native/ui/palette.h"

namespace menus {

namespace {

constexpr std::array<std::string_view, 4> qualityNames = {"low", "medium", "", "best"};
// Entry r equals 1 << r, which the input code relies on when it stores a chosen zoom.
constexpr std::array<int, 4> zooms = {1, 2, 4, 8};

}  // namespace

int ScreenOptions::quality() const {
  for (size_t i = 0; i < qualityNames.size(); ++i)
    if (Quality == qualityNames[i]) return int(i);
  // A name not in the table counts as quality 2, so the result can index every table of four.
  return 2;
}

int ScreenOptions::style() const { return Style >= 0 && Style <= 2 ? int(Style) : 0; }

int ScreenOptions::zoomIndex() const {
  for (size_t i = 0; i < zooms.size(); ++i)
    if (ActorZoom == zooms[i]) return int(i);
  // Covers the stored 0, which the input code writes for the first row: index 0, drawn at zoom 1.
  return 0;
}

int ScreenOptions::zoom() const { return zooms[size_t(zoomIndex())]; }

// 101 is the top of the range and is shown as "Infini"; a value outside 1 to 101 reads as 50.
int64_t ScreenOptions::threshold() const { return Creatures >= 1 && Creatures <= 101 ? Creatures : 50; }

// Meant to be called repeatedly: quality is handed over on each call with a renderer, while zoom
// and window size are touched only when they differ from the last applied value.
void ApplyScreenOptions(ScreenOptions& s, ScreenOptionsUI& ui, ScreenTargets& t) {
  t.HidePoints(s.HidePoints);
  if (t.HasRenderer()) {
    const int q = s.quality();
    if (auto r = t.SetQuality(q); !r) {
      // Tried every loop, but said once while the same quality fails the same way.
      if (q != ui.refusedQuality || r.error().Message() != ui.refusedText) {
        base::LogLine(r.error().Message());
        ui.refusedQuality = q;
        ui.refusedText = r.error().Message();
      }
    } else {
      // A success forgets the refusal, so the same failure is logged again if it comes back later.
      ui.refusedQuality = -1;
      ui.refusedText.clear();
    }
  }
  const int z = s.zoom();
  // An applied zoom of 0 counts as 1, so starting at zoom 1 publishes nothing.
  if (z != std::max<int64_t>(ui.appliedZoom, 1)) {
    ui.appliedZoom = z;
    t.PublishZoom(z);
  }
  const int st = s.style();
  // Without a window the applied style stays as it was, so the resize is still due once there is
  // one.
  if (st == ui.appliedStyle || !t.HasWindow()) return;
  if (auto r = t.Resize(styleWidth[st], styleHeight[st]); !r) {
    base::LogLine(r.error().Message());
    // The record goes back to the last applied style; otherwise the refused size would be tried
    // and logged again on the next call.
    s.Style = ui.appliedStyle;
    return;
  }
  ui.appliedStyle = st;
}

// Gives at most one hint a frame, the banner before a tip. The turn is followed before the early
// returns, so one that starts behind the open menu uses up its time there and its banner doesn't
// appear late.
HintDraw ScreenHints(ScreenOptions& s, ScreenOptionsUI& ui, const HintFacts& f, base::Time now) {
  HintDraw out;
  if (f.current != ui.liveTurn) {
    // Also taken over when it is 0, so that the same fighter's next turn counts as new; ui.turn
    // keeps the last fighter for the banner.
    ui.liveTurn = f.current;
    if (f.current != 0) {
      ui.turn = f.current;
      ui.until = now.Add(std::chrono::milliseconds(1750));
    }
  }
  if (f.menuOpen || !f.online) return out;
  if (f.combatActive && f.combatStarted && ui.turn != 0 && !s.HideTurn && now.Before(ui.until)) {
    out.bannerFighter = ui.turn;
    // The full time less what remains: with 1500 ms left, 250 have passed.
    out.bannerElapsed = std::chrono::milliseconds(1750) - ui.until.Sub(now);
    return out;
  }
  if (s.HideTips) return out;
  // Each tip has its own bit in TipsSeen. Placement before a fight goes before the inventory.
  uint8_t bit = 0;
  const char* candidate = nullptr;
  if (f.combatActive && !f.combatStarted) {
    bit = 1;
    candidate = tipPlacement;
  } else if (f.inventory) {
    bit = 2;
    candidate = tipEquipment;
  }
  if (!candidate) return out;
  if (!(s.TipsSeen & bit)) {
    // Marked as seen when it starts, so closing the page early doesn't bring a new 5 seconds.
    s.TipsSeen = uint8_t(s.TipsSeen | bit);
    ui.tip = candidate;
    ui.tipUntil = now.Add(std::chrono::seconds(5));
  }
  // The tip shows only while its own situation lasts; coming back within the 5 seconds shows it
  // again unless the other tip has taken its place.
  if (ui.tip == candidate && now.Before(ui.tipUntil)) out.tip = candidate;
  return out;
}

// The box keeps its right edge at 710 and grows to the left, with 8 of padding on each side. A
// text of width 400 gives w = 266: the box runs from 444 and the text starts at 452.
void DrawTip(view::Batch& b, const std::string& tip, double x, double y, double z) {
  const double w = 0.625 * b.Width(tip) + 16;
  b.Rect(ui::palette::menu::tipBack, {x + (710 - w) * z, y + 30 * z, w * z, 22 * z});
  b.Label(tip, ui::palette::menu::cream, {x + (718 - w) * z, y + 34 * z}, 0.625 * z);
}

void DrawAura(view::Batch& b, const ScreenOptions& s, bool creatures, bool combat, int64_t level, double X, double Y,
              double k, base::Time now) {
  if (level <= 0 || s.HideAura || combat || creatures) return;
  // Particles by quality index, hence the need for an index from 0 to 3.
  static constexpr int counts[4] = {4, 8, 12, 20};
  const int n = counts[s.quality()];
  // Adding 1200 before the second remainder keeps the phase in 0 to 1 even for a negative time:
  // -100 becomes 1100.
  const double phase = double(((now.UnixMilli() % 1200) + 1200) % 1200) / 1200;
  for (int j = 0; j < n; ++j) {
    // Each particle runs the same cycle from a different start, and only the fraction counts:
    // phase 0.5 with j = 2 gives 1.736, so 0.736.
    double t = phase + 0.618 * j;
    t -= std::floor(t);
    // Fades from 215 to 0 over the cycle. The colour channels are fractions of this value, so they
    // fade along with it.
    const int a = uint8_t(int(215 * (1 - t)));
    const view::Colour c = level == 1 ? view::Colour{uint8_t(a), uint8_t(a - a / 4), uint8_t(a / 3), uint8_t(a)}
                                      : view::Colour{uint8_t(a / 2), uint8_t(a - a / 4), uint8_t(a), uint8_t(a)};
    // Over a cycle a particle rises from 4 to 50 units above Y, scaled by k, while the added t
    // makes it drift sideways.
    b.Rect(c, {X + 16 * k * std::cos(2.4 * j + t), Y - (46 * t + 4) * k, 1.3 * k, 4 * k});
  }
}

// The inverse of the slider's steps of 5: a threshold of 15 gives (135 - 45) / 45 = 2. The clamp
// puts 101 on the last mark, 9, and values under 5 on the first.
int ScreenOptions::creatureMarker() const { return int(std::clamp<int64_t>((9 * threshold() - 45) / 45, 0, 9)); }

}  // namespace menus

// The screen page's input lives with the record it changes; the menu calls
// it for page 5.

namespace menus {

namespace {

constexpr const char* displayTitleKey = "OPTIONS_DISPLAY";
constexpr const char* displayTitle = "Affichage";
// The language keys of the quality questions, by quality.
constexpr std::array<const char*, 4> qualityQuestionKeys = {"DO_U_CHANGE_QUALITY_LOW", "DO_U_CHANGE_QUALITY_MEDIUM",
                                                            "DO_U_CHANGE_QUALITY_HIGH", "DO_U_CHANGE_QUALITY_BEST"};

// The list boxes' y and their row counts, for lists 1 to 3.
constexpr std::array<double, 3> comboY = {323, 349, 403};
constexpr std::array<int, 3> comboRows = {3, 4, 4};

}  // namespace

// The order decides who gets a click: a running drag first, then an open list, then the controls
// of the page. Each returns once it has dealt with the input, so one click never does two things.
void MainMenu::screenOptionsInput(const window::Input& in, double x, double y) {
  if (in.Clicked && screenUI.combo == 0 && within(x, y, 401.5, 461.5, 275, 290)) screenUI.dragging = true;
  if (screenUI.dragging) {
    // A press and release within one frame has Clicked without Left; it still sets the value once,
    // and the drag ends on the next frame.
    if (!in.Left && !in.Clicked) {
      screenUI.dragging = false;
      return;
    }
    // Each mark is 6.18 wide. At x = 420, 18.5 / 6.18 truncates to 2, which stores 15; the clamp
    // lets the pointer leave the track during a drag, and mark 9 stores 101.
    const int c = int(std::clamp(std::trunc((x - 401.5) / 6.18), 0.0, 9.0));
    screen.Creatures = c == 9 ? 101 : 5 + 5 * c;
    return;
  }
  if (!in.Clicked) return;
  if (screenUI.combo != 0) {
    const int list = int(screenUI.combo);
    // A click closes the list wherever it lands. Outside the rows it chooses nothing and doesn't
    // reach the control underneath.
    screenUI.combo = 0;
    const double top = comboY[size_t(list - 1)] + 20;
    if (x < 338 || x >= 460 || y < top || y >= top + 20 * comboRows[size_t(list - 1)]) return;
    // Rows are 20 high and start under the box. For list 2 the top is 369, so y = 412 gives row 2.
    const int r = int(std::trunc((y - top) / 20));
    if (list == 1) {
      // The normal size needs no question; a different larger one is stored only by the function
      // handed to the question, which gets the menu passed in and keeps r by value.
      if (r == 0) {
        screen.Style = 0;
      } else if (r != screen.style()) {
        std::string title = captions(displayTitleKey, displayTitle);
        question(std::move(title),
                 captions("DO_U_CHANGE_DISPLAYSTYLE",
                          "La taille d'écran sélectionnée peut entrainer des ralentissements du jeu. Voulez-vous "
                          "continuer ?"),
                 [r](MainMenu& m, Host&, KeyBindings&) { m.screen.Style = r; });
      }
    } else if (list == 2) {
      if (r != screen.quality()) {
        std::string title = captions(displayTitleKey, displayTitle);
        question(std::move(title), captions(qualityQuestionKeys[size_t(r)], "Êtes-vous sûr de vouloir continuer ?"),
                 [r](MainMenu& m, Host&, KeyBindings&) { m.screen.Quality = qualityNames[size_t(r)]; });
      }
    } else if (r == 0) {
      screen.ActorZoom = 0;
    } else if (r != screen.zoomIndex()) {
      question(captions(displayTitleKey, displayTitle),
               "Dessiner les personnages depuis leurs vecteurs demande plus de mémoire et de calcul à chaque "
               "chargement. Voulez-vous continuer ?",
               [r](MainMenu& m, Host&, KeyBindings&) { m.screen.ActorZoom = int64_t(1) << r; });
    }
    return;
  }
  // Entry i belongs to flag i below, and each value is 4 less than the check box drawn for it in
  // drawScreenOptions.
  static constexpr std::array<double, 5> labelY = {166, 187, 207, 228, 249};
  bool ScreenOptions::*const flags[5] = {&ScreenOptions::HidePoints, &ScreenOptions::HideChatEffects,
                                         &ScreenOptions::HideTurn, &ScreenOptions::HideAura, &ScreenOptions::HideTips};
  for (size_t i = 0; i < labelY.size(); ++i) {
    // The last row is narrower to leave room for the reset button that starts at 409.
    if (within(x, y, 207, i == 4 ? 403 : 488, labelY[i], labelY[i] + 20)) {
      // The flags say "hide" while the boxes say "show", so a set flag is an empty box.
      screen.*flags[i] = !(screen.*flags[i]);
      return;
    }
  }
  if (within(x, y, 207, 488, 375, 395)) {
    screen.TranslucentScenery = !screen.TranslucentScenery;
  } else if (within(x, y, 409, 488, 251, 267)) {
    std::string title = captions("CAUTION", "Attention");
    question(
        std::move(title),
        captions("DO_U_RESET_TIPS", "Êtes-vous sûr de vouloir réinitialiser l'affichage des astuces de tutorial ?"),
        [](MainMenu& m, Host&, KeyBindings&) { m.screen.TipsSeen = 0; });
  } else {
    // Only opens the list; the choice comes with a later click.
    for (int list = 1; list <= 3; ++list)
      if (within(x, y, 334, 464, comboY[size_t(list - 1)], comboY[size_t(list - 1)] + 20)) screenUI.combo = list;
  }
}

}  // namespace menus

namespace menus {

namespace {

// The entries of lists 1 and 2 by language key and default; list 3's texts
// are fixed.
struct entry {
  const char* key;
  const char* text;
};
// The empty fourth entry of list 1 fills the array; comboRows stops at 3 and style() at 2, so its
// null pointers are never read.
constexpr std::array<std::array<entry, 4>, 2> keyedEntries = {{
    {{{"DISPLAYSTYLE_NORMAL", "Normal"},
      {"DISPLAYSTYLE_MEDIUM_RES", "800x600"},
      {"DISPLAYSTYLE_MAXIMIZED_RES", "1024x768"},
      {nullptr, nullptr}}},
    {{{"QUALITY_LOW", "Faible"},
      {"QUALITY_MEDIUM", "Moyenne"},
      {"QUALITY_HIGH", "Haute"},
      {"QUALITY_BEST", "Meilleure"}}},
}};
constexpr std::array<const char*, 4> zoomTexts = {"x1 (images)", "x2", "x4", "x8"};

}  // namespace

std::string sceneryLabel(const KeyBindings& keys) {
  return "Décor transparent hors combat (touche " + keys.name(bindTranslucent) + ")";
}

// Closed boxes only; the rows of an open list come from drawScreenCombo. A change to a position
// here needs the same change in screenOptionsInput, which tests its own numbers.
void MainMenu::drawScreenOptions(const KeyBindings& keys, const ui::kit::Kit& k) {
  k.Text(ui::kit::TextBold, captions("OPTIONS_OPTIMIZE", "Optimisations"), 204, 147, 250, 20);
  struct row {
    double box;
    bool hidden;
    const char* key;
    const char* label;
    double w;
  };
  const std::array<row, 5> rows = {{
      {170, screen.HidePoints, "OPTION_POINTSOVERHEAD", "Afficher les valeurs au dessus des persos", 260},
      {191, screen.HideChatEffects, "OPTION_CHATEFFECTS", "Afficher les infos de combat dans le chat", 260},
      {211, screen.HideTurn, "OPTION_STRINGCOURSE", "Illustration en début de tour", 260},
      {232, screen.HideAura, "OPTION_AURA", "Afficher les auras des joueurs", 260},
      {253, screen.HideTips, "OPTION_TUTORIALTIPS", "Afficher les astuces du tutorial", 180},
  }};
  for (const row& r : rows) {
    k.Check(!r.hidden, true, 207, r.box);
    k.Text(ui::kit::TextNormal, captions(r.key, r.label), 228, r.box - 4, r.w, 20);
  }
  k.Push(ui::kit::PushNormal, captions("REINIT_WORD", "Réinitialiser"), true, 409, 251, 79, 16);
  k.Text(ui::kit::TextNormal, captions("OPTION_CREATURESMODE", "Limite de passage en mode créatures"), 207, 274.5, 195,
         20);
  k.Slider(10, screen.creatureMarker(), true, 401.5, 275, 60, 15);
  // Tests the stored value, while the other branch shows the threshold in force, so a stored 0
  // reads 50.
  if (screen.Creatures == 101) {
    k.Text(ui::kit::TextNormal, captions("INFINIT", "Infini"), 466.5, 274.5, 40, 20);
  } else {
    k.Text(ui::kit::TextNormal, std::to_string(screen.threshold()), 466.5, 274.5, 40, 20);
  }
  k.Text(ui::kit::TextBold, captions("OPTION_TITLE_SCREEN", "Ecran"), 204, 304, 250, 20);
  k.Text(ui::kit::TextNormal, captions("OPTION_DISPLAYSTYLE", "Taille d'écran"), 207, 323, 121, 20);
  const entry& style = keyedEntries[0][size_t(screen.style())];
  k.Combo(ui::kit::TextCentered, captions(style.key, style.text), 334, 323, 130);
  k.Text(ui::kit::TextNormal, captions("OPTION_DEFAULTQUALITY", "Qualité Flash"), 207, 349, 121, 20);
  const entry& quality = keyedEntries[1][size_t(screen.quality())];
  k.Combo(ui::kit::TextCentered, captions(quality.key, quality.text), 334, 349, 130);
  k.Check(screen.TranslucentScenery, true, 207, 379);
  // The label is built again only when the bound key changes and is otherwise kept from frame to
  // frame.
  if (const int64_t key = keys.code(bindTranslucent); key != screenUI.sceneryKey) {
    screenUI.sceneryKey = key;
    screenUI.sceneryText = sceneryLabel(keys);
  }
  k.Text(ui::kit::TextNormal, screenUI.sceneryText, 228, 375, 300, 20);
  k.Text(ui::kit::TextNormal, "Résolution des persos", 207, 403, 121, 20);
  k.Combo(ui::kit::TextCentered, zoomTexts[size_t(screen.zoomIndex())], 334, 403, 130);
}

void MainMenu::drawScreenCombo(const ui::kit::Kit& k) {
  // 0 means no list is open; the check also keeps the table lookups below in range.
  if (screenUI.combo < 1 || screenUI.combo > 3) return;
  const int list = int(screenUI.combo);
  const size_t n = size_t(comboRows[size_t(list - 1)]);
  std::array<std::string, 4> rows;
  for (size_t i = 0; i < n; ++i) {
    // List 3 has fixed texts and no language keys, so it takes no entry.
    const entry* e = list < 3 ? &keyedEntries[size_t(list - 1)][i] : nullptr;
    rows[i] = e ? captions(e->key, e->text) : zoomTexts[i];
  }
  // Row numbers are the same indexes the accessors return, and the same that a click in
  // screenOptionsInput yields.
  const int selected = list == 1 ? screen.style() : list == 2 ? screen.quality() : screen.zoomIndex();
  k.ComboRows(std::span<const std::string>(rows.data(), n), selected, 334, comboY[size_t(list - 1)], 130);
}

}  // namespace menus
