// The message catalogue: the French texts of the interface's language keys,
// read from "<cache>/chat/messages.tsv" and published once for the whole
// process, with the formatting of server messages into texts and built-in
// French texts for the commonest messages when there is no catalogue.
//
// A published table is never changed; loading publishes a new one. Every
// lookup may run on any thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "native/online/chat.h"

namespace online {

class messageTable {
 public:
  explicit messageTable(std::map<std::string, std::string, std::less<>> texts) : texts_(std::move(texts)) {}

  // The text of a key; empty when missing.
  std::string_view lookup(std::string_view key) const;
  // The text of a server message packet ("M0", "M1", "Im"); empty when
  // there is none.
  std::string markup(std::string_view packet) const;
  // The template of key with its arguments put in; empty when a needed
  // argument or the template is missing.
  std::string format(std::string_view key, std::vector<std::string> args) const;

 private:
  // The text of "<kind>:<arg>".
  std::string name(std::string_view kind, std::string_view arg) const;
  std::map<std::string, std::string, std::less<>> texts_;
};

// The published catalogue; none when no catalogue was loaded.
std::shared_ptr<const messageTable> messages();

// Loads and publishes the catalogue of the artwork folder; without the file
// there is no catalogue afterwards. A failed load keeps the one before.
base::Result<> LoadMessages(std::string_view cache);

// The catalogue text of key with every "<br>" as a line feed, or def when
// there is none.
std::string Text(std::string_view key, std::string_view def);
// The catalogue text of key as it stands, or def.
std::string noticeLabel(std::string_view key, std::string_view def);
// What a player chat line shows: a talking item's line for "**<n>**", the
// text with filtered words starred out, or the text; empty means hidden.
std::string PlayerText(std::string_view text, int64_t speaker, bool filter, bool speaking);

// 1 for "Im1", "M0" and "M1" packets, 2 for "Im2", 0 otherwise.
NoticeKind noticeKind(std::string_view packet);
// The system line of a packet; its Text is empty for no known message.
Message systemMessage(std::string_view packet);

// Built-in texts, one packet at a time ("Im" packets of several pieces for
// legacySystemText).
std::string legacySystemText(std::string_view packet);
std::string fallbackSystemText(std::string_view packet);

}  // namespace online
