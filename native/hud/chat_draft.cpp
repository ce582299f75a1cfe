/*
 * Ties items to the bytes of the draft that show them, and checks those bytes against the
 * catalogue before the links are used. A paste adds spans, typing may break them, and
 * trimDraftItems finds out by comparing text, so an edit need not report itself. Sending and
 * readdressing trim first, because they cut and shift the draft at the stored offsets.
 */
#include "native/hud/chat_draft.h"

#include "internal/base/utf8.h"
#include "native/hud/chat_prompt.h"

namespace hud {
namespace {

constexpr std::string_view marker = "\xC2\xB0";  // "°"

// Whether the draft holds "[" + name + "]" exactly over the link.
bool stands(const ChatItemSpan& link, std::string_view draft, const catalog::Catalog& cat) {
  // The range is checked before anything is cut out of the draft. An empty name never stands, so a
  // part that passes the size test has at least three bytes.
  if (link.end > draft.size() || link.start >= link.end) return false;
  auto it = cat.Items.find(link.item.Template);
  if (it == cat.Items.end() || it->second.empty()) return false;
  const std::string_view part = draft.substr(link.start, link.end - link.start);
  return part.size() == it->second.size() + 2 && part.front() == '[' && part.back() == ']' &&
         part.substr(1, it->second.size()) == it->second;
}

}  // namespace

std::string chatItemName(const catalog::Catalog& cat, int64_t tmpl) {
  auto it = cat.Items.find(tmpl);
  return it == cat.Items.end() ? std::string() : it->second;
}

void trimDraftItems(std::vector<ChatItemSpan>& links, std::string_view draft, const catalog::Catalog& cat) {
  size_t kept = 0;
  while (kept < links.size() && stands(links[kept], draft, cat)) ++kept;
  links.resize(kept);
}

Pasted appendChatLinks(std::string& draft, std::vector<ChatItemSpan>& links, std::span<const online::Item> items,
                       const catalog::Catalog& cat) {
  if (cat.Items.empty() || items.empty()) return {};
  // The paste is built in copies, so a cancel halfway through leaves the draft and its links
  // untouched.
  std::string text = draft;
  std::vector<ChatItemSpan> added;
  for (size_t i = 0; i < items.size(); ++i) {
    const online::Item& item = items[i];
    const std::string name = chatItemName(cat, item.Template);
    if (name.empty() || (i > 0 && item.Quantity <= 0)) return {};
    if (i > 0) text.append(i == 1 ? "=" : "+").append(std::to_string(item.Quantity)).append("x");
    const size_t start = text.size();
    text.append("[").append(name).append("]");
    added.push_back({start, text.size(), item});
  }
  if (base::RuneCount(text) > DraftRunes) return {false, "Message trop long."};
  trimDraftItems(links, draft, cat);
  links.insert(links.end(), added.begin(), added.end());
  draft = std::move(text);
  return {true, ""};
}

std::pair<std::string, std::vector<online::Item>> itemDraft(std::string_view draft, std::vector<ChatItemSpan>& links,
                                                            const catalog::Catalog& cat) {
  trimDraftItems(links, draft, cat);
  std::string text;
  std::vector<online::Item> items;
  size_t done = 0;
  for (const ChatItemSpan& link : links) {
    // The number is the count of items before this one is pushed, so it is also the item's index
    // in the list: the first link becomes "°0".
    text.append(draft.substr(done, link.start - done)).append(marker).append(std::to_string(items.size()));
    items.push_back(link.item);
    done = link.end;
  }
  text.append(draft.substr(done));
  return {text, items};
}

void whisperDraft(std::string& draft, std::vector<ChatItemSpan>& links, std::string_view name,
                  const catalog::Catalog& cat) {
  trimDraftItems(links, draft, cat);
  const size_t bodyStart = draft.size() - chatReplyBody(draft).size();
  // The bytes of "/w name " before the body. For "vends [Blé]" to Eve, bodyStart is 0 and head is
  // 3 + 3 + 1 = 7, so a link at 6 moves to 13.
  const size_t head = std::string_view("/w ").size() + name.size() + 1;
  std::vector<ChatItemSpan> moved;
  for (ChatItemSpan& link : links) {
    if (link.start < bodyStart) continue;
    link.start = link.start - bodyStart + head;
    link.end = link.end - bodyStart + head;
    moved.push_back(std::move(link));
  }
  links = std::move(moved);
  draft = chatReply(draft, name);
  // The reply may have been cut, which leaves a moved span past its end or over half a name.
  trimDraftItems(links, draft, cat);
}

}  // namespace hud
