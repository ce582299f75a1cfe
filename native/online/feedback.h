// The session's record of the feedback channel beside the game: news notes,
// the answer to a bug report, and the reports a reviewer lists. It lives
// beside the game state, outside the frame's snapshot and the hand-off
// record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"

namespace online {

struct NewsNote {
  // Never empty; the news page reads the note's date from it.
  std::string ID;
  std::string Title;
  std::string Body;
};

struct BugReply {
  // Answers received on this session; a new answer changes it.
  int64_t Seq = 0;
  // The answer character: '0' too soon (see Wait), '1' recorded, '2' the
  // text was refused, anything else not recorded.
  uint8_t Code = 0;
  // Seconds to wait with code '0'; 0 otherwise.
  int64_t Wait = 0;
};

struct BugReport {
  int64_t ID = 0;
  int64_t Map = 0;
  int64_t Cell = 0;
  bool Handled = false;
  // Only the wall-clock reading is meaningful.
  base::Time Created;
  std::string Character;
  std::string Message;
};

struct Reports {
  // The last complete list, in the server's order.
  std::vector<BugReport> List;
  // The player may act on the reports.
  bool Admin = false;
  // A complete list has arrived.
  bool Done = false;
  // Raised by every complete list and every refusal.
  int64_t Seq = 0;
  // The last answer refused a report action.
  bool Error = false;
};

// The most reports one list keeps while it is being received; further
// ones are dropped until the list ends.
inline constexpr size_t MaxBuildingReports = 1000;
// The most news notes kept; further ones are dropped until a new list.
inline constexpr size_t MaxNewsNotes = 200;

struct feedback {
  // The news list was asked for on this session.
  bool asked = false;
  // The last news list is complete.
  bool done = false;
  std::vector<NewsNote> notes;
  BugReply reply;
  // A bug report was sent and awaits its answer.
  bool pending = false;
  online::Reports reports;
  // The reports of a list still arriving.
  std::vector<BugReport> building;

  // Reads the packets of the channel; true when the packet was one.
  bool packet(std::string_view text);
};

}  // namespace online
