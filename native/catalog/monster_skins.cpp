/*
 * Joins three tables of a SQL dump into the distinct monster looks of each map. Scan hands the
 * rows to tables::row, which stores templates, groups and positions by id and ignores other
 * tables. The join waits until the scan is done, because a position may come before its group and
 * a group before its templates. Duplicates are found by searching the vectors, which keeps the
 * order of first appearance.
 */
#include "native/catalog/monster_skins.h"

#include <algorithm>
#include <optional>
#include <string>

#include "internal/base/parse.h"
#include "native/catalog/sql_rows.h"

namespace catalog {

namespace {

// The three colours of a template, "ff0000,-1,00ff00": any part that is not
// -1 nor at most six hexadecimal digits leaves all three at -1.
std::array<int64_t, 3> colorsOf(std::string_view text) {
  const std::array<int64_t, 3> none = {-1, -1, -1};
  std::array<int64_t, 3> out = none;
  size_t first = text.find(',');
  if (first == std::string_view::npos) return none;
  size_t second = text.find(',', first + 1);
  if (second == std::string_view::npos || text.find(',', second + 1) != std::string_view::npos) return none;
  std::array<std::string_view, 3> parts = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                                           text.substr(second + 1)};
  // "ff0000,-1,00ff00" gives 16711680, -1 and 65280. The six-digit limit counts leading zeros, so
  // "0ff0000" is refused although its value would fit.
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] == "-1") continue;
    if (parts[i].size() > 6) return none;
    auto v = base::ParseHexUint(parts[i], 32);
    if (!v) return none;
    out[i] = int64_t(*v);
  }
  return out;
}

// The monster id that leads a group member ("31x2,4" is monster 31).
std::optional<int64_t> memberMonster(std::string_view member) {
  // Either separator may be absent: find then gives npos and substr keeps the whole text. A member
  // that is no number gives no id and the caller passes over it, so "31|bad" still lists 31.
  member = member.substr(0, member.find(','));
  member = member.substr(0, member.find('x'));
  auto id = base::ParseInt(member);
  if (!id) return std::nullopt;
  return *id;
}

struct tables {
  std::unordered_map<int64_t, MonsterSkin> looks;
  std::unordered_map<int64_t, std::vector<int64_t>> groups;
  std::unordered_map<int64_t, std::vector<int64_t>> placed;

  base::Result<> row(std::string_view table, std::string_view values) {
    bool isTemplate = table == "MONSTER_TEMPLATE";
    bool isGroup = table == "MONSTER_GROUP";
    bool isPosition = table == "MONSTER_GROUP_POSITION";
    if (!isTemplate && !isGroup && !isPosition) return {};
    auto cut = CutField(values);
    if (!cut) return base::Fail("invalid field");
    TRY_ASSIGN(int64_t id, base::ParseInt(cut->first));
    std::string_view rest = cut->second;
    if (isTemplate) {
      TRY_ASSIGN(std::vector<std::string> f, Fields(rest, 3));
      TRY_ASSIGN(int64_t gfx, base::ParseInt(f[1]));
      // A later row with the same id replaces the look, while group and position rows add to the
      // lists of their id.
      looks[id] = MonsterSkin{gfx, colorsOf(f[2])};
    } else if (isGroup) {
      TRY_ASSIGN(std::vector<std::string> f, Fields(rest, 4));
      std::vector<int64_t>& members = groups[id];
      std::string_view list = f[3];
      for (;;) {
        size_t bar = list.find('|');
        auto monster = memberMonster(list.substr(0, bar));
        if (monster && std::find(members.begin(), members.end(), *monster) == members.end())
          members.push_back(*monster);
        if (bar == std::string_view::npos) break;
        list.remove_prefix(bar + 1);
      }
    } else {
      auto skipped = CutField(rest);
      if (!skipped) return base::Fail("invalid field");
      std::string_view group = skipped->second;
      // The last value still carries the end of the statement. A further value would stay in group
      // and fail the number parse.
      if (group.ends_with(");")) group.remove_suffix(2);
      TRY_ASSIGN(int64_t groupId, base::ParseInt(group));
      placed[id].push_back(groupId);
    }
    return {};
  }
};

}  // namespace

base::Result<std::unordered_map<int64_t, std::vector<MonsterSkin>>> MonsterSkins(const std::filesystem::path& path) {
  tables t;
  TRY(Scan(path, [&t](std::string_view table, std::string_view values) { return t.row(table, values); }));
  std::unordered_map<int64_t, std::vector<MonsterSkin>> out;
  for (const auto& [map, groups] : t.placed) {
    std::vector<MonsterSkin> list;
    for (int64_t group : groups) {
      auto members = t.groups.find(group);
      if (members == t.groups.end()) continue;
      for (int64_t monster : members->second) {
        auto look = t.looks.find(monster);
        if (look == t.looks.end() || look->second.GFX <= 0) continue;
        // Compares looks, not ids: two monsters with the same GFX and colours make one entry.
        if (std::find(list.begin(), list.end(), look->second) == list.end()) list.push_back(look->second);
      }
    }
    if (!list.empty()) out[map] = std::move(list);
  }
  return out;
}

}  // namespace catalog
