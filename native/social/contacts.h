// The contacts window: the server's three contact lists (friends, enemies,
// ignored characters) on the stage, with the name field that adds to the
// current list, the remove crosses, the trade invitation to an online
// friend on the map and the private message that comes back as the
// outcome's whisper; and Hidden, which tells the chat log and the speech
// bubbles which lines to leave out.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/online/contacts.h"
#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/ui/frame.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace social {

// What the contacts window asks of the session: the list, and a trade
// with a listed player on the map.
struct Requests {
  online::ContactRequests& contacts;
  online::TradeRequests& trade;
  // Whether a session stands behind the requests (false offline).
  bool online = true;
};

struct Contacts {
  bool Open = false;
  // The name chosen for a private message; the outcome hands it over.
  std::string Whisper;

  // 0 friends, 1 enemies, 2 ignored.
  int64_t tab = 0;
  // The first visible row of each column.
  std::array<int64_t, 2> first{};
  std::string draft;
  // The message line; the tab's hint when empty.
  std::string notice;
  bool focus = false;
  // When the lists were last asked for; zero: at once.
  base::Time refreshed;
  view::TileRef icon;

  // Stages hud/UI_BannerFriendsIcon.png; an error names the file.
  base::Result<> Prepare(view::Batch& b, const std::filesystem::path& art);
  void Show();
  void close();
  ui::Want Wants(const ui::Frame&) const { return Open ? ui::Everything : ui::Want{}; }
  ui::Outcome Frame(ui::Frame& f, Requests& r);
  // One frame; server none offline.
  void draw(view::Batch& b, Requests* server, const window::Input& in, const online::State& state, base::Time now);
  void add(Requests* server, const online::State& state);
  void remove(const std::string& name, Requests* server);
  // The current tab's contacts: on the friends tab the online ones, then
  // the others; each sorted by lower-case name, then id.
  std::array<std::vector<const online::Contact*>, 2> split(const online::State& state) const;

 private:
  // The columns of split as positions in the contact list, and the column
  // titles, kept until the list, the tab or a column's length changes.
  std::vector<online::Contact> seen_;
  int64_t seenTab_ = -1;
  std::array<std::vector<size_t>, 2> columns_;
  std::array<std::string, 2> titles_;
  std::array<int64_t, 2> titled_{-1, -1};
  std::array<const char*, 2> titleOf_{};
};

// Whether a chat line is left out: its author is an enemy or ignored,
// ignoring case, and it is not on the channels "i" or "T".
bool Hidden(const std::vector<online::Contact>& contacts, const online::Message& message);

// The typing filter of the name field: characters below 33, ";", "|" and
// DEL are dropped, and the draft is cut at 20 characters.
std::string typed(std::string_view draft, std::string_view text, bool backspace);

}  // namespace social
