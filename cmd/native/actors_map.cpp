// The actors of the map as the frame sees them: the look each actor is
// drawn with (with the light creature looks of crowded maps), whether the
// atlas lacks art for them, the figure list of the frame and the drawing of
// one figure.
#include <algorithm>

#include "native/world/actor_looks.h"
#include "native/world/combat_hooks.h"
#include "cmd/native/game.h"
#include "native/pack/followers.h"

using namespace world;  // until this file joins native/world

namespace {

// Used for an unset or out-of-range option.
constexpr int defaultCreatures = 50;
// The highest accepted setting; updateCreatures reads it as off, however many players there are.
constexpr int creaturesNever = 101;
constexpr int64_t fallbackGFX = 10;

bool isPlayer(const online::Actor& a) { return a.Kind > 0; }

}  // namespace

// The creature-mode threshold the display option gives; an unset or
// out-of-range option reads as 50.
int creatureThreshold(const screenOptions& s) {
  return s.Creatures >= 1 && s.Creatures <= creaturesNever ? s.Creatures : defaultCreatures;
}

// Switches with a gap of one player, so that somebody stepping in and out at the limit does not
// flip the looks back and forth. With a threshold of 50 the mode comes on at 50 players, stays on
// at 49 and goes off at 48. A fight or creaturesNever forces it off.
void game::updateCreatures() {
  const int threshold = creatureThreshold(menu.screen);
  bool& on = menu.screenUI.creatures;
  if (fightFactsOf(state).active || threshold == creaturesNever) {
    on = false;
    return;
  }
  const auto players = std::count_if(state.Actors.begin(), state.Actors.end(),
                                     [](const auto& entry) { return isPlayer(entry.second); });
  on = players >= threshold || (on && players >= threshold - 1);
}

// The result is also the key into skins. In creature mode kind 3 gives picture 32 without
// accessories, so players of one kind and the same colours share an entry. Players of a kind above
// 12 count towards the threshold yet keep their own look.
appearance game::mapSkin(const online::Actor& a) const {
  if (menu.screenUI.creatures && a.Kind >= 1 && a.Kind <= 12 && !a.NoCreature && !a.Tomb && !a.SoulReleased) {
    return {a.Kind * 10 + 2, a.Colors, {}};
  }
  return {a.GFX, a.Colors, a.Accessories};
}

appearance game::selfSkin() const {
  auto it = state.Actors.find(state.Self);
  if (it == state.Actors.end()) return {fallbackGFX, {-1, -1, -1}, {}};
  // A copy, so that the fallback picture does not reach the state.
  online::Actor own = it->second;
  if (own.GFX < 1) own.GFX = fallbackGFX;
  return mapSkin(own);
}

figure game::ownFigure(int direction, bool moving, bool running) const {
  figure f;
  f.ID = state.Self;
  f.cell = pos;
  f.dir = direction;
  f.gfx = selfSkin();
  f.moving = moving;
  f.running = running;
  return f;
}

bool game::needActors() {
  // Comes first because mapSkin reads the mode, and a switch changes the keys looked up below.
  updateCreatures();
  const bool fighting = fightFactsOf(state).active;
  for (const auto& [id, a] : state.Actors) {
    auto it = skins.find(mapSkin(a));
    if (it == skins.end()) return true;
    // A look present with a null value counts as known and is not asked for again; only a loaded
    // one is checked for the emote.
    if (!fighting && it->second && a.Emote > 1 && !it->second->hold.contains(a.Emote)) return true;
    for (const online::Member& m : a.Members) {
      if (!skins.contains(memberLook(m))) return true;
    }
  }
  return false;
}

void game::figures(base::Time now) {
  const bool fighting = fightFactsOf(state).active;
  // The tracker leaves out the own actor, which a fight draws like any other.
  const int64_t self = state.Self;
  // With id 0 in its place the tracker poses the own actor too. The real id must be back before
  // the loop below compares against it.
  if (fighting) state.Self = 0;
  const std::map<int64_t, motion::Pose>* poses = tracker.Update(now, world ? &*world : nullptr, state);
  state.Self = self;
  visible.clear();
  if (!poses) return;
  const auto followers = pack::Followers(tracker, now, state.Actors);

  const auto add = [&](int64_t id, const appearance& look, int64_t scaleX, int64_t scaleY, const motion::Pose& p,
                       std::string name) {
    figure& f = visible.emplace_back();
    f.ID = id;
    f.gfx = look;
    f.sx = double(scaleX) / 100;
    f.sy = double(scaleY) / 100;
    f.cell = p.Cell;
    f.dir = p.Direction & 7;
    f.at = {p.X * scale + x, p.Y * scale + y};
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
    add(id, mapSkin(a), a.ScaleX, a.ScaleY, pose, std::move(name));

    if (menu.general.HideFollowers || !followers) continue;
    auto group = followers->find(id);
    if (group == followers->end()) continue;
    // Index 0 is skipped because the actor itself was added above. Both lengths are checked: 3
    // poses and 2 members add only j = 1. Followers carry the group's id, so drawFigure highlights
    // them along with a targeted group.
    for (size_t j = 1; j < group->second.size() && j < a.Members.size(); ++j) {
      const motion::Pose& p = group->second[j];
      if (p.Cell < 0) continue;
      const online::Member& m = a.Members[j];
      add(id, memberLook(m), m.ScaleX, m.ScaleY, p, catalogName(cat.Monsters, m.Template));
    }
  }
  // Stable, because a group's figures share one id: on the same cell they keep the order they were
  // added in, leader first.
  std::stable_sort(visible.begin(), visible.end(), [](const figure& l, const figure& r) {
    return l.cell != r.cell ? l.cell < r.cell : l.ID < r.ID;
  });
}

void game::drawFigure(base::Time now, const figure& f) {
  const double fx = f.at.X + shake(f.ID, now) * scale, fy = f.at.Y;
  const view::TileRef tile = actorTile(now, f);
  if (!tile) {
    batch.Label("?", 253, 207, 93, 255, fx - 12, fy - 25, 1);
    return;
  }
  const double sx = f.sx * scale, sy = f.sy * scale;
  auto actor = state.Actors.find(f.ID);
  // The target is left out, so its highlight below is drawn even with the option on.
  if (menu.general.Transparency && f.ID != target && actor != state.Actors.end() && isPlayer(actor->second)) {
    batch.Sprite(tile, 128, 128, 128, 128, fx, fy, sx, sy, 0);
    return;
  }
  batch.Actor(tile, f.ID == target, fx, fy, sx, sy);
}
