// The chat log of the banner: the status row, the shown messages of the
// chat history (time stamp, party mark, sender name, channel colour, word
// wrap, item links) and the game's message, laid out again only when what
// it shows changed; its scroll bar, wheel and thumb drag; and the lookups
// of the item link and the sender name under a point. Banner units.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "native/catalog/catalog.h"
#include "native/hud/chat_prompt.h"
#include "native/online/chat.h"
#include "native/online/items.h"
#include "native/panels/panels.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace hud {

using Measure = panels::Measure;

// One link inside a text: byte offsets of its "[" and just after its "]".
struct ChatItemSpan {
  size_t start = 0;
  size_t end = 0;
  online::Item item;
};

// The extent of one link on one row, in units from the row's text start;
// start and end are byte offsets in the row's text.
struct ChatItemHit {
  double left = 0;
  double right = 0;
  double activeLeft = 0;
  double activeRight = 0;
  size_t start = 0;
  size_t end = 0;
  online::Item item;
};

// One laid-out row.
struct ChatLine {
  // Set for the rows of a marked-up notice.
  panels::NoticeLine formatted;
  std::vector<ChatItemHit> items;
  std::string text;
  view::Colour ink;
  // The sender name tagged on this row, and where it lies in units.
  std::string name;
  double from = 0;
  double link = 0;
};

// A message's row colour: its channel's, overridden by its notice kind.
view::Colour MessageColour(const online::Message& m);

// Wraps a text into rows no wider than width (measured at scale 1); runes
// inside a span are measured with the link measure.
std::vector<std::string> chatStyledRows(std::string_view text, const Measure& regular, const Measure& link,
                                        std::span<const ChatItemSpan> spans, double width);
// A received line with its markers turned into bracketed names, and their spans.
std::pair<std::string, std::vector<ChatItemSpan>> linkedChatText(std::string_view head, std::string_view text,
                                                                 std::span<const online::Item> items,
                                                                 const catalog::Catalog& cat);
// The rows as chat lines, the sender name tagged on the rows it covers.
std::vector<ChatLine> chatTagLinks(const std::vector<std::string>& rows, std::string_view prefix, std::string_view name,
                                   const Measure& regular);
// Fills the rows' item hits from the spans of the text they were cut from.
void markChatItems(std::vector<ChatLine>& rows, std::string_view text, std::span<const ChatItemSpan> spans,
                   const Measure& regular, const Measure& bold);

// The options the log reads.
struct ChatOptions {
  bool hideEffects = false;
  bool timestamp = false;
  bool disableFilter = false;
  bool disableTalkingItems = false;
  friend bool operator==(const ChatOptions&, const ChatOptions&) = default;
};

struct ChatScroll {
  // The log is raised 350 units above the banner.
  bool expanded = false;
  // Rows scrolled back from the newest.
  int64_t scroll = 0;
  // The scroll thumb is being dragged, grabbed this far below its top.
  bool dragging = false;
  double grab = 0;
  std::vector<ChatLine> rows;
  // The messages the last layout showed, their time stamps, and the status
  // text and game message it used; a cleared status lays out again.
  std::vector<online::Message> messages;
  std::vector<std::string> stamps;
  std::string status;
  std::string notice;
  ChatPrompt prompt;
  // The item links of the draft, ordered, not overlapping.
  std::vector<ChatItemSpan> draftItems;

  double extra() const { return expanded ? 350 : 0; }
  // Visible rows: 6, 35 raised.
  int64_t lines() const { return int64_t(extra()) / 12 + 6; }
  int64_t limit() const { return std::max<int64_t>(int64_t(rows.size()) - lines(), 0); }
  // Top and height of the scroll thumb.
  std::pair<double, double> thumb() const;
  // Raises or lowers the log, stopping a thumb drag and keeping the scroll
  // within the new limit.
  void resize(bool raised);

  // Lays the rows out again when the status, the message or the shown
  // messages changed; true when it did. hidden says whether a sender's
  // lines are hidden (an enemy or an ignored player).
  bool layout(const online::Chat& chat, const std::array<bool, 8>& muted, const ChatOptions& opt,
              std::string_view statusText, std::string_view message, const catalog::Catalog& cat,
              const Measure& regular, const Measure& bold,
              const std::function<bool(const online::Message&)>& hidden = {});
  // A thumb drag goes on, or a click lands on the scroll bar.
  bool onBar(double x, double y, const window::Input& in) const;
  // The scroll bar, the thumb drag and the wheel at (x, y); true when they
  // took the input. The prompt and the link layers come before.
  bool scrollInput(double x, double y, const window::Input& in);
  // The position in rows of the row under (x, y); -1 when none.
  int64_t rowAt(double x, double y) const;
  // The link under (x, y): an item, or a sender name (never ownName,
  // ignoring case) with its row.
  const ChatItemHit* itemAt(double x, double y) const;
  std::pair<std::string, int64_t> linkAt(double x, double y, std::string_view ownName) const;
  // Draws the rows, link underlines under the pointer (x, y) and the scroll
  // bar; (left, top) and z place the banner.
  void draw(view::Batch& b, double left, double top, double z, double x, double y, std::string_view ownName) const;
};

}  // namespace hud
