// The panel preparation of every atlas rebuild: the data files (once per
// artwork folder), the job-skill icons and the window art, then the icons
// that depend on the character.
#include <set>

#include "internal/base/files.h"
#include "internal/base/path.h"
#include "internal/imaging/codec.h"
#include "native/icons/icons.h"
#include "native/itemicons/itemicons.h"
#include "native/panels/canvas.h"
#include "native/panels/data.h"
#include "native/panels/items.h"
#include "native/panels/jobs.h"
#include "native/portrait/portrait.h"

namespace panels {
namespace fs = std::filesystem;
namespace {

// A picture file decoded; none when the file does not exist.
base::Result<std::optional<imaging::Image>> picture(const fs::path& file) {
  // With an error code exists does not throw; a path that cannot be examined counts as missing.
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::optional<imaging::Image>();
  auto data = base::ReadFile(file);
  if (!data) return base::Fail(data.error());
  auto img = imaging::DecodePNG(std::span(reinterpret_cast<const uint8_t*>(data->data()), data->size()));
  // The file's path is put in front of the decoder's error, as the caller tries several files.
  if (!img) return base::FailWrap(base::PathToUTF8(file), img.error());
  return std::optional<imaging::Image>(std::move(*img));
}

// Loads each item icon once into map; a failed load leaves the item without.
void itemIcon(view::Batch& b, const fs::path& art, tileMap& map, int64_t tmpl) {
  // Ids of 0 or less name no item. An icon already in the map is not added to the atlas again, so
  // callers may pass duplicates freely.
  if (tmpl <= 0 || map.contains(tmpl)) return;
  auto img = itemicons::Load(art, tmpl);
  if (!img) return;
  map[tmpl] = b.Add(std::move(*img), 0, 0);
}

}  // namespace

// Run this before PrepareCharacter, which builds on the skill icons, recipes, item sets and class
// spells loaded here. The panel keeps a pointer to cat and does not own it, so the catalog must
// outlive that use.
base::Result<> Panel::PrepareStatic(view::Batch& b, const fs::path& folder, const catalog::Catalog& cat) {
  // Tile references belong to the atlas they were added to, so the old ones go first: an early
  // error return then leaves none behind. The backgrounds become an empty map instead of null.
  art.packedSkills.reset();
  art.skillIcons.reset();
  art.effects.reset();
  art.spells.reset();
  art.items.reset();
  art.face.reset();
  art.catalog = &cat;
  art.backgrounds = std::make_shared<const std::map<std::string, view::TileRef, std::less<>>>();
  const std::string key = base::PathToUTF8(folder);
  // ranksCache still holds the folder of the last full load here; it must not be updated before
  // the second comparison below.
  if (key != ranksCache || !texts) texts = loadTexts(folder);
  targetFlags = LoadTargets(folder);
  LoadedEffects effects = LoadEffects(folder);
  // A missing effects file is accepted, while one that fails in another way stops the preparation.
  if (effects.Err && !effects.Err.Is(base::ErrorKind::NotFound)) return base::Fail(effects.Err);
  art.effects = std::move(effects.Table);
  if (key != ranksCache || !ranks) {
    auto spellRanks = loadRanks(folder);
    if (!spellRanks && !spellRanks.error().Is(base::ErrorKind::NotFound)) return base::Fail(spellRanks.error());
    auto recipes = catalog::LoadRecipes(folder);
    if (recipes.Err) return base::Fail(recipes.Err);
    jobs.recipes = std::make_shared<const catalog::RecipeTable>(std::move(recipes.Value));
    auto crafts = catalog::LoadItemCrafts(folder);
    chat.crafts = std::make_shared<const std::vector<catalog::Recipe>>(std::move(crafts.Value));
    if (crafts.Err) return base::Fail(crafts.Err);
    // Without a ranks file this stays null, so the whole block runs again at the next rebuild.
    ranks = spellRanks ? *spellRanks : nullptr;
    // The key is stored after the loads that can fail, so an error above leaves the old key and
    // the next call tries again.
    ranksCache = key;
    classSpells = loadClassSpells(folder);
    itemMeta = loadItemMetadata(folder);
    sets = loadItemSets(folder);
    summons = loadSummonGrades(folder);
    jobs.load(folder);
  }

  auto skillIcons = std::make_shared<tileMap>();
  if (jobs.skills) {
    for (const auto& [id, skill] : *jobs.skills) itemIcon(b, folder, *skillIcons, skill.item);
  }
  art.skillIcons = std::move(skillIcons);

  std::map<std::string, std::string, std::less<>> names{
      {"stats", "StatsJob"}, {"items", "Inventory"}, {"spells", "Spells"}};
  if (jobs.names) {
    for (const auto& [id, name] : *jobs.names) {
      // A job with id 24 gets the key and file name Job24.
      const std::string job = "Job" + number(id);
      names[job] = job;
    }
  }
  // emplace keeps an existing entry, so a background name cannot replace the file chosen for a
  // window above.
  for (std::string_view n : backgroundNames()) names.emplace(std::string(n), std::string(n));
  auto tiles = std::make_shared<std::map<std::string, view::TileRef, std::less<>>>();
  for (const auto& [k, file] : names) {
    // The first candidate that exists wins: Inventory is looked for in panels and then in hud.
    const std::vector<fs::path> candidates =
        file == "ItemViewerTwoHand"
            ? std::vector<fs::path>{folder / "npc" / "skin" / (file + ".png")}
            : std::vector<fs::path>{folder / "panels" / (file + ".png"), folder / "hud" / (file + ".png")};
    for (const fs::path& c : candidates) {
      // A missing file moves on to the next candidate, but one that exists and does not decode
      // ends the preparation with its error.
      TRY_ASSIGN(std::optional<imaging::Image> img, picture(c));
      if (!img) continue;
      (*tiles)[k] = b.Add(std::move(*img), 0, 0);
      break;
    }
  }
  // The map is published once complete; after an error above, readers still see the empty one.
  art.backgrounds = std::move(tiles);
  return {};
}

base::Result<> Panel::PrepareCharacter(view::Batch& b, const fs::path& folder, const online::State& s) {
  // Starts from a copy of the skill icon references, so those pictures are not added twice and
  // art.skillIcons stays unchanged for the next call.
  auto items = std::make_shared<tileMap>(art.skillIcons ? *art.skillIcons : tileMap{});
  auto spells = std::make_shared<tileMap>();
  art.face.reset();

  // Without an explicit GFX the look comes from class and sex: class 8 with sex 1 gives 81.
  const int64_t look = s.GFX != 0 ? s.GFX : s.Class * 10 + s.Sex;
  std::array<int32_t, 3> colours{-1, -1, -1};
  // The colours come from the character's own actor; while it is not among the actors, all three
  // stay at -1.
  if (auto it = s.Actors.find(s.Self); s.Self != 0 && it != s.Actors.end()) {
    for (size_t i = 0; i < 3; ++i) colours[i] = int32_t(it->second.Colors[i]);
  }
  // A portrait that fails to load leaves the face empty and is no error.
  if (auto face = portrait::LoadColored(folder, look, colours[0], colours[1], colours[2])) {
    art.face = b.Add(std::move(*face), 0, 0);
  }

  auto spellIcon = [&](int64_t id) {
    if (id <= 0 || spells->contains(id)) return;
    auto img = icons::Load(folder, id);
    if (!img) return;
    (*spells)[id] = b.Add(std::move(*img), 0, 0);
  };
  for (const online::Spell& sp : s.Spells) spellIcon(sp.ID);
  // The class list can repeat spells the character already has; spellIcon skips those.
  if (classSpells) {
    if (auto it = classSpells->find(s.Class); it != classSpells->end()) {
      for (int64_t id : it->second) spellIcon(id);
    }
  }

  for (const auto& [cell, tmpl] : s.GroundItems) itemIcon(b, folder, *items, tmpl);
  for (const online::Item& item : s.Items) {
    itemIcon(b, folder, *items, item.Template);
    if (!sets) continue;
    if (auto it = sets->find(item.Template); it != sets->end()) {
      // The whole set is packed for one owned piece, so pieces the character lacks have icons too.
      for (int64_t t : it->second->templates) itemIcon(b, folder, *items, t);
    }
  }

  // The recipe icons of the skills whose recipes show: the jobs window's
  // and the open NPC craft windows'.
  auto packed = std::make_shared<std::set<int64_t>>();
  // Skills without recipes stay in this set as well; it records what was considered, not which
  // icons were found.
  for (const int64_t skill : recipeBooks(*this, s)) packed->insert(skill);
  for (int64_t skill : *packed) {
    if (!jobs.recipes) break;
    auto it = jobs.recipes->find(skill);
    if (it == jobs.recipes->end()) continue;
    for (const catalog::Recipe& r : it->second) {
      itemIcon(b, folder, *items, r.Output);
      for (const catalog::Ingredient& in : r.Ingredients) itemIcon(b, folder, *items, in.Template);
    }
  }
  art.packedSkills = std::move(packed);

  // Records which linked item this atlas was packed for; 0 means none.
  packedLink = 0;
  if (Kind == "chatItem") {
    packedLink = linked.Template;
    itemIcon(b, folder, *items, linked.Template);
  }
  // The chat viewer shows the item with the item crafts that make it or use it.
  if (Kind == "chatItem" || (Kind == "items" && chat.utility)) {
    chat.packed.clear();
    // In the inventory the selected item takes over; if its ID is no longer among the items, the
    // linked template stands.
    int64_t shown = linked.Template;
    if (Kind == "items") {
      for (const online::Item& item : s.Items) {
        if (item.ID == selectedItem) shown = item.Template;
      }
    }
    auto pack = [&](int64_t t) {
      if (t <= 0) return;
      // The template is noted even if its icon fails to load.
      chat.packed.insert(t);
      itemIcon(b, folder, *items, t);
    };
    pack(shown);
    if (chat.crafts) {
      // With template 44 shown, a recipe that makes 44 or uses it packs its output and all its
      // ingredients. The recipes of those other items are not followed further.
      for (const catalog::Recipe& r : *chat.crafts) {
        const bool uses =
            std::ranges::any_of(r.Ingredients, [&](const catalog::Ingredient& in) { return in.Template == shown; });
        if (r.Output != shown && !uses) continue;
        pack(r.Output);
        for (const catalog::Ingredient& in : r.Ingredients) pack(in.Template);
      }
    }
  }
  // Both maps are handed over at the end, when no more icons will be added to them.
  art.items = std::move(items);
  art.spells = std::move(spells);
  return {};
}

}  // namespace panels
