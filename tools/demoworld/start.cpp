#include "tools/demoworld/start.h"

#include <exception>

#include "internal/base/format.h"
#include "testkit/fixture_tree.h"
#include "testkit/start_writer.h"
#include "tools/demoworld/figures.h"

namespace demoworld {

base::Result<> WriteStart(const std::filesystem::path& root) {
  testkit::StartArt a;
  // 1 January 2024, midnight UTC.
  constexpr int64_t opened = 1'704'067'200'000;
  a.servers = {
      {.id = 1, .name = "Vallée", .description = "Le serveur du village et de ses champs, ouvert à tous.",
       .kind = 0, .community = 0, .communityName = "Francophone", .population = "Moyenne", .weight = 1,
       .openedMS = opened},
      {.id = 2, .name = "Falaise", .description = "Un serveur où la mort d'un personnage est définitive.",
       .kind = 1, .community = 0, .communityName = "Francophone", .population = "Faible", .weight = 2,
       .openedMS = opened},
      {.id = 3, .name = "Lointain", .description = "Le serveur d'une autre communauté.", .kind = 0, .community = 2,
       .communityName = "Internationale", .population = "Haute", .weight = 1, .openedMS = opened},
  };
  a.rules = "\nSur ce serveur, un personnage vaincu ne revient pas.\n";
  a.news = {
      {.title = "Ouverture du village", .date = "Mon, 01 Jan 2024 10:00:00 +0100",
       .link = "https://example.org/news/village", .icon = "https://example.org/icons/village.png"},
      {.title = "Les champs sont<br/>ouverts &amp; fleuris", .date = "Thu, 15 Feb 2024 18:30:00 +0100",
       .link = "https://example.org/news/champs", .icon = "https://example.org/icons/champs.png"},
      {.title = "La maison du nord", .date = "Fri, 01 Mar 2024 09:00:00 +0100",
       .link = "https://example.org/news/maison", .icon = "https://example.org/icons/maison.png"},
      {.title = "Un nouveau serveur", .date = "Mon, 01 Apr 2024 12:00:00 +0200",
       .link = "https://example.org/news/serveur", .icon = "https://example.org/icons/serveur.png"},
  };
  // The spells of the two classes of the class dump, with their icons.
  const char* spells[2][6] = {
      {"Coup de bâton", "Vent du nord", "Pas de côté", "Racines", "Bouclier d'écorce", "Averse"},
      {"Flèche de pierre", "Éclat", "Poussière", "Roulade", "Muraille", "Éboulis"},
  };
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < 6; ++i) {
      const int64_t id = 100 * (c + 1) + i;
      a.breedLines.push_back(base::Sprintf("spell\t%d\t%d\t%s\tUn sort de la classe %d, rang %d.", c + 1, id,
                                           spells[c][i], c + 1, i + 1));
      a.spellIcons.push_back(id);
    }
  }
  for (const Character& c : Characters()) a.keepBodies.push_back(c.gfx);
  try {
    testkit::WriteStart(testkit::FixtureTree(root), a);
  } catch (const std::exception& e) {
    return base::Failf("start folder: %s", e.what());
  }
  return {};
}

}  // namespace demoworld
