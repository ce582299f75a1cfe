// The chat prompt's typing: the draft after a frame's typed text and keys.
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace hud {

// The longest draft, in runes.
inline constexpr size_t DraftRunes = 200;

// The draft followed by the typed text, its last rune removed when
// Backspace is pressed (also a rune typed in the same frame), cut to its
// first 200 runes.
std::string chatTyped(std::string_view draft, std::string_view typed, const window::KeySet& pressed);

// One step of a frame's typing into the draft: a run of typed text appended
// or, for Backspace, the last rune removed; the draft cut to its first 200
// runes. Other steps change nothing.
void chatStep(std::string& draft, const window::Step& st);

// The frame's typing into the draft in the order it came, up to the first
// step that stop(step, draft so far) accepts: that step, or none when the
// walk reached the end.
template <class Stop>
std::optional<window::Step> chatTypedUntil(std::string& draft, const window::Input& in, Stop&& stop) {
  std::optional<window::Step> at;
  window::Walk(in, [&](const window::Step& st) {
    if (stop(st, std::string_view(draft))) {
      at = st;
      return false;
    }
    chatStep(draft, st);
    return true;
  });
  return at;
}

// The frame's typing into the draft while typing, in the order it came: a
// click starts typing when it falls on the prompt and ends it elsewhere;
// the walk ends at an Enter typed while typing, and says so.
bool typeDraft(std::string& draft, bool& typing, bool onPrompt, const window::Input& in);

// One row of the command menu.
struct ChatCommand {
  std::string_view name;
  std::string_view usage;
  std::string_view hint;
};

// The history of sent lines, the command menu and name completion of the
// prompt line.
struct ChatPrompt {
  static constexpr size_t historySize = 50;
  // Sent lines, oldest first.
  std::vector<std::string> history;
  // 0 when not browsing; n while the draft shows the n-th newest entry.
  int64_t back = 0;
  // The draft as it was when browsing began.
  std::string saved;
  // The highlighted row of the command menu.
  int64_t pick = 0;
  // The pointer at the previous call, banner units.
  double mx = NAN;
  double my = NAN;
  // The name prefix being completed, the last completion written and how
  // many were offered for the stem.
  std::string stem;
  std::string offered;
  int64_t turn = 0;

  bool browsing(std::string_view text) const;
  // A new draft was put in: no browsing, no menu row, no completion.
  void restart() {
    back = pick = 0;
    offered.clear();
  }
  // The commands offered while text is typed.
  std::vector<ChatCommand> menu(std::string_view text) const;
  void remember(std::string_view text);
  std::string older(std::string_view text);
  std::string newer(std::string_view text);
  // Tab completion of the name after "/w", "/ignore" and "/unignore".
  std::string complete(std::string_view text, std::span<const std::string> names);

  // What the prompt did with a frame's input.
  struct Outcome {
    bool consumed = false;
    // A text for the game's message; empty for none.
    std::string message;
  };
  // The prompt's keys and menu while typing: draft changes in place.
  // inParty: the character is in a party; names gives the completion
  // candidates when Tab asks for them.
  Outcome input(std::string& draft, bool typing, double x, double y, const window::Input& in, bool inParty,
                const std::function<std::vector<std::string>()>& names);
  // The command menu over the log while typing; (left, top) and z place the banner.
  void drawMenu(view::Batch& b, double left, double top, double z, std::string_view draft, bool typing) const;
};

// The hovered row of a menu of n commands; -1 none.
int64_t chatMenuHit(double x, double y, size_t n);

// The completion candidates: senders of private lines, then of the other
// lines (newest first), party members, then players on the map by name;
// without repeats, blanks or the own name (ignoring case).
std::vector<std::string> chatNames(const online::State& s);

// What a reply keeps of the draft: all of a plain line, the message of a
// "/w" line after its recipient, nothing of another command.
std::string chatReplyBody(std::string_view draft);
// The draft as a whisper to name, keeping its body.
std::string chatReply(std::string_view draft, std::string_view name);

}  // namespace hud
