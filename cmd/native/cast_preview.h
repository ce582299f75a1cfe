// The cast preview's place in the world frame: the preview's frame over the
// live fight requests, its outcome handed to the HUD's host; offline
// nothing is asked.
#pragma once

#include <cstdint>

#include "native/fightui/cast_preview.h"
#include "native/online/requests.h"

struct hudHost;

// server: the live session's fight requests, null offline; hover: the
// hovered cell, -1 off the board.
void castPreview(hudHost& host, fightui::CastPreview& preview, online::FightRequests* server, fightui::UI& fight,
                 int64_t hover);
