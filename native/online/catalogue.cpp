// Loading, publishing and looking up the message catalogue.
#include "native/online/catalogue.h"

#include <atomic>
#include <filesystem>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/strings.h"
#include "internal/base/scan.h"
#include "internal/base/utf8.h"

namespace online {

namespace {

// A line of 65535 bytes still loads, while one of 65536 makes the scanner fail.
constexpr size_t maxCatalogueLine = 65536;
constexpr std::string_view requiredKeys[] = {"INFOS_6", "ERROR_89", "SRV_MSG_0"};

// The static is built on first use. The atomic pointer lets a load swap tables while other threads
// read.
std::atomic<std::shared_ptr<const messageTable>>& published() {
  static std::atomic<std::shared_ptr<const messageTable>> table;
  return table;
}

}  // namespace

// The view points into this table's own strings, so the caller must hold the shared pointer for as
// long as it uses the text.
std::string_view messageTable::lookup(std::string_view key) const {
  auto it = texts_.find(key);
  return it == texts_.end() ? std::string_view() : std::string_view(it->second);
}

std::string messageTable::name(std::string_view kind, std::string_view arg) const {
  std::string key(kind);
  key += ':';
  key += arg;
  return std::string(lookup(key));
}

std::shared_ptr<const messageTable> messages() { return published().load(); }

base::Result<> LoadMessages(std::string_view cache) {
  const std::string path = base::PathToUTF8(base::PathFromUTF8(cache) / "chat" / "messages.tsv");
  auto data = base::ReadFile(path);
  if (!data) {
    // A missing file is a valid state that withdraws the table; other read errors return with the
    // published one untouched.
    if (data.error().Is(base::ErrorKind::NotFound)) {
      published().store(nullptr);
      return {};
    }
    return base::Fail(data.error());
  }
  std::map<std::string, std::string, std::less<>> texts;
  base::LineScanner lines(*data, maxCatalogueLine);
  for (;;) {
    TRY_ASSIGN(auto line, lines.Next());
    if (!line) break;
    size_t tab = line->find('\t');
    // A tab at 0 means an empty key. The npos test must come before substr, because npos + 1 wraps
    // to 0. A blank line has no tab and fails the load too.
    if (tab == 0 || tab == std::string_view::npos || !base::ValidUTF8(line->substr(tab + 1))) {
      return base::Failf("invalid language row in %s", path);
    }
    // When a key is repeated, the later row wins.
    texts.insert_or_assign(std::string(line->substr(0, tab)), std::string(line->substr(tab + 1)));
  }
  for (std::string_view key : requiredKeys) {
    auto it = texts.find(key);
    if (it == texts.end() || it->second.empty()) return base::Failf("incomplete language cache: %s", path);
  }
  // Publishing comes after every check, so readers see the old table or the complete new one.
  published().store(std::make_shared<const messageTable>(std::move(texts)));
  return {};
}

std::string noticeLabel(std::string_view key, std::string_view def) {
  auto table = messages();
  // The local pointer keeps the table alive until the text is copied, even if another load
  // publishes meanwhile.
  std::string_view text = table ? table->lookup(key) : std::string_view();
  return std::string(text.empty() ? def : text);
}

std::string Text(std::string_view key, std::string_view def) {
  auto table = messages();
  std::string_view text = table ? table->lookup(key) : std::string_view();
  return text.empty() ? std::string(def) : base::ReplaceAll(text, "<br>", "\n");
}

}  // namespace online
