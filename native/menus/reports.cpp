/*
 * Lays out the player's or administrator's bug reports, draws them in a clipped scrolling band and
 * sends the requests that clicks ask for. Requests report only a failed sending at once; what the
 * server made of them shows later as a list with a new sequence number, which reportsTick picks
 * up. ReportsUI carries the state between frames, and dropping its items makes the next draw lay
 * the list out again.
 */
#include "native/menus/reports.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "internal/base/system.h"
#include "native/menus/general.h"
#include "native/online/catalogue.h"

namespace menus {

namespace {

// Used both for an unanswered list request and for an unanswered go-to.
constexpr auto silence = std::chrono::milliseconds(15000);
// Also works as a state: reportsTick compares the status with this text to tell whether a first
// list is still awaited.
constexpr const char* loading = "Chargement…";
constexpr const char* noServer = "Pas de connexion au serveur.";
constexpr const char* cannotSend = "Envoi impossible : ";
// The band the entries are clipped to, and the column.
constexpr double bandTop = 90, bandBottom = 452, column = 139, columnWidth = 448;

// Replacing the status also ends the wait for a first list, so the silence message can't overwrite
// this error.
void failed(ReportsUI& u, const base::Error& e) { u.status = cannotSend + e.Message(); }

}  // namespace

std::string_view reportState(bool handled) { return handled ? "Réglé" : "En attente"; }

std::string reportHead(const online::BugReport& r) {
  const std::tm local = base::sys::LocalTime(r.Created.UnixNano() / 1'000'000'000).value_or(base::sys::LocalTm{}).tm;
  char date[32];
  // The date takes 16 characters, as in "05/03/2024 14:07", well within the buffer.
  std::strftime(date, sizeof date, "%d/%m/%Y %H:%M", &local);
  return std::string(date) + " · " + r.Character + " · carte " + std::to_string(r.Map) + ", case " +
         std::to_string(r.Cell);
}

// The steps must match what drawReports draws: 16 for the head, 13 a line, 24 for the
// administrator's buttons and 10 of gap. After a two-line message the next entry starts at 4 + 52
// = 56, or at 80 for an administrator. The 8 taken off the width leaves 4 on each side of the
// message.
void layoutReports(ReportsUI& u, double width, const ui::kit::Kit& k) {
  if (!u.items) u.items.emplace();
  u.items->clear();
  double y = 4;
  for (const online::BugReport& r : u.list.List) {
    ReportItem item{r, y, reportHead(r), k.Wrap(ui::kit::TextNormal, r.Message, width - 8)};
    y += 13 * double(item.lines.size()) + 16 + (u.list.Admin ? 24 : 0) + 10;
    u.items->push_back(std::move(item));
  }
  u.height = y;
}

// 362 is the height of the band, 452 - 90, and a row is 14. Adding 0.999 before truncating rounds
// a part row up: 376 gives 1 and 377 gives 2. Shorter lists give 0.
int reportsMaxScroll(double height) {
  const int m = int(std::trunc((height - 362) / 14 + 0.999));
  return m < 1 ? 0 : m;
}

void reportsOpened(ReportsUI& u, online::FeedbackRequests* r, base::Time now) {
  u.items.reset();
  u.scroll = 0;
  u.status = loading;
  if (!r) {
    u.status = noServer;
    return;
  }
  u.list = r->Reports();
  // A list already received stays on show while the new request travels, without the loading text.
  if (u.list.Done) u.status.clear();
  if (auto sent = r->RequestReports(); !sent) {
    failed(u, sent.error());
  } else {
    // Set only when the request left, as the silence is measured from here.
    u.askedAt = now;
  }
}

// The go-to is settled before the new list is moved into u.list, since both steps read the same
// copy.
void reportsTick(ReportsUI& u, online::FeedbackRequests* r, bool pageOpen, base::Time now) {
  if (!r) return;
  // The list is copied only when it changed; Done changes only with Seq.
  const int64_t seq = r->ReportsSeq();
  std::optional<online::Reports> got;
  if (seq != u.list.Seq) got = r->Reports();
  if (u.gotoWait) {
    if (seq > u.gotoSeq) {
      // Without a fresh copy the held list already has this sequence number, so its own error flag
      // is the answer.
      if (got ? got->Error : u.list.Error) {
        r->UpdateNotice(
            "Téléportation impossible : le personnage est occupé "
            "(combat, échange…) ou la carte n'existe plus.");
      }
      u.gotoWait = false;
    } else if (now.Sub(u.gotoAt) > silence) {
      // Silence ends the wait without a notice.
      u.gotoWait = false;
    }
  }
  if (got) {
    const bool refused = got->Error;
    u.list = std::move(*got);
    u.items.reset();
    u.status = refused ? "Action refusée par le serveur." : "";
  } else if (pageOpen && !u.list.Done && u.status == loading && now.Sub(u.askedAt) > silence) {
    u.status = "Pas de réponse : le serveur n'est peut-être pas à jour.";
  }
}

void setReportHandled(ReportsUI& u, online::FeedbackRequests* r, int64_t id, bool handled) {
  if (!r) return;
  if (auto sent = r->SetReportHandled(id, handled); !sent) failed(u, sent.error());
}

void closeReport(ReportsUI& u, online::FeedbackRequests* r, int64_t id) {
  if (!r) return;
  if (auto sent = r->CloseReport(id); !sent) failed(u, sent.error());
}

bool gotoReport(ReportsUI& u, online::FeedbackRequests* r, int64_t id, base::Time now) {
  if (!r) return false;
  // Read before sending, so that a list arriving during the call already counts as newer.
  const int64_t seq = r->ReportsSeq();
  if (auto sent = r->GotoReport(id); !sent) {
    failed(u, sent.error());
    return false;
  }
  u.gotoWait = true;
  u.gotoSeq = seq;
  u.gotoAt = now;
  return true;
}

ReportsOutcome drawReports(ReportsUI& u, const ui::kit::Kit& k, bool live, online::FeedbackRequests* r,
                           base::Time now) {
  const bool admin = u.list.Admin;
  k.Shade(10);
  k.Window(admin ? "Signalements (admin)" : "Mes signalements", 126, 40, 490, 470);
  k.Close(593, 48);
  k.Text(ui::kit::TextNormal,
         admin ? "Signalements de tous les joueurs. « Fermer » en retire un "
                 "pour tout le monde."
               : "Tes signalements. Un bug réglé reste affiché 7 jours.",
         column, 70, columnWidth, 20);
  k.Box(0xC9BF9D, 135, 88, 470, 366);
  if (!u.items && u.list.Done) layoutReports(u, columnWidth, k);
  const int largest = reportsMaxScroll(u.height);
  if (live) {
    u.scroll = int(k.Scroll(u.scroll, largest, 25, 3 * k.Wheel(), 591, bandTop, bandBottom - bandTop));
  } else {
    k.ScrollBar(591, bandTop, bandBottom - bandTop, u.scroll, largest, 25);
  }
  // A new list may be shorter than the old one, so the kept scroll is brought back into range in
  // both passes.
  u.scroll = std::clamp(u.scroll, 0, largest);

  // The administrator action a click picked: 0 none, 1 the first button, 2
  // "Fermer", 3 "Y aller".
  int action = 0;
  const online::BugReport* picked = nullptr;
  const bool click = live && k.Clicked();
  const double mx = k.MouseX(), my = k.MouseY();
  if (u.items) {
    k.Clip(
        [&] {
          for (size_t i = 0; i < u.items->size(); ++i) {
            const ReportItem& e = (*u.items)[i];
            const double n = double(e.lines.size());
            // Scrolling counts rows of 14: the first entry, at y 4, is drawn at 94, and at 66
            // after two rows.
            const double t = e.y + bandTop - 14.0 * u.scroll;
            // Skips entries wholly outside the band; the 34 covers the button row and the gap.
            if (t + 16 + 13 * n + 34 < bandTop || t > bandBottom) continue;
            if (i > 0) k.Box(0x93866C, column, t - 6, columnWidth, 1);
            k.Text(ui::kit::TextBold, e.head, column, t, columnWidth - 80, 20);
            k.Text(ui::kit::TextRight, reportState(e.report.Handled), column, t, columnWidth, 20);
            for (size_t j = 0; j < e.lines.size(); ++j) {
              k.Text(ui::kit::TextNormal, e.lines[j], column + 4, t + 16 + 13 * double(j), columnWidth - 8, 20);
            }
            if (!admin) continue;
            const double b = t + 18 + 13 * n;
            // Distances from the column's right edge: buttons 70 wide with 8 between them, the
            // last ending on the edge.
            static constexpr double offsets[3] = {226, 148, 70};
            const char* captions[3] = {e.report.Handled ? "Rouvrir" : "Réglé", "Fermer", "Y aller"};
            // Clipping hides drawing but stops no click, so a button answers only when it lies
            // wholly inside the band.
            const bool inBand = b >= bandTop && b + 18 <= bandBottom;
            for (int a = 0; a < 3; ++a) {
              const double bx = column + columnWidth - offsets[a];
              k.Push(ui::kit::PushCraft, captions[a], true, bx, b, 70, 18);
              if (click && inBand && action == 0 && within(mx, my, bx, bx + 70, b, b + 18)) {
                action = a + 1;
                picked = &e.report;
              }
            }
          }
        },
        bandTop, bandBottom);
  }
  if (!u.status.empty()) {
    k.Text(ui::kit::TextBold, u.status, column, 458, columnWidth, 20);
  } else if (u.list.Done && u.list.List.empty()) {
    k.Text(ui::kit::TextCentered, "Aucun signalement pour l'instant.", column, 100, columnWidth, 20);
  }
  k.Push(ui::kit::PushCraft, "Actualiser", true, 266, 478, 100, 20);
  k.Push(ui::kit::PushCraft, u.captions("CLOSE", "Fermer"), true, 376, 478, 100, 20);
  if (picked) {
    // The entry may go with the list the request brings: keep what is needed.
    const int64_t id = picked->ID;
    const bool handled = picked->Handled;
    switch (action) {
      case 1: setReportHandled(u, r, id, !handled); break;
      case 2: closeReport(u, r, id); break;
      default: return gotoReport(u, r, id, now) ? ReportsOutcome::closeMenu : ReportsOutcome::none;
    }
    return ReportsOutcome::none;
  }
  if (!click) return ReportsOutcome::none;
  if (within(mx, my, 266, 366, 478, 498)) {
    // Opening resets the scroll, but a refresh should keep the reader's place; the next draw
    // clamps it if the list shrank.
    const int kept = u.scroll;
    reportsOpened(u, r, now);
    u.scroll = kept;
  } else if (within(mx, my, 376, 476, 478, 498) || within(mx, my, 593, 605, 48, 60)) {
    return ReportsOutcome::closeMenu;
  }
  return ReportsOutcome::none;
}

}  // namespace menus
