// The feedback channel: the news notes, the answers to bug reports and the
// report lists read from the server, and the session's requests of the
// channel. Texts travel escaped on the wire.
#include "native/online/feedback.h"

#include <atomic>

#include "internal/base/parse.h"
#include "internal/base/unicode.h"
#include "internal/base/utf8.h"
#include "native/online/fields.h"
#include "native/online/session.h"
#include "nouveautes/nouveautes.h"

namespace online {

namespace {

// Counted in characters on the trimmed text before escaping, so neither accents nor escapes use up
// more of the limit.
constexpr size_t maxReportRunes = 1000;
// A note is id, title and body; a report is id, handled, creation time, map, cell, character and
// message. The last part keeps any further bars.
constexpr size_t noteParts = 3, reportParts = 7;
// Creation times beyond this many seconds after 1970 read as unknown.
constexpr int64_t maxReportSeconds = 9'000'000'000;
constexpr int64_t nanosPerSecond = 1'000'000'000;

// For fields a report can do without: unreadable text counts as 0. The report's id is parsed
// apart, since a bad one drops the report.
int64_t numberOr0(std::string_view s) { return base::ParseInt(s).value_or(0); }

// A moment known only by its wall-clock reading, set against the process
// clock so that it compares with the moments the clock gives.
base::Time wallTime(int64_t seconds) {
  if (seconds <= 0 || seconds >= maxReportSeconds) return {};
  // The bound above keeps this product below 9e18, which fits in 64 signed bits.
  const int64_t wall = seconds * nanosPerSecond;
  const base::Time now = base::SystemClock().Now();
  // The monotonic reading is shifted by the same distance as the wall clock: a moment 10 s before
  // now gets now's reading minus 10 s, which may be negative.
  return base::Time(wall, now.Mono() + (wall - now.UnixNano()));
}

}  // namespace

// A malformed or surplus packet of a known kind still returns true: it is consumed and dropped.
// The bare "Zn" has to be tested before the prefix, which it matches too.
bool feedback::packet(std::string_view text) {
  if (text == "Zn") {
    done = true;
    return true;
  }
  if (text.starts_with("Zn")) {
    // The finished list stays readable until the first note of the next one arrives.
    if (done) {
      notes.clear();
      done = false;
    }
    const auto parts = splitAtMost(text.substr(2), '|', noteParts);
    if (parts.size() == noteParts && !parts[0].empty() && notes.size() < MaxNewsNotes) {
      // Unescaping comes after the split, so a "%7C" in a title becomes a bar without having
      // counted as a separator.
      notes.push_back({std::string(parts[0]), nouveautes::Unescape(parts[1]), nouveautes::Unescape(parts[2])});
    }
    return true;
  }
  if (text.starts_with("Zb") && text.size() > 2) {
    ++reply.Seq;
    reply.Code = uint8_t(text[2]);
    // "Zb030" gives code '0' and 30 seconds, while "Zb130" gives code '1' and no wait.
    reply.Wait = text[2] == '0' ? numberOr0(text.substr(3)) : 0;
    pending = false;
    return true;
  }
  if (text.starts_with("Zr")) {
    const auto p = splitAtMost(text.substr(2), '|', reportParts);
    if (p.size() != reportParts) return true;
    auto id = base::ParseInt(p[0]);
    if (!id || building.size() >= MaxBuildingReports) return true;
    BugReport r;
    r.ID = *id;
    r.Handled = p[1] == "1";
    r.Created = wallTime(numberOr0(p[2]));
    r.Map = numberOr0(p[3]);
    r.Cell = numberOr0(p[4]);
    r.Character = nouveautes::Unescape(p[5]);
    r.Message = nouveautes::Unescape(p[6]);
    building.push_back(std::move(r));
    return true;
  }
  if (text.starts_with("Zl") && text.size() == 3) {
    // The new value is complete before it is assigned, so Seq + 1 still reads the old count. Error
    // is cleared.
    reports = {std::move(building), text[2] == '1', true, reports.Seq + 1, false};
    // A moved-from vector has no guaranteed content; clearing makes the next list start empty.
    building.clear();
    return true;
  }
  if (text == "Ze") {
    ++reports.Seq;
    reports.Error = true;
    return true;
  }
  return false;
}

base::Result<> Session::RequestNews() {
  std::lock_guard lock(mu);
  // Having nothing to do counts as success. Without a connection, or after an error, asked stays
  // false.
  if (feedback.asked || state.Err || !conn) return {};
  feedback.asked = true;
  return send("Zn");
}

std::pair<std::vector<NewsNote>, bool> Session::News() {
  std::lock_guard lock(mu);
  return {feedback.notes, feedback.done};
}

base::Result<> Session::ReportBug(std::string_view title, std::string_view text) {
  const std::string_view body = base::TrimSpace(text);
  if (body.empty() || !base::ValidUTF8(body) || base::RuneCount(body) > maxReportRunes) {
    return base::Fail("invalid report");
  }
  std::lock_guard lock(mu);
  // One report at a time: the answer carries nothing to tell which report it belongs to.
  if (feedback.pending) return base::Fail("report already sent");
  if (!conn) return base::Fail("not connected");
  feedback.pending = true;
  // Escaping both parts leaves one plain bar in the packet, the one between title and body.
  auto sent = send("Zb" + nouveautes::Escape(title) + "|" + nouveautes::Escape(body));
  // A report that never left may be sent again.
  if (!sent) feedback.pending = false;
  return sent;
}

std::pair<BugReply, bool> Session::BugReply() {
  std::lock_guard lock(mu);
  return {feedback.reply, feedback.pending};
}

void Session::StopAwaitingBugReply() {
  std::lock_guard lock(mu);
  // An answer that comes later is still recorded, because packet() does not look at pending.
  feedback.pending = false;
}

// Does not take the lock itself; the requests below hold mu when they call it. A stored session
// error does not stop them.
base::Result<> Session::reportPacket(std::string_view packet) {
  if (!conn) return base::Fail("not connected");
  return send(packet);
}

base::Result<> Session::RequestReports() {
  std::lock_guard lock(mu);
  return reportPacket("Zl");
}

base::Result<> Session::SetReportHandled(int64_t id, bool handled) {
  std::lock_guard lock(mu);
  return reportPacket("Zh" + std::to_string(id) + "|" + (handled ? "1" : "0"));
}

base::Result<> Session::CloseReport(int64_t id) {
  std::lock_guard lock(mu);
  return reportPacket("Zc" + std::to_string(id));
}

base::Result<> Session::GotoReport(int64_t id) {
  std::lock_guard lock(mu);
  return reportPacket("Zg" + std::to_string(id));
}

// The return type is looked up outside the class and so names the struct, not this method.
Reports Session::Reports() {
  std::lock_guard lock(mu);
  return feedback.reports;
}

// Shared by all sessions of the process and atomic, so it needs no session lock. The first value
// is 1.
uint64_t Session::nextSerial() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

// Lets a caller notice a new answer without copying the list.
int64_t Session::ReportsSeq() {
  std::lock_guard lock(mu);
  return feedback.reports.Seq;
}

}  // namespace online
