// The item links of the chat draft: items pasted in as their bracketed
// catalogue names, each remembered as a span of the draft; the links an
// edit broke dropped with every later one; the draft as sent, its links
// turned into numbered markers with the list of their items; and the
// reply that readdresses the draft to a player while its links follow the
// message to its new place.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/error.h"
#include "native/catalog/catalog.h"
#include "native/hud/chat_log.h"
#include "native/online/items.h"
#include "native/online/requests.h"

namespace hud {

// What the draft is sent through: the text with its markers and the items
// they name.
using DraftRequests = online::ChatRequests;

// The catalogue name of an item template; empty when it has none.
std::string chatItemName(const catalog::Catalog& cat, int64_t tmpl);

// Walks the links in order and drops the first one that no longer stands
// in the draft as "[" + its item's name + "]", and every link after it.
// Without a catalogue no link stands.
void trimDraftItems(std::vector<ChatItemSpan>& links, std::string_view draft, const catalog::Catalog& cat);

// What a paste did: the draft took the links (typing starts), or a text
// for the game's message; neither when the paste was cancelled.
struct Pasted {
  bool done = false;
  std::string message;
};
// Appends the items to the draft, right after its text: the first as
// "[name]", the others as "=" (before the second), "+" (before the later
// ones), the quantity and "x[name]", read as a recipe. An item without a
// name or an ingredient without a quantity cancels the paste; a result
// over 200 runes leaves the draft as it was.
Pasted appendChatLinks(std::string& draft, std::vector<ChatItemSpan>& links, std::span<const online::Item> items,
                       const catalog::Catalog& cat);

// The draft as sent: its standing links replaced, in order, by "°" and
// their position, with their items in the same order.
std::pair<std::string, std::vector<online::Item>> itemDraft(std::string_view draft, std::vector<ChatItemSpan>& links,
                                                            const catalog::Catalog& cat);

// The draft as a whisper to name ("/w name body"): the links inside the
// body move with it, those before it go, and one the 200-rune cut broke
// goes too.
void whisperDraft(std::string& draft, std::vector<ChatItemSpan>& links, std::string_view name,
                  const catalog::Catalog& cat);

}  // namespace hud
