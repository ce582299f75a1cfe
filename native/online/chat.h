// The chat log records: one line (chat, system or notice body), its styled
// runs, the notice dialog and the log itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/clock.h"
#include "native/online/items.h"

namespace online {

// The kind of a system line: 0 information, 1 an error or server message,
// 2 a PvP notice.
using NoticeKind = uint8_t;

struct NoticeRun {
  std::string Text;
  bool Bold = false;
  bool Underline = false;
  bool Blue = false;
  friend bool operator==(const NoticeRun&, const NoticeRun&) = default;
};

struct Message {
  // A line of the combat log, which the chat screen can hide.
  bool CombatEffect = false;
  // Empty for system lines.
  std::string Name;
  // HTML character references already decoded.
  std::string Text;
  // One character for chat lines ("*" default, "$" party, "%" guild, ...),
  // "i" for information lines.
  std::string Channel;
  // The sender's actor id, 0 for system lines.
  int64_t ID = 0;
  NoticeKind Notice = 0;
  // Module-private: the markup runs of a styled line, shared by every copy
  // of the line and never changed once the line is made. Read through Runs.
  std::shared_ptr<const std::vector<NoticeRun>> runs;
  // Module-private: the data of the linked items.
  std::string itemData;

  // A copy of the runs; empty for a plain line.
  std::vector<NoticeRun> Runs() const { return runs ? *runs : std::vector<NoticeRun>{}; }
  // The items the line links (id 0, quantity 1, slot -1); empty when its
  // item data is missing or does not match the markers of its text.
  std::vector<Item> ItemLinks() const;
};

// An information line ("i") of the chat with that text.
inline Message information(std::string text, NoticeKind notice = 0) {
  Message line;
  line.Channel = "i";
  line.Text = std::move(text);
  line.Notice = notice;
  return line;
}

struct NoticeDialog {
  // Set only on the lost-connection dialog.
  bool OnClose = false;
  // One more than the previous dialog's; 0 when no dialog was ever set.
  uint64_t Revision = 0;
  std::string Title;
  Message Body;
};

struct Chat {
  // Oldest first, at most 100 lines.
  std::vector<Message> Messages;
  // The arrival time of each line; a zero time means unknown.
  std::vector<base::Time> ReceivedAt;
  uint64_t GuildRevision = 0;
  NoticeDialog Dialog;
  uint64_t SoulRevision = 0;
  // Module-private: the last server message that says why the server
  // disconnects.
  Message disconnectReason;
  // Compared without regard to case.
  std::vector<std::string> SessionIgnores;

  // The lists are values, so a copy shares none of them; message runs stay
  // shared, as they never change.
  Chat Clone() const { return *this; }

  // Sets the notice dialog to an information box with the message as body.
  void inform(Message body);
  // Shows the information notices 82 and 83 of an "Im0" packet as dialogs.
  void rankNotices(std::string_view packet);
  // Shows the lost-connection dialog when the server said why.
  void disconnected();
  // Logs a line received at now, dropping the oldest beyond MaxMessages,
  // and gives the stored line.
  const Message& appendMessage(Message line, base::Time now);
  // The position of the first session-ignored name equal to name without
  // regard to case; -1 when there is none.
  int sessionIgnoreIndex(std::string_view name) const;
};

inline constexpr size_t MaxMessages = 100;

}  // namespace online
