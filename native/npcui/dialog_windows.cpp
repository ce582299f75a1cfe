// The NPC action menu (talk, shop, barter) and the NPC dialog: the question
// with its parameters and server texts, the answers, scrolling.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <tuple>

#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "native/npcui/ui_windows.h"

namespace npcui {
namespace {

constexpr int64_t escape = 27;
constexpr double lineHeight = 12;
// Text is visible from y 162 down to 162 + 258 = 420 at most; longer dialogs scroll within that
// band.
constexpr double textTop = 162;
constexpr double maxVisible = 258;

// An empty string counts as blank too, since the loop then finds nothing to object to.
bool blank(std::string_view s) {
  for (auto [r, at, size] : base::Runes(s)) {
    if (!base::IsSpace(r)) return false;
  }
  return true;
}

// Every match of a pattern replaced by what with makes of its groups.
template <class F>
std::string replaceEach(const base::Regex& re, std::string_view text, F&& with) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    const auto m = re.Find(text.substr(pos));
    if (!m) break;
    // The first occurrence of the leftmost match's text is the match: an
    // earlier one would have matched first.
    const size_t at = pos + text.substr(pos).find((*m)[0]);
    out.append(text.substr(pos, at - pos));
    out += with(*m);
    // The search goes on after the match in the source, so inserted text is not itself searched. A
    // pattern has to consume at least one character, or pos would stand still and the loop would
    // not end.
    pos = at + (*m)[0].size();
  }
  out.append(text.substr(std::min(pos, text.size())));
  return out;
}

}  // namespace

// Builds the menu from what the actor's template offers; talking is always there, so it has at
// least one entry. The senders capture nothing, which lets them be plain function pointers, and
// the array must grow with any fourth action.
void UI::choices(std::string_view name, Requests& server, const canvas& c, const online::Actor& a) {
  struct entry {
    std::string_view label;
    base::Result<> (*send)(Requests&, int64_t);
  };
  std::array<entry, 3> all{};
  size_t count = 0;
  all[count++] = {"Parler", [](Requests& r, int64_t id) { return r.npc.Talk(id); }};
  if (shops.contains(a.Template))
    all[count++] = {"Acheter / Vendre", [](Requests& r, int64_t id) { return r.shop.ShopNPC(id); }};
  if (barterers.contains(a.Template))
    all[count++] = {"Échanger", [](Requests& r, int64_t id) { return r.barter.BarterNPC(id); }};
  const std::span<const entry> entries(all.data(), count);
  double w = 14 + measure(c, textFont, name);
  for (const entry& e : entries) w = std::max(w, 14 + measure(c, textFont, e.label));
  // One row of 18 for the name, one for each entry, and 2 for the border: three entries give 4 *
  // 18 + 2 = 74.
  const double h = double(entries.size() + 1) * 18 + 2;
  // The outer max wins, so a menu too large for the stage starts at 0 and keeps its top left
  // corner visible.
  const double x = std::max(0.0, std::min(menuX, StageWidth - w));
  const double y = std::max(0.0, std::min(menuY, 432 - h));
  fill(c, white, x, y, w, h);
  fill(c, brown, x + 1, y + 1, w - 2, h - 2);
  font title = textFont;
  title.col = beige;
  label(c, title, name, x + 3, y + 1, w - 6, 18);
  // A click on the menu's name row lies inside the box and matches no entry, so it leaves the menu
  // open.
  if (c.in.pressed.Has(escape) || (c.in.clicked && !hit(c, x, y, w, h))) {
    menu = 0;
    return;
  }
  font lit = textFont;
  lit.col = white;
  for (size_t j = 0; j < entries.size(); ++j) {
    const double ey = y + 19 + 18 * double(j);
    const bool hovered = hit(c, x + 1, ey, w - 2, 18);
    fill(c, hovered ? hotRow : beige, x + 1, ey, w - 2, 18);
    label(c, hovered ? lit : textFont, entries[j].label, x + 3, ey, w - 6, 18);
    if (hovered && c.in.clicked) {
      menu = 0;
      send(entries[j].send(server, a.ID));
    }
  }
}

// A text for this server, keyed "s", server id, then captured id, goes before the general one
// keyed "s" and the id. If neither exists the token stays in the text unchanged.
std::string UI::localized(std::string_view source, int64_t serverID) const {
  return replaceEach(serverTextPattern(), source, [&](const std::vector<std::string>& m) {
    if (auto it = text.find("s" + std::to_string(serverID) + m[1]); it != text.end()) return it->second;
    if (auto it = text.find("s" + m[1]); it != text.end()) return it->second;
    return m[0];
  });
}

std::string UI::prompt(const online::State& s) const {
  const online::NPC& n = s.npc();
  auto it = text.find("q" + std::to_string(n.Question));
  const std::string_view question = it == text.end() ? std::string_view("...") : std::string_view(it->second);
  // Parameters go in before the server texts are resolved, so a token brought in by a parameter is
  // resolved as well. The digit counts from 1: '1' takes Params[0], and a parameter that was not
  // sent leaves nothing.
  const std::string filled = replaceEach(placeholderPattern(), question, [&](const std::vector<std::string>& m) {
    const size_t k = size_t(m[0][1] - '1');
    return k < n.Params.size() ? n.Params[k] : std::string();
  });
  return localized(filled, s.ServerID);
}

// Returns the rows and their total height, with y measured from the top of the text. The answer
// field is 0 for the question, -1 for the closing row and otherwise the answer's id. A two-line
// question is 24 high, so the first answer starts at 44.
std::pair<std::vector<talkRow>, double> UI::rows(const canvas& c, const online::State& s) const {
  const online::NPC& n = s.npc();
  std::vector<talkRow> out;
  std::vector<std::string> question = wrap(c, dialogFont, prompt(s), 316);
  const double qh = double(question.size()) * lineHeight;
  out.push_back({0, qh, std::move(question), 0});
  double y = 20 + qh;
  auto add = [&](const std::string& t, int64_t answer) {
    std::vector<std::string> lines = wrap(c, dialogFont, t, 256);
    // Up to three lines share a fixed height of 30; four lines take 6 + 4 * 12 = 54.
    const double h = lines.size() <= 3 ? 30 : 6 + double(lines.size()) * lineHeight;
    out.push_back({y, h, std::move(lines), answer});
    y += h;
  };
  for (int64_t id : n.Answers) {
    auto it = text.find("a" + std::to_string(id));
    const std::string t = it == text.end() || blank(it->second) ? "Réponse" : it->second;
    add(localized(t, s.ServerID), id);
  }
  // With no answers to pick, a follow-up still needs a row to click; dialog turns its -1 into
  // closing the conversation.
  if (n.Followup && n.Answers.empty()) {
    auto it = text.find("tCONTINUE_TO_SPEAK");
    add(it == text.end() || it->second.empty() ? "Terminer la discussion." : it->second, -1);
  }
  return {std::move(out), y};
}

void UI::dialog(Requests& server, std::string_view name, const canvas& c, const online::State& s,
                const online::Actor& a) {
  const online::NPC& n = s.npc();
  // A new question starts at the top, while redrawing the same one keeps the place reached.
  if (n.Question != question) {
    question = n.Question;
    scroll = 0;
  }
  // Laid out again only when what the text is made of changes.
  talkLayout& t = talk_;
  // Wrapping is costly to repeat for each draw. Anything new that rows() reads from the state must
  // be compared here and copied below, or the old layout stays.
  if (!t.made || t.question != n.Question || t.params != n.Params || t.answers != n.Answers ||
      t.followup != n.Followup || t.server != s.ServerID || t.glyphs != c.batch->Glyphs()) {
    std::tie(t.rows, t.total) = rows(c, s);
    t.question = n.Question;
    t.params = n.Params;
    t.answers = n.Answers;
    t.followup = n.Followup;
    t.server = s.ServerID;
    t.glyphs = c.batch->Glyphs();
    t.made = true;
  }
  const std::vector<talkRow>& laid = t.rows;
  const double total = t.total;
  const double v = std::min(total, maxVisible);
  // Each step moves 15 units, rounded up so that the end can be reached: a total of 300 leaves 42
  // hidden, which takes 3 steps.
  const int64_t steps = total <= maxVisible ? 0 : int64_t(std::ceil((total - maxVisible) / 15));
  artwork(c, a);
  drawWindow(c, "", 10, 132, 340, 42 + v, dialogFrame);
  drawWindow(c, name, 11, 133, 338, 40 + v, dialogPanel);
  auto portrait = portraits.find(portraitFor(a));
  if (portrait != portraits.end() && portrait->second.t) {
    const Skin* pic = c.find("DialogPic");
    if (!pic || !tile(c, pic->tile, 141, 114, 33, 22)) fill(c, cream, 141, 126, 33, 7);
  }
  const Skin* closeSkin = c.find("DialogClose");
  if (!closeSkin || !tile(c, closeSkin->tile, 331, 139, 12, 12)) {
    label(c, {11, true, black, 1}, "x", 327, 135, 20, 20);
  }
  // Handled before the answers and followed by a return, so one click cannot both close the dialog
  // and choose an answer. The area is 18 wide, larger than the 12 of the icon.
  if (c.in.pressed.Has(escape) || (c.in.clicked && hit(c, 328, 136, 18, 18))) {
    send(server.npc.CloseNPC());
    return;
  }
  double textW = 320;
  if (steps > 0) {
    const int64_t wheel = hit(c, 10, 132, 340, 42 + v) ? c.in.wheel : 0;
    scroll = scroller(c, scroll, steps, 17, wheel, 328, textTop, maxVisible);
    // Keeps the highlight and the click area clear of the scroll bar: 20 + 308 = 328, where the
    // bar begins.
    textW = 308;
  } else {
    scroll = 0;
  }
  const double bottom = textTop + v;
  std::optional<int64_t> hovered;
  for (const talkRow& r : laid) {
    const double ry = textTop + r.y - 15 * double(scroll);
    const bool answer = r.answer != 0;
    if (answer) {
      // Clips the row to the visible band, so a half-scrolled answer reacts only where it shows,
      // and one scrolled out has end <= top and cannot be hit.
      const double top = std::max(textTop, ry), end = std::min(bottom, ry + r.h);
      if (end > top && hit(c, 20, top, textW, end - top)) {
        fill(c, amber, 20, top, textW, end - top);
        hovered = r.answer;
      }
      if (ry + 6 >= textTop && ry + 11 <= bottom) {
        const Skin* bullet = c.find("QuestionViewerAnswerItem");
        if (!bullet || !tile(c, bullet->tile, 27, ry + 6, 5, 5)) fill(c, black, 27, ry + 6, 5, 5);
      }
    }
    // Three lines at 12 would need 36 but the row is 30 high, so they are set 10 apart.
    const double step = answer && r.lines.size() == 3 ? r.h / 3 : lineHeight;
    for (size_t k = 0; k < r.lines.size(); ++k) {
      const double ly = ry + double(k) * step;
      // Lines are drawn whole or not at all, with one unit of slack at the bottom, because nothing
      // here clips text at the edge of the band.
      if (ly >= textTop && ly + step <= bottom + 1) write(c, dialogFont, r.lines[k], answer ? 43 : 23, ly + 1);
    }
  }
  // Sent after the loop, once all rows are drawn; hovered is empty when the pointer is on no
  // answer, so a click on the question does nothing.
  if (hovered && c.in.clicked) {
    send(*hovered == -1 ? server.npc.CloseNPC() : server.npc.Answer(n.Question, *hovered));
  }
}

}  // namespace npcui
