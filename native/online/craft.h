// The recipe planner and the ingredient bookkeeping that the workshop and
// co-operative crafting share: a recipe turned into one batch of moves, the
// server's confirmations of moves applied to a list of placed items, and
// the reading of the other player's items.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "native/online/items.h"

namespace online {

// Item template to the quantity a recipe needs.
using Recipe = std::map<int64_t, int64_t>;

// The largest quantity of one item in an ingredient or exchange move.
inline constexpr int64_t MaxCraftQuantity = 32767;
// The most items of each list of a co-operative exchange.
inline constexpr size_t MaxCoopItems = 8;

// One "EMO" packet that takes out every placed ingredient and places a
// whole recipe, and the number of moves it holds.
struct craftBatch {
  std::string packet;
  int64_t moves = 0;
};

// Plans the batch for a recipe over the carried items with at most slots
// additions: the largest bag stacks of each template first (stacks of equal
// size in their carried order), templates in ascending order. Refuses with
// the French reason before anything is sent.
base::Result<craftBatch> recipeBatch(const std::vector<Item>& carried, const std::vector<Item>& placed,
                                     const Recipe& recipe, int64_t slots);

// Applies a confirmed move of the player's own goods to a list of placed
// items: "-<id>" takes the item out, "+<id>|<quantity>" places that total
// of a carried bag stack that covers it, as a copy with Slot -2, with at
// most limit items in the list. False, with the list unchanged, for a move
// that does not fit.
bool placeItem(std::vector<Item>& placed, std::string_view move, const std::vector<Item>& carried, size_t limit);

// A move of a co-operative list: the player's own (as placeItem, at most
// MaxCoopItems) or the other player's ("+" and an item text, "-" and an
// id). False, with the list unchanged, for a move that does not fit.
bool coopMove(std::vector<Item>& list, std::string_view move, const std::vector<Item>& carried, bool own);

// The other player's item "<id>|<quantity>|<template>|<effects>", with
// Slot -1; nothing when malformed.
std::optional<Item> coopDistantItem(std::string_view text);

// The quantity of the object in the list; 0 when absent.
int64_t offeredQuantity(const std::vector<Item>& list, int64_t id);

}  // namespace online
