// The rows of the generic list panel for each window. The content record
// keeps its texts and rows between frames and is refilled in place, so a
// frame that shows what the previous one showed asks nothing of the heap.
#include <iterator>

#include <fmt/format.h>

#include "native/panels/canvas.h"

namespace panels {
namespace {

// Writes the catalog name of id into out, or the fallback when the id is missing or its name is
// empty. Assigning into the existing string lets it keep its storage from frame to frame.
void name(std::string& out, const catalog::Texts& names, int64_t id, std::string_view fallback) {
  auto it = names.find(id);
  out.assign(it != names.end() && !it->second.empty() ? std::string_view(it->second) : fallback);
}

// The view points into the catalog's own string, so callers copy it into the record at once. A
// missing id gives an empty view, with no fallback.
std::string_view text(const catalog::Texts& names, int64_t id) {
  auto it = names.find(id);
  return it == names.end() ? std::string_view() : std::string_view(it->second);
}

// Hands out the next row, growing the list only when the kept rows are used up. A reused row still
// holds its old texts, so the caller must set label, value and detail. The number of live rows is
// c.n, not rows.size().
entry& row(panelContent& c) {
  if (c.n == c.rows.size()) c.rows.emplace_back();
  return c.rows[c.n++];
}

struct statRow {
  std::string_view label;
  std::string_view detail;
};
// The order is tied to values in stats, which is read with the same index. A row added or moved
// here needs the same change there.
constexpr statRow statRows[] = {
    {"Points de vie", "À zéro point de vie, le personnage est vaincu."},
    {"Points d'action", "Les PA servent à lancer des sorts en combat."},
    {"Points de mouvement", "Les PM permettent de se déplacer en combat."},
    {"Energie", "Une défaite en combat peut faire perdre de l'énergie."},
    {"Initiative", "Intervient dans l'ordre de jeu des combattants."},
    {"Prospection", "Améliore les chances d'obtenir du butin."},
    {"Vitalité", "Augmente le nombre de points de vie."},
    {"Sagesse", "Augmente l'expérience gagnée en combat."},
    {"Force", "Augmente les dégâts de terre et neutres."},
    {"Intelligence", "Augmente les dégâts de feu et les soins."},
    {"Chance", "Augmente les dégâts d'eau."},
    {"Agilité", "Augmente les dégâts d'air et facilite le tacle."},
    {"Points de caractéristiques", "Points disponibles pour améliorer les caractéristiques."},
};

void items(panelContent& c, const catalog::Catalog& cat, const online::State& s) {
  c.title.assign("Inventaire");
  put(c.headline, "{} / {} livres", s.Weight, s.MaxWeight);
  put(c.subline, "{} Ducats", s.Ducats);
  c.progress = percent(s.Weight, s.MaxWeight);
  c.emptyText.assign("Votre inventaire est vide.");
  for (const online::Item& item : s.Items) {
    entry& e = row(c);
    name(e.label, cat.Items, item.Template, "Objet");
    put(e.value, "x {}", item.Quantity);
    e.detail.assign(text(cat.ItemInfo, item.Template));
  }
}

void stats(panelContent& c, const catalog::Catalog& cat, const online::State& s) {
  c.title.assign("Caractéristiques");
  std::string_view who = s.Name;
  // With no name in the state itself, the player's own actor on the map supplies one; if that is
  // missing too, the name stays empty.
  if (who.empty()) {
    if (auto it = s.Actors.find(s.Self); it != s.Actors.end()) who = it->second.Name;
  }
  put(c.headline, "{}    {}    Niv. {}", who, text(cat.Classes, s.Class), s.Level);
  put(c.subline, "XP  {}", s.XP);
  // Progress counts from the start of the current level: with XP 150, MinXP 100 and MaxXP 300 it
  // is 50 out of 200.
  c.progress = percent(s.XP - s.MinXP, s.MaxXP - s.MinXP);
  c.emptyText.clear();
  // One value for each of the 13 rows. The zeros at 0 and 3 are not read, because life and energy
  // are printed as a pair of current and maximum.
  const int64_t values[] = {0,        s.AP,       s.MP,           0,        s.Initiative, s.Prospecting, s.Vitality,
                            s.Wisdom, s.Strength, s.Intelligence, s.Chance, s.Agility,    s.Boost};
  for (size_t i = 0; i < std::size(statRows); ++i) {
    entry& e = row(c);
    e.label.assign(statRows[i].label);
    if (i == 0) {
      put(e.value, "{} / {}", s.HP, s.MaxHP);
    } else if (i == 3) {
      put(e.value, "{} / {}", s.Energy, s.MaxEnergy);
    } else {
      put(e.value, "{}", values[i]);
    }
    e.detail.assign(statRows[i].detail);
  }
}

void spells(panelContent& c, const catalog::Catalog& cat, const online::State& s) {
  c.title.assign("Sorts");
  put(c.headline, "{} sorts appris", s.Spells.size());
  put(c.subline, "{} points de sort", s.SpellPoints);
  c.progress = 0;
  c.emptyText.assign("Aucun sort appris.");
  for (const online::Spell& sp : s.Spells) {
    entry& e = row(c);
    name(e.label, cat.Spells, sp.ID, "Sort");
    put(e.value, "Niv. {}", sp.Level);
    // Descriptions are kept per spell and level, so the same spell shows another text after it
    // gains a level.
    auto it = cat.SpellInfo.find({sp.ID, sp.Level});
    e.detail.assign(it == cat.SpellInfo.end() ? std::string_view() : std::string_view(it->second));
  }
}

void map(panelContent& c, const catalog::Catalog& cat, const online::State& s) {
  c.title.assign("Carte");
  name(c.headline, cat.Maps, s.Map, "Carte");
  put(c.subline, "N° {}", s.Map);
  c.progress = 0;
  c.emptyText.assign("Aucun personnage sur cette carte.");
  for (const auto& [id, a] : s.Actors) {
    // A group gets one row per member, all with the group's cell, and no row of its own: three
    // monsters on cell 120 make three rows that say Case 120.
    if (!a.Members.empty()) {
      for (const online::Member& m : a.Members) {
        entry& e = row(c);
        name(e.label, cat.Monsters, m.Template, "Monstre");
        put(e.value, "Niv. {}", m.Level);
        put(e.detail, "Groupe de monstres    Case {}", a.Cell);
      }
      continue;
    }
    entry& e = row(c);
    put(e.value, "Case {}", a.Cell);
    // Negative kinds select the catalog to take the name from. In the last branch the actor brings
    // its own name and Kind is looked up as a class id.
    if (a.Kind == -4) {
      name(e.label, cat.NPCs, a.Template, "PNJ");
      e.detail.assign("Personnage non joueur");
    } else if (a.Kind == -2) {
      name(e.label, cat.Monsters, a.Template, "Monstre");
      e.detail.assign("Monstre");
    } else {
      e.label.assign(a.Name);
      e.detail.assign(text(cat.Classes, a.Kind));
    }
    // This appends, so it has to come after the branches above have replaced the detail left in
    // the reused row.
    if (a.Level > 0) fmt::format_to(std::back_inserter(e.detail), "    Niveau {}", a.Level);
  }
}

}  // namespace

// Refills c for one window. Clearing empties the texts and resets the count without dropping the
// rows, and an unknown kind leaves the record without title or rows.
void content(panelContent& c, std::string_view kind, const catalog::Catalog& cat, const online::State& s) {
  c.n = 0;
  c.title.clear();
  c.headline.clear();
  c.subline.clear();
  c.emptyText.clear();
  c.progress = 0;
  // The map returns early and so keeps its rows even when Self is 0; the other windows fall
  // through to the offline check.
  if (kind == "map") {
    map(c, cat, s);
    return;
  }
  if (kind == "items") {
    items(c, cat, s);
  } else if (kind == "stats") {
    stats(c, cat, s);
  } else if (kind == "spells") {
    spells(c, cat, s);
  }
  // Without a character the rows just filled are hidden by resetting the count, and the offline
  // texts replace the headline and the empty text. The title stays.
  if (s.Self == 0) {
    c.n = 0;
    c.headline.assign("Hors ligne");
    c.subline.clear();
    c.emptyText.assign("Connectez-vous pour voir votre personnage.");
  }
}

}  // namespace panels
