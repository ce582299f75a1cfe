// Spell ranks: the server's JSON description of the levels of one spell,
// stored as a shared array that is never changed once stored.
#include <nlohmann/json.hpp>

#include "internal/base/parse.h"
#include "internal/base/unicode.h"
#include "native/online/stats.h"

namespace online {

namespace {

using json = nlohmann::json;

// The highest rank and the length of the stored array; rank n stands at index n - 1.
constexpr size_t rankCount = 6;

// Null succeeds and leaves out as it was, so the field keeps its default. Fractions are refused.
bool integer(const json& v, int64_t& out) {
  if (v.is_null()) return true;
  // Tested first because is_number_integer is also true for unsigned values, and one above
  // INT64_MAX would not fit out.
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > uint64_t(INT64_MAX)) return false;
    out = int64_t(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  out = v.get<int64_t>();
  return true;
}

bool flag(const json& v, bool& out) {
  if (v.is_null()) return true;
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

// A short list or a null entry leaves the other strings unchanged; a third entry fails the whole
// list.
bool effects(const json& v, std::array<std::string, 2>& out) {
  if (v.is_null()) return true;
  if (!v.is_array() || v.size() > out.size()) return false;
  for (size_t k = 0; k < v.size(); ++k) {
    if (v[k].is_null()) continue;
    if (!v[k].is_string()) return false;
    out[k] = v[k].get<std::string>();
  }
  return true;
}

// One object of the array; keys are the field names in any letter case.
bool readRank(const json& obj, SpellRank& r) {
  if (!obj.is_object()) return false;
  struct intField {
    std::string_view name;
    int64_t SpellRank::*field;
  };
  static constexpr intField ints[] = {
      {"Rank", &SpellRank::Rank},         {"Cost", &SpellRank::Cost},           {"MinRange", &SpellRank::MinRange},
      {"MaxRange", &SpellRank::MaxRange}, {"Critical", &SpellRank::Critical},   {"Failure", &SpellRank::Failure},
      {"Limit", &SpellRank::Limit},       {"PerTarget", &SpellRank::PerTarget}, {"Delay", &SpellRank::Delay},
      {"Level", &SpellRank::Level},
  };
  struct flagField {
    std::string_view name;
    bool SpellRank::*field;
  };
  static constexpr flagField flags[] = {
      {"Line", &SpellRank::Line},   {"LOS", &SpellRank::LOS},   {"Free", &SpellRank::Free},
      {"Boost", &SpellRank::Boost}, {"Stop", &SpellRank::Stop},
  };
  // Unknown keys are ignored. Keys that differ only in case set the same field, and the last in
  // the object's sorted order wins: {"COST":3,"cost":4} gives 4.
  for (const auto& [key, value] : obj.items()) {
    bool known = false, ok = true;
    for (const auto& f : ints) {
      if (base::EqualFold(key, f.name)) known = true, ok = integer(value, r.*f.field);
    }
    for (const auto& f : flags) {
      if (!known && base::EqualFold(key, f.name)) known = true, ok = flag(value, r.*f.field);
    }
    if (!known && base::EqualFold(key, "Effects")) ok = effects(value, r.Effects);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// Takes "id|[...]" and stores all of it or nothing: each failed check returns before spellRanks
// changes, so earlier ranks of the spell stay.
void Stats::UpdateSpellRanks(std::string_view text) {
  size_t bar = text.find('|');
  if (bar == std::string_view::npos) return;
  auto id = base::ParseInt(text.substr(0, bar));
  if (!id || *id < 1) return;
  // The last argument makes bad JSON come back as a discarded value instead of an exception.
  json doc = json::parse(text.substr(bar + 1), nullptr, false);
  if (doc.is_discarded() || !doc.is_array() || doc.empty() || doc.size() > rankCount) return;

  // A new array each time, so holders of the old one keep reading unchanged ranks.
  auto ranks = std::make_shared<std::array<online::SpellRank, rankCount>>();
  std::array<bool, rankCount> given{};
  for (const json& obj : doc) {
    online::SpellRank r;
    if (!readRank(obj, r)) return;
    // Rank picks the slot below, so it is checked before it serves as an index, and a repeated
    // rank refuses the packet.
    if (r.Rank < 1 || r.Rank > int64_t(rankCount) || given[size_t(r.Rank - 1)]) return;
    if (r.Cost < 0 || r.MinRange < 0 || r.MaxRange < r.MinRange) return;
    given[size_t(r.Rank - 1)] = true;
    (*ranks)[size_t(r.Rank - 1)] = std::move(r);
  }
  spellRanks[*id] = std::move(ranks);
}

std::pair<online::SpellRank, bool> Stats::SpellRank(int64_t spell, int64_t level) const {
  const online::SpellRank* r = FindSpellRank(spell, level);
  return r ? std::pair{*r, true} : std::pair<online::SpellRank, bool>{};
}

// The pointer leads into the shared array and holds only while that array is owned; SpellRank
// gives a copy instead.
const online::SpellRank* Stats::FindSpellRank(int64_t spell, int64_t level) const {
  auto it = spellRanks.find(spell);
  if (it == spellRanks.end() || !it->second || level < 1 || level > int64_t(rankCount)) return nullptr;
  const online::SpellRank& r = (*it->second)[size_t(level - 1)];
  // Tells a filled slot from one that the server's list left out.
  return r.Rank == level ? &r : nullptr;
}

}  // namespace online
