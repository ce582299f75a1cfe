// The panel data files. Every reader goes through the one line reader of
// the panel files; numbers are strict decimal unless a column says a bad
// value counts as 0.
#include "native/panels/data.h"

#include <algorithm>

#include "internal/base/files.h"
#include "internal/base/limits.h"
#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/panels/canvas.h"

namespace panels {
namespace {

// The views refer to string literals, so both the names and the span handed out by backgroundNames
// stay valid for the whole run of the program.
constexpr std::string_view backgrounds[] = {"CharacterPreview",
                                            "ItemSetViewer",
                                            "ItemSetViewerItemBorder",
                                            "ItemSetViewerItemBackground",
                                            "JobOptionsViewer",
                                            "JobPublicOn",
                                            "JobPublicOff",
                                            "JobSaveUp",
                                            "JobSaveDown",
                                            "CraftViewer",
                                            "CraftRow",
                                            "CraftCheckOff",
                                            "CraftCheckOn",
                                            "JobTabUp",
                                            "JobTabDown",
                                            "JobViewer",
                                            "JobArrow",
                                            "JobLevel",
                                            "LevelUp",
                                            "JobOkUp",
                                            "JobOkDown",
                                            "SpellBoost",
                                            "SpellBoostCritical",
                                            "IconNeutralDommage",
                                            "IconFireDommage",
                                            "IconAirDommage",
                                            "IconWaterDommage",
                                            "IconEarthDommage",
                                            "QuestList",
                                            "QuestStep",
                                            "QuestStepViewer",
                                            "QuestStepListViewer",
                                            "UI_QuestXP",
                                            "UI_QuestDucatSymbol",
                                            "UI_QuestsBubble",
                                            "QuestCurrent",
                                            "QuestChecked",
                                            "QuestCompass",
                                            "QuestTabUp120",
                                            "QuestTabDown120",
                                            "QuestTabUp140",
                                            "QuestTabDown140",
                                            "AdvancedStats",
                                            "StatIconVita",
                                            "StatIconWisdom",
                                            "StatIconEarthBonus",
                                            "StatIconFireBonus",
                                            "StatIconWaterBonus",
                                            "StatIconAirBonus",
                                            "StatStar",
                                            "StatIconMP",
                                            "StatIconNeutral",
                                            "StatIconEarth",
                                            "StatIconFire",
                                            "StatIconWater",
                                            "StatIconAir",
                                            "ItemTabUp101",
                                            "ItemTabDown101",
                                            "PlayerInfos",
                                            "ItemViewerTwoHand",
                                            "ChatItemWindow",
                                            "ChatItemCloseUp",
                                            "ChatItemCloseDown",
                                            "ChatItemUtility",
                                            "SpellFullInfosViewer",
                                            "ItemViewer",
                                            "GridHighlight",
                                            "CloseDown",
                                            "PlusUp",
                                            "PlusDown",
                                            "MinusUp",
                                            "MinusDown",
                                            "ResetUp",
                                            "ResetDown",
                                            "BarLeft",
                                            "BarRight",
                                            "ScrollUp",
                                            "ScrollDown",
                                            "FilterDown0",
                                            "FilterDown1",
                                            "FilterDown2",
                                            "FilterDown3",
                                            "ItemTabUp45",
                                            "ItemTabDown45",
                                            "ItemTabUp70",
                                            "ItemTabDown70",
                                            "SpellTabUp",
                                            "SpellTabDown",
                                            "_mcCheckRangeBoost",
                                            "_mcCrossRangeBoost",
                                            "SpellTabUp90",
                                            "SpellTabDown90",
                                            "SpellTabUp120",
                                            "SpellTabDown120"};

// Drops the parse error and keeps only whether there was a number. The readers below then choose
// per column: skip the line, or use value_or(0).
std::optional<int64_t> integer(std::string_view s) {
  auto v = base::ParseInt(s);
  if (!v) return std::nullopt;
  return *v;
}

}  // namespace

std::span<const std::string_view> backgroundNames() { return backgrounds; }

// Builds the table of spell ranks, keyed by spell and level. A failed read is passed on to the
// caller as an error, where the other loaders in this file return null or a table. Of two lines
// with the same key the later one wins.
base::Result<std::shared_ptr<const rankTable>> loadRanks(const std::filesystem::path& art) {
  auto table = std::make_shared<rankTable>();
  TRY(eachLine(art / "hud" / "spells.tsv", [&](std::string_view line) {
    const std::vector<std::string_view> c = base::Split(line, '\t');
    // The exact count guards the fixed indexes below, the highest of which is 22. A line with more
    // or fewer columns is skipped without stopping the read.
    if (c.size() != 23) return;
    const auto spell = integer(c[0]);
    const auto level = integer(c[1]);
    // The key must be sound: a line without a readable spell or with a level outside 1 to 6 is
    // dropped, so level 7 never gets into the table.
    if (!spell || !level || *level < 1 || *level > 6) return;
    // For these columns an unreadable number counts as 0 and the line is kept.
    auto n = [&](size_t i) { return integer(c[i]).value_or(0); };
    // Only the exact text true sets a flag; True, 1 or an empty column all give false.
    auto yes = [&](size_t i) { return c[i] == "true"; };
    rankInfo r;
    r.desc = c[2];
    r.effects = {std::string(c[3]), std::string(c[4])};
    r.ap = n(5);
    r.near = n(6);
    r.far = n(7);
    r.crit = n(8);
    r.fail = n(9);
    // The flags do not follow the column order: column 13 comes first and column 10 third. Whoever
    // reads them depends on these positions, so a new flag must not shift the others.
    r.flags = {yes(13), yes(11), yes(10), yes(12), yes(22)};
    r.classID = n(14);
    r.perTurn = n(15);
    r.perTarget = n(16);
    r.delay = n(17);
    r.minLevel = n(21);
    (*table)[{*spell, *level}] = std::move(r);
  }));
  return std::shared_ptr<const rankTable>(std::move(table));
}

// Collects the spells of each class in the order of the file, keeping repeated entries. The result
// is null when the file can't be read, for whatever reason.
std::shared_ptr<const classSpellTable> loadClassSpells(const std::filesystem::path& art) {
  // The lines and columns below are views into this text, so it has to live until the loop is
  // done.
  auto file = base::ReadFile(art / "start" / "breeds.tsv", base::MaxTextFile);
  if (!file) return nullptr;
  auto table = std::make_shared<classSpellTable>();
  for (std::string_view line : base::Split(*file, '\n')) {
    // A carriage return before the line feed belongs to the line end.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> c = base::Split(line, '\t');
    // The file also holds lines of other kinds, told apart by the first column. A line with the
    // columns spell, 1 and 3 appends spell 3 to class 1; further columns are ignored.
    if (c.size() <= 2 || c[0] != "spell") continue;
    const auto cls = integer(c[1]);
    const auto spell = integer(c[2]);
    if (!cls || !spell || *spell <= 0) continue;
    (*table)[*cls].push_back(*spell);
  }
  return table;
}

// Builds a table keyed by the first two columns. The third column is taken as text, the other six
// must be numbers.
std::shared_ptr<const summonTable> loadSummonGrades(const std::filesystem::path& art) {
  auto table = std::make_shared<summonTable>();
  auto read = eachLine(art / "panels" / "summons.tsv", [&](std::string_view line) {
    const std::vector<std::string_view> c = base::Split(line, '\t');
    if (c.size() != 7) return;
    // Slot 2 stays empty because column 2 is the text; the loop leaves it out and the entry below
    // does not read it.
    std::optional<int64_t> v[7];
    for (size_t i : {0, 1, 3, 4, 5, 6}) {
      v[i] = integer(c[i]);
      // This leaves the callback, not just the loop, so one bad number drops the whole line and
      // the values dereferenced below are sure to be there.
      if (!v[i]) return;
    }
    (*table)[{*v[0], *v[1]}] = {std::string(c[2]), *v[3], *v[4], *v[5], *v[6]};
  });
  // Only a file that does not exist gives null. After any other read error the table is still
  // returned with the rows stored so far, unlike in LoadTargets.
  if (!read && read.error().Is(base::ErrorKind::NotFound)) return nullptr;
  return table;
}

std::shared_ptr<const targetTable> LoadTargets(const std::filesystem::path& art) {
  auto table = std::make_shared<targetTable>();
  auto read = eachLine(art / "hud" / "item-actions.txt", [&](std::string_view line) {
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return;
    const auto id = integer(line.substr(0, space));
    const std::string_view flag = line.substr(space + 1);
    // The flag may hold digits only, which refuses signs and further spaces: in 120 2 1 the text
    // after the first space is 2 1, so the line is skipped.
    if (!id || *id <= 0 || flag.empty() || !std::ranges::all_of(flag, [](char c) { return c >= '0' && c <= '9'; }))
      return;
    // A long run of digits can still be too large to parse. The limit of 3 also makes the
    // narrowing to uint8_t below lossless.
    const auto value = base::ParseUint(flag);
    if (!value || *value > 3) return;
    (*table)[*id] = uint8_t(*value);
  });
  // A table read only in part is dropped whole.
  if (!read) return nullptr;
  return table;
}

// Maps each item template to the set it belongs to. The templates of a set share one itemSet
// object, so the full list can be reached from any of them.
std::shared_ptr<const setTable> loadItemSets(const std::filesystem::path& art) {
  auto table = std::make_shared<setTable>();
  auto read = eachLine(art / "panels" / "sets.tsv", [&](std::string_view line) {
    const std::vector<std::string_view> c = base::Split(line, '\t');
    if (c.size() != 3) return;
    const auto id = integer(c[0]);
    if (!id || *id <= 0 || c[1].empty()) return;
    auto set = std::make_shared<itemSet>();
    set->id = *id;
    set->name = c[1];
    // The set is checked completely before anything goes into the table. An unreadable or repeated
    // template, or a ninth one, drops the whole set: 10,11,10 stores nothing, not even 10 and 11.
    for (std::string_view part : base::Split(c[2], ',')) {
      const auto t = integer(part);
      if (!t || *t <= 0 || std::ranges::find(set->templates, *t) != set->templates.end() || set->templates.size() == 8)
        return;
      set->templates.push_back(*t);
    }
    // A template listed in two sets ends up with the later one, while the earlier set still names
    // it in its own list.
    for (int64_t t : set->templates) (*table)[t] = set;
  });
  // As with the summons, only a missing file gives null; other read errors keep the sets stored up
  // to then.
  if (!read && read.error().Is(base::ErrorKind::NotFound)) return nullptr;
  return table;
}

// Loads job names and skills into new maps. Read errors are ignored on purpose by the void casts,
// so after a failed read the pointers are set but their maps may be empty or partial.
void jobPanel::load(const std::filesystem::path& art) {
  auto n = std::make_shared<std::map<int64_t, std::string>>();
  auto s = std::make_shared<std::map<int64_t, skillInfo>>();
  (void)eachLine(art / "panels" / "jobs.tsv", [&](std::string_view line) {
    const std::vector<std::string_view> c = base::Split(line, '\t');
    if (c.size() != 3) return;
    const auto id = integer(c[0]);
    if (!id || *id <= 0) return;
    (*n)[*id] = c[1];
  });
  (void)eachLine(art / "panels" / "jobskills.tsv", [&](std::string_view line) {
    const std::vector<std::string_view> c = base::Split(line, '\t');
    if (c.size() != 4) return;
    const auto id = integer(c[0]);
    // The skill id must be a positive number, but an unreadable last column only becomes 0 and the
    // skill is kept.
    if (!id || *id <= 0) return;
    (*s)[*id] = {std::string(c[1]), std::string(c[2]), integer(c[3]).value_or(0)};
  });
  // The members are replaced only after both files are read, so the old maps stay in place during
  // the load and anyone who shares them keeps them unchanged.
  names = std::move(n);
  skills = std::move(s);
}

}  // namespace panels
