/*
 * Runs the news, bug report and report list pages, numbered 10 to 12, on the shared FeedbackUI
 * record and the session's requests, which are null without a session. feedbackTick takes in
 * replies and news, feedbackInput runs a page live to find clicks, and drawFeedbackPage draws it
 * for display. A bug report goes from sendBugReport to bugReplyTick, which settles it by its reply
 * or by a timeout that makes the page usable again.
 */
#include "native/menus/feedback.h"

#include <chrono>

#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/utf8.h"
#include "native/menus/bug_report.h"
#include "native/menus/general.h"
#include "native/menus/menus.h"
#include "native/online/catalogue.h"

namespace menus {

namespace {

constexpr auto silence = std::chrono::milliseconds(15000);
constexpr size_t shownLines = 11;

std::string utf8(const std::vector<char32_t>& text) {
  std::string s;
  s.reserve(text.size());
  for (char32_t r : text) base::AppendRune(s, r);
  return s;
}

bool blank(const std::vector<char32_t>& text) {
  for (char32_t r : text)
    if (r != ' ' && r != '\n' && r != '\t' && r != '\r' && r != '\v' && r != '\f') return false;
  return true;
}

}  // namespace

void refreshNews(FeedbackUI& f, Requests* r, const std::filesystem::path& newsFile) {
  if (!r) return;
  auto [notes, done] = r->News();
  if (notes.empty()) return;
  f.notes = std::move(notes);
  f.lines.reset();
  if (newsFile.empty()) return;
  const online::NewsNote& first = f.notes.front();
  const std::string key = newsKey(first.ID, first.Title, first.Body);
  if (loadNewsSeen(newsFile) == key) return;
  if (auto saved = saveNewsSeen(newsFile, key); !saved) base::Logf("%v", saved.error());
}

void sendBugReport(FeedbackUI& f, Requests* r, std::string_view version, base::Time now) {
  if (!r) {
    f.status = "Pas de connexion au serveur.";
    return;
  }
  // Read before sending: a quick reply already counted in this number would never exceed it and
  // would be missed.
  const int64_t seq = r->BugReply().first.Seq;
  if (auto sent = r->ReportBug(version, utf8(f.text)); !sent) {
    f.status = "Envoi impossible : " + sent.error().Message();
    return;
  }
  f.sending = true;
  f.silent = false;
  f.sentSeq = seq;
  f.sentAt = now;
  // Must be empty, as bugReplyTick times a report out just while no status is set.
  f.status.clear();
}

bool bugReplyTick(FeedbackUI& f, Requests& r, base::Time now) {
  if (!f.sending && !f.silent) return false;
  const auto [reply, awaited] = r.BugReply();
  // With 4 noted at sending, a reply numbered 4 is an older one and 5 settles the report, even
  // after the timeout.
  if (reply.Seq > f.sentSeq) {
    // The wait ends whatever the code. The text is cleared for '1' alone, so after a refusal the
    // player can send it again.
    f.sending = f.silent = false;
    switch (reply.Code) {
      case '0':
        f.status =
            base::Sprintf("Attends encore %d s avant d'envoyer un autre rapport.", std::max<int64_t>(reply.Wait, 1));
        return false;
      case '1':
        f.text.clear();
        f.status.clear();
        r.UpdateNotice("Merci ! Ton rapport de bug est envoyé.");
        return true;
      case '2': f.status = "Le texte est vide ou trop long."; return false;
      default: f.status = "Le serveur n'a pas enregistré le rapport. Réessaie plus tard."; return false;
    }
  }
  if (f.sending && awaited && now.Sub(f.sentAt) > silence && f.status.empty()) {
    // Waiting on would lock the page for the whole session: the text is
    // editable again and the session takes another report.
    f.status = "Pas de réponse : le serveur n'est peut-être pas à jour.";
    f.sending = false;
    // Keeps the reply check above running, so that a late answer is still taken.
    f.silent = true;
    r.StopAwaitingBugReply();
  }
  return false;
}

FeedbackOutcome drawBugReport(FeedbackUI& f, const ui::kit::Kit& k, bool live, base::Time now) {
  k.Shade(10);
  k.Window("Signaler un bug", 186, 110, 370, 320);
  k.Close(533, 118);
  k.Text(ui::kit::TextNormal, "Explique ce qui s'est passé et ce que tu faisais.", 199, 140, 344, 20);
  k.Text(ui::kit::TextNormal, "La version du jeu est jointe.", 199, 154, 344, 20);
  k.Box(0x93866C, 199, 178, 344, 160);
  k.Box(0xF7F4E8, 200, 179, 342, 158);
  const int64_t ms = now.UnixNano() / 1'000'000;
  // On for 500 ms, then off for 500: 1200 ms gives 2, shown, and 1700 ms gives 3, hidden.
  const bool caret = !f.sending && (ms / 500) % 2 == 0;
  // shownValid matters on the first frame, where an empty text without a caret equals the starting
  // values and would pass as already wrapped.
  if (!f.shownValid || f.shownCaret != caret || f.shownText != f.text) {
    std::string shown = utf8(f.text);
    if (caret) shown += '|';
    f.shown = k.Wrap(ui::kit::TextNormal, shown, 332);
    f.shownText = f.text;
    f.shownCaret = caret;
    f.shownValid = true;
  }
  // Keeps the end of the text in view, where typing happens: of 14 lines, indexes 3 to 13 are
  // drawn.
  const size_t from = f.shown.size() > shownLines ? f.shown.size() - shownLines : 0;
  for (size_t i = from; i < f.shown.size(); ++i) {
    k.Text(ui::kit::TextNormal, f.shown[i], 203, 181 + 13 * double(i - from), 336, 20);
  }
  if (f.text.empty() && !caret) k.Text(ui::kit::TextNormal, "Écris ici…", 203, 181, 336, 20);
  if (f.counterFor != f.text.size()) {
    f.counter = base::Sprintf("%d / %d", int64_t(f.text.size()), int64_t(bugReportLimit));
    f.counterFor = f.text.size();
  }
  k.Text(ui::kit::TextRight, f.counter, 199, 340, 344, 20);
  if (!f.status.empty()) k.Text(ui::kit::TextBold, f.status, 199, 356, 344, 20);
  const bool canSend = !f.sending && !blank(f.text);
  k.Push(ui::kit::PushCraft, f.sending ? "Envoi…" : "Envoyer", canSend, 266, 398, 100, 20);
  k.Push(ui::kit::PushCraft, f.captions("CANCEL_SMALL", "Annuler"), true, 376, 398, 100, 20);
  if (!live || !k.Clicked()) return FeedbackOutcome::none;
  const double x = k.MouseX(), y = k.MouseY();
  // These repeat the rectangles drawn above as left, right, top, bottom (266 + 100 is 366), so
  // both must be changed together.
  if (canSend && within(x, y, 266, 366, 398, 418)) return FeedbackOutcome::send;
  if (within(x, y, 376, 476, 398, 418) || within(x, y, 533, 545, 118, 130)) return FeedbackOutcome::closeMenu;
  return FeedbackOutcome::none;
}

// The menu's side: opening the pages, the per-frame step and the input
// passes of pages 10 to 12.

void MainMenu::feedbackOpened(Host& h, int p) {
  if (p == 10) {
    feedback.notes.clear();
    feedback.lines.reset();
    feedback.scroll = 0;
    refreshNews(feedback, h.Session(), newsPath(display.path));
  } else if (p == 11) {
    feedback.status.clear();
    h.StopTyping();
  } else if (p == 12) {
    h.StopTyping();
    reportsOpened(feedback.reports, h.Session(), h.Now());
  }
}

void MainMenu::feedbackTick(Host& h, KeyBindings& keys, base::Time now) {
  Requests* r = h.Session();
  if (!r) return;
  // bugReplyTick comes first in the condition because it must run even when the page is closed.
  if (bugReplyTick(feedback, *r, now) && open && page == 11) changeMenu(0, h, keys);
  reportsTick(feedback.reports, r, open && page == 12, now);
  // Fills a page that was opened before the session had its notes.
  if (open && page == 10 && feedback.notes.empty()) refreshNews(feedback, r, newsPath(display.path));
  const uint64_t session = h.SessionIdentity();
  if (feedback.checked == session) return;
  if (auto asked = r->RequestNews(); !asked) {
    base::Logf("%v", asked.error());
    // Marked as done despite the failure, or each tick would ask and log again.
    feedback.checked = session;
    return;
  }
  auto [notes, done] = r->News();
  // Returns without marking the session, so the check is repeated until the menu and panel are
  // closed and the fight is over.
  if (!done || open || h.Panel().open || h.Fighting()) return;
  feedback.checked = session;
  const std::filesystem::path file = newsPath(display.path);
  if (notes.empty() || file.empty()) return;
  const online::NewsNote& first = notes.front();
  // The key is not saved here; refreshNews does that when page 10 takes the notes.
  if (loadNewsSeen(file) != newsKey(first.ID, first.Title, first.Body)) changeMenu(10, h, keys);
}

bool MainMenu::feedbackInput(Host& h, KeyBindings& keys, const window::Input& in) {
  if (page == 11 && !feedback.sending) feedback.text = typeInto(std::move(feedback.text), bugReportLimit, in);
  view::Batch scratch;
  view::Batch& b = batch ? *batch : scratch;
  const size_t from = b.Vertices.size();
  const base::Time now = h.Now();
  bool close = false;
  FeedbackOutcome bug = FeedbackOutcome::none;
  ReportsOutcome list = ReportsOutcome::none;
  (skins ? *skins : fallbackSkins())
      .Stage(
          b,
          [&](ui::kit::Kit& k) {
            if (page == 10) close = drawNews(feedback, k, true);
            if (page == 11) bug = drawBugReport(feedback, k, true, now);
            if (page == 12) list = drawReports(feedback.reports, k, true, h.Session(), now);
          },
          in);
  // The live pass draws merely to find clicks, so its vertices are cut off again.
  b.Vertices.resize(from);
  // Outcomes are acted on after the stage pass, so the page does not change while it is being
  // drawn.
  if (bug == FeedbackOutcome::send) sendBugReport(feedback, h.Session(), h.ClientVersion(), now);
  if (close || bug == FeedbackOutcome::closeMenu || list == ReportsOutcome::closeMenu) changeMenu(0, h, keys);
  return true;
}

void MainMenu::drawFeedbackPage(Host& h, const ui::kit::Kit& k) {
  const base::Time now = h.Now();
  if (page == 10) drawNews(feedback, k, false);
  if (page == 11) drawBugReport(feedback, k, false, now);
  if (page == 12) drawReports(feedback.reports, k, false, h.Session(), now);
}

}  // namespace menus
