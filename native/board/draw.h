// The drawing half of the board: the fight overlay over the map (start
// cells, reach and route, spell range and area, glyphs and traps, fighter
// rings), the schematic tactical view, the soft-edged lines and fills that
// the scene drawing shares, and the trap animation staged into the atlas.
// Everything is drawn into a packed batch on the window thread; nothing is
// kept between frames: the rules and the trap animation are the caller's.
//
// Colours are premultiplied: red, green and blue already multiplied by the
// alpha.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "internal/imaging/image.h"
#include "native/maps/map.h"
#include "native/online/state.h"
#include "native/board/trap_animation.h"
#include "native/view/batch.h"

namespace board {

struct rules;

using Quad = std::array<view::Point, 4>;

// Where a fighter's figure was placed this frame (its screen foot point),
// or nothing when it was not placed.
using FighterPoint = std::function<std::optional<view::Point>(int64_t fighter)>;

// The fight overlay of the frame. m may be null; hovered is -1 over no cell;
// spell is below 0 in movement mode, 0 for the attack without a spell.
// grid is the world's grid toggle, spriteMove and advancedSight the general
// options, tactical is set when the tactical view lies underneath. where
// may be empty. Map pixels are drawn at p * scale + (x, y). The spells are
// judged with the tables r; now times the trap animation.
void DrawWithOptions(view::Batch& b, const maps::Map* m, int64_t hovered, int64_t spell, bool grid, bool spriteMove,
                     bool advancedSight, bool tactical, const FighterPoint& where, double x, double y, double scale,
                     const rules& r, const trapAnimation& trap, const online::State& s,
                     base::Time now = base::SystemClock().Now());

// The schematic board of the whole map: floor, void and raised blocks.
void DrawTactical(view::Batch& b, const maps::Map* m, double x, double y, double scale);

// Loads trap/animation.txt and its frames into the batch as the trap
// animation. A missing metadata file is no error and no animation (traps are
// then drawn still); on an error the caller keeps no animation.
base::Result<trapAnimation> Prepare(view::Batch& b, const std::filesystem::path& artwork);

// A line over a dark, slightly wider underlay.
void SoftLine(view::Batch& b, imaging::RGBA c, double x0, double y0, double x1, double y1, double thickness);
// The four edges of a quadrilateral, thin and faded.
void SoftEdges(view::Batch& b, imaging::RGBA c, const Quad& q);
// A filled quadrilateral with its soft edges.
void SoftFill(view::Batch& b, imaging::RGBA c, const Quad& q);

}  // namespace board
