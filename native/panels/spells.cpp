// Spell figures: one spell level for the character from the spell-level
// table and the server's records, its effective and shown values, range and
// odds texts, the effect lines with their element icons, and the rule and
// texts of raising a spell.
#include "native/panels/spells.h"

#include <fmt/format.h>

#include "internal/base/parse.h"
#include "internal/base/strings.h"

namespace panels {
namespace {

struct elementIcon {
  std::string_view letter;
  std::string_view art;
};
constexpr elementIcon elementIcons[] = {{"N", "IconNeutralDommage"},
                                        {"F", "IconFireDommage"},
                                        {"A", "IconAirDommage"},
                                        {"W", "IconWaterDommage"},
                                        {"E", "IconEarthDommage"}};

// An unknown letter gives an empty view, which previewSpell reads as no icon. Other results point
// at string literals and so never expire.
std::string_view iconOf(std::string_view letter) {
  for (const elementIcon& e : elementIcons) {
    if (e.letter == letter) return e.art;
  }
  return {};
}

}  // namespace

// Writes sign and magnitude: 26 becomes "1a" and -26 becomes "-1a". Negating as unsigned keeps the
// smallest int64_t well defined.
void hexInto(std::string& out, int64_t v) {
  const uint64_t magnitude = v < 0 ? 0 - uint64_t(v) : uint64_t(v);
  fmt::format_to(std::back_inserter(out), "{}{:x}", v < 0 ? "-" : "", magnitude);
}

// Gives at most n parts, the last one holding the uncut rest: "a,b,c,d" with n = 3 gives "a", "b"
// and "c,d". An empty input still gives one empty part. The parts are views into s.
std::vector<std::string_view> cutParts(std::string_view s, char sep, size_t n) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < n) {
    const size_t at = s.find(sep);
    if (at == std::string_view::npos) break;
    parts.push_back(s.substr(0, at));
    s.remove_prefix(at + 1);
  }
  parts.push_back(s);
  return parts;
}

// Cuts like cutParts, with the size of out as the limit, but without allocating. out needs at
// least one slot, because the rest is written in any case. Slots past the returned count are left
// untouched.
size_t cutInto(std::string_view s, char sep, std::span<std::string_view> out) {
  size_t n = 0;
  while (n + 1 < out.size()) {
    const size_t at = s.find(sep);
    if (at == std::string_view::npos) break;
    out[n++] = s.substr(0, at);
    s.remove_prefix(at + 1);
  }
  out[n++] = s;
  return n;
}

// Lets spellRank assign a table row directly to its view.
rankView::rankView(const rankInfo& t)
    : classID(t.classID),
      desc(t.desc),
      effects{t.effects[0], t.effects[1]},
      ap(t.ap),
      near(t.near),
      far(t.far),
      crit(t.crit),
      fail(t.fail),
      perTurn(t.perTurn),
      perTarget(t.perTarget),
      delay(t.delay),
      minLevel(t.minLevel),
      flags(t.flags) {}

// The table is read first, then a server record, if there is one, replaces its figures, flags and
// effects. classID and desc come from the table alone. Either source is enough for the second
// member to be true.
std::pair<rankView, bool> spellRank(const Panel& p, const online::State& s, int64_t spell, int64_t level) {
  std::pair<rankView, bool> out{};
  rankView& r = out.first;
  if (p.ranks) {
    if (auto it = p.ranks->find({spell, level}); it != p.ranks->end()) {
      r = it->second;
      out.second = true;
    }
  }
  const online::SpellRank* server = s.FindSpellRank(spell, level);
  if (!server) return out;
  r.ap = server->Cost;
  r.near = server->MinRange;
  r.far = server->MaxRange;
  r.crit = server->Critical;
  r.fail = server->Failure;
  r.perTurn = server->Limit;
  r.perTarget = server->PerTarget;
  r.delay = server->Delay;
  r.minLevel = server->Level;
  // The order is fixed: effective() reads the first three by index, and previewSpell the last two.
  r.flags = {server->Boost, server->LOS, server->Line, server->Free, server->Stop};
  r.effects = {server->Effects[0], server->Effects[1]};
  out.second = true;
  return out;
}

int64_t spellLevel(const Panel& p, const online::State& s, int64_t spell) {
  const auto [r, found] = spellRank(p, s, spell, 1);
  return found ? r.minLevel : 0;
}

board::SpellValues effective(const rankView& r, int64_t spell, const online::State& s) {
  board::SpellValues v;
  v.Cost = r.ap;
  v.Near = r.near;
  v.Far = r.far;
  // Without critical effects the odds go in as 0, whatever the data gives.
  v.Critical = r.effects[1].empty() ? 0 : r.crit;
  v.Failure = r.fail;
  v.Limit = r.perTurn;
  v.PerTarget = r.perTarget;
  v.Delay = r.delay;
  v.Boost = r.flags[0];
  v.LOS = r.flags[1];
  v.Line = r.flags[2];
  return board::EffectiveSpell(spell, s, v);
}

// Takes the effective values but sets two of them anew: Failure is the plain figure, and Far is
// the plain range plus the spell's own boost. Negative boosts count as zero: a range of 6 with
// boost 2 shows 8, with boost -3 it shows 6.
board::SpellValues display(const rankView& r, int64_t spell, const online::State& s) {
  board::SpellValues v = effective(r, spell, s);
  int64_t boost = 0;
  if (auto it = s.SpellBoosts.find(spell); it != s.SpellBoosts.end()) boost = std::max<int64_t>(it->second[0], 0);
  v.Far = r.far + boost;
  v.Failure = r.fail;
  return v;
}

std::string spellRange(const Panel& p, int64_t near, int64_t far) {
  std::string out;
  appendSpellRange(out, p, near, far);
  return out;
}

void appendSpellRange(std::string& out, const Panel& p, int64_t near, int64_t far) {
  // A minimum of 0 is left out: 0 and 6 give "6", while 1 and 6 give "1 à 6" if statText returns
  // the French word.
  if (near == 0) {
    fmt::format_to(std::back_inserter(out), "{}", far);
  } else {
    fmt::format_to(std::back_inserter(out), "{} {} {}", near, p.statText("TO_RANGE", "à"), far);
  }
}

std::string spellOdds(int64_t n) { return n > 0 ? fmt::format("1/{}", n) : "-"; }

// Turns entries separated by ";" into lines and icons that share an index. With creature 40 in the
// catalogue as X, "181,40,2,0,3,50" becomes "50 %   Invoque X (3 tours)". Entries with fewer than
// six fields are skipped.
effectLines spellRows(const Panel& p, std::string_view effects) {
  effectLines out;
  std::string effect;
  for (std::string_view entry : cutParts(effects, ';', SIZE_MAX)) {
    // The limit of seven keeps any further commas inside the last field.
    const std::vector<std::string_view> parts = cutParts(entry, ',', 7);
    if (parts.size() < 6) continue;
    // A field that is not a number counts as 0.
    auto num = [&](size_t i) { return base::ParseInt(parts[i]).value_or(0); };
    effect.clear();
    // effectLabel gets the first four numbers in hex, joined by "#": 181, 40, 2, 0 become
    // "b5#28#2#0". A seventh field follows as plain text.
    for (size_t i = 0; i < 4; ++i) {
      if (i > 0) effect += '#';
      hexInto(effect, num(i));
    }
    if (parts.size() == 7) {
      effect += '#';
      effect += parts[6];
    }
    std::string line = effectLabel(p, effect, p.DiceDamage);
    if (line.empty()) line = fmt::format("Effet {}", num(0));
    if (num(0) == 181 && p.art.catalog) {
      if (auto it = p.art.catalog->Monsters.find(num(1)); it != p.art.catalog->Monsters.end()) {
        line = "Invoque " + it->second;
      }
    }
    // Zero turns add nothing, and a negative count means without end.
    if (const int64_t turns = num(4); turns > 0) {
      line += fmt::format(" ({} tour{})", turns, turns > 1 ? "s" : "");
    } else if (turns < 0) {
      line += " (infini)";
    }
    // A chance of 0 or of 100 is not written out.
    if (const int64_t chance = num(5); chance >= 1 && chance <= 99) line = fmt::format("{} %   {}", chance, line);
    out.lines.push_back(std::move(line));
    out.icons.push_back(iconOf(p.t("element" + std::string(parts[0]))));
  }
  return out;
}

// An empty result means that the spell can be raised. The first obstacle found is the one
// reported, so a missing level comes before the character's level, and that before the points.
std::string upgradeReason(const Panel& p, int64_t spell, int64_t level, const online::State& s) {
  if (level >= 6) return "Niveau maximum";
  const auto [next, found] = spellRank(p, s, spell, level + 1);
  // Without a loaded table, a missing next level is not taken as proof that it does not exist.
  if (p.ranks && !p.ranks->empty() && !found) return "Niveau indisponible";
  if (s.Level < next.minLevel) {
    return base::ReplaceAll(p.statText("LEVEL_NEED_TO_BOOST", "Niveau %1 requis"), "%1", number(next.minLevel));
  }
  // Raising costs as many points as the current level: from 3 to 4 takes 3.
  if (s.SpellPoints >= level) return {};
  return "Points insuffisants";
}

// Fills in the cost for %1, the name for %2 and the next level for %3: at level 3 the pattern here
// gives "X niv. 4 (3 pt) ?". The single pass reads only the pattern, so a "%1" inside a name stays
// as it is.
std::string boostText(const Panel& p, std::string_view key, int64_t level, std::string_view name) {
  const std::string_view text = p.statText(key, "%2 niv. %3 (%1 pt) ?");
  const std::string cost = number(level), next = number(level + 1);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '3') {
      out += text[i + 1] == '1' ? std::string_view(cost) : text[i + 1] == '2' ? name : std::string_view(next);
      // Steps over the digit, which belongs to the marker.
      ++i;
    } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      // The texts write a line break as a backslash and an "n", two characters that become one.
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void upgrade(Panel& p, Requests& r, int64_t spell) { send(p, r.character.UpgradeSpell(spell)); }

// Null if the icons are not loaded or have none for this spell.
view::TileRef spellIcon(const Panel& p, int64_t spell) {
  if (!p.art.spells) return nullptr;
  auto it = p.art.spells->find(spell);
  return it == p.art.spells->end() ? nullptr : it->second;
}

std::string spellName(const catalog::Catalog* cat, int64_t spell) { return std::string(spellNameOf(cat, spell)); }

// Falls back to "Sort" for a missing catalogue, an unknown spell or an empty name. The view may
// point into the catalogue, so spellName makes a copy for callers that keep the name.
std::string_view spellNameOf(const catalog::Catalog* cat, int64_t spell) {
  if (!cat) return "Sort";
  auto it = cat->Spells.find(spell);
  return it != cat->Spells.end() && !it->second.empty() ? std::string_view(it->second) : "Sort";
}

}  // namespace panels
