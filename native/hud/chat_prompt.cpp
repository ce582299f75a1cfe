/*
 * Turns a frame's input into changes of the chat draft, and supplies the command menu, the history
 * of sent lines and the name completion around it. The typing helpers apply steps in the order
 * they came; ChatPrompt::input runs them on a copy up to the first key or menu click it reacts to,
 * then hands the text to the menu, the history or the completion. When it reports a frame as not
 * consumed the draft is untouched, and its typing is still to be applied. Browsing and completion
 * are recognised by comparing the draft with the text last put in, so an edit ends them by itself.
 */
#include "native/hud/chat_prompt.h"

#include <algorithm>
#include <map>

#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "native/ui/palette.h"
#include "native/window/keys.h"

namespace hud {

// Backspace acts before the cut. With a full draft of 200 runes, one more typed and Backspace
// pressed, the 201st is removed and the draft stays whole; cutting first would lose the 200th
// instead.
std::string chatTyped(std::string_view draft, std::string_view typed, const window::KeySet& pressed) {
  std::string text;
  text.reserve(draft.size() + typed.size());
  text.append(draft).append(typed);
  if (pressed.Has(window::key::Backspace) && !text.empty()) {
    text.resize(text.size() - base::DecodeLastRune(text, text.size()).size);
  }
  // Counts runes but advances in bytes, so the cut falls between runes and never inside one.
  size_t runes = 0, at = 0;
  while (at < text.size() && runes < DraftRunes) {
    at += base::DecodeRune(text, at).size;
    ++runes;
  }
  text.resize(at);
  return text;
}

void chatStep(std::string& draft, const window::Step& st) {
  if (st.kind == window::Event::Typed) draft = chatTyped(draft, st.text, {});
  if (st.kind == window::Event::Key && st.key == window::key::Backspace && !draft.empty())
    draft.resize(draft.size() - base::DecodeLastRune(draft, draft.size()).size);
}

// Steps before a click follow the old typing state and those after it the new one. The walk stops
// at Enter, so text typed after it in the same frame does not reach the draft being sent.
bool typeDraft(std::string& draft, bool& typing, bool onPrompt, const window::Input& in) {
  bool enter = false;
  window::Walk(in, [&](const window::Step& st) {
    if (st.kind == window::Event::Click) typing = onPrompt;
    if (!typing) return true;
    enter = st.kind == window::Event::Key && st.key == window::key::Enter;
    if (!enter) chatStep(draft, st);
    return !enter;
  });
  return enter;
}

namespace {

// Names are in lower case because the menu compares them with the lowered draft; their order is
// the order of the menu's rows.
constexpr ChatCommand commands[] = {
    {"/w", "/w Nom message", "Message privé"},       {"/p", "/p message", "Canal groupe"},
    {"/b", "/b message", "Canal commerce"},          {"/r", "/r message", "Canal recrutement"},
    {"/ignore", "/ignore Nom", "Ignorer un joueur"}, {"/unignore", "/unignore Nom", "Ne plus ignorer"},
};

// Removes blanks only, and returns a view into s, which must outlive the result.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// An empty stem matches every name, so Tab right after "/w " goes through all candidates.
bool prefixFold(std::string_view name, std::string_view stem) {
  return name.size() >= stem.size() && base::EqualFold(name.substr(0, stem.size()), stem);
}

}  // namespace

// Entry n counts from the newest: with three lines, back = 1 is index 2. The comparison with text
// is what ends browsing once a recalled line is edited.
bool ChatPrompt::browsing(std::string_view text) const {
  return back > 0 && size_t(back) <= history.size() && history[history.size() - size_t(back)] == text;
}

// A blank closes the menu, since the command is then complete. A recalled line such as "/ignore"
// opens none either; otherwise the menu would take the next Up or Down and browsing would stick
// there.
std::vector<ChatCommand> ChatPrompt::menu(std::string_view text) const {
  std::vector<ChatCommand> out;
  if (text.empty() || text.front() != '/' || text.find(' ') != std::string_view::npos || browsing(text)) return out;
  const std::string lower = base::ToLower(text);
  for (const ChatCommand& c : commands) {
    if (c.name.starts_with(lower)) out.push_back(c);
  }
  return out;
}

// Browsing and completion end even when the line is not stored. Only a repeat of the newest entry
// is skipped, so "a", "b", "a" keeps three. The text must not be a view into history, whose
// entries move when the oldest is erased.
void ChatPrompt::remember(std::string_view text) {
  back = 0;
  saved.clear();
  offered.clear();
  const std::string_view t = trimmed(text);
  if (t.empty() || (!history.empty() && history.back() == t)) return;
  if (history.size() >= historySize) history.erase(history.begin());
  history.emplace_back(t);
}

// With history "a", "b" and draft "x", repeated calls give "b", "a", "a": it stops at the oldest.
// The draft is saved only when browsing starts, so further steps do not overwrite it.
std::string ChatPrompt::older(std::string_view text) {
  std::string out(text);
  if (!browsing(text)) {
    back = 0;
    saved = text;
  }
  if (!history.empty()) {
    back = std::min<int64_t>(back + 1, int64_t(history.size()));
    out = history[history.size() - size_t(back)];
  }
  return out;
}

// Stepping past the newest entry gives back the saved draft. An edited line is returned as it is.
std::string ChatPrompt::newer(std::string_view text) {
  if (!browsing(text)) {
    back = 0;
    return std::string(text);
  }
  --back;
  return back == 0 ? saved : history[history.size() - size_t(back)];
}

std::string ChatPrompt::complete(std::string_view text, std::span<const std::string> names) {
  const size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return std::string(text);
  const std::string_view word = text.substr(0, blank), arg = text.substr(blank + 1);
  const std::string lower = base::ToLower(word);
  if (lower != "/w" && lower != "/ignore" && lower != "/unignore") return std::string(text);
  // A draft equal to the last completion means Tab was pressed again: the stem and the turn are
  // kept and the next name follows. With the stem "je" and the names Jean and Jeanne, "/w Jean "
  // becomes "/w Jeanne ", then "/w Jean " again. Anything else starts a new stem, unless a blank
  // shows that the name is already finished.
  if (text != offered || offered.empty()) {
    if (arg.find(' ') != std::string_view::npos) return std::string(text);
    stem = arg;
    turn = 0;
  }
  std::vector<const std::string*> found;
  for (const std::string& n : names) {
    if (prefixFold(n, stem)) found.push_back(&n);
  }
  if (found.empty()) {
    offered.clear();
    return std::string(text);
  }
  // The remainder wraps round the matches, and keeps the index in range when the candidates
  // changed since the last Tab.
  std::string out = std::string(word) + " " + *found[size_t(turn) % found.size()];
  if (lower == "/w") out += " ";
  // Cut to the draft's limit before it is stored as offered; otherwise a long completion would not
  // be recognised at the next Tab.
  out = chatTyped(out, "", {});
  offered = out;
  ++turn;
  return out;
}

ChatPrompt::Outcome ChatPrompt::input(std::string& draft, bool typing, double x, double y, const window::Input& in,
                                      bool inParty, const std::function<std::vector<std::string>()>& names) {
  // Only a pointer that moved may choose a row; one resting on the menu would otherwise undo each
  // arrow key.
  const bool moved = !(x == mx) || !(y == my);
  mx = x;
  my = y;
  if (!typing) {
    back = pick = 0;
    offered.clear();
    return {};
  }
  // The typing up to the first key or menu click the prompt reacts to, which
  // then acts on the draft as typed before it.
  std::string text(draft);
  // The menu is judged on the draft as it stands at the click, so a command typed earlier in the
  // same frame already counts.
  const std::optional<window::Step> at = chatTypedUntil(text, in, [&](const window::Step& st, std::string_view now) {
    if (st.kind == window::Event::Key)
      return st.key == window::key::Tab || st.key == window::key::Enter || st.key == window::key::Up ||
             st.key == window::key::Down;
    if (st.kind != window::Event::Click) return false;
    const size_t rows = menu(now).size();
    return rows > 0 && chatMenuHit(x, y, rows) >= 0;
  });
  const int64_t key = at && at->kind == window::Event::Key ? at->key : 0;
  const bool clicked = at && at->kind == window::Event::Click;
  const std::vector<ChatCommand> offer = menu(text);
  const int64_t n = int64_t(offer.size());
  const bool tab = key == window::key::Tab, enter = key == window::key::Enter;
  const bool up = key == window::key::Up, down = key == window::key::Down;
  if (n > 0) {
    // The menu shrinks as more is typed, so the row chosen before may no longer exist.
    pick = std::min(pick, n - 1);
    const int64_t hovered = chatMenuHit(x, y, offer.size());
    if (hovered >= 0 && moved) pick = hovered;
    bool select = tab || enter;
    if (hovered >= 0 && clicked) {
      pick = hovered;
      select = true;
    }
    if (!select) {
      if (up || down) {
        draft = text;
        // Wraps at both ends; adding n keeps the value from going negative: with 6 rows, up from
        // row 0 gives (6 + 0 - 1) % 6 = 5.
        pick = up ? (n + pick - 1) % n : (pick + 1) % n;
        return {true, ""};
      }
      return {};
    }
    // Replaces the whole draft; the blank at the end closes the menu and leaves the draft ready
    // for the arguments.
    draft = std::string(offer[size_t(pick)].name) + " ";
    pick = 0;
    return {true, ""};
  }
  pick = 0;
  if (up) {
    draft = older(text);
    return {true, ""};
  }
  if (down) {
    draft = newer(text);
    return {true, ""};
  }
  if (tab) {
    // The candidates are gathered only when Tab asks for them, and names may be empty.
    const std::vector<std::string> candidates = names ? names() : std::vector<std::string>{};
    draft = complete(text, candidates);
    return {true, ""};
  }
  if (enter) {
    const std::string_view t = trimmed(text);
    // A party line without a party is refused before remember, so it stays in the draft and out of
    // the history. Without a blank the whole text is taken as the command.
    if (base::ToLower(t.substr(0, t.find(' '))) == "/p" && !inParty) {
      draft = text;
      return {true, "Vous n’êtes pas dans un groupe."};
    }
    // The line is stored but Enter is not consumed, so the draft remains for the sending.
    remember(text);
  }
  return {};
}

// The menu grows upwards from y = 108, 14 units a row: six rows start at 24. Each row is painted
// 13 high, so the dark box behind shows as a line between them.
void ChatPrompt::drawMenu(view::Batch& b, double left, double top, double z, std::string_view draft,
                          bool typing) const {
  if (!typing) return;
  const std::vector<ChatCommand> offer = menu(draft);
  if (offer.empty()) return;
  const double n = double(offer.size());
  auto box = [&](double u, double o, double w, double h) -> view::Box {
    return {left + u * z, top + o * z, w * z, h * z};
  };
  b.Rect({81, 74, 60}, box(21, 108 - 14 * n - 1, 242, 14 * n + 1));
  // The draft may have narrowed the menu since pick was last limited.
  const int64_t lit = std::min<int64_t>(int64_t(offer.size()) - 1, pick);
  for (size_t i = 0; i < offer.size(); ++i) {
    const double rowTop = 108 - 14 * n + 14 * double(i);
    const bool on = int64_t(i) == lit;
    b.Rect(on ? ui::palette::hud::brightOrange : ui::palette::hud::parchment, box(22, rowTop, 240, 13));
    const view::Colour ink = on ? ui::palette::hud::white : ui::palette::hud::black;
    b.Label(offer[i].usage, ink, {left + 26 * z, top + (rowTop + 1.425) * z}, 0.625 * z);
    b.Label(offer[i].hint, ink, {left + 132 * z, top + (rowTop + 1.425) * z}, 0.625 * z);
  }
}

// A row's hit area is the full 14 units, including the line below it. With two rows the top is 80,
// so y = 95 gives row 1. For n = 0 the range is empty and the result is -1.
int64_t chatMenuHit(double x, double y, size_t n) {
  const double top = 108 - 14 * double(n);
  if (x < 22 || x >= 262 || y < top || y >= 108) return -1;
  return int64_t(std::floor((y - top) / 14));
}

std::vector<std::string> chatNames(const online::State& s) {
  std::vector<std::string> out;
  auto add = [&](const std::string& name) {
    // Names with a blank are left out because completion takes a blank as the end of the name.
    if (name.empty() || base::EqualFold(name, s.Name) || name.find(' ') != std::string::npos) return;
    for (const std::string& n : out) {
      if (base::EqualFold(n, name)) return;
    }
    out.push_back(name);
  };
  // The first place a name is found decides its rank, so a private sender stays ahead even when
  // also seen on another channel.
  for (auto it = s.Messages.rbegin(); it != s.Messages.rend(); ++it) {
    if (it->Channel == "F" || it->Channel == "T") add(it->Name);
  }
  for (auto it = s.Messages.rbegin(); it != s.Messages.rend(); ++it) {
    if (it->Channel != "F" && it->Channel != "T" && it->Channel != "i") add(it->Name);
  }
  for (const online::PartyMember& m : s.Party.Members) add(m.Name);
  std::vector<std::string> players;
  for (const auto& [id, a] : s.Actors) {
    if (id > 0 && id != s.Self && a.Kind != online::KindNPC && a.Kind != online::KindMonsterGroup &&
        a.Kind != online::KindMonster) {
      players.push_back(a.Name);
    }
  }
  // Sorted before adding, so the order depends on the names and not on how the actors are stored.
  std::sort(players.begin(), players.end());
  for (const std::string& p : players) add(p);
  return out;
}

std::string chatReplyBody(std::string_view draft) {
  if (!draft.starts_with("/")) return std::string(draft);
  const size_t blank = draft.find(' ');
  const std::string_view command = draft.substr(0, blank);
  // The missing blank must be caught here: npos + 1 is 0, and the command itself would be read as
  // the recipient.
  if (base::ToLower(command) != "/w" || blank == std::string_view::npos) return "";
  std::string_view rest = draft.substr(blank + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const size_t next = rest.find(' ');
  // "/w Jean salut" gives "salut"; "/w Jean", with no message yet, gives nothing.
  return next == std::string_view::npos ? "" : std::string(rest.substr(next + 1));
}

// The new prefix counts towards the 200 runes, so a long body may lose its end. For Ana, "salut"
// becomes "/w Ana salut".
std::string chatReply(std::string_view draft, std::string_view name) {
  return chatTyped("/w " + std::string(name) + " " + chatReplyBody(draft), "", {});
}

}  // namespace hud
