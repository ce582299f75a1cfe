/*
 * Finds a map's market seller by binary search in a table fixed at compile time, and copies the
 * row found into a Market. The search depends on ascending map ids, which a static_assert
 * enforces, so a new row has to go in at its sorted place.
 */
#include "internal/markets/markets.h"

#include <algorithm>
#include <array>

namespace markets {

namespace {

// One row of the map table; `templateId` is the seller's NPC template.
struct location {
  // Rows are filled by position, so this field order is the column order: {2221, 110, 575, 468}
  // puts NPC 110 at cell 468.
  int64_t map;
  int64_t npc;
  int64_t templateId;
  int64_t cell;
};

// Sorted by map id for the binary search.
constexpr std::array<location, 54> locations{{
    {2221, 110, 575, 468}, {4098, 137, 567, 595}, {4172, 138, 571, 469}, {4174, 140, 569, 397},  {4178, 141, 578, 602},
    {4179, 142, 568, 521}, {4183, 145, 573, 561}, {4216, 148, 572, 432}, {4232, 150, 720, 455},  {4247, 154, 579, 633},
    {4262, 155, 574, 522}, {4271, 157, 570, 477}, {4287, 158, 580, 639}, {4299, 160, 576, 638},  {4562, 167, 587, 209},
    {4588, 172, 585, 595}, {4595, 174, 592, 654}, {4607, 179, 584, 396}, {4615, 180, 593, 342},  {4618, 181, 583, 381},
    {4622, 182, 586, 418}, {4627, 184, 721, 154}, {4629, 185, 590, 656}, {4630, 186, 589, 453},  {4646, 192, 588, 564},
    {5112, 201, 591, 678}, {5311, 203, 582, 544}, {5317, 204, 581, 431}, {6159, 225, 722, 267},  {6167, 232, 723, 220},
    {7289, 261, 554, 295}, {7348, 274, 562, 283}, {7350, 275, 563, 222}, {7397, 299, 551, 264},  {7413, 307, 546, 271},
    {7443, 332, 550, 339}, {7501, 340, 559, 300}, {7510, 341, 561, 300}, {7511, 343, 547, 300},  {7512, 344, 548, 300},
    {7513, 345, 560, 300}, {7514, 346, 555, 300}, {7515, 347, 553, 300}, {7516, 349, 557, 300},  {7602, 380, 552, 300},
    {8039, 400, 678, 80},  {8482, 416, 699, 166}, {8753, 428, 715, 459}, {8754, 429, 717, 340},  {8756, 430, 719, 348},
    {8757, 431, 718, 669}, {8759, 432, 714, 735}, {8760, 434, 716, 501}, {10129, 522, 698, 166},
}};

// Also catches an array size above the row count: the spare rows would be zero, and a map of 0
// after 10129 breaks the order.
static_assert(std::is_sorted(locations.begin(), locations.end(),
                             [](const location& a, const location& b) { return a.map < b.map; }));

}  // namespace

std::pair<Market, bool> Lookup(int64_t map) {
  auto it = std::lower_bound(locations.begin(), locations.end(), map,
                             [](const location& l, int64_t id) { return l.map < id; });
  // lower_bound gives the first id not below the one asked for: 4100 lands on 4172, hence the
  // comparison. 10130 gives end(), which must be ruled out before it is dereferenced.
  if (it == locations.end() || it->map != map) return {Market{}, false};
  return {Market{map, it->npc, it->templateId, it->cell}, true};
}

}  // namespace markets
