// The results window of an ended fight: duration, the winners' and losers'
// rows with experience, ducats and won items, the challenge bonus badges
// and the close button, drawn through the widget kit in the stage frame.
#include <algorithm>
#include <charconv>
#include <tuple>

#include "internal/base/format.h"
#include "internal/base/strings.h"
#include "native/fightui/fight_screen.h"
#include "native/itemicons/itemicons.h"
#include "native/online/catalogue.h"
#include "native/ui/keys.h"

namespace fightui {

namespace {

// Accepts a string only if all of it is one integer in range: "-12" passes, while "", "12x", "+5"
// and a value too large for int64_t give nullopt.
std::optional<int64_t> number(std::string_view s) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// The kit draws with the fight screen's skins, or with none: its plain shapes.
const ui::kit::Skins& skinsOf(const ui::kit::Skins* s) {
  // Static because callers keep a reference, and results stores a pointer into it for the whole
  // drawing.
  static const ui::kit::Skins none;
  return s ? *s : none;
}

// The catalogue's name of an item, "Objet" without one.
std::string_view itemName(const catalog::Catalog* cat, int64_t id) {
  // The returned view points into the catalogue, so it must not outlive the entry; rowOf copies it
  // for that reason. An entry with an empty name counts as missing.
  if (cat) {
    if (auto it = cat->Items.find(id); it != cat->Items.end() && !it->second.empty()) return it->second;
  }
  return "Objet";
}

std::string itemLine(const catalog::Catalog* cat, const drop& d) {
  return std::to_string(d.count) + " x " + std::string(itemName(cat, d.id));
}

}  // namespace

// Reads a comma-separated list of id~count pairs, keeping order and duplicates. Entries that do
// not parse, or whose id or count is not positive, are dropped without affecting the rest:
// "12~3,7,9~0" gives only item 12, three times.
std::vector<drop> parseDrops(std::string_view items) {
  std::vector<drop> out;
  if (items.empty()) return out;
  for (std::string_view item : base::Split(items, ',')) {
    const size_t at = item.find('~');
    if (at == std::string_view::npos) continue;
    const auto id = number(item.substr(0, at)), count = number(item.substr(at + 1));
    if (id && count && *id > 0 && *count > 0) out.push_back({*id, *count});
  }
  return out;
}

std::string durationText(int64_t ms) {
  if (ms <= 0) return "-";
  // Whole seconds, rounded down, and minutes taken modulo 60 since hours are shown apart: 3725000
  // ms is 3725 s, so 1 h, 62 % 60 = 2 min and 5 s. A fight under one second shows "0 s", not the
  // dash.
  const int64_t s = ms / 1000, h = s / 3600, m = (s / 60) % 60, sec = s % 60;
  if (h > 0) return base::Sprintf("%d h %d min %d s", h, m, sec);
  if (m > 0) return base::Sprintf("%d min %d s", m, sec);
  return base::Sprintf("%d s", sec);
}

// Gives the window's top and height on the stage. Each side counts at most six rows, because
// longer ones scroll, but the choice of base uses the full numbers. Three winners and eight losers
// make 9 rows, a height of 342 and a top of (432 - 342) / 2 = 45.
resultBox resultBounds(size_t winners, size_t losers) {
  const double rows = double(std::min<size_t>(winners, 6) + std::min<size_t>(losers, 6));
  const double height = 162 + 20 * rows;
  const double base = winners + losers >= 12 ? 550 : 432;
  return {(base - height) / 2, height};
}

// Rebuilds the icon map on each call, adding the images to the batch given. Without a finished
// fight to show, it empties the map and returns both lists to the top.
void resultView::prepare(view::Batch& b, const std::filesystem::path& art, const online::Combat& c) {
  icons.clear();
  if (c.Active || c.Result.empty()) {
    scroll = {0, 0};
    return;
  }
  for (const online::Reward& r : c.Rewards) {
    for (const drop& d : parseDrops(r.Items)) {
      if (icons.contains(d.id)) continue;
      // The empty entry goes in before loading, so an item whose image fails is not tried again in
      // this call when it occurs in another reward. resultPlayer draws "?" for it.
      icons[d.id] = nullptr;
      if (auto img = itemicons::Load(art, d.id)) icons[d.id] = b.Add(*img, 0, 0);
    }
  }
}

// The lines are a view into the cached rows, so the tip must be drawn before the layout is next
// updated.
void resultTip::draw(const ui::kit::Kit& k) const {
  if (lines.empty()) return;
  const double ty = std::max(0.0, y);
  if (lines.size() == 1) {
    k.Tip(lines[0], x, ty);
    return;
  }
  double widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, k.TextWidth(ui::kit::TextWhite, l));
  const double w = 12 + widest;
  // Keeps the box within the stage's width of 742. The outer max comes last, so a box wider than
  // the stage starts at 0 and runs over on the right.
  const double tx = std::max(0.0, std::min(x, 742 - w));
  ui::kit::fill(k.Canvas(), {0, 0, 0, 179}, tx, ty, w, 12 * double(lines.size()) + 4);
  for (size_t i = 0; i < lines.size(); ++i) k.Text(ui::kit::TextWhite, lines[i], tx + 2, ty + 12 * double(i), w, 20);
}

namespace {

// Covers the fields that rowOf and resultPlayer read. A field newly shown in a row must join both
// ties, at the same position, or the cached layout would keep its old value.
bool sameReward(const online::Reward& a, const online::Reward& b) {
  return std::tie(a.ID, a.Level, a.XP, a.Ducats, a.MinXP, a.TotalXP, a.MaxXP, a.GuildXP, a.MountXP, a.Name, a.Items,
                  a.Won, a.Dead) == std::tie(b.ID, b.Level, b.XP, b.Ducats, b.MinXP, b.TotalXP, b.MaxXP, b.GuildXP,
                                             b.MountXP, b.Name, b.Items, b.Won, b.Dead);
}

// Order counts as well as content, because the rows refer to their rewards by index.
bool sameRewards(const std::vector<online::Reward>& a, const std::vector<online::Reward>& b) {
  return std::ranges::equal(a, b, sameReward);
}

// The name a row shows: a monster's from the catalogue ("Monstre" without
// one), a player's as the server gave it.
std::string_view shownName(const catalog::Catalog* cat, const online::Reward& r) {
  // A negative id marks a monster, whose Name then holds a catalogue number as text. The result is
  // a view into the reward or the catalogue, so it must be copied to be kept.
  if (r.ID >= 0) return r.Name;
  if (cat) {
    if (auto id = number(r.Name)) {
      if (auto it = cat->Monsters.find(*id); it != cat->Monsters.end() && !it->second.empty()) return it->second;
    }
  }
  // A number the catalogue cannot resolve is not shown raw: "123" becomes "Monstre", while a name
  // that is not a number is kept.
  return r.Name.empty() || number(r.Name) ? std::string_view("Monstre") : std::string_view(r.Name);
}

resultRow rowOf(const catalog::Catalog* cat, const online::Reward& r, size_t index) {
  resultRow row;
  row.reward = index;
  row.name = shownName(cat, r);
  row.level = std::to_string(r.Level);
  row.xpTip = std::to_string(r.TotalXP) + " / " + std::to_string(r.MaxXP);
  const int64_t numbers[4] = {r.XP, r.GuildXP, r.MountXP, r.Ducats};
  for (size_t i = 0; i < 4; ++i) {
    // A zero leaves the text empty, which resultPlayer takes as a sign to leave the cell blank.
    if (numbers[i] != 0) row.numbers[i] = std::to_string(numbers[i]);
  }
  row.drops = parseDrops(r.Items);
  // drops, items and itemNames grow together, so one index serves all three. The bare names are
  // kept beside the finished lines for sameNames to compare.
  for (const drop& d : row.drops) {
    row.items.push_back(itemLine(cat, d));
    row.itemNames.emplace_back(itemName(cat, d.id));
  }
  return row;
}

// Whether the catalogue still gives the rows the names they show: it may
// change in place, at the same address.
bool sameNames(const resultLayout& laid, const catalog::Catalog* cat) {
  for (const auto& side : laid.sides) {
    for (const resultRow& row : side) {
      // Goes through the layout's own copy of the rewards, which the row index refers to. update
      // therefore checks the rewards for equality first and the names last.
      if (shownName(cat, laid.rewards[row.reward]) != row.name) return false;
      for (size_t i = 0; i < row.drops.size(); ++i) {
        if (itemName(cat, row.drops[i].id) != row.itemNames[i]) return false;
      }
    }
  }
  return true;
}

}  // namespace

// Keeps the parsed and translated texts between frames and rebuilds them all as soon as one input
// differs. The message table is compared by its address.
void resultLayout::update(const online::Combat& c, const catalog::Catalog* catalogue) {
  const void* table = online::messages().get();
  if (made && duration == c.DurationMS && cat == catalogue && messages == table && sameRewards(rewards, c.Rewards) &&
      sameNames(*this, catalogue)) {
    return;
  }
  made = true;
  // The copy must be in place before the rows are built, since they are made from it and store
  // indices into it.
  rewards = c.Rewards;
  duration = c.DurationMS;
  cat = catalogue;
  messages = table;
  title = online::Text("GAME_RESULTS", "Résultats du combat");
  time = durationText(duration);
  close = online::Text("CLOSE", "Fermer");
  bonus = online::Text("FIGHT_CHALLENGE_BONUS", "Bonus de challenges") + " :";
  teams = {online::Text("WINNERS", "Gagnants"), online::Text("LOOSERS", "Perdants")};
  const std::pair<const char*, const char*> heads[7] = {
      {"NAME_BIG", "Nom"},     {"LEVEL_SMALL", "Niv."}, {"WIN_XP", "XP gagnée"},       {"XP_GUILD", "Guilde"},
      {"XP_MOUNT", "Monture"}, {"DUCATS", "Ducats"},    {"WIN_ITEMS", "Objets gagnés"}};
  for (size_t i = 0; i < 7; ++i) columns[i] = online::Text(heads[i].first, heads[i].second);
  for (auto& side : sides) side.clear();
  // Winners go to side 0 and losers to side 1, each in the order received. The index passed on is
  // the one in rewards, not the position within the side.
  for (size_t i = 0; i < rewards.size(); ++i) sides[rewards[i].Won ? 0 : 1].push_back(rowOf(cat, rewards[i], i));
}

// Draws one row and returns the tooltip under the pointer instead of drawing it, because rows
// drawn afterwards would cover it. Empty lines mean that nothing is hovered.
resultTip UI::resultPlayer(double y, const ui::kit::Kit& k, const resultRow& row) const {
  const online::Reward& r = resultsView.laid.rewards[row.reward];
  resultTip tipOut;
  const ui::kit::canvas& kc = k.Canvas();
  const double px = k.MouseX(), py = k.MouseY();
  auto over = [&](double x, double yy, double w, double h) { return px >= x && px < x + w && py >= yy && py < yy + h; };
  if (const view::TileRef sep = tile("UI_GameResultSeparator")) {
    for (double x : {152, 187, 292, 347, 402, 447}) ui::kit::tile(kc, sep, x, y, 1, 20);
  }
  if (r.Dead) {
    if (const view::TileRef skull = tile("ResultSkull")) ui::kit::tile(kc, skull, 23, y + 2.7, 12, 15);
  }
  k.Text(ui::kit::TextBold, row.name, 40, y, 110, 20);
  k.Text(ui::kit::TextCentered, row.level, 155, y, 30, 20);
  // Without a real span between the two limits there is no bar, which also keeps the division
  // below from dividing by zero.
  if (r.MinXP < r.MaxXP) {
    k.RoundBox(0x514A3C, 190, y + 5, 50, 10, {5, 5, 5, 5});
    const double f = std::clamp(double(r.TotalXP - r.MinXP) / double(r.MaxXP - r.MinXP), 0.0, 1.0);
    // With limits 100 and 300, a total of 150 gives f = 0.25 and a fill 12 wide. The minimum of 8
    // leaves room for the two corner radii of 4 when progress is small.
    if (f > 0) k.RoundBox(0xFF6600, 191, y + 6, std::max(48 * f, 8.0), 8, {4, 4, 4, 4});
    if (over(190, y + 5, 50, 10)) tipOut = {190, y - 15, std::span(&row.xpTip, 1)};
  }
  const struct {
    double x, w;
    int style;
  } numbers[] = {{241, 50, ui::kit::TextRight},
                 {295, 50, ui::kit::TextRight},
                 {350, 50, ui::kit::TextRight},
                 {405, 40, ui::kit::TextCentered}};
  for (size_t i = 0; i < 4; ++i) {
    if (!row.numbers[i].empty()) k.Text(numbers[i].style, row.numbers[i], numbers[i].x, y, numbers[i].w, 20);
  }
  const std::vector<drop>& drops = row.drops;
  for (size_t i = 0; i < drops.size(); ++i) {
    const double x = 452.7 + 24 * double(i);
    // Lets ten icons through: index 9 gives 648.7, index 10 gives 672.7 and stops. The overflow
    // mark below starts at 11 drops to match, so both must change together.
    if (!(432.7 + 24 * double(i) < 667.7)) break;
    auto icon = resultsView.icons.find(drops[i].id);
    if (icon != resultsView.icons.end() && icon->second) {
      ui::kit::tile(kc, icon->second, x, y + 3, 18, 18);
    } else {
      k.Text(ui::kit::TextCentered, "?", x, y + 1, 18, 20);
    }
    if (over(x, y + 3, 18, 18)) tipOut = {x, y - 17, std::span(&row.items[i], 1)};
  }
  if (drops.size() >= 11) {
    if (const view::TileRef bubble = tile("UI_QuestsBubble")) {
      ui::kit::tile(kc, bubble, 693, y + 4, 12, 12);
    } else {
      k.Text(ui::kit::TextCentered, "+", 689, y, 20, 20);
    }
    // The tip lists all the drops, not just those left out. It is placed by its line count so that
    // it ends 2 units above the row; draw moves it down if it would start above the stage.
    if (over(693, y + 4, 12, 12)) tipOut = {693, y - 12 * double(drops.size()) - 6, row.items};
  }
  return tipOut;
}

resultTip UI::resultTeam(int index, double y, const ui::kit::Kit& k) {
  const resultLayout& laid = resultsView.laid;
  const std::vector<resultRow>& side = laid.sides[size_t(index)];
  k.Text(ui::kit::TextTitle, laid.teams[size_t(index)], 30, y, 300, 20);
  k.Box(0x514A3C, 20, y + 30, 699, 20);
  const struct {
    double x, w;
  } columns[] = {{0, 130}, {135, 30}, {168, 105}, {275, 50}, {329, 50}, {384, 40}, {428, 269}};
  for (size_t i = 0; i < 7; ++i) {
    k.Text(ui::kit::TextWhiteCentered, laid.columns[i], 20 + columns[i].x, y + 30, columns[i].w, 20);
  }
  const int64_t count = int64_t(side.size());
  const int64_t visible = std::min<int64_t>(count, 6);
  const double m = y + 50;
  double rowWidth = 699;
  // A reference, so the new position is stored in the view and lasts to the next frame.
  int64_t& first = resultsView.scroll[size_t(index)];
  if (count > 6) {
    // The wheel reaches a list only while the pointer is over its rows, so the two teams scroll
    // independently.
    const bool over = k.MouseX() >= 20 && k.MouseX() < 719 && k.MouseY() >= m && k.MouseY() < m + 20 * double(visible);
    first = k.Scroll(first, count - visible, visible, over ? k.Wheel() : 0, 707, m, 20 * double(visible));
    // Narrower rows end at 707, where the scroll bar begins.
    rowWidth = 687;
  } else {
    // A side short enough to fit must start at its first row, even if a longer one had been
    // scrolled before.
    first = 0;
  }
  resultTip out;
  for (int64_t j = 0; j < visible && first + j < count; ++j) {
    const double ry = m + 20 * double(j);
    // The stripes follow the place on screen, not the reward, so they stand still while the list
    // scrolls.
    k.Box(j % 2 == 0 ? 0xB4AC8D : 0xC9BF9D, 20, ry, rowWidth, 20);
    const resultTip t = resultPlayer(ry, k, side[size_t(first + j)]);
    if (!t.lines.empty()) out = t;
  }
  return out;
}

// Returns the index of the hovered badge, or -1, and leaves the tooltip to the caller, which draws
// it after everything else.
int UI::resultChallenges(double y, const ui::kit::Kit& k, const canvas& fight, const online::Combat& f) const {
  if (f.Challenges.empty()) return -1;
  const double n = double(f.Challenges.size());
  // Up to three badges start at 659.5. From four on the start moves left, so that the last badge
  // sits at 713 and ends at 730, the window's right edge: four start at 647.
  const double c = std::min(659.5, 713 - 22 * (n - 1));
  k.Text(ui::kit::TextBoldRight, resultsView.laid.bonus, c - 186.5, y, 185, 20);
  int hovered = -1;
  for (size_t i = 0; i < f.Challenges.size(); ++i) {
    const double x = c + 22 * double(i);
    const bool over = k.MouseX() >= x && k.MouseX() < x + 17 && k.MouseY() >= y + 1 && k.MouseY() < y + 18;
    if (over) hovered = int(i);
    // The fight canvas is re-based so that HUD-frame y = stage y - 427.
    badge(over, x, y + 1 - 427, 17, fight, f.Challenges[i]);
  }
  return hovered;
}

void UI::results(const canvas& c, const online::Combat& f, const catalog::Catalog* cat) {
  resultLayout& laid = resultsView.laid;
  // Must run before the bounds are computed, since they depend on how many rows each side has.
  laid.update(f, cat);
  const resultBox box = resultBounds(laid.sides[0].size(), laid.sides[1].size());
  c.rect({0, 0, 0, 26}, 0, -427, 742, 432);
  // The window is laid out on the stage, whose top is 427 units above the
  // HUD frame's origin; the badges and their tooltip stay in the HUD frame.
  const canvas& fight = c;
  ui::kit::canvas stage = c.k.within(0, -427);
  stage.skins = &skinsOf(Skins).Map();
  {
    const ui::kit::Kit k(stage);
    k.Window(laid.title, 10, box.top, 720, box.height);
    k.Text(ui::kit::TextWhiteBoldRight, laid.time, 473, box.top + 5, 250, 20);
    resultTip tipOut = resultTeam(0, box.top + 32, k);
    // The losers follow the winners' visible rows: 50 units of title and column heads, a gap of 5,
    // then 20 per row. Two winners put them at box.top + 127.
    const double losersTop = box.top + 32 + 55 + 20 * double(std::min<size_t>(laid.sides[0].size(), 6));
    const resultTip losers = resultTeam(1, losersTop, k);
    // Both tables are drawn before any tip, so a tip from the winners' rows is not covered by the
    // losers' table.
    if (!losers.lines.empty()) tipOut = losers;
    const int badgeHovered = resultChallenges(box.top + 42, k, fight, f);
    const bool closeOver = k.Push(0, laid.close, true, 547, box.top + box.height, 120, 20);
    if ((closeOver && k.Clicked()) || k.Pressed(ui::key::Escape) || k.Pressed(ui::key::Enter)) {
      // Records which result was closed rather than a plain flag. The scroll is cleared with it,
      // so the next results start at the top.
      dismissed = f.Result;
      resultsView.scroll = {0, 0};
    }
    if (badgeHovered >= 0) {
      // challengeOf is given a catalogue in any case, so an empty one stands in when there is
      // none. It is static to avoid building one per frame.
      static const catalog::Catalog none;
      // A hovered badge takes precedence over a row's tip, so only one tooltip shows. The y is a
      // stage position, 18 below the badge row, moved by -427 into the HUD frame.
      challengeTip(fight, false, k.MouseX(), box.top + 60 - 427,
                   challengeOf(cat ? *cat : none, fight, f.Challenges[size_t(badgeHovered)], f));
    } else {
      tipOut.draw(k);
    }
  }
}

}  // namespace fightui
