// The actors of the map as the frame sees them: the look each actor is
// drawn with (with the light creature looks of crowded maps), whether the
// atlas lacks art for them, the figure list of the frame and the drawing of
// one figure.
#include "native/world/actors_map.h"

#include <algorithm>

#include "native/pack/followers.h"
#include "native/world/actor_looks.h"

namespace world {

namespace {

constexpr int defaultCreatures = 50;

// Kinds above zero count as players, both for the creature threshold and for the see-through
// drawing.
bool isPlayer(const online::Actor& a) { return a.Kind > 0; }

}  // namespace

// Options 1 to 101 pass unchanged, so creaturesNever survives as itself; 0 or 102 gives 50.
int creatureThreshold(int option) { return option >= 1 && option <= creaturesNever ? option : defaultCreatures; }

// The previous value of creatures feeds the next decision. With a threshold of 50 the mode starts
// at 50 players, stays on at 49 and ends at 48, so one player coming and going does not change
// every look and force rebuilds.
void actorArt::updateCreatures(const online::State& state, int creatureOption) {
  const int threshold = creatureThreshold(creatureOption);
  bool& on = creatures;
  if (state.combat().Active || threshold == creaturesNever) {
    // This also forgets the hysteresis: after a fight, 49 players no longer suffice for a
    // threshold of 50.
    on = false;
    return;
  }
  const auto players =
      std::count_if(state.Actors.begin(), state.Actors.end(), [](const auto& entry) { return isPlayer(entry.second); });
  on = players >= threshold || (on && players >= threshold - 1);
}

// The result depends on creatures, so updateCreatures must have run for the current state. A
// creature look drops the accessories but keeps the colors: kind 3 gives 32, and players of equal
// kind and colors share one skin.
appearance actorArt::mapSkin(const online::Actor& a) const {
  if (creatures && a.Kind >= 1 && a.Kind <= 12 && !a.NoCreature && !a.Tomb && !a.SoulReleased) {
    return {a.Kind * 10 + 2, a.Colors, {}};
  }
  return {a.GFX, a.Colors, a.Accessories};
}

appearance actorArt::selfSkin(const online::State& state) const {
  auto it = state.Actors.find(state.Self);
  if (it == state.Actors.end()) return {fallbackGFX, {-1, -1, -1}, {}};
  // Works on a copy, so the body put in for a GFX below 1 never reaches the state. The copy still
  // goes through mapSkin, so creature mode applies to the own look too.
  online::Actor own = it->second;
  if (own.GFX < 1) own.GFX = fallbackGFX;
  return mapSkin(own);
}

// Position, scale and name keep the defaults of figure; the caller sets them where it needs them.
figure actorArt::ownFigure(const online::State& state, int cell, int direction, bool moving, bool running) const {
  figure f;
  f.ID = state.Self;
  f.cell = cell;
  f.dir = direction;
  f.gfx = selfSkin(state);
  f.moving = moving;
  f.running = running;
  return f;
}

// The mode is updated first because switching it changes the looks, which alone can make a rebuild
// necessary. A key whose skin is empty counts as present, so missing art is not asked for again
// and again.
bool actorArt::needActors(const online::State& state, int creatureOption) {
  updateCreatures(state, creatureOption);
  const bool fighting = state.combat().Active;
  for (const auto& [id, a] : state.Actors) {
    auto it = skins.find(mapSkin(a));
    if (it == skins.end()) return true;
    // addEmote records the hold entry even when loading fails, so testing hold rather than clips
    // keeps a broken emote from asking for endless rebuilds.
    if (!fighting && it->second && a.Emote > 1 && !it->second->hold.contains(a.Emote)) return true;
    for (const online::Member& m : a.Members) {
      if (!skins.contains(memberLook(m))) return true;
    }
  }
  return false;
}

void actorArt::leaveOut(const online::State& state) {
  for (const auto& [id, a] : state.Actors) {
    // try_emplace adds an empty entry only for an absent look and leaves existing skins untouched.
    skins.try_emplace(mapSkin(a));
    for (const online::Member& m : a.Members) skins.try_emplace(memberLook(m));
  }
}

// Clears visible before checking the poses, so without any the caller gets an empty list, not the
// previous frame's figures.
void figures(std::vector<figure>& visible, motion::Tracker& tracker, const actorArt& art, const actorScene& scene,
             const catalog::Catalog& cat, bool hideFollowers, base::Time now) {
  const online::State& state = scene.state;
  const bool fighting = state.combat().Active;
  // The tracker leaves out the own actor, which a fight draws like any other.
  const std::map<int64_t, motion::Pose>* poses = tracker.Update(now, scene.map, state, fighting ? 0 : state.Self);
  visible.clear();
  if (!poses) return;
  const auto followers = pack::Followers(tracker, now, state.Actors);

  // Scales arrive in percent, so 150 becomes 1.5. The camera's scale is applied to the position
  // here, but to the size only in drawFigure.
  const auto add = [&](int64_t id, const appearance& look, int64_t scaleX, int64_t scaleY, const motion::Pose& p,
                       std::string name) {
    figure& f = visible.emplace_back();
    f.ID = id;
    f.gfx = look;
    f.sx = double(scaleX) / 100;
    f.sy = double(scaleY) / 100;
    f.cell = p.Cell;
    f.dir = p.Direction & 7;
    f.at = {p.X * scene.scale + scene.x, p.Y * scene.scale + scene.y};
    f.moving = p.Walking;
    f.running = p.Running;
    f.name = std::move(name);
  };
  const auto catalogName = [](const catalog::Texts& t, int64_t id) {
    auto it = t.find(id);
    return it == t.end() ? std::string() : it->second;
  };

  for (const auto& [id, pose] : *poses) {
    auto it = state.Actors.find(id);
    if (it == state.Actors.end()) continue;
    const online::Actor& a = it->second;
    if (id == state.Self && !fighting) continue;
    if (fighting) {
      auto f = state.Fighters.find(id);
      if (f != state.Fighters.end() && f->second.Dead) continue;
    }
    std::string name = a.Name;
    if (a.Kind == online::KindNPC) {
      name = catalogName(cat.NPCs, a.Template);
    } else if (a.Kind == online::KindMonsterGroup || a.Kind == online::KindMonster) {
      name = catalogName(cat.Monsters, a.Template);
    }
    if (name.empty()) name = a.Kind == online::KindNPC ? "PNJ" : "Monstre";
    add(id, art.mapSkin(a), a.ScaleX, a.ScaleY, pose, std::move(name));

    if (hideFollowers || !followers) continue;
    auto group = followers->find(id);
    if (group == followers->end()) continue;
    // Index 0 is the group's own actor, already added above. Both lists bound the loop because
    // their lengths may differ. Followers carry the group's id, so they are targeted together with
    // it.
    for (size_t j = 1; j < group->second.size() && j < a.Members.size(); ++j) {
      const motion::Pose& p = group->second[j];
      if (p.Cell < 0) continue;
      const online::Member& m = a.Members[j];
      add(id, memberLook(m), m.ScaleX, m.ScaleY, p, catalogName(cat.Monsters, m.Template));
    }
  }
  // Followers share their leader's id, so on one cell the two compare equal; the stable sort then
  // keeps the leader first and the order steady from frame to frame.
  std::stable_sort(visible.begin(), visible.end(),
                   [](const figure& l, const figure& r) { return l.cell != r.cell ? l.cell < r.cell : l.ID < r.ID; });
}

void drawFigure(view::Batch& b, const actorArt& art, const actorScene& scene, int64_t target, bool transparency,
                base::Time now, const figure& f) {
  const double scale = scene.scale;
  // The shake is multiplied by the scale, so it grows with the zoom like the map does.
  const double fx = f.at.X + scene.actions.cues.shake(f.ID, now) * scale, fy = f.at.Y;
  const view::TileRef tile = art.actorTile(scene, now, f);
  if (!tile) {
    b.Label("?", 253, 207, 93, 255, fx - 12, fy - 25, 1);
    return;
  }
  const double sx = f.sx * scale, sy = f.sy * scale;
  auto actor = scene.state.Actors.find(f.ID);
  // The target is exempt, and so are monsters and NPCs, and figures whose actor has left the
  // state.
  if (transparency && f.ID != target && actor != scene.state.Actors.end() && isPlayer(actor->second)) {
    b.Sprite(tile, 128, 128, 128, 128, fx, fy, sx, sy, 0);
    return;
  }
  b.Actor(tile, f.ID == target, fx, fy, sx, sy);
}

}  // namespace world
