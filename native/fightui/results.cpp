// The results window of an ended fight: duration, the winners' and losers'
// rows with experience, ducats and won items, the challenge bonus badges
// and the close button, drawn through the widget kit in the stage frame.
#include <algorithm>
#include <charconv>

#include "internal/base/format.h"
#include "internal/base/strings.h"
#include "native/fightui/fight_screen.h"
#include "native/itemicons/itemicons.h"
#include "native/online/catalogue.h"
#include "native/ui/keys.h"

namespace fightui {

namespace {

std::optional<int64_t> number(std::string_view s) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// The kit draws with the fight screen's skins, or with none: its plain shapes.
const ui::kit::Skins& skinsOf(const ui::kit::Skins* s) {
  static const ui::kit::Skins none;
  return s ? *s : none;
}

std::string itemLine(const catalog::Catalog* cat, const drop& d) {
  std::string name = "Objet";
  if (cat) {
    if (auto it = cat->Items.find(d.id); it != cat->Items.end() && !it->second.empty()) name = it->second;
  }
  return std::to_string(d.count) + " x " + name;
}

}  // namespace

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
  const int64_t s = ms / 1000, h = s / 3600, m = (s / 60) % 60, sec = s % 60;
  if (h > 0) return base::Sprintf("%d h %d min %d s", h, m, sec);
  if (m > 0) return base::Sprintf("%d min %d s", m, sec);
  return base::Sprintf("%d s", sec);
}

resultBox resultBounds(size_t winners, size_t losers) {
  const double rows = double(std::min<size_t>(winners, 6) + std::min<size_t>(losers, 6));
  const double height = 162 + 20 * rows;
  const double base = winners + losers >= 12 ? 550 : 432;
  return {(base - height) / 2, height};
}

void resultView::prepare(view::Batch& b, const std::filesystem::path& art, const online::Combat& c) {
  icons.clear();
  if (c.Active || c.Result.empty()) {
    scroll = {0, 0};
    return;
  }
  for (const online::Reward& r : c.Rewards) {
    for (const drop& d : parseDrops(r.Items)) {
      if (icons.contains(d.id)) continue;
      icons[d.id] = nullptr;
      if (auto img = itemicons::Load(art, d.id)) icons[d.id] = b.Add(*img, 0, 0);
    }
  }
}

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
  const double tx = std::max(0.0, std::min(x, 742 - w));
  ui::kit::fill(k.Canvas(), {0, 0, 0, 179}, tx, ty, w, 12 * double(lines.size()) + 4);
  for (size_t i = 0; i < lines.size(); ++i) k.Text(ui::kit::TextWhite, lines[i], tx + 2, ty + 12 * double(i), w, 20);
}

resultTip UI::resultPlayer(const catalog::Catalog* cat, double y, const ui::kit::Kit& k, const online::Reward& r) const {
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
  std::string name = r.Name;
  if (r.ID < 0) {
    if (cat) {
      if (auto id = number(name)) {
        if (auto it = cat->Monsters.find(*id); it != cat->Monsters.end() && !it->second.empty()) name = it->second;
      }
    }
    if (name.empty() || number(name)) name = "Monstre";
  }
  k.Text(ui::kit::TextBold, name, 40, y, 110, 20);
  k.Text(ui::kit::TextCentered, std::to_string(r.Level), 155, y, 30, 20);
  if (r.MinXP < r.MaxXP) {
    k.RoundBox(0x514A3C, 190, y + 5, 50, 10, {5, 5, 5, 5});
    const double f = std::clamp(double(r.TotalXP - r.MinXP) / double(r.MaxXP - r.MinXP), 0.0, 1.0);
    if (f > 0) k.RoundBox(0xFF6600, 191, y + 6, std::max(48 * f, 8.0), 8, {4, 4, 4, 4});
    if (over(190, y + 5, 50, 10)) tipOut = {190, y - 15, {std::to_string(r.TotalXP) + " / " + std::to_string(r.MaxXP)}};
  }
  const struct {
    int64_t v;
    double x, w;
    int style;
  } numbers[] = {{r.XP, 241, 50, ui::kit::TextRight},
                 {r.GuildXP, 295, 50, ui::kit::TextRight},
                 {r.MountXP, 350, 50, ui::kit::TextRight},
                 {r.Ducats, 405, 40, ui::kit::TextCentered}};
  for (const auto& n : numbers) {
    if (n.v != 0) k.Text(n.style, std::to_string(n.v), n.x, y, n.w, 20);
  }
  const std::vector<drop> drops = parseDrops(r.Items);
  for (size_t i = 0; i < drops.size(); ++i) {
    const double x = 452.7 + 24 * double(i);
    if (!(432.7 + 24 * double(i) < 667.7)) break;
    auto icon = resultsView.icons.find(drops[i].id);
    if (icon != resultsView.icons.end() && icon->second) {
      ui::kit::tile(kc, icon->second, x, y + 3, 18, 18);
    } else {
      k.Text(ui::kit::TextCentered, "?", x, y + 1, 18, 20);
    }
    if (over(x, y + 3, 18, 18)) tipOut = {x, y - 17, {itemLine(cat, drops[i])}};
  }
  if (drops.size() >= 11) {
    if (const view::TileRef bubble = tile("UI_QuestsBubble")) {
      ui::kit::tile(kc, bubble, 693, y + 4, 12, 12);
    } else {
      k.Text(ui::kit::TextCentered, "+", 689, y, 20, 20);
    }
    if (over(693, y + 4, 12, 12)) {
      tipOut = {693, y - 12 * double(drops.size()) - 6, {}};
      for (const drop& d : drops) tipOut.lines.push_back(itemLine(cat, d));
    }
  }
  return tipOut;
}

resultTip UI::resultTeam(const std::vector<const online::Reward*>& side, int index, const catalog::Catalog* cat,
                         double y, const ui::kit::Kit& k) {
  k.Text(ui::kit::TextTitle, index == 0 ? online::Text("WINNERS", "Gagnants") : online::Text("LOOSERS", "Perdants"), 30,
         y, 300, 20);
  k.Box(0x514A3C, 20, y + 30, 699, 20);
  const struct {
    const char* key;
    const char* fallback;
    double x, w;
  } columns[] = {{"NAME_BIG", "Nom", 0, 130},     {"LEVEL_SMALL", "Niv.", 135, 30}, {"WIN_XP", "XP gagnée", 168, 105},
                 {"XP_GUILD", "Guilde", 275, 50}, {"XP_MOUNT", "Monture", 329, 50}, {"DUCATS", "Ducats", 384, 40},
                 {"WIN_ITEMS", "Objets gagnés", 428, 269}};
  for (const auto& col : columns) {
    k.Text(ui::kit::TextWhiteCentered, online::Text(col.key, col.fallback), 20 + col.x, y + 30, col.w, 20);
  }
  const int64_t count = int64_t(side.size());
  const int64_t visible = std::min<int64_t>(count, 6);
  const double m = y + 50;
  double rowWidth = 699;
  int64_t& first = resultsView.scroll[size_t(index)];
  if (count > 6) {
    const bool over = k.MouseX() >= 20 && k.MouseX() < 719 && k.MouseY() >= m && k.MouseY() < m + 20 * double(visible);
    first = k.Scroll(first, count - visible, visible, over ? k.Wheel() : 0, 707, m, 20 * double(visible));
    rowWidth = 687;
  } else {
    first = 0;
  }
  resultTip out;
  for (int64_t j = 0; j < visible && first + j < count; ++j) {
    const double ry = m + 20 * double(j);
    k.Box(j % 2 == 0 ? 0xB4AC8D : 0xC9BF9D, 20, ry, rowWidth, 20);
    resultTip t = resultPlayer(cat, ry, k, *side[size_t(first + j)]);
    if (!t.lines.empty()) out = std::move(t);
  }
  return out;
}

int UI::resultChallenges(double y, const ui::kit::Kit& k, const canvas& fight, const online::Combat& f) const {
  if (f.Challenges.empty()) return -1;
  const double n = double(f.Challenges.size());
  const double c = std::min(659.5, 713 - 22 * (n - 1));
  k.Text(ui::kit::TextBoldRight, online::Text("FIGHT_CHALLENGE_BONUS", "Bonus de challenges") + " :", c - 186.5, y, 185,
         20);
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
  std::vector<const online::Reward*> sides[2];
  for (const online::Reward& r : f.Rewards) sides[r.Won ? 0 : 1].push_back(&r);
  const resultBox box = resultBounds(sides[0].size(), sides[1].size());
  c.rect({0, 0, 0, 26}, 0, -427, 742, 432);
  // The window is laid out on the stage, whose top is 427 units above the
  // HUD frame's origin; the badges and their tooltip stay in the HUD frame.
  const canvas& fight = c;
  ui::kit::canvas stage = c.k.within(0, -427);
  stage.skins = &skinsOf(Skins).Map();
  {
    const ui::kit::Kit k(stage);
    k.Window(online::Text("GAME_RESULTS", "Résultats du combat"), 10, box.top, 720, box.height);
    k.Text(ui::kit::TextWhiteBoldRight, durationText(f.DurationMS), 473, box.top + 5, 250, 20);
    resultTip tipOut = resultTeam(sides[0], 0, cat, box.top + 32, k);
    resultTip losers =
        resultTeam(sides[1], 1, cat, box.top + 32 + 55 + 20 * double(std::min<size_t>(sides[0].size(), 6)), k);
    if (!losers.lines.empty()) tipOut = std::move(losers);
    const int badgeHovered = resultChallenges(box.top + 42, k, fight, f);
    const bool closeOver = k.Push(0, online::Text("CLOSE", "Fermer"), true, 547, box.top + box.height, 120, 20);
    if ((closeOver && k.Clicked()) || k.Pressed(ui::key::Escape) || k.Pressed(ui::key::Enter)) {
      dismissed = f.Result;
      resultsView.scroll = {0, 0};
    }
    if (badgeHovered >= 0) {
      static const catalog::Catalog none;
      challengeTip(fight, false, cat ? *cat : none, k.MouseX(), box.top + 60 - 427,
                   localizedChallenge(f.Challenges[size_t(badgeHovered)]), f);
    } else {
      tipOut.draw(k);
    }
  }
}

}  // namespace fightui
