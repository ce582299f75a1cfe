/*
 * Builds up one online::State through chained calls, each of which edits the shared state member
 * and returns the same object. The constructor puts actor 1 on the map, and the fight calls then
 * fill the combat record. HUDPixelX and HUDPixelY map frame points through ui::StageFor, and
 * PointerAt builds on both.
 */
#include "testkit/fight_state.h"

#include <cmath>

#include "native/ui/stage.h"

namespace testkit {

FightState::FightState() {
  state.Self = 1;
  online::Actor& me = state.Actors[1];
  me.ID = 1;
  me.Name = "Moi";
  me.Kind = 1;
  me.Cell = 200;
}

FightState& FightState::Placement() {
  online::Combat& c = state.combat();
  c.Active = true;
  c.Started = false;
  // Runs only when fighter 1 is absent, so an earlier Fighter(1, 20, 80) keeps its 20 of 80
  // points.
  if (!c.Fighters.contains(1)) Fighter(1, 50, 50);
  return *this;
}

FightState& FightState::Started(int64_t turn) {
  // Must come first, because Placement resets Started to false.
  Placement();
  online::Combat& c = state.combat();
  c.Started = true;
  c.Turn = turn;
  return *this;
}

FightState& FightState::Spectator() {
  state.combat().Spectator = true;
  return *this;
}

FightState& FightState::Fighter(int64_t id, int64_t hp, int64_t maxHP, int64_t summoner, bool dead) {
  online::Combat& c = state.combat();
  online::Fighter& f = c.Fighters[id];
  f.ID = id;
  f.Name = id == 1 ? "Moi" : "Combattant " + std::to_string(id);
  f.Kind = 1;
  f.GFX = 10;
  f.Cell = 100 + id;
  f.HP = hp;
  f.MaxHP = maxHP;
  f.AP = 6;
  f.MP = 3;
  f.Summoner = summoner;
  f.Dead = dead;
  // A repeated id overwrites the fighter's fields but still adds a second entry to the turn order.
  c.Order.push_back(id);
  return *this;
}

FightState& FightState::Duel(int64_t inviter, const char* name) {
  state.combat().Inviter = inviter;
  if (inviter != state.Self) {
    online::Actor& a = state.Actors[inviter];
    a.ID = inviter;
    a.Name = name;
  }
  return *this;
}

FightState& FightState::Spell(int64_t id, int64_t slot) {
  state.Spells.push_back({id, 1, slot});
  return *this;
}

double HUDPixelX(double x, int64_t width, int64_t height) {
  const ui::Stage at = ui::StageFor(width, height);
  return at.X + x * at.Z;
}

double HUDPixelY(double y, int64_t width, int64_t height) {
  const ui::Stage at = ui::StageFor(width, height);
  return at.Y + y * at.Z;
}

window::Input PointerAt(double x, double y, int64_t width, int64_t height) {
  window::Input in;
  in.Width = width;
  in.Height = height;
  // Rounded up so that the whole pixel never falls left of the point: 4.5 becomes 5.
  in.X = int64_t(std::ceil(HUDPixelX(x, width, height)));
  in.Y = int64_t(std::ceil(HUDPixelY(y, width, height)));
  return in;
}

}  // namespace testkit
