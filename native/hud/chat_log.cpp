/*
 * Turns the chat's messages into wrapped rows, then scrolls, draws and hit-tests them.
 * ChatScroll::layout filters the messages, puts item names in place of markers, wraps the text and
 * records where sender names and items lie in each row; draw, linkAt and itemAt read those
 * records, so what is underlined is what can be clicked. Rows run from oldest to newest, and
 * scroll counts rows up from the newest. Text positions are byte offsets, while horizontal ones
 * are log units measured from the left edge of the text.
 */
#include "native/hud/chat_log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "internal/base/system.h"
#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "native/hud/chat_channel.h"
#include "native/hud/chat_draft.h"
#include "native/hud/layout.h"
#include "native/online/catalogue.h"
#include "native/ui/palette.h"

namespace hud {
namespace {

// Chat text is drawn at this part of the font size; rows are wrapped to
// this width at scale 1.
constexpr double textScale = 0.625;
// Wrapping measures text at full size, so a full row is drawn 521.6 × 0.625 = 326 units wide and,
// from 22, ends at 348.
constexpr double wrapWidth = 521.6;
constexpr double rowHeight = 12;
constexpr double textLeft = 22;
// The log's bottom row starts here, and the scroll track's ends.
constexpr double logTop = 25.05;
// The scroll bar runs from 25.05 to 105.05: 12 units of arrow, 56 of track, 12 of arrow. The
// raised log moves the upper ends up by extra() and leaves the lower ones in place.
constexpr double trackTop = 37.05;
constexpr double trackBottom = 93.05;

constexpr view::Colour trackColour = ui::palette::hud::scrollTrack;
using ui::palette::hud::umber;

// Decides whether layout may keep its rows, so a message field that changes how a row looks has to
// be compared here.
bool sameMessage(const online::Message& a, const online::Message& b) {
  return a.CombatEffect == b.CombatEffect && a.ID == b.ID && a.Notice == b.Notice && a.runs == b.runs &&
         a.Name == b.Name && a.Text == b.Text && a.Channel == b.Channel && a.itemData == b.itemData;
}

// The zero time gives no stamp at all. The division drops the part below a second, which the hours
// and minutes do not need.
std::string stampOf(base::Time t) {
  if (t.IsZero()) return "";
  const std::tm local = base::sys::LocalTime(t.UnixNano() / 1000000000).value_or(base::sys::LocalTm{}).tm;
  char buf[16];
  std::snprintf(buf, sizeof buf, "[%02d:%02d] ", local.tm_hour, local.tm_min);
  return buf;
}

// The rows of a plain line: wrapped, the sender tagged, the links marked.
void plainRows(std::vector<ChatLine>& out, std::string_view prefix, std::string_view head, std::string_view body,
               std::string_view name, std::span<const online::Item> items, view::Colour ink,
               const catalog::Catalog& cat, const Measure& regular, const Measure& bold) {
  // The spans count bytes of the joined text, head included, which is the same text that is
  // wrapped and marked below.
  auto [text, spans] = linkedChatText(head, body, items, cat);
  std::vector<ChatLine> rows =
      chatTagLinks(chatStyledRows(text, regular, bold, spans, wrapWidth), prefix, name, regular);
  if (!spans.empty()) markChatItems(rows, text, spans, regular, bold);
  for (ChatLine& r : rows) {
    r.ink = ink;
    out.push_back(std::move(r));
  }
}

}  // namespace

// A notice of 1 or 2 sets the colour whatever the channel; a channel without an index falls back
// to black.
view::Colour MessageColour(const online::Message& m) {
  if (m.Notice == 1) return {193, 0, 0};
  if (m.Notice == 2) return {221, 119, 0};
  const int c = chatChannel(m.Channel);
  return c >= 0 ? MuteColours[size_t(c)] : ui::palette::hud::black;
}

// Fills each row rune by rune and breaks at the last blank seen. With runes of width 1 and a width
// of 5, "abc def" overflows at "e" and is cut at the blank, giving "abc" and "def". Empty text
// gives no rows. The spans must be in order, because nextSpan only moves forward.
std::vector<std::string> chatStyledRows(std::string_view text, const Measure& regular, const Measure& link,
                                        std::span<const ChatItemSpan> spans, double width) {
  std::vector<std::string> rows;
  size_t base = 0;  // the remainder's offset in the whole text
  size_t nextSpan = 0;
  while (base < text.size()) {
    const std::string_view rest = text.substr(base);
    double sum = 0;
    size_t cut = std::string_view::npos, blank = 0;
    bool sawBlank = false;
    size_t at = 0;
    while (at < rest.size()) {
      const base::Decoded d = base::DecodeRune(rest, at);
      const size_t offset = base + at;
      while (nextSpan < spans.size() && spans[nextSpan].end <= offset) ++nextSpan;
      const bool linked = nextSpan < spans.size() && spans[nextSpan].start <= offset && offset < spans[nextSpan].end;
      const std::string_view rune = rest.substr(at, d.size);
      sum += linked ? link(rune) : regular(rune);
      // The first rune of a row is accepted even when it is too wide; otherwise the cut would be
      // at 0 and the loop would never advance.
      if (sum > width && at > 0) {
        // A blank that overflows is itself the cut, since the word before it fitted. A word with
        // no usable blank before it is split where it overflows, and a blank at 0 does not count,
        // as it would give an empty row.
        cut = (d.rune != U' ' && sawBlank && blank > 0) ? blank : at;
        break;
      }
      if (d.rune == U' ') {
        blank = at;
        sawBlank = true;
      }
      at += d.size;
    }
    if (cut == std::string_view::npos) {
      rows.emplace_back(rest);
      break;
    }
    rows.emplace_back(rest.substr(0, cut));
    // The blanks at a cut belong to no row. markChatItems skips them in the same way, so the two
    // must change together.
    base += cut;
    while (base < text.size() && text[base] == ' ') ++base;
  }
  return rows;
}

// With head "Eve : ", text "vends °0" and Blé as item 0, the result is "Eve : vends [Blé]" and a
// span from 12 to 18. The head is copied without a search, so a marker inside it stays text.
std::pair<std::string, std::vector<ChatItemSpan>> linkedChatText(std::string_view head, std::string_view text,
                                                                 std::span<const online::Item> items,
                                                                 const catalog::Catalog& cat) {
  std::string out(head);
  std::vector<ChatItemSpan> spans;
  if (items.empty() || cat.Items.empty()) {
    out.append(text);
    return {out, spans};
  }
  constexpr std::string_view marker = "\xC2\xB0";  // "°"
  for (;;) {
    const size_t m = text.find(marker);
    if (m == std::string_view::npos) {
      out.append(text);
      break;
    }
    out.append(text.substr(0, m));
    text.remove_prefix(m + marker.size());
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    const std::string_view run = text.substr(0, digits);
    int64_t k = -1;
    const auto [end, ec] = std::from_chars(run.data(), run.data() + run.size(), k);
    std::string name;
    // A marker without digits, a number too big to parse, an index past the list or an item
    // without a name leaves the marker and its digits as they were.
    if (!run.empty() && ec == std::errc{} && end == run.data() + run.size() && k >= 0 && size_t(k) < items.size()) {
      name = chatItemName(cat, items[size_t(k)].Template);
    }
    if (name.empty()) {
      out.append(marker).append(run);
    } else {
      const size_t start = out.size();
      out.append("[").append(name).append("]");
      spans.push_back({start, out.size(), items[size_t(k)]});
    }
    text.remove_prefix(digits);
  }
  return {out, spans};
}

// A name can be wrapped over several rows, so left holds the part still to be found. For "Jean
// Luc" cut at its blank, the first row links "Jean" and the next one "Luc", and both carry the
// full name.
std::vector<ChatLine> chatTagLinks(const std::vector<std::string>& rows, std::string_view prefix, std::string_view name,
                                   const Measure& regular) {
  std::vector<ChatLine> out;
  out.reserve(rows.size());
  std::string_view left = name;
  for (size_t i = 0; i < rows.size(); ++i) {
    ChatLine line;
    line.text = rows[i];
    if (!left.empty()) {
      const std::string_view row = line.text;
      // The stamp and group label come before the name in the first row only; later rows continue
      // the name at their start.
      const size_t from = i == 0 && row.starts_with(prefix) ? prefix.size() : 0;
      size_t n = 0;
      while (from + n < row.size() && n < left.size() && row[from + n] == left[n]) ++n;
      if (n > 0) {
        line.name = std::string(name);
        line.from = textScale * regular(row.substr(0, from));
        line.link = textScale * regular(row.substr(from, n));
        left.remove_prefix(n);
        while (!left.empty() && left.front() == ' ') left.remove_prefix(1);
      } else {
        // Once a row does not continue the name, the search ends, so the same letters further down
        // are not linked.
        left = {};
      }
    }
    out.push_back(std::move(line));
  }
  return out;
}

// Walks the rows along the text they were cut from, with a as the row's offset in it. A span that
// crosses a cut gives one hit in each row it touches. The spans must be in order, since each hit's
// left edge is measured from the right edge of the one before.
void markChatItems(std::vector<ChatLine>& rows, std::string_view text, std::span<const ChatItemSpan> spans,
                   const Measure& regular, const Measure& bold) {
  size_t a = 0;
  for (ChatLine& row : rows) {
    const size_t rowEnd = a + row.text.size();
    double c = 0;
    size_t b = a;
    for (const ChatItemSpan& s : spans) {
      const size_t from = std::max(s.start, a), to = std::min(s.end, rowEnd);
      if (from >= to) continue;
      ChatItemHit h;
      h.left = c + textScale * regular(text.substr(b, from - b));
      h.right = h.left + textScale * bold(text.substr(from, to - from));
      // The brackets are drawn but do not react to the pointer. A row that holds only part of the
      // link leaves out only the bracket it really has.
      h.activeLeft = s.start >= a ? h.left + textScale * bold("[") : h.left;
      h.activeRight = s.end <= rowEnd ? h.right - textScale * bold("]") : h.right;
      // Offsets within the row, because draw cuts the row's own text with them.
      h.start = from - a;
      h.end = to - a;
      h.item = s.item;
      row.items.push_back(std::move(h));
      c = h.right;
      b = to;
    }
    a = rowEnd;
    while (a < text.size() && text[a] == ' ') ++a;
  }
}

// With extra() 0, lines() 6 and 24 rows, the thumb is 6 × 56 / 24 = 14 high. At scroll 0 its top
// is 37.05 + 42 = 79.05, so it ends at the track's bottom, 93.05; at limit() it reaches the top.
// The inner maxima keep it within the track when there are few rows and avoid a division by zero
// when limit() is 0.
std::pair<double, double> ChatScroll::thumb() const {
  const double track = extra() + 56;
  const double n = double(lines());
  const double h = std::max(8.0, n * track / std::max(double(rows.size()), n));
  const double top = trackTop - extra() + (track - h) * (1 - double(scroll) / double(std::max<int64_t>(limit(), 1)));
  return {top, h};
}

// Ends a drag in progress, and asks for limit() only after expanded is set.
void ChatScroll::resize(bool raised) {
  expanded = raised;
  dragging = false;
  scroll = std::clamp<int64_t>(scroll, 0, limit());
}

// Builds the rows again, and returns true, when the status, the notice or the list of messages
// that pass the filters has changed. Otherwise the old rows stay and the result is false.
bool ChatScroll::layout(const online::Chat& chat, const std::array<bool, 8>& muted, const ChatOptions& opt,
                        std::string_view statusText, std::string_view message, const catalog::Catalog& cat,
                        const Measure& regular, const Measure& bold,
                        const std::function<bool(const online::Message&)>& hidden) {
  bool changed = statusText != status || message != notice;
  stamps.clear();
  // The next slot of the kept list. Each message that passes is compared with the one already in
  // that slot, so one lost at the front shows as a change in the slots after it.
  size_t j = 0;
  for (size_t i = 0; i < chat.Messages.size(); ++i) {
    const online::Message& m = chat.Messages[i];
    if (m.CombatEffect && opt.hideEffects) continue;
    const int c = chatChannel(m.Channel);
    // A channel without an index has no mute flag, so its messages pass.
    if (c >= 0 ? muted[size_t(c)] : false) continue;
    if (hidden && hidden(m)) continue;
    // One entry for each kept message, even an empty one, so that stamps[k] belongs to
    // messages[k].
    stamps.push_back(opt.timestamp && i < chat.ReceivedAt.size() ? stampOf(chat.ReceivedAt[i]) : "");
    if (j < messages.size()) {
      if (!sameMessage(messages[j], m)) {
        messages[j] = m;
        changed = true;
      }
    } else {
      messages.push_back(m);
      changed = true;
    }
    ++j;
  }
  // A list that only got shorter at its end has no differing slot; the size gives it away.
  if (!changed && messages.size() == j) return false;
  messages.resize(j);
  status = statusText;
  notice = message;

  rows.clear();
  ChatLine first;
  first.text = status;
  first.ink = MuteColours[0];
  rows.push_back(std::move(first));
  for (size_t k = 0; k < messages.size(); ++k) {
    const online::Message& m = messages[k];
    std::string body = m.Text;
    if (!m.Name.empty()) {
      body = online::PlayerText(m.Text, m.ID, !opt.disableFilter, !opt.disableTalkingItems);
      // The message gives no rows but stays in the kept list, which keeps the comparison of the
      // next call in step.
      if (body.empty()) continue;
    }
    std::string prefix = k < stamps.size() ? stamps[k] : "";
    // Part of the prefix, so that the sender's link is measured from behind it.
    if (m.Channel == "$") prefix += "(Groupe) ";
    const std::string head = m.Name.empty() ? prefix : prefix + m.Name + " : ";
    const std::string_view taggable = m.Channel == "i" ? std::string_view{} : std::string_view(m.Name);
    const view::Colour ink = MessageColour(m);
    if (m.runs && !m.runs->empty()) {
      for (panels::NoticeLine& l : panels::WrapNotice(*m.runs, regular, bold, wrapWidth)) {
        ChatLine row;
        // The text is copied before the line is moved into formatted.
        row.text = l.Text;
        row.formatted = std::move(l);
        row.ink = ink;
        rows.push_back(std::move(row));
      }
      continue;
    }
    const std::vector<online::Item> items = m.ItemLinks();
    plainRows(rows, prefix, head, body, taggable, items, ink, cat, regular, bold);
  }
  // Added last, so it is the bottom row when scroll is 0.
  if (!notice.empty()) plainRows(rows, "", "", notice, "", {}, {0, 0, 0}, cat, regular, bold);
  scroll = std::clamp<int64_t>(scroll, 0, limit());
  return true;
}

bool ChatScroll::onBar(double x, double y, const window::Input& in) const {
  // A drag goes on wherever the pointer is; a new press counts only inside the bar.
  return (dragging && !in.Clicked) || (in.Clicked && x >= 3 && x < 15 && y >= logTop - extra() && y < 105.05);
}

// Returns whether the input was used. A positive step moves towards older rows: an arrow moves one
// row, a click on the track beside the thumb moves lines() rows.
bool ChatScroll::scrollInput(double x, double y, const window::Input& in) {
  const double track = extra() + 56;
  const auto [top, h] = thumb();
  int64_t step = 0;
  if (dragging && !in.Clicked) {
    // The release still sets the scroll below, and the drag ends with the next call.
    dragging = in.Left;
    if (h < track) {
      // The inverse of thumb(), where y - grab is the thumb's new top. With a track of 56, a thumb
      // of 14, extra() 0 and limit() 18, a top of 58.05 gives 1 - 21 / 42 = 0.5 and scroll 9.
      const double f = std::clamp(1 - (y - grab - trackTop + extra()) / (track - h), 0.0, 1.0);
      scroll = int64_t(std::round(f * double(limit())));
    }
  } else if (in.Clicked && x >= 3 && x < 15 && y >= logTop - extra() && y < 105.05) {
    dragging = false;
    if (y < trackTop - extra()) {
      step = 1;
    } else if (y >= trackBottom) {
      step = -1;
    } else if (y < top) {
      step = lines();
    } else if (y >= top + h) {
      step = -lines();
    } else if (h < track) {
      dragging = true;
      // Keeps the point where the thumb was taken, so it does not jump to the pointer.
      grab = y - top;
    }
  } else if (in.Wheel != 0 && x >= 0 && x < 354 && y >= 5 - extra() && y < 130) {
    step = in.Wheel;
  } else {
    dragging = false;
    return false;
  }
  // A step past an end stops there: from scroll 2, a page of 6 towards the newest row gives 0.
  scroll = std::max<int64_t>(std::min(scroll + step, limit()), 0);
  return true;
}

int64_t ChatScroll::rowAt(double, double y) const {
  // floor rather than a plain cast, because rows of the raised log lie above logTop and have
  // negative numbers; a cast would turn -0.5 into row 0.
  const int64_t r = int64_t(std::floor((y - logTop) / rowHeight));
  if (r > 5 || 5 - r >= lines()) return -1;
  // Row 5 is the newest one shown. With 24 rows and scroll 0, y = 90 gives r = 5 and index 23, the
  // last.
  const int64_t at = int64_t(rows.size()) + r - scroll - 6;
  return at >= 0 && at < int64_t(rows.size()) ? at : -1;
}

// The result points into rows, so it must not be kept past a layout that rebuilds them.
const ChatItemHit* ChatScroll::itemAt(double x, double y) const {
  const int64_t r = rowAt(x, y);
  if (r < 0) return nullptr;
  for (const ChatItemHit& h : rows[size_t(r)].items) {
    if (textLeft + h.activeLeft <= x && x < textLeft + h.activeRight) return &h;
  }
  return nullptr;
}

std::pair<std::string, int64_t> ChatScroll::linkAt(double x, double y, std::string_view ownName) const {
  const int64_t r = rowAt(x, y);
  if (r < 0) return {"", -1};
  const ChatLine& row = rows[size_t(r)];
  if (row.name.empty() || x < textLeft + row.from || x >= textLeft + row.from + row.link) return {"", -1};
  // The player's own name is not a link, whatever its case.
  if (base::EqualFold(row.name, ownName)) return {"", -1};
  return {row.name, r};
}

// x and y are in log units, like the stored edges; left, top and z turn those units into screen
// positions only when drawing.
void ChatScroll::draw(view::Batch& b, double left, double top, double z, double x, double y,
                      std::string_view ownName) const {
  auto px = [&](double u) { return left + u * z; };
  auto py = [&](double o) { return top + o * z; };
  const int64_t hovered = linkAt(x, y, ownName).second;
  const int64_t n = int64_t(rows.size());
  // The second bound stops at the oldest row when there are fewer rows than lines.
  for (int64_t i = 0; i < lines() && i < n - scroll; ++i) {
    const int64_t at = n - scroll - i - 1;
    const ChatLine& row = rows[size_t(at)];
    // i counts up from the newest row shown: i = 0 starts at 5 × 12 + 25.05 = 85.05, i = 5 at
    // 25.05, and a larger i lies above that.
    const double rowTop = double(5 - i) * rowHeight + logTop, pen = rowTop + 1.425;
    const bool inRow = rowTop <= y && y < rowTop + rowHeight;
    if (!row.formatted.Runs.empty()) {
      double c = textLeft;
      for (const online::NoticeRun& run : row.formatted.Runs) {
        if (run.Bold) {
          b.Bold(run.Text, row.ink, {px(c), py(pen)}, textScale * z);
          c += textScale * b.BoldWidth(run.Text);
        } else {
          b.Label(run.Text, row.ink, {px(c), py(pen)}, textScale * z);
          c += textScale * b.Width(run.Text);
        }
      }
      // Formatted rows carry neither items nor a sender, so there is nothing to underline.
      continue;
    }
    const std::string_view text = row.text;
    size_t done = 0;
    double c = 0;
    for (const ChatItemHit& h : row.items) {
      if (h.start > done)
        b.Label(text.substr(done, h.start - done), row.ink, {px(textLeft + c), py(pen)}, textScale * z);
      b.Bold(text.substr(h.start, h.end - h.start), row.ink, {px(textLeft + h.left), py(pen)}, textScale * z);
      if (inRow && textLeft + h.activeLeft <= x && x < textLeft + h.activeRight) {
        b.Rect(row.ink, {px(textLeft + h.activeLeft), py(rowTop + rowHeight), (h.activeRight - h.activeLeft) * z, z});
      }
      done = h.end;
      // The next plain text starts at the stored right edge, the same one the following hit was
      // measured from.
      c = h.right;
    }
    if (done < text.size()) b.Label(text.substr(done), row.ink, {px(textLeft + c), py(pen)}, textScale * z);
    if (at == hovered) b.Rect(row.ink, {px(textLeft + row.from), py(rowTop + rowHeight), row.link * z, z});
  }

  const double e = extra();
  b.Rect(trackColour, {px(3), py(logTop - e), 12 * z, (80 + e) * z});
  // Each arrow is three bars 1, 3 and 5 units wide, centred on 9, the middle of the scroll bar.
  // The upper one widens downwards and the lower one upwards, so they point away from each other.
  for (int f = 0; f < 3; ++f) {
    const double w = 2 * f + 1;
    b.Rect(umber, {px(8.5 - f), py(29.05 - e + f), w * z, z});
    b.Rect(umber, {px(8.5 - f), py(100.05 - f), w * z, z});
  }
  const auto [tTop, tH] = thumb();
  b.Rect(umber, {px(4), py(tTop), 10 * z, tH * z});
}

}  // namespace hud
