/*
 * Turns the pointer into changes of the general options and draws the page that shows them.
 * generalLines builds one table of lines with pointers to the live flags; input and drawing both
 * walk it, so a box is drawn where it is clicked. The page's corner is at stage point (197, 146),
 * and the scroll offset links the two sides: input adds it to the pointer, drawing subtracts it
 * from the top. Input reports what the caller still has to do as an effect.
 */
#include "native/menus/general.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "native/menus/menus.h"
#include "native/online/catalogue.h"

namespace menus {

// A size of 0 or less shows as 5, and 12 shows as 9.
int64_t GeneralOptions::barSize() const {
  if (BarSize <= 0) return 5;
  return std::min<int64_t>(BarSize, 9);
}

// The fallback differs from barSize: a stored 0 shows as 5 on the page but gives 10 slots here,
// and a stored 10 shows as 9 yet keeps its 10 slots.
int64_t GeneralOptions::barSlots() const { return BarSize >= 1 && BarSize <= 10 ? BarSize : 10; }

// Not equal to a fresh record, whose BarSize is 0.
GeneralOptions GeneralOptions::Defaults() {
  GeneralOptions g;
  g.BarSize = 5;
  return g;
}

// The thumb takes the visible share of the content: 269 * 205 / 616 is about 89.5 units.
double generalThumb() { return std::max(8.0, generalTrack * generalVisible / (generalMaxScroll + generalVisible)); }

// The lines point into g and the extras, so both must outlive the returned array. Lines whose flag
// hides, skips or disables something are inverse: HideTips false draws a ticked box. A null extra
// makes its line act as a heading, without a box or a hit area. Flagged lines need at least 20
// units between them, and the gap from 383 to 423 leaves room for the bar-size slider at 399.
std::array<OptionLine, generalLineCount> generalLines(GeneralOptions& g, GeneralExtras e) {
  return {{
      {29, "Carte", nullptr, false, 6, 250, "MAP"},
      {52, "Afficher la grille", e.grid, false, 10, 280, "OPTION_GRID"},
      {72, "Afficher les joueurs en transparence", &g.Transparency, false, 10, 280, "OPTION_TRANSPARENCY"},
      {92, "Afficher les coordonnées de la carte", &g.MapInfos, false, 10, 280, "OPTION_MAPINFOS"},
      {112, "Auto-fermeture du panneau des attitudes", &g.AutoHideSmileys, false, 10, 280, "OPTION_AUTOHIDESMILEYS"},
      {132, "Afficher tous les monstres d'un groupe", &g.HideFollowers, true, 10, 280, "OPTION_VIEWALLMONSTERINGROUP"},
      {152, "Afficher le trajet hors combat", &g.ShowPath, false, 10, 280},
      {173, "Combat", nullptr, false, 6, 250, "FIGHT"},
      {196, "Afficher les infos au survol d'un joueur en combat", &g.HideSpriteInfos, true, 10, 280,
       "OPTION_SPRITEINFOS"},
      {216, "Afficher les portées de déplacement", &g.SpriteMove, false, 20, 270, "OPTION_SPRITEMOVE"},
      {236, "Afficher les envoûtements hors combat", &g.HideBuff, true, 10, 280, "OPTION_BUFF"},
      {256, "Mettre en valeur les cases ciblables", &g.AdvancedLineOfSight, false, 10, 280, "OPTION_LINEOFSIGHT"},
      {276, "Afficher un message en cas d'inactivité prolongée en combat", &g.NoReminders, true, 10, 280,
       "OPTION_REMINDTURN"},
      {297, "Sécurité", nullptr, false, 6, 250, "SECURITY_SHORTCUT"},
      {320, "Confirmer la réalisation des recettes inconnues", &g.SkipCraftConfirmation, true, 10, 280,
       "OPTION_WRONG_CRAFT_CONFIRM"},
      {341, "Interface", nullptr, false, 6, 250, "INTERFACE_WORD"},
      {363, "Afficher une astuce au démarrage", &g.HideTips, true, 10, 280, "OPTION_TIPSONSTART"},
      {383, "Afficher la barre de raccourci déplaçable", &g.MovableBar, false, 10, 280, "OPTION_MOVABLEBAR"},
      {423, "Cacher la barre de raccourci déplaçable hors combat", &g.HideSpellBar, false, 20, 270, "OPTION_SPELLBAR"},
      {443, "Aperçu du personnage dans l'inventaire", e.previewHidden, true, 10, 280, "OPTION_CHARACTERPREVIEW"},
      {463, "Popup de confirmation lorsqu'on pose un objet au sol", &g.SkipDropConfirmation, true, 10, 280,
       "OPTION_CONFIRM_DROPITEM"},
      {483, "Cacher les sorts supérieurs à mon niveau (Interface sorts)", &g.HideFutureSpells, false, 10, 310,
       "UI_OPTION_SEEALLSPELL"},
      {503, "Afficher l'heure de réception des messages dans le chat", &g.Timestamp, false, 10, 310,
       "OPTION_USE_CHATTIMESTAMP"},
      {523, "Exprimer les dégâts des sorts et armes en dés", &g.DiceDamage, false, 10, 310,
       "OPTION_VIEW_DICES_DAMMAGES"},
      {545, "Divers", nullptr, false, 6, 250, "MISC_WORD"},
      {568, "Activer les raccourcis (caractéristiques, inventaire, ...)", &g.DisableShortcuts, true, 10, 280,
       "OPTION_BANNERSHORTCUTS"},
      {588, "Filtrer les mots insultants dans le chat", &g.DisableFilter, true, 10, 280, "OPTION_CENSORSHIP_FILTER"},
      {608, "Autoriser les objets parlants à s'exprimer", &g.DisableTalkingItems, true, 10, 280,
       "OPTION_USE_SPEAKINGITEMS"},
      {631, "Confort en combat", nullptr, false, 6, 250},
      {654, "Passer le tour quand plus aucune action n'est possible", &g.AutoEndTurn, false, 10, 310},
  }};
}

namespace {

// The offset for a thumb held at page y b.
int dragOffset(double b) {
  const double t = generalThumb();
  // The pointer holds the thumb by its middle, and the track starts 12 units down, below the
  // arrow. For b = 100 this is (100 - 12 - 44.8) / 179.5 * 411, about 99. Points beyond the track
  // are clamped to its ends.
  const double v = std::trunc(0.5 + (b - 12 - t / 2) / (generalTrack - t) * generalMaxScroll);
  return int(std::clamp(v, 0.0, double(generalMaxScroll)));
}

}  // namespace

// The order of the steps matters. A drag is handled before the bounds test, so it goes on when the
// pointer leaves the page; the wheel comes before the hit tests, so a click in the same frame
// meets the content already moved; and the slider comes before the test for a new click, because
// it also follows a held button.
GeneralEffect generalInput(GeneralPage& page, GeneralOptions& g, GeneralExtras extras, double x, double y,
                           const window::Input& in, bool login) {
  const double a = x - 197, b = y - 146;
  if (!in.Left) page.generalDragging = false;
  if (page.generalDragging) {
    page.generalScroll = dragOffset(b);
    return GeneralEffect::none;
  }
  if (a < 0 || a >= 362 || b < 0 || b >= 293) return GeneralEffect::none;
  // One wheel step is 20 units. The clamp works on 64-bit values, before the result is narrowed to
  // int.
  page.generalScroll = int(std::clamp<int64_t>(page.generalScroll - 20 * in.Wheel, 0, generalMaxScroll));
  // The scroll bar is the right 13 units of the page: an arrow of 12 units at each end and the
  // track of 269 between them.
  if (a >= 349) {
    if (!in.Clicked) return GeneralEffect::none;
    if (b < 12) {
      page.generalScroll = std::max(page.generalScroll - 20, 0);
    } else if (b >= 281) {
      page.generalScroll = std::min(page.generalScroll + 20, generalMaxScroll);
    } else {
      page.generalDragging = true;
      page.generalScroll = dragOffset(b);
    }
    return GeneralEffect::none;
  }
  const double c = b + page.generalScroll;
  if ((in.Clicked || in.Left) && a >= 208 && a < 268 && c >= 399 && c < 414) {
    // Nine steps share 62 units, about 6.9 each. At a = 230 the step is trunc(22 / 6.9) = 3, so
    // the size becomes 4. The effect stays none.
    g.BarSize = int64_t(std::clamp(std::trunc((a - 208) / (62.0 / 9)), 0.0, 8.0)) + 1;
    return GeneralEffect::none;
  }
  if (!in.Clicked) return GeneralEffect::none;
  // These ranges are the two buttons of drawGeneral less the page's left edge: 207 - 197 = 10 and
  // 363 - 197 = 166.
  if (c >= 4 && c < 24) {
    if (a >= 166 && a < 311 && !login) return GeneralEffect::openBindings;
    if (a >= 10 && a < 155) return GeneralEffect::clearCache;
    return GeneralEffect::none;
  }
  for (const OptionLine& l : generalLines(g, extras)) {
    if (l.flag == nullptr) continue;
    // The area covers the box, the 21 units to the label, and the label itself, which is drawn
    // from y - 4 and is 20 high.
    if (a < l.x || a >= l.x + 21 + l.w || c < l.y - 4 || c >= l.y + 16) continue;
    *l.flag = !*l.flag;
    // The flag has already been flipped here, so these rules see the new value. They keep
    // HideSpriteInfos and SpriteMove from both being on after a click: the one just turned on
    // wins.
    if (l.flag == &g.HideSpriteInfos && g.HideSpriteInfos) g.SpriteMove = false;
    if (l.flag == &g.SpriteMove && g.SpriteMove) g.HideSpriteInfos = false;
    if (l.flag == &g.MovableBar && g.BarSize == 0) g.BarSize = 5;
    return GeneralEffect::applied;
  }
  return GeneralEffect::none;
}

}  // namespace menus

// The page's drawing, called by the menu's options window inside its clip band.

namespace menus {

void MainMenu::drawGeneral(Host& h, const ui::kit::Kit& k) {
  // May lie above the visible band; the clip hides what falls outside it.
  const double top = 146 - generalPage.generalScroll;
  k.Push(ui::kit::PushNormalWhite, "Vider le cache", true, 207, top + 4, 145, 20);
  k.Push(ui::kit::PushNormalWhite, "Raccourcis clavier", !login, 363, top + 4, 145, 20);
  for (const OptionLine& l : generalLines(general, {&h.Grid(), &h.PreviewHidden()})) {
    const double y = top + l.y;
    const std::string_view label = l.key ? std::string_view(captions(l.key, l.text)) : std::string_view(l.text);
    if (l.flag) {
      // Ticked when flag and inverse differ, so an inverse line is ticked while its flag is false.
      k.Check(*l.flag != l.inverse, true, 197 + l.x, y);
      k.Text(ui::kit::TextNormal, label, 197 + l.x + 21, y - 4, l.w, 20);
    } else {
      k.Text(ui::kit::TextBold, label, 197 + l.x, y, l.w, 20);
    }
  }
  k.Text(ui::kit::TextNormal, captions("OPTION_MOVABLEBARSIZE", "Nombre d'emplacements"), 238, top + 399, 167, 20);
  // The slider counts from 0, so a size of 5 is position 4. Its place must agree with the range in
  // generalInput: 405 - 197 = 208.
  k.Slider(9, general.barSize() - 1, true, 405, top + 399, 60, 15);
  k.Text(ui::kit::TextNormal, std::to_string(general.barSize()), 470, top + 399, 40, 20);
}

}  // namespace menus
