// The fight's challenges: the label table and art of fight/challenges/, the
// badge column at the left of the map area with its tooltips, the viewer
// of the selected challenge with its show-target button, and the position
// flag's animation.
#include <algorithm>
#include <tuple>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/strings.h"
#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "native/fightui/fight_screen.h"
#include "native/ui/text.h"

namespace fightui {

namespace {

// The label table is a small text; anything larger is not one.
constexpr uint64_t maxLabelFile = uint64_t(16) << 20;
// One nanosecond short of 2450 ms. DrawFlag accepts an age equal to this, and dividing by its 50
// ms step then gives frames 0 to 48.
constexpr base::Duration flagLength = std::chrono::nanoseconds(2'449'999'999);

// Takes plain decimal digits: a sign, a space, an empty text or a value of zero gives false. On
// failure id may hold a partly read number, so callers must check the result first.
bool positiveID(std::string_view s, int64_t& id) {
  id = 0;
  if (s.empty()) return false;
  for (char ch : s) {
    // The bound is tested before multiplying, so id * 10 + 9 still fits in int64_t. The price is
    // that the last few values below INT64_MAX are refused as well.
    if (ch < '0' || ch > '9' || id > (INT64_MAX - 9) / 10) return false;
    id = id * 10 + (ch - '0');
  }
  return id > 0;
}

std::string upperFirst(std::string_view s) {
  // Returns in the first round, so the result is the first character alone, whatever its byte
  // length: "éclair" gives "É".
  for (auto [r, at, size] : base::Runes(s)) return base::ToUpper(s.substr(at, size));
  return "";
}

}  // namespace

// Splits each line at its first two tabs into id, name and description. Lines lacking a tab, a
// positive id, a name or a description are skipped, which also drops a header line because its id
// is not a number. When an id repeats, the later line wins.
std::map<int64_t, std::pair<std::string, std::string>> readChallengeLabels(std::string_view text) {
  std::map<int64_t, std::pair<std::string, std::string>> out;
  for (std::string_view line : base::Split(text, '\n')) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const size_t a = line.find('\t');
    if (a == std::string_view::npos) continue;
    const size_t b = line.find('\t', a + 1);
    if (b == std::string_view::npos) continue;
    int64_t id = 0;
    // The description runs to the end of the line, so further tabs stay part of it.
    const std::string_view name = line.substr(a + 1, b - a - 1), description = line.substr(b + 1);
    if (!positiveID(line.substr(0, a), id) || name.empty() || description.empty()) continue;
    out[id] = {std::string(name), std::string(description)};
  }
  return out;
}

// Both maps are emptied before reading, so a missing label file leaves no old labels and no texts
// built from them. Pictures that cannot be decoded are skipped, and drawing then uses its
// fallbacks.
void UI::prepareChallenges(view::Batch& b, const std::filesystem::path& folder) {
  const std::filesystem::path dir = folder / "fight" / "challenges";
  challengeLabels.clear();
  challengeTexts.clear();
  if (auto text = base::ReadFile(dir / "labels.tsv", maxLabelFile)) challengeLabels = readChallengeLabels(*text);
  auto names = base::ListDir(dir);
  if (!names) return;
  for (const std::string& name : *names) {
    if (!name.ends_with(".png")) continue;
    std::error_code ec;
    // The error_code overload reports failure without throwing; a directory named like a picture
    // is passed over.
    if (std::filesystem::is_directory(dir / name, ec)) continue;
    auto img = openPNG(dir / name);
    if (!img) continue;
    // Dropping the four characters of ".png" gives the key: 7.png becomes "challenge/7", the name
    // badge looks up for ID 7.
    art["challenge/" + name.substr(0, name.size() - 4)] = b.Add(*img, 0, 0);
  }
}

online::FightChallenge UI::localizedChallenge(const online::FightChallenge& c) const {
  online::FightChallenge out = c;
  // The label table takes precedence over the texts that came with the challenge; an ID it lacks
  // keeps its own.
  if (auto it = challengeLabels.find(c.ID); it != challengeLabels.end()) {
    out.Name = it->second.first;
    out.Description = it->second.second;
  }
  return out;
}

std::string challengeName(const online::FightChallenge& c) {
  return c.Name.empty() ? "Challenge " + std::to_string(c.ID) : c.Name;
}

// Fills the target into each "%1", or appends it when there is none. Without a target among the
// fighters the description comes back unchanged, with any "%1" still in it.
std::string challengeDescription(const catalog::Catalog& cat, const online::FightChallenge& c,
                                 const online::Combat& f) {
  auto it = c.Target != 0 ? f.Fighters.find(c.Target) : f.Fighters.end();
  if (it == f.Fighters.end()) return c.Description;
  const auto [name, level] = FighterIdentity(cat, it->second);
  const std::string target = level > 0 ? name + " (Niv. " + std::to_string(level) + ")" : name;
  // Plain text replacement: neither the description nor the name is a format.
  if (c.Description.find("%1") != std::string::npos) return base::ReplaceAll(c.Description, "%1", target);
  return c.Description + " Cible : " + target;
}

// Failed is tested first, so a challenge with both flags set reads as failed; challengeState uses
// the same order, keeping text and picture in agreement.
std::string_view challengeStatus(const online::FightChallenge& c) {
  if (c.Failed) return "Challenge raté";
  if (c.Completed) return "Challenge réussi";
  return "Challenge en cours";
}

std::string_view challengeState(const online::FightChallenge& c) {
  if (c.Failed) return "state2";
  if (c.Completed) return "state1";
  return "state0";
}

namespace {

// Decides whether kept texts are still valid. A field that challengeOf or the viewer comes to show
// must be added to both ties, or its changes would leave the old text on screen.
bool sameChallenge(const online::FightChallenge& a, const online::FightChallenge& b) {
  return std::tie(a.ID, a.Target, a.XPBonus, a.DropBonus, a.TeamXP, a.TeamDrop, a.Name, a.Description, a.Completed,
                  a.Failed, a.ShowTarget) == std::tie(b.ID, b.Target, b.XPBonus, b.DropBonus, b.TeamXP, b.TeamDrop,
                                                      b.Name, b.Description, b.Completed, b.Failed, b.ShowTarget);
}

}  // namespace

// Returns the kept texts for this ID, rebuilding them when the challenge, its target's name or
// level, or the batch's glyphs differ from those last used. The reference points into
// challengeTexts, so it must not be held across a clear of that map.
const challengeText& UI::challengeOf(const catalog::Catalog& cat, const canvas& c, const online::FightChallenge& ch,
                                     const online::Combat& f) const {
  std::pair<std::string_view, int64_t> target{};
  if (auto it = ch.Target != 0 ? f.Fighters.find(ch.Target) : f.Fighters.end(); it != f.Fighters.end()) {
    target = identityOf(&cat, it->second, nullptr);
  }
  challengeText& t = challengeTexts[ch.ID];
  // An empty name marks an entry not built yet: challengeName falls back to the ID, so a built
  // entry has a name.
  if (!t.name.empty() && sameChallenge(t.source, ch) && t.targetName == target.first &&
      t.targetLevel == target.second && t.glyphs == c.k.batch->Glyphs()) {
    return t;
  }
  t.glyphs = c.k.batch->Glyphs();
  // The challenge is kept as received, before localizing, because the next call compares it with
  // another unlocalized one.
  t.source = ch;
  t.targetName = target.first;
  t.targetLevel = target.second;
  // Must come before the name and description, which are made from the localized copy.
  t.shown = localizedChallenge(ch);
  t.name = challengeName(t.shown);
  t.description = challengeDescription(cat, t.shown, f);
  t.stateTile = "challenge/" + std::string(challengeState(ch));
  t.xp = "+" + std::to_string(ch.XPBonus) + "%";
  t.drop = "+" + std::to_string(ch.DropBonus) + "%";
  t.lines.clear();
  for (const std::string& l : c.wrap(t.description, 222)) t.lines.push_back({l, palette::white});
  t.lines.push_back({"Butin : +" + std::to_string(ch.DropBonus) + "%", palette::white});
  t.lines.push_back({"XP : +" + std::to_string(ch.XPBonus) + "%", palette::white});
  t.lines.push_back({"Etat : " + std::string(challengeStatus(ch)), palette::white});
  return t;
}

// The height is 13 per line plus 22 for the name and margins, so four lines give 74. With above
// set the box ends at y instead of starting there. The clamps hold its top at -427 or lower on the
// screen and its left edge between 0 and 512.
void challengeTip(const canvas& c, bool above, double x, double y, const challengeText& t) {
  const std::vector<tipLine>& lines = t.lines;
  const double h = 13 * double(lines.size()) + 22;
  const double top = std::max(-427.0, above ? y - h : y);
  const double left = std::clamp(x, 0.0, 512.0);
  c.rect(palette::tipBlack, left, top, 230, h);
  c.label(t.name, palette::white, true, 2, left + 2, top + 1, 226, 12);
  for (size_t i = 0; i < lines.size(); ++i) {
    c.label(lines[i].text, lines[i].col, false, 2, left + 2, top + 18 + 13 * double(i), 226, 10);
  }
}

void UI::badge(bool hovered, double x, double y, double S, const canvas& c, const online::FightChallenge& ch) const {
  // The badge is laid out on a 32-unit grid; at S = 38 one unit is 1.1875.
  const double r = S / 32;
  const view::TileRef status = ch.Failed      ? tile("challenge/ChallengeKO")
                               : ch.Completed ? tile("challenge/ChallengeOK")
                                              : nullptr;
  const view::TileRef icon = tile("challenge/" + std::to_string(ch.ID));
  // An ended challenge shows its icon only together with status art, since the icon alone would
  // look like a running one. Otherwise the drawn fallback below carries the outcome in its
  // colours.
  if (icon && (status || (!ch.Completed && !ch.Failed))) {
    c.pic(icon, x, y, S, S);
    if (status) c.pic(status, x, y, S, S);
    return;
  }
  c.rect(ch.Failed ? palette::red : ch.Completed ? palette::green : palette::brown, x, y, S, S);
  // The inset of 2 grid units leaves the status colour visible as a frame.
  c.rect(hovered ? palette::white : palette::cream, x + 2 * r, y + 2 * r, S - 4 * r, S - 4 * r);
  const std::string letter = ch.Name.empty() ? std::to_string(ch.ID) : upperFirst(ch.Name);
  // Centres the letter vertically: for S = 38 the offset is (38 - 21.375 - 4) / 2 = 6.3125.
  c.label(letter, palette::darkBrown, true, 0, x, y + (S - 18 * r - 4) / 2, S, 18 * r);
  if (ch.Failed) {
    // The veil goes over the letter and under the cross, so the cross keeps its full red.
    c.rect({25, 25, 25, 110}, x + 2 * r, y + 2 * r, S - 4 * r, S - 4 * r);
    c.line(palette::red, x + 17 * r, y + 17 * r, x + 28 * r, y + 28 * r, 3 * r);
    c.line(palette::red, x + 28 * r, y + 17 * r, x + 17 * r, y + 28 * r, 3 * r);
  } else if (ch.Completed) {
    c.line(palette::green, x + 16 * r, y + 22 * r, x + 21 * r, y + 27 * r, 3 * r);
    c.line(palette::green, x + 21 * r, y + 27 * r, x + 29 * r, y + 16 * r, 3 * r);
  }
}

// Gives the index of the badge under the pointer, or -1. Badges are 38 high at a step of 44,
// leaving gaps of 6 that hit nothing; index 2 starts at -363 + 88 = -275.
int UI::challengeAt(const canvas& c, const online::Combat& f) const {
  if (challengePanel.collapsed) return -1;
  for (size_t i = 0; i < f.Challenges.size(); ++i) {
    if (c.hit(9.5, -363 + 44 * double(i), 38, 38)) return int(i);
  }
  return -1;
}

// Reports whether the pointer is over the toggle, a badge or the open viewer. These rectangles
// repeat the ones used for drawing, so moving either means moving both.
bool UI::challengesCapture(const canvas& c, const online::Combat& f) const {
  if (f.Challenges.empty()) return false;
  if (c.hit(9.5, -378, 38, 12)) return true;
  if (challengeAt(c, f) >= 0) return true;
  return challengePanel.selected != 0 && c.hit(50, -306, 180, 316);
}

// The toggle is handled first, so a collapse hides the badges in the same frame. Badge clicks then
// settle the selection before the viewer is drawn, and the tooltips come last to lie on top.
void UI::challenges(const catalog::Catalog& cat, Requests& r, const canvas& c, const online::Combat& f,
                    base::Time now) {
  if (f.Challenges.empty()) {
    challengePanel = {};
    challengeTexts.clear();
    return;
  }
  const bool toggle = c.hit(9.5, -378, 38, 12);
  if (toggle && c.in().Clicked) challengePanel.collapsed = !challengePanel.collapsed;
  const view::TileRef face = tile(toggle || challengePanel.collapsed ? "ButtonNormalDown" : "ButtonNormalUp");
  if (face) {
    c.pic(face, 9.5, -378, 38, 12);
  } else {
    c.rect(palette::brown, 9.5, -378, 38, 12);
  }
  c.label(challengePanel.collapsed ? "+" : "\u2212", palette::white, true, 0, 9.5, -379, 38, 10);
  int hovered = -1;
  if (!challengePanel.collapsed) {
    hovered = challengeAt(c, f);
    for (size_t i = 0; i < f.Challenges.size(); ++i) {
      badge(int(i) == hovered, 9.5, -363 + 44 * double(i), 38, c, f.Challenges[i]);
    }
    if (hovered >= 0 && c.in().Clicked) {
      const int64_t id = f.Challenges[size_t(hovered)].ID;
      // A second click on the selected badge closes the viewer; 0 means nothing is selected.
      challengePanel.selected = challengePanel.selected == id ? 0 : id;
    }
  }
  if (challengePanel.selected != 0) {
    // The selection is kept by ID and looked up each frame, so it survives reordering of the list
    // and closes once its challenge is gone.
    auto it = std::ranges::find_if(f.Challenges, [&](const auto& ch) { return ch.ID == challengePanel.selected; });
    if (it == f.Challenges.end()) {
      challengePanel.selected = 0;
    } else {
      const int64_t id = it->ID;
      // The viewer stands first in the condition because it must be drawn even when r.sends is
      // false.
      if (challengeViewer(c, challengeOf(cat, c, *it, f), now) && r.sends) report(r.fight.ShowFightChallengeTarget(id));
    }
  }
  if (toggle) c.tip("Afficher/Cacher", 50, -378);
  if (hovered >= 0 && !c.in().Clicked) {
    challengeTip(c, false, 50.5, -363 + 44 * double(hovered), challengeOf(cat, c, f.Challenges[size_t(hovered)], f));
  }
}

// Draws the viewer and returns true in the frame where the target should be asked for. Closing and
// asking both clear the selection here; sending is left to the caller.
bool UI::challengeViewer(const canvas& c, const challengeText& t, base::Time now) {
  const online::FightChallenge& ch = t.shown;
  const bool closeHover = c.hit(209, -298, 13, 13);
  // Returning before any drawing makes the viewer vanish in the frame of the click.
  if (closeHover && c.in().Clicked) {
    challengePanel.selected = 0;
    return false;
  }
  c.rect(palette::brown, 50, -306, 180, 316);
  c.rect(palette::cream, 52.5, -282, 175, 290);
  c.label("Challenge en cours", palette::white, true, 2, 57, -302, 150, 11);
  if (const view::TileRef bg = tile("challenge/viewer")) {
    c.pic(bg, 50, -306, 180, 316);
  } else {
    c.rect(palette::brown, 53, -110, 174, 49);
  }
  c.rect(closeHover ? palette::orange : palette::brick, 209, -298, 13, 13);
  c.label("×", palette::white, true, 0, 209, -300, 13, 11);
  c.label(t.name, palette::darkBrown, true, 0, 60, -269, 161, 13);
  const std::vector<std::string>& lines = c.wrap(t.description, 156);
  // Lines past the seventh are dropped: seven steps of 12 from -228 end at -144, clear of the
  // bonus rows from -109 down.
  for (size_t i = 0; i < lines.size() && i < 7; ++i) {
    c.label(lines[i], palette::darkBrown, false, 0, 60, -228 + 12 * double(i), 160, 10);
  }
  int bonusTip = -1;
  const int64_t totals[2] = {ch.XPBonus, ch.DropBonus}, team[2] = {ch.TeamXP, ch.TeamDrop};
  for (int i = 0; i < 2; ++i) {
    // The XP column starts at 71 and the loot column at 150.
    const double X = 71 + 79 * i;
    c.label(i == 0 ? "XP" : "Butin", palette::white, true, 0, X, -109, 59, 11);
    c.label(i == 0 ? t.xp : t.drop, palette::white, true, 0, X, -90, 59, 11);
    if (c.hit(X, -109, 59, 16) || c.hit(X, -90, 59, 16)) bonusTip = i;
  }
  if (const view::TileRef state = tile(t.stateTile)) {
    c.pic(state, 123, -43, 34, 33);
  } else {
    c.label(ch.Failed ? "Échoué" : ch.Completed ? "Réussi" : "En cours", palette::darkBrown, true, 0, 60, -36, 160, 11);
  }
  if (bonusTip >= 0) {
    // The total includes the group's share, so a total of 30 with 10 from the group shows a base
    // of 20.
    const int64_t base = totals[bonusTip] - team[bonusTip];
    c.tip("Bonus de base : " + std::to_string(base) + "%", 232, -109);
    c.tip("Bonus de groupe : " + std::to_string(team[bonusTip]) + "%", 232, -93);
  }
  if (c.hit(123, -43, 34, 33)) c.tip(challengeStatus(ch), 160, -43);
  if (!ch.ShowTarget) return false;
  if (const view::TileRef loupe = tile("challenge/Loupe")) {
    c.pic(loupe, 133.65, -128.85, 15.7, 15.75);
  } else {
    c.label("?", palette::darkBrown, true, 0, 133.65, -128.85, 15.7, 12);
  }
  if (!c.hit(133.65, -128.85, 15.7, 15.75)) return false;
  // The first ask passes on the zero time; later ones need a full second since the last. A click
  // that comes too soon falls through to the tooltip and leaves the viewer open.
  if (c.in().Clicked && (challengePanel.lastShowAsk.IsZero() ||
                         now.Sub(challengePanel.lastShowAsk) > std::chrono::nanoseconds(999'999'999))) {
    challengePanel.lastShowAsk = now;
    challengePanel.selected = 0;
    return true;
  }
  c.tip("Voir la cible du challenge", 153.65, -128.85);
  return false;
}

bool UI::DrawFlag(view::Batch& b, const online::FightFlag& flag, double x, double y, double s, base::Time now) const {
  if (flag.At.IsZero()) return false;
  const base::Duration age = now.Sub(flag.At);
  // A flag stamped later than now gives a negative age and is not drawn.
  if (age < base::Duration::zero() || age > flagLength) return false;
  // Whole division: 49 ms is frame 0, 50 ms frame 1 and 2449 ms frame 48.
  const int64_t frame = age / std::chrono::milliseconds(50);
  if (const view::TileRef t = tile("challenge/flag" + std::to_string(frame))) {
    // At scale 1 the picture reaches 48 to each side of the point, 92 above it and 20 below.
    b.Picture(t, x - 48 * s, y - 92 * s, 96 * s, 112 * s);
  } else {
    b.Line(palette::orange, {x, y - 40 * s}, {x, y}, 3 * s);
  }
  return true;
}

}  // namespace fightui
