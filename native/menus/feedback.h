// What the news, bug report and report list pages share: the feedback
// record of the menu, the session requests the menus use, and the bug
// report page with its sending, replies and silence.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"
#include "native/menus/news.h"
#include "native/menus/reports.h"
#include "native/online/requests.h"
#include "native/ui/kit.h"

namespace menus {

// The session operations of the menus: the feedback channel.
using Requests = online::FeedbackRequests;

struct FeedbackUI {
  // The session whose automatic news check is done; 0 none.
  uint64_t checked = 0;
  std::vector<online::NewsNote> notes;
  // Absent: the page lays the notes out again.
  std::optional<NewsLayout> lines;
  int scroll = 0;
  // The bug report being written, at most bugReportLimit code points.
  std::vector<char32_t> text;
  std::string status;
  // A report was sent and its answer is awaited.
  bool sending = false;
  // The report got no answer in time: an answer that still comes counts
  // for it, unless another report was sent since.
  bool silent = false;
  int64_t sentSeq = 0;
  base::Time sentAt;
  // The pages' catalogue captions.
  Captions captions;
  ReportsUI reports;

  // The wrapped lines of the field, kept while the text and the caret stay.
  std::vector<char32_t> shownText;
  bool shownCaret = false;
  bool shownValid = false;
  std::vector<std::string> shown;
  // The counter's text and the length it was made for.
  std::string counter;
  size_t counterFor = size_t(-1);
};

// Takes the session's notes into the page and remembers the first one's
// key in the news file (none when newsFile is empty).
void refreshNews(FeedbackUI& f, Requests* r, const std::filesystem::path& newsFile);

// Sends the text with the version as its title.
void sendBugReport(FeedbackUI& f, Requests* r, std::string_view version, base::Time now);
// The answer to a sent report, or its silence; true when the server
// recorded it (the text is cleared and the chat told).
bool bugReplyTick(FeedbackUI& f, Requests& r, base::Time now);

enum class FeedbackOutcome { none, send, closeMenu };
// Page 11 on the stage kit; in the live pass a click on "Envoyer" asks to
// send, one on the cancel button or the close box to close the menu.
FeedbackOutcome drawBugReport(FeedbackUI& f, const ui::kit::Kit& k, bool live, base::Time now);

}  // namespace menus
