// The menu's two passes and its pictures, drawn through the widget kit on a
// stage at scale 1 in a 742 x 557 window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "native/menus/menus.h"
#include "native/menus/menus_test_support.h"
#include "native/online/catalogue_test_support.h"
#include "native/world/audio_test_support.h"
#include "testkit/glyph_font.h"
#include "testkit/test_output.h"

namespace menus {
namespace {

// An options page drawn after set, with the texts it must and must not show.
struct PageCase {
  const char* name;
  int page;
  // Runs after the page is opened, so what it sets is not cleared by the page switch.
  std::function<void(MainMenu&, KeyBindings&)> set;
  // Each text must equal a whole string found in the batch; a part of a longer string does not
  // count.
  std::vector<std::string> shown;
  std::vector<std::string> hidden;
};

// Draws each case's page on the stage in a fresh menu, saving the picture
// under the case's name.
void expectPages(kitStage& f, FakeHost& host, const std::vector<PageCase>& cases) {
  // The menu and bindings are new for each case, so scroll, open lists and captures do not carry
  // over, while the host and the stage are shared by the whole list.
  for (const PageCase& c : cases) {
    MainMenu menu;
    KeyBindings keys;
    menu.batch = &f.b;
    menu.skins = &f.skins;
    menu.changeMenu(c.page, host, keys);
    // Has to follow changeMenu, which zeroes the key capture and clears the screen page's list
    // state.
    c.set(menu, keys);
    // The batch is shared between cases; strings left from an earlier one would satisfy shown or
    // break hidden.
    f.b.Vertices.clear();
    // The pointer lies outside the window, so no control is drawn hovered.
    menu.drawMenu(host, keys, f.at(-100, -100));
    testkit::SaveFrame(c.name, f.b, 742, 557);
    const std::vector<std::string> seen = testkit::SeenStrings(f.b);
    for (const std::string& t : c.shown)
      EXPECT_NE(std::find(seen.begin(), seen.end(), t), seen.end()) << c.name << ": " << t;
    for (const std::string& t : c.hidden)
      EXPECT_EQ(std::find(seen.begin(), seen.end(), t), seen.end()) << c.name << ": " << t;
  }
}

// Points the menu at the fixture's own batch and skins, so both passes write where the tests can
// count vertices and read texts. The stage is declared before the menu and so outlives it.
struct MenuDraw : testing::Test {
  MenuDraw() {
    menu.batch = &f.b;
    menu.skins = &f.skins;
  }
  window::Input at(double x, double y, bool click = false) const { return f.at(x, y, click); }
  bool drew(const std::string& text) const {
    const std::vector<std::string> seen = testkit::SeenStrings(f.b);
    return std::find(seen.begin(), seen.end(), text) != seen.end();
  }
  // Clears the batch first, so drew speaks of the latest drawing alone.
  void draw(const window::Input& in) {
    f.b.Vertices.clear();
    menu.drawMenu(host, keys, in);
  }

  kitStage f;
  FakeHost host;
  KeyBindings keys;
  MainMenu menu;
};

TEST_F(MenuDraw, TheQuestionAnswersInTheInputPassAndDrawsInTheDrawPass) {
  menu.changeMenu(7, host, keys);
  // The host is online, so the exit menu has five buttons and its box starts at 173; the fourth
  // spans 308 to 326, which holds y 313. The click closes the exit page and leaves page 8 with its
  // question.
  menu.flashMenuInput(host, keys, false, false, at(300, 313, true), 300, 313, 1);  // "Quitter Brenlo"
  ASSERT_TRUE(menu.ask);
  const window::Input hover = at(300, 300);
  // A pass with no click or key must leave the question unanswered and cut its vertices off again.
  EXPECT_FALSE(menu.flashMenuInput(host, keys, false, false, hover, hover.X, hover.Y, 1).quit);
  EXPECT_TRUE(f.b.Vertices.empty()) << "the input pass leaves no vertices";
  // This input carries a click on purpose: drawInput drops it, so the question must still be
  // pending afterwards.
  draw(at(300, 300, true));
  EXPECT_FALSE(f.b.Vertices.empty());
  EXPECT_TRUE(drew("Oui"));
  EXPECT_TRUE(menu.ask) << "the draw pass's click answers nothing";
  testkit::SaveFrame("menu_quit_question", f.b, 742, 557);
  // The button's place is read from the picture just drawn, so the test does not repeat the kit's
  // layout.
  const auto oui = testkit::FindText(f.b, "Oui");
  ASSERT_TRUE(oui);
  // The batch now holds the drawn question. The input pass appends to it and must cut back to
  // exactly this size, not to zero.
  const size_t drawn = f.b.Vertices.size();
  const window::Input yes = at(oui->X + 2, oui->Y + 2, true);
  // A yes travels through the pending question's callback to quit, whose flag flashInput turns
  // into the result.
  EXPECT_TRUE(menu.flashMenuInput(host, keys, false, false, yes, yes.X, yes.Y, 1).quit);
  EXPECT_EQ(f.b.Vertices.size(), drawn);
}

TEST_F(MenuDraw, OptionsWindowPages) {
  // The general page is drawn at several scroll positions. Rows outside the clipped strip must be
  // missing from the texts, which is what the hidden lists check.
  expectPages(
      f, host,
      {
          {"options_general",
           3,
           [](MainMenu&, KeyBindings&) {},
           {"Options", "Général", "Carte", "Afficher la grille", "Vider le cache", "Défaut", "Fermer"},
           {"Confort en combat", "Nombre d'emplacements"}},
          {"options_general_bottom",
           3,
           [](MainMenu& m, KeyBindings&) { m.generalPage.generalScroll = 411; },
           {"Confort en combat"},
           {"Carte", "Nombre d'emplacements"}},
          {"options_general_bar_size",
           3,
           [](MainMenu& m, KeyBindings&) { m.generalPage.generalScroll = 250; },
           {"Nombre d'emplacements", "5"},
           {"Carte"}},
          {"options_screen",
           5,
           [](MainMenu& m, KeyBindings&) { m.screen.Creatures = 101; },
           {"Optimisations", "Infini", "Normal", "Haute", "x1 (images)", "Décor transparent hors combat (touche T)"},
           {}},
          {"options_screen_list",
           5,
           [](MainMenu& m, KeyBindings&) { m.screenUI.combo = 2; },
           {"Faible", "Moyenne", "Meilleure"},
           {}},
          {"options_audio_frame", 4, [](MainMenu&, KeyBindings&) {}, {"Audio", "Défaut"}, {"Carte"}},
          {"key_bindings",
           6,
           [](MainMenu&, KeyBindings& k) {
             // Gives the grid action a new key, so the page must show H, while capture 2 puts the
             // 'Sorts' action into its waiting state with the prompt. Set any earlier, the capture
             // would be lost in changeMenu.
             k.assign(bindShowGrid, 'H');
             k.capture = 2;
           },
           {"Raccourcis clavier", "    Caractéristiques", "C", "...", "H", "(Sans)",
            "Saisissez un raccourci pour l'action 'Sorts' !", "Raccourcis par défaut"},
           {"    Montrer les ressources (maintenir)", "Ctrl + Fin"}},
      });
}

// The screen page keeps its scenery label between frames and makes it again
// once the key is bound elsewhere.
TEST_F(MenuDraw, TheSceneryLabelFollowsItsBinding) {
  // The page is opened once and drawn twice with no switch between, so the second draw meets the
  // label kept from the first and has to notice the new binding by itself.
  menu.changeMenu(5, host, keys);
  draw(at(-100, -100));
  EXPECT_TRUE(drew("Décor transparent hors combat (touche T)"));
  keys.assign(bindTranslucent, 'Y');
  draw(at(-100, -100));
  EXPECT_TRUE(drew("Décor transparent hors combat (touche Y)"));
  // The old text must be gone as well, not merely joined by the new one.
  EXPECT_FALSE(drew("Décor transparent hors combat (touche T)"));
}

TEST_F(MenuDraw, SmallMenuExitMenuAndHelp) {
  menu.open = true;
  menu.page = 1;
  // Page 1 starts its rows at 180, so y 190 lies on row 0 and the picture shows that row under the
  // pointer.
  draw(at(300, 190));
  testkit::SaveFrame("small_menu_display", f.b, 742, 557);
  EXPECT_TRUE(drew("Grille des cases (G) : non"));
  EXPECT_TRUE(drew("Retour"));
  // An open panel hides the small menu only when the host has a working engine, so one is supplied
  // before the panel is opened.
  base::FakeClock clock;
  worldtest::recordedAudio audio(clock);
  sound::Engine engine = audio.engine();
  host.engine = &engine;
  host.panel.open = true;
  draw(at(300, 190));
  EXPECT_TRUE(f.b.Vertices.empty()) << "the sound panel hides the small menu";
  // Shut again before moving on, so the following pages are drawn with no panel in play.
  host.panel.open = false;
  menu.changeMenu(7, host, keys);
  // With five buttons the first spans 218 to 236, so the pointer rests on "Changer de perso". The
  // server button is listed because the host is online, although servers is false.
  draw(at(300, 223));
  testkit::SaveFrame("exit_menu", f.b, 742, 557);
  for (const char* t : {"Changer de perso", "Changer de serveur", "Déconnecter", "Quitter Brenlo", "Annuler"})
    EXPECT_TRUE(drew(t)) << t;
  menu.changeMenu(9, host, keys);
  draw(at(-100, -100));
  testkit::SaveFrame("help", f.b, 742, 557);
  EXPECT_TRUE(drew("Base de connaissances"));
  EXPECT_TRUE(drew("F8 ouvre les options sonores."));
  // Page 0 through changeMenu means closed, unlike the open flag with page 0, which shows the main
  // rows.
  menu.changeMenu(0, host, keys);
  draw(at(-100, -100));
  EXPECT_TRUE(f.b.Vertices.empty()) << "a closed menu draws nothing of its own";
}

}  // namespace

namespace {

struct GeneralLabels : online::CatalogueTest {};

TEST_F(GeneralLabels, ComeFromTheCatalogueWithTheirFallbacks) {
  // Each line is a key, a tab and its text. Three keys are given, so the other labels on the page
  // must show their built-in wording.
  publish("OPTION_GRID\tQuadrillage\nFIGHT\tBagarre\nOPTION_MOVABLEBARSIZE\tCases\n");
  kitStage f;
  FakeHost host;
  KeyBindings keys;
  MainMenu menu;
  menu.batch = &f.b;
  menu.skins = &f.skins;
  menu.changeMenu(3, host, keys);
  menu.drawMenu(host, keys, f.in);
  const std::vector<std::string> seen = testkit::SeenStrings(f.b);
  // The first two texts come from the published lines; the last two have no line there and prove
  // the fallback.
  for (const char* text : {"Quadrillage", "Bagarre", "Afficher les joueurs en transparence", "Carte"}) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), text), seen.end()) << text;
  }
  // The published text replaces the built-in one, so the latter may not appear beside it.
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "Afficher la grille"), seen.end());
  // The bar-size row, scrolled into view.
  menu.generalPage.generalScroll = 300;
  f.b.Vertices.clear();
  menu.drawMenu(host, keys, f.in);
  const std::vector<std::string> lower = testkit::SeenStrings(f.b);
  EXPECT_NE(std::find(lower.begin(), lower.end(), "Cases"), lower.end());
}

// The screen, audio and bindings pages take their keyed texts from the
// catalogue, their questions included; a key it lacks keeps its default.
TEST_F(GeneralLabels, OtherPagesAndTheirQuestionsComeFromTheCatalogue) {
  publish(
      "OPTIONS_OPTIMIZE\tRéglages\nDISPLAYSTYLE_NORMAL\tStandard\nQUALITY_HIGH\tÉlevée\n"
      "DISPLAYSTYLE_MAXIMIZED_RES\tGrand\nMUSICS\tMusique de fond\nKEYBORD_SHORTCUT\tTouches rapides\n"
      "SHORTCUTS_CUSTOM_HELP\tTouche pour %1 ?\nOPTIONS_DISPLAY\tÉcran\n"
      "DO_U_CHANGE_DISPLAYSTYLE\tPlus lent. Continuer ?\n");
  kitStage f;
  FakeHost host;
  base::FakeClock clock;
  worldtest::recordedAudio audio(clock);
  sound::Engine engine = audio.engine();
  // Given before the cases run, because the audio page draws from the host's engine.
  host.engine = &engine;
  expectPages(f, host,
              {
                  {"catalogue_screen",
                   5,
                   [](MainMenu&, KeyBindings&) {},
                   {"Réglages", "Standard", "Élevée", "Ecran", "x1 (images)"},
                   {"Optimisations", "Normal", "Haute"}},
                  {"catalogue_screen_list",
                   5,
                   [](MainMenu& m, KeyBindings&) { m.screenUI.combo = 1; },
                   {"Standard", "800x600", "Grand"},
                   {"1024x768"}},
                  {"catalogue_audio",
                   4,
                   [](MainMenu&, KeyBindings&) {},
                   {"Musique de fond", "Sons", "Sons d'ambiance"},
                   {"Musiques"}},
                  {"catalogue_bindings",
                   6,
                   [](MainMenu&, KeyBindings& k) { k.capture = 2; },
                   // (The general page underneath keeps its own "Raccourcis clavier".)
                   {"Touches rapides", "Touche pour Sorts ?", "Fermer"},
                   {"Saisissez un raccourci pour l'action 'Sorts' !"}},
              });

  MainMenu menu;
  KeyBindings keys;
  // This menu has no batch yet: the input function is called directly and the question it leaves
  // is read from ask, so nothing needs drawing.
  menu.changeMenu(5, host, keys);
  menu.screenUI.combo = 1;
  menu.screenOptionsInput(f.at(400, 393, true), 400, 393);  // the third size
  ASSERT_TRUE(menu.ask);
  EXPECT_EQ(menu.ask->title, "Écran");
  EXPECT_EQ(menu.ask->text, "Plus lent. Continuer ?");
  // Dropped so that the next checks cannot pass on the first question.
  menu.ask.reset();
  menu.screenUI.combo = 2;
  menu.screenOptionsInput(f.at(400, 369 + 10, true), 400, 369 + 10);  // "Faible"
  ASSERT_TRUE(menu.ask);
  // No line was published for this question, so it keeps its built-in text while the one before it
  // was replaced.
  EXPECT_EQ(menu.ask->text, "Êtes-vous sûr de vouloir continuer ?");

  // A capture help without the action's place is shown as it stands.
  publish("SHORTCUTS_CUSTOM_HELP\tAppuyez sur une touche\n");
  keys.capture = 2;
  menu.batch = &f.b;
  menu.skins = &f.skins;
  menu.changeMenu(6, host, keys);
  // Set again because changeMenu has just zeroed it; without a capture the page would have no help
  // text to show.
  keys.capture = 2;
  // The stage still holds the last picture drawn by the cases above.
  f.b.Vertices.clear();
  menu.drawMenu(host, keys, f.in);
  const std::vector<std::string> seen = testkit::SeenStrings(f.b);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Appuyez sur une touche"), seen.end());
}

}  // namespace
}  // namespace menus
