// The contact list: the server's lists of friends, enemies and ignored
// players, friends coming online and leaving, and the requests that change
// the lists.
#include <set>

#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "native/online/chat_request.h"
#include "native/online/fields.h"
#include "native/online/session.h"

namespace online {

namespace {

// The limit counts bytes, so "É" uses up two of the 128.
constexpr size_t maxNameBytes = 128;

bool validKind(std::string_view kind) { return kind == "friend" || kind == "enemy" || kind == "ignore"; }

// The entries of a "cLK|" list; none when any entry is invalid.
std::optional<std::vector<Contact>> contactList(std::string_view entries) {
  // The list is built aside and returned whole, so one bad entry costs the caller nothing it
  // already holds.
  std::vector<Contact> list;
  std::set<int64_t> seen;
  for (std::string_view entry : base::Split(entries, '|')) {
    auto f = splitAtMost(entry, ';', 4);
    // A surplus field, as in "12;friend;Bob;1;x", makes the entry invalid just as a missing one
    // does.
    if (f.size() != 4 || !validKind(f[1]) || !validContactName(f[2]) || (f[3] != "0" && f[3] != "1")) {
      return std::nullopt;
    }
    auto id = unsignedDecimal(f[0]);
    // insert reports false for an id already seen, so a repeated id refuses the whole list.
    if (!id || *id == 0 || !seen.insert(*id).second) return std::nullopt;
    // "13;enemy;Eve;1" is accepted but stored as offline; the flag counts for friends alone.
    list.push_back(Contact{*id, std::string(f[1]), std::string(f[2]), f[1] == "friend" && f[3] == "1"});
  }
  return list;
}

}  // namespace

bool validContactName(std::string_view name) {
  if (name.empty() || name.size() > maxNameBytes || !base::ValidUTF8(name) || hasControl(name)) return false;
  if (name.find_first_of(";|") != std::string_view::npos) return false;
  // Stepping by decoded rune finds white space of several bytes too. The UTF-8 check above has to
  // come first, since the loop relies on whole runes.
  for (size_t pos = 0; pos < name.size();) {
    auto d = base::DecodeRune(name, pos);
    if (base::IsSpace(d.rune)) return false;
    pos += d.size;
  }
  return true;
}

// A bare "cLK" empties the list, "cLK|" replaces it, and "cLP" changes the online state of one
// friend and tells the chat log.
void State::updateContacts(std::string_view packet, base::Time now) {
  if (packet == "cLK") {
    Contacts.clear();
    return;
  }
  if (packet.starts_with("cLK|")) {
    // An invalid list leaves the previous contacts in place.
    if (auto list = contactList(packet.substr(4))) Contacts = std::move(*list);
    return;
  }
  if (!packet.starts_with("cLP")) return;
  std::string_view rest = packet.substr(3);
  size_t bar = rest.find('|');
  // Exactly one character may follow the bar: "12|1" has the bar at 2 and size 4, while "12|10"
  // has size 5 and is dropped.
  if (bar == std::string_view::npos || rest.size() != bar + 2) return;
  auto id = unsignedDecimal(rest.substr(0, bar));
  const char state = rest[bar + 1];
  if (!id || (state != '0' && state != '1')) return;
  const bool online = state == '1';
  for (Contact& c : Contacts) {
    // Skipping a friend already in that state keeps a repeated packet from logging a second line.
    if (c.ID != *id || c.Kind != "friend" || c.Online == online) continue;
    c.Online = online;
    online::Message line;
    line.Channel = "i";
    line.Text = c.Name + (online ? " est en ligne." : " est hors ligne.");
    appendMessage(std::move(line), now);
    return;
  }
}

base::Result<> Session::RefreshContacts() { return sendChatRequest("cL"); }

base::Result<> Session::AddContact(std::string_view kind, std::string_view name) {
  // Outer spaces are forgiven by trimming first; a space inside the name still fails the check.
  name = base::TrimSpace(name);
  if (!validKind(kind) || !validContactName(name)) return base::Fail("contact invalide");
  return sendChatRequest("cL+" + std::string(kind) + "|" + std::string(name));
}

base::Result<> Session::RemoveContact(std::string_view name) {
  name = base::TrimSpace(name);
  if (!validContactName(name)) return base::Fail("nom de contact invalide");
  return sendChatRequest("cL-" + std::string(name));
}

}  // namespace online
