// The actor art of an atlas rebuild: every look the map's actors need gets
// its skin in the new batch, carried over from the previous atlas when it
// still matches, taken from the pinned skins, or fetched from the skin
// store; emote clips are loaded the first time an actor shows them; and the
// exploration looks of the map are pinned so later rebuilds keep them.
#include "internal/base/log.h"
#include "native/battleart/battleart.h"
#include "native/wear/wear.h"
#include "native/world/actor_looks.h"
#include "native/world/actors_map.h"
#include "native/world/skin_decode.h"

namespace world {

namespace {

constexpr size_t pinnedLooks = 4;
// How the player gets the character art that the client does not ship.
constexpr std::string_view artExtraction = "extract-artwork -Extract";

bool hasInventoryPose(const skin& s) {
  auto it = s.clips.find("anim2");
  return it != s.clips.end() && !it->second[1].empty();
}

// The pass's tile maker: a picture becomes one tile of the batch, however
// many frames carry it.
class passTiles {
 public:
  explicit passTiles(view::Batch& b) : batch_(b) {}

  view::TileRef operator()(const actors::Frame& f) {
    auto [it, fresh] = tiles_.try_emplace(pictureKey::of(f.Image));
    if (fresh) {
      it->second = batch_.Add(f.Image, f.X, f.Y);
      it->second->Zoom = f.Zoom;
    }
    return it->second;
  }
  tileMaker maker() {
    return [this](const actors::Frame& f) { return (*this)(f); };
  }

 private:
  view::Batch& batch_;
  std::map<pictureKey, view::TileRef> tiles_;
};

// Loads an emote clip into a skin; the hold flags are recorded first, so a
// failing emote is not tried again while the skin lives.
void addEmote(skin& s, const std::filesystem::path& art, int64_t emote, passTiles& tiles) {
  const int gfx = int(s.source.gfx);
  const auto& c = s.source.colors;
  auto loaded = battleart::LoadEmote(art, gfx, int(emote), {int32_t(c[0]), int32_t(c[1]), int32_t(c[2])});
  s.hold[emote] = loaded ? loaded->Hold : std::array<bool, 8>{};
  if (!loaded) {
    base::Logf("%s", loaded.error().Message());
    return;
  }
  if (auto dressed = wear::ApplyEmote(art, gfx, int(emote), s.source.gear, loaded->Frames); !dressed) {
    base::Logf("%s", dressed.error().Message());
  }
  tileLists clip;
  for (size_t d = 0; d < 8; ++d) {
    for (const actors::Frame& f : loaded->Frames[d]) clip[d].push_back(tiles(f));
  }
  s.clips["emote" + std::to_string(emote)] = std::move(clip);
}

}  // namespace

base::Result<> actorArt::addActors(view::Batch& b, const view::Batch& previous, const online::State& state,
                                   const std::filesystem::path& art, const std::filesystem::path& client,
                                   int creatureOption, bool online) {
  updateCreatures(state, creatureOption);
  const bool fighting = state.combat().Active;
  std::map<appearance, std::optional<skin>> old = std::move(skins);
  skins = {};
  // An empty map means the art was reset: the store goes with it.
  if (old.empty()) cache.bank.reset();
  skinStore& store = cache.withClient(client).store();
  passTiles tiles(b);
  const appearance self = selfSkin(state);

  const auto ensure = [&](const appearance& look, bool animated) {
    if (skins.contains(look)) return;
    const bool own = look == self;
    if (!fighting) {
      auto pinned = resident.find({look, false, animated, own, 0});
      if (pinned != resident.end()) {
        skin copy = pinned->second;
        copy.hold.clear();
        skins[look] = std::move(copy);
        return;
      }
    }
    auto kept = old.find(look);
    if (kept != old.end() && kept->second && kept->second->source == look && kept->second->combat == fighting &&
        kept->second->animated == animated && !previous.Atlas.Empty()) {
      skin s = kept->second->repack(b, &previous);
      if (own && !s.combat && !hasInventoryPose(s)) addInventoryPose(s, art, tiles.maker());
      skins[look] = std::move(s);
      return;
    }
    skins[look] = std::nullopt;
    const skinKey key{look, fighting, animated, !fighting && own, fighting ? toolAnimation(look.gear[0]) : 0};
    std::shared_ptr<const skin> got = store.get(art, key);
    if (!got) return;
    skin s = got->repack(b, nullptr);
    if (!fighting && animated) addGather(s, tiles.maker(), look, art);
    skins[look] = std::move(s);
  };

  ensure(self, true);
  if (fighting) {
    for (const online::CombatEvent& e : state.Events) {
      if (e.Kind != "death") continue;
      auto f = state.Fighters.find(e.Actor);
      if (f != state.Fighters.end() && f->second.Dead) ensure(actorLook(f->second), true);
    }
  }
  for (const auto& [id, a] : state.Actors) {
    const appearance look = mapSkin(a);
    ensure(look, a.Kind != online::KindNPC);
    if (fighting || a.Emote <= 1) continue;
    std::optional<skin>& s = skins[look];
    if (s && !s->hold.contains(a.Emote)) addEmote(*s, art, a.Emote, tiles);
  }
  for (const auto& [id, a] : state.Actors) {
    for (const online::Member& m : a.Members) ensure(memberLook(m), true);
  }
  if (!skins[self]) {
    const appearance fallback{fallbackGFX, {-1, -1, -1}, {}};
    ensure(fallback, true);
    if (!skins[fallback]) return base::Fail("missing character artwork, run " + std::string(artExtraction));
    skins[self] = skins[fallback];
  }
  if (online && !fighting) cache.warmCombatSkins(state, art);
  return {};
}

void actorArt::pinExplorationSkins(view::Batch& b, const view::Batch& previous, const online::State& state,
                                   int creatureOption) {
  if (state.combat().Active || previous.PinnedRows() == 0) return;
  updateCreatures(state, creatureOption);
  const appearance self = selfSkin(state);
  std::vector<appearance> looks{self};
  for (const auto& [id, a] : state.Actors) {
    if (looks.size() >= pinnedLooks) break;
    if (a.Kind != online::KindMonsterGroup && a.Kind != online::KindMonster) continue;
    looks = appendGroup(std::move(looks), mapSkin(a), memberLooks(a));
  }

  view::Batch side = b.ActorBatch();
  std::vector<std::pair<skinKey, skin>> staged;
  for (const appearance& look : looks) {
    const bool own = look == self;
    const skinKey key{look, false, true, own, 0};
    if (resident.contains(key)) continue;
    auto it = skins.find(look);
    if (it == skins.end() || !it->second) continue;
    const skin& s = *it->second;
    if (s.source != look || s.combat || !s.animated || !s.hold.empty()) continue;
    if (own && !hasInventoryPose(s)) continue;
    staged.emplace_back(key, s.repack(side, &previous));
  }
  if (staged.empty() || !b.PinActors(side)) return;
  for (auto& [key, s] : staged) resident.emplace(key, std::move(s));
}

}  // namespace world
