// Display rows for the item viewers: the conditions an item puts on its
// user, read from its condition expression, and the attack figures of a
// weapon. Both take the caller's lookup of interface texts by language key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

struct Catalog;

// The interface text of a language key, or the empty text for an unknown key.
using TextLookup = std::function<std::string(std::string_view key)>;

// The rows of a condition expression ("CS>100&PL>5|PG=3"). cat may be null;
// class and item names are then not resolved.
std::vector<std::string> ConditionRows(const Catalog* cat, std::string_view expression, const TextLookup& lookup);

// Three rows (AP cost, range, critical bonus) and a fourth joining the
// critical and failure rates when either is set.
std::vector<std::string> WeaponRows(const TextLookup& lookup, int64_t bonus, int64_t ap, int64_t low, int64_t high,
                                    int64_t critical, int64_t failure);

}  // namespace catalog
