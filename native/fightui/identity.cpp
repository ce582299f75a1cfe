// The name and level under which the fight windows show a fighter, the
// table of monster levels by grade it reads (the balance overlay's, then
// the monster dump's rows), and the hovered-fighter banner.
#include <charconv>
#include <mutex>

#include "internal/base/format.h"
#include "native/balance/balance.h"
#include "internal/base/line_reader.h"
#include "native/fightui/fight_screen.h"

namespace fightui {

namespace {

// Only lines that begin with exactly this text are parsed, so rows of other tables are dropped
// before any field is looked at.
constexpr std::string_view insertHead = "INSERT INTO `MONSTER_TEMPLATE`";
constexpr size_t maxLevelLine = size_t(1) << 20;

// Accepts a string only when all of it is one decimal integer: "12" gives 12, while "", "12a", "
// 12" and values beyond int64_t give nothing.
std::optional<int64_t> integer(std::string_view s) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

}  // namespace

// Appends one row's levels to its template's entry; a line that does not fit leaves `out`
// untouched. Fields are counted from the end, so the number of columns before the grades does not
// matter.
void monsterLevelRow(std::string_view line, MonsterLevels& out) {
  if (!line.starts_with(insertHead)) return;
  const size_t values = line.find(" VALUES (");
  if (values == std::string_view::npos) return;
  // " VALUES (" is 9 characters long, so `rest` starts at the id.
  const std::string_view rest = line.substr(values + 9);
  const auto id = integer(rest.substr(0, rest.find(',')));
  if (!id) return;
  // The grades are the fourth text field from the end.
  size_t at = std::string_view::npos;
  for (int k = 0; k < 4; ++k) {
    // Stepping back from 0 would wrap to npos and restart the search at the end of the line.
    if (at == 0) return;
    at = rest.rfind(", '", at == std::string_view::npos ? at : at - 1);
    if (at == std::string_view::npos) return;
  }
  std::string_view grades = rest.substr(at + 3);
  grades = grades.substr(0, grades.find('\''));
  // "20@1;2|22@1;2" yields {20, 22}: the level is what stands before '@' in each part. A part
  // without '@' ends the list.
  std::vector<int64_t> levels;
  while (true) {
    const size_t bar = grades.find('|');
    const std::string_view part = grades.substr(0, bar);
    const size_t sep = part.find('@');
    if (sep == std::string_view::npos) break;
    // An unreadable level is kept as 0, because dropping it would shift every later level to the
    // wrong grade.
    levels.push_back(integer(part.substr(0, sep)).value_or(0));
    if (bar == std::string_view::npos) break;
    grades = grades.substr(bar + 1);
  }
  // Levels go after those already present: with five from the overlay, the row's first level
  // becomes grade 6.
  if (!levels.empty()) out[*id].insert(out[*id].end(), levels.begin(), levels.end());
}

MonsterLevels readMonsterLevels(const std::filesystem::path& dump, const MonsterLevels& overlay) {
  MonsterLevels out = overlay;
  auto f = base::OpenRead(dump);
  if (!f) return out;
  // The line end may follow a line of the full length.
  base::LineReader lines(f->get(), maxLevelLine + 2);
  while (true) {
    auto line = lines.Next();
    // A line over the limit, or a read error, ends the reading.
    if (!line || !*line) break;
    monsterLevelRow(**line, out);
  }
  return out;
}

// The table is built on the first call and kept for the life of the process, so later changes to
// the dump are not seen. The path is relative to the working directory.
const MonsterLevels& monsterLevels() {
  static const MonsterLevels table =
      readMonsterLevels(std::filesystem::path("sql") / "donnees" / "08_monstres.sql", balance::Builtin().Levels);
  return table;
}

// The returned name is a view into the catalogue, the fighter or a literal, so it must not outlive
// them. A null `cat` gives "Monstre"; null `levels` selects the shared table.
std::pair<std::string_view, int64_t> identityOf(const catalog::Catalog* cat, const online::Fighter& f,
                                                const MonsterLevels* levels) {
  if (f.Kind != online::KindMonster) return {f.Name, f.Level};
  std::string_view name = "Monstre";
  if (cat) {
    if (auto it = cat->Monsters.find(f.Template); it != cat->Monsters.end() && !it->second.empty()) name = it->second;
  }
  int64_t level = f.Level;
  if (f.Grade > 0) {
    const MonsterLevels& table = levels ? *levels : monsterLevels();
    // Grades count from 1. With levels {20, 22}, grade 2 reads 22, and grade 3 keeps the fighter's
    // own level.
    if (auto it = table.find(f.Template); it != table.end() && int64_t(it->second.size()) >= f.Grade) {
      level = it->second[size_t(f.Grade - 1)];
    }
  }
  return {name, level};
}

// Copies the name, so the result stays valid after the catalogue or fighter changes.
std::pair<std::string, int64_t> fighterIdentity(const catalog::Catalog* cat, const online::Fighter& f,
                                                const MonsterLevels* levels) {
  const auto [name, level] = identityOf(cat, f, levels);
  return {std::string(name), level};
}

std::pair<std::string, int64_t> FighterIdentity(const catalog::Catalog& cat, const online::Fighter& f) {
  return fighterIdentity(&cat, f, nullptr);
}

// Entries 0 to 4 have a percentage and a fixed part, 5 and 6 a percentage only. A negative fixed
// value brings its own minus sign: 0 and -3 give "0% -3".
std::string ResistanceText(int entry, const online::Fighter& f) {
  if (entry < 0 || entry > 6) return "";
  std::string out = std::to_string(f.Resistances[size_t(entry)]) + "%";
  if (entry < 5 && f.FixedResistances[size_t(entry)] != 0) {
    const int64_t v = f.FixedResistances[size_t(entry)];
    out += v > 0 ? " +" + std::to_string(v) : " " + std::to_string(v);
  }
  return out;
}

void UI::DrawFighter(view::Batch& b, const catalog::Catalog& cat, int64_t actor, const ui::Stage& at,
                     const online::State& s) {
  const online::Combat& c = s.combat();
  if (at.Z <= 0 || !c.Active || leaving) return;
  auto it = c.Fighters.find(actor);
  if (it == c.Fighters.end() || it->second.Dead || it->second.Cell < 0) return;
  const window::Input none;
  drawFighter(cat, coords(b, none, at.X, at.Y, at.Z, &texts), it->second);
}

void UI::drawFighter(const catalog::Catalog& cat, const canvas& hud, const online::Fighter& f) const {
  const canvas c = hud.at(415, 5);
  c.pic(tile("BannerSpriteInfos"), 0, 0, 327, 125);
  const auto [name, level] = FighterIdentity(cat, f);
  c.label(name, palette::bannerInk, true, 1, 77, 3, 150, 11);
  if (level > 0) c.label("Niveau " + std::to_string(level), palette::bannerInk, false, 1, 77, 19, 150, 10);
  fighterStats(c, f);
}

// Takes the banner's canvas, so positions are relative to its corner. A monster's icon comes
// first, then the artwork for its GFX, then the head stored under the fighter's id in a narrower
// box; with none, only the texts are drawn.
void UI::fighterStats(const canvas& c, const online::Fighter& f) const {
  view::TileRef picture;
  if (f.Kind == online::KindMonster) {
    if (auto it = monsters.find(f.Template); it != monsters.end()) picture = it->second;
  }
  if (!picture) {
    if (auto it = artwork.find(f.GFX); it != artwork.end()) picture = it->second;
  }
  if (picture) {
    c.pic(picture, 227, 0, 100, 40);
  } else if (auto it = heads.find(f.ID); it != heads.end()) {
    c.pic(it->second, 263, 1, 29, 38);
  }
  // Negative points are shown as 0.
  c.label(std::to_string(std::max<int64_t>(f.HP, 0)), palette::pureRed, true, 2, 95, 38, 55, 11);
  c.label(std::to_string(std::max<int64_t>(f.AP, 0)), palette::apBlue, true, 2, 163, 38, 30, 11);
  c.label(std::to_string(std::max<int64_t>(f.MP, 0)), palette::mpGreen, true, 2, 206, 38, 30, 11);
  c.label("Résistances", palette::bannerInk, false, 2, 80, 87, 80, 10);
  for (int i = 0; i < 5; ++i) c.label(ResistanceText(i, f), palette::bannerInk, false, 2, 95 + 48 * i, 106, 46, 9);
  c.label(ResistanceText(5, f), palette::apBlue, false, 2, 229, 87, 35, 9);
  c.label(ResistanceText(6, f), palette::apBlue, false, 2, 282, 87, 35, 9);
}

}  // namespace fightui
