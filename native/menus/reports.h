// The report list page: the page's copy of the session's report list, its
// layout into entries, the per-frame tick that notices new lists, refusals,
// silence and the outcome of a go-to, and the administrator actions. Whether
// the page acts as an administrator's comes from the list the server sent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"
#include "native/menus/captions.h"
#include "native/online/feedback.h"
#include "native/online/requests.h"
#include "native/ui/kit.h"

namespace menus {

struct ReportItem {
  online::BugReport report;
  // Top of the entry in the laid-out list.
  double y = 0;
  std::string head;
  std::vector<std::string> lines;
};

struct ReportsUI {
  online::Reports list;
  // Absent: the list is laid out again at the next draw.
  std::optional<std::vector<ReportItem>> items;
  double height = 0;
  int scroll = 0;
  base::Time askedAt;
  std::string status;
  bool gotoWait = false;
  int64_t gotoSeq = 0;
  base::Time gotoAt;
  Captions captions;
};

// "Réglé" or "En attente".
std::string_view reportState(bool handled);
// "DD/MM/YYYY hh:mm · character · carte m, case c", in local time.
std::string reportHead(const online::BugReport& r);
// The entries for a column of width stage units.
void layoutReports(ReportsUI& u, double width, const ui::kit::Kit& k);
int reportsMaxScroll(double height);

// What the menu does after a frame of the page.
enum class ReportsOutcome { none, closeMenu };

// The page opened, or refreshed: asks for the list; r is null without a
// session.
void reportsOpened(ReportsUI& u, online::FeedbackRequests* r, base::Time now);
// The per-frame step; pageOpen: the menu shows this page. A refused go-to
// adds its notice to the chat.
void reportsTick(ReportsUI& u, online::FeedbackRequests* r, bool pageOpen, base::Time now);
void setReportHandled(ReportsUI& u, online::FeedbackRequests* r, int64_t id, bool handled);
void closeReport(ReportsUI& u, online::FeedbackRequests* r, int64_t id);
// True when the request went out and the menu closes to show the move.
bool gotoReport(ReportsUI& u, online::FeedbackRequests* r, int64_t id, base::Time now);

// Page 12 on the stage kit. In the live pass the wheel scrolls and a click
// runs an administrator action, the refresh or the closing.
ReportsOutcome drawReports(ReportsUI& u, const ui::kit::Kit& k, bool live, online::FeedbackRequests* r, base::Time now);

}  // namespace menus
