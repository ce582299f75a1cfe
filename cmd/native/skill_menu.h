// The skill menu's place in the world frame: the menu's frame over the
// session's requests, the walk it asks for, and the use that waits for that
// walk.
#pragma once

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/skillmenu/skill_menu.h"

struct hudHost;
struct worldScreen;
struct clickDispatch;

// The menu's frame on a loaded map; a walk it asks for starts through the
// click dispatch at the clock's time, and a use at its end waits in the
// world screen.
void sceneryFrame(hudHost& host, skillmenu::Menu& menu, worldScreen& scene, clickDispatch& clicks, base::Clock& clock);
// The use that waited for the walk, once the walk ended where it planned;
// nothing offline or off a map.
base::Result<> finishStation(hudHost& host, worldScreen& scene);
