/*
 * Fills the start folder with sample data: servers, news, twelve classes with their spells, and
 * the pictures that go with them. The content is first gathered in memory, in one StartArt record
 * and one tab-separated rank table, and only then written through a fixture tree. A single loop
 * over the class table derives the class lines, spell lines, icon ids and rank rows, so the same
 * spell ids run through all of them. The remaining start pictures are drawn last, once the data
 * files and spell icons are in place.
 */
#include "tools/demoworld/start.h"

#include <exception>
#include <vector>

#include "internal/base/format.h"
#include "testkit/fixture_tree.h"
#include "testkit/start_writer.h"
#include "tools/demoworld/figures.h"
#include "tools/demoworld/start_art.h"

namespace demoworld {

// Failures come back as a Result: exceptions from the writing steps are turned into an error here,
// while the last step reports its own. Nothing is rolled back, so files written before a failure
// stay under root.
base::Result<> WriteStart(const std::filesystem::path& root) {
  testkit::StartArt a;
  // 1 January 2024, midnight UTC.
  constexpr int64_t opened = 1'704'067'200'000;
  // The entries differ on purpose in kind and community: Falaise is the only one of kind 1,
  // Lointain the only one outside community 0. Designated initialisers must keep the order in
  // which the fields are declared.
  a.servers = {
      {.id = 1,
       .name = "Vallée",
       .description = "Le serveur du village et de ses champs, ouvert à tous.",
       .kind = 0,
       .community = 0,
       .communityName = "Francophone",
       .population = "Moyenne",
       .weight = 1,
       .openedMS = opened},
      {.id = 2,
       .name = "Falaise",
       .description = "Un serveur où la mort d'un personnage est définitive.",
       .kind = 1,
       .community = 0,
       .communityName = "Francophone",
       .population = "Faible",
       .weight = 2,
       .openedMS = opened},
      {.id = 3,
       .name = "Lointain",
       .description = "Le serveur d'une autre communauté.",
       .kind = 0,
       .community = 2,
       .communityName = "Internationale",
       .population = "Haute",
       .weight = 1,
       .openedMS = opened},
  };
  a.rules = "\nSur ce serveur, un personnage vaincu ne revient pas.\n";
  // Listed from oldest to newest. The second title holds a line break tag and an escaped
  // ampersand, so titles are markup and a literal & has to be written as an entity.
  a.news = {
      {.title = "Ouverture du village",
       .date = "Mon, 01 Jan 2024 10:00:00 +0100",
       .link = "https://example.org/news/village",
       .icon = "https://example.org/icons/village.png"},
      {.title = "Les champs sont<br/>ouverts &amp; fleuris",
       .date = "Thu, 15 Feb 2024 18:30:00 +0100",
       .link = "https://example.org/news/champs",
       .icon = "https://example.org/icons/champs.png"},
      {.title = "La maison du nord",
       .date = "Fri, 01 Mar 2024 09:00:00 +0100",
       .link = "https://example.org/news/maison",
       .icon = "https://example.org/icons/maison.png"},
      {.title = "Un nouveau serveur",
       .date = "Mon, 01 Apr 2024 12:00:00 +0200",
       .link = "https://example.org/news/serveur",
       .icon = "https://example.org/icons/serveur.png"},
  };
  // The twelve classes with their short texts and histories, and four to
  // six spells each, with their icons.
  struct breed {
    const char* title;
    const char* text;
    const char* history;
    std::vector<const char*> spells;
  };
  // The position in this table gives the class number, so moving an entry renumbers the class and
  // its spells. The texts end up in tab-separated lines and must hold no tab or newline. With
  // fewer than twelve entries the rest would have null texts.
  const breed breeds[12] = {
      {"Égidor",
       "Gardien au bouclier, il protège ses alliés et renvoie les coups.",
       "Les Égidors veillaient jadis sur les portes du village. Leur bouclier d'écorce n'a jamais cédé.",
       {"Coup de bâton", "Vent du nord", "Pas de côté", "Racines", "Bouclier d'écorce", "Averse"}},
      {"Fauvelin",
       "Ami des bêtes, il appelle des compagnons qui combattent pour lui.",
       "Les Fauvelins ont grandi dans les champs, parmi les bêtes qu'ils savent appeler d'un sifflement.",
       {"Flèche de pierre", "Éclat", "Poussière", "Roulade", "Muraille", "Éboulis"}},
      {"Orbalde",
       "Chercheur de trésors, il trouve plus d'objets et frappe de sa pelle.",
       "Un Orbalde creuse partout où brille quelque chose, même sous la maison du voisin.",
       {"Pelletée", "Pièce lancée", "Flair", "Coffre lourd"}},
      {"Ombrin",
       "Rôdeur des ombres, il se cache et frappe dans le dos.",
       "On ne voit un Ombrin que lorsqu'il le veut bien, et souvent trop tard.",
       {"Lame discrète", "Fumée", "Piège à loup", "Pas de velours"}},
      {"Horlan",
       "Maître du temps, il ralentit ses ennemis et hâte ses amis.",
       "Les Horlans règlent l'horloge du village ; on dit qu'ils l'avancent quand ils ont faim.",
       {"Aiguille", "Ralenti", "Retour en arrière", "Sablier"}},
      {"Hasardin",
       "Joueur de dés, il tente sa chance à chaque tour.",
       "Un Hasardin parie sur tout, même sur l'issue de ses propres combats.",
       {"Dé pipé", "Pile ou face", "Roue de fortune", "Coup de chance"}},
      {"Soignelle",
       "Guérisseuse, elle soigne les blessures et rend courage.",
       "Les Soignelles cueillent leurs herbes à l'aube, au bord du champ de blé.",
       {"Mot apaisant", "Baume", "Souffle vif", "Lumière douce"}},
      {"Brandor",
       "Combattant à l'épée, il frappe fort et de près.",
       "Un Brandor ne recule jamais, sauf pour prendre de l'élan.",
       {"Taille", "Bond", "Colère", "Épée volante"}},
      {"Archelle",
       "Archère, elle touche de loin et garde ses ennemis à distance.",
       "Les Archelles s'entraînent sur les pommes du verger, sans jamais en abîmer une.",
       {"Flèche magique", "Flèche de recul", "Œil de lynx", "Pluie de flèches"}},
      {"Sylvain",
       "Enfant des bois, il plante des arbres qui bloquent le passage.",
       "Le vieil arbre de la place a été planté par un Sylvain, il y a bien longtemps.",
       {"Ronces", "Pousse", "Sève", "Écorce"}},
      {"Sanguor",
       "Guerrier fougueux, il puise sa force dans ses propres blessures.",
       "Un Sanguor se bat d'autant mieux qu'il a déjà pris des coups.",
       {"Saignée", "Cri de guerre", "Fureur", "Sacrifice"}},
      {"Brasseur",
       "Brasseur jovial, il assomme ses ennemis et boit à leur santé.",
       "Les Brasseurs tiennent l'auberge du village et en défendent la cave avec ardeur.",
       {"Coup de chope", "Tonneau roulant", "Mousse", "Ivresse"}},
  };
  // The first rank of every class spell, for the spell viewer's cost, range
  // and level: columns of the rank table, 23 a row.
  std::string ranks;
  for (int c = 0; c < 12; ++c) {
    const breed& b = breeds[c];
    a.breedLines.push_back(base::Sprintf("class\t%d\t%s\t%s\t%s", c + 1, b.title, b.text, b.history));
    for (size_t i = 0; i < b.spells.size(); ++i) {
      // Ids stay unique as long as a class has at most 100 spells: class 1 gets 100 to 105, class
      // 12 gets 1200 to 1203.
      const int64_t id = 100 * (c + 1) + int64_t(i);
      a.breedLines.push_back(
          base::Sprintf("spell\t%d\t%d\t%s\tLe sort de rang %d de la classe.", c + 1, id, b.spells[i], int(i) + 1));
      a.spellIcons.push_back(id);
      // One required level for each spell position. The six entries cap a class at six spells; a
      // seventh would read past the end of the array.
      const int k = int(i), required[] = {0, 3, 6, 9, 13, 17};
      // Damage on even ranks, care on odd ones.
      const std::string effect = base::Sprintf("%d,%d,%d,0,0,0", k % 2 ? 108 : 100, 2 + k, 5 + 2 * k);
      // For example "Roulade", fourth spell of class 2, has k = 3: id 203, effect 108,5,11,0,0,0,
      // cost 2, range 1 to 7, class 2 and required level 9. The empty fifth column still needs its
      // tabs, or all later columns would shift.
      ranks += base::Sprintf(
          "%d\t1\t%s\t%s\t\t%d\t%d\t%d\t50\t100\tfalse\ttrue\tfalse\ttrue\t%d\t2\t1\t0\t0\t0\t0\t%d\tfalse\n", id,
          b.spells[i], effect, 2 + k % 3, k % 2, 1 + 2 * k, c + 1, required[k]);
    }
  }
  // Has to run before WriteStart, which receives the finished record.
  for (const Character& c : Characters()) a.keepBodies.push_back(c.gfx);
  try {
    const testkit::FixtureTree tree(root);
    testkit::WriteStart(tree, a);
    // Each row already ends in a newline. The effect ids used in the rows, 100 and 108, both need
    // a line in the effects table written next.
    tree.WriteArt("hud/spells.tsv", ranks);
    // The effect texts of those ranks: id, sign, text.
    tree.WriteArt("hud/effects.tsv", "100\t-\t#1{~1~2 à }#2 dégâts\n108\t+\tSoigne de #1{~1~2 à }#2 points de vie\n");
    // Draws one icon for each id collected in the class loop, so a spell added to the table gets
    // its picture without further changes.
    for (int64_t id : a.spellIcons) tree.WritePNG(base::Sprintf("outils/native-cache/icons/%d.png", id), SpellIcon(id));
  } catch (const std::exception& e) {
    return base::Failf("start folder: %s", e.what());
  }
  // Outside the try block, so an exception thrown here would reach the caller instead of becoming
  // an error Result.
  return WriteStartPictures(root);
}

}  // namespace demoworld
