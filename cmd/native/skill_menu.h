// The skill menu's place in the world frame: the menu's frame over the
// session's requests, the walk it asks for, and the use that waits for that
// walk.
#pragma once

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/skillmenu/skill_menu.h"

struct hudHost;
struct mapScene;
struct playerWalk;
struct clickDispatch;

// The menu's frame on the click dispatch's map, around the player where its
// walk has them; a walk the menu asks for starts through the click dispatch
// at the clock's time, and a use at its end waits in the map scene.
void sceneryFrame(hudHost& host, skillmenu::Menu& menu, clickDispatch& clicks, base::Clock& clock);
// The use that waited for the walk, once the walk ended where it planned;
// nothing offline or off a map.
base::Result<> finishStation(hudHost& host, mapScene& scene, const playerWalk& walk);
