// Reading notice markup and keeping the chat's notice dialog.
#include "native/online/notices.h"

#include "internal/base/html.h"
#include "native/online/catalogue.h"
#include "native/online/fields.h"

namespace online {

namespace {

bool asciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The length of the tag at s[at] ("<", optional "/", a letter, anything but
// ">", then ">"), or 0 when none starts there.
size_t tagLength(std::string_view s, size_t at) {
  if (s[at] != '<') return 0;
  size_t k = at + 1;
  if (k < s.size() && s[k] == '/') ++k;
  if (k >= s.size() || !asciiLetter(s[k])) return 0;
  size_t close = s.find('>', k + 1);
  return close == std::string_view::npos ? 0 : close + 1 - at;
}

// Changes ASCII letters only, so the bytes of accented characters stay intact.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return out;
}

constexpr std::string_view blueFont = "<font color=\"#0000ff\">";

}  // namespace

// Cuts the markup at its tags and gives each stretch of text the style in force there. Styles are
// switches, not a stack: in "<b><b>x</b>y" the y is already plain. Unknown tags vanish and their
// text stays.
Message parseNotice(std::string_view markup) {
  std::vector<NoticeRun> runs;
  NoticeRun style;
  auto add = [&](std::string text) {
    if (text.empty()) return;
    NoticeRun r = style;
    r.Text = std::move(text);
    runs.push_back(std::move(r));
  };
  size_t textStart = 0;
  for (size_t k = 0; k < markup.size();) {
    size_t len = tagLength(markup, k);
    if (len == 0) {
      ++k;
      continue;
    }
    // Unescaped only after the tags are found, so "&lt;b&gt;" comes out as the text "<b>" and does
    // not switch to bold.
    add(base::UnescapeHTML(markup.substr(textStart, k - textStart)));
    std::string tag = lower(markup.substr(k, len));
    if (tag == "<b>") style.Bold = true;
    else if (tag == "</b>") style.Bold = false;
    else if (tag == "<u>") style.Underline = true;
    else if (tag == "</u>") style.Underline = false;
    else if (tag == "<br>") add("\n");
    else if (tag == blueFont) style.Blue = true;
    else if (tag == "</font>") style.Blue = false;
    k += len;
    textStart = k;
  }
  add(base::UnescapeHTML(markup.substr(textStart)));

  Message m;
  m.Channel = "i";
  for (const auto& r : runs) m.Text += r.Text;
  // A single unstyled run says no more than Text does, so runs stays null unless there is a line
  // break.
  bool styled = runs.size() == 1 && (runs[0].Bold || runs[0].Underline || runs[0].Blue);
  if (runs.size() > 1 || styled || m.Text.find('\n') != std::string::npos) {
    m.runs = std::make_shared<const std::vector<NoticeRun>>(std::move(runs));
  }
  return m;
}

Message soulMessage() {
  Message m = parseNotice(noticeLabel(
      "SRV_MSG_12", "Tu as succombé à tes blessures. Tu peux attendre un prêtre ou libérer ton âme (/release)."));
  m.Notice = 1;
  return m;
}

SoulQuestion SoulPrompt() {
  return {
      noticeLabel("INFORMATIONS", "Informations"),
      soulMessage().Text + "\n\n" + noticeLabel("DO_U_RELEASE_NOW", "Veux-tu libérer ton âme maintenant ?"),
      noticeLabel("YES", "Oui"),
      noticeLabel("NO", "Non"),
  };
}

void Chat::inform(Message body) {
  // Each notice replaces the one before; the revision counts on from the old dialog, so two equal
  // notices in a row still differ.
  Dialog = NoticeDialog{false, Dialog.Revision + 1, noticeLabel("INFORMATIONS", "Informations"), std::move(body)};
}

void Chat::rankNotices(std::string_view packet) {
  if (!packet.starts_with("Im0")) return;
  // Each piece is handled as a packet of its own: "Im082;5|83" gives "Im082;5" and "Im083". If
  // both have a text, the last one stays in the dialog. A piece without a valid number differs
  // from 82 and 83 and is skipped.
  for (std::string_view piece : base::Split(packet.substr(3), '|')) {
    auto id = unsignedDecimal(piece.substr(0, piece.find(';')));
    if (id != 82 && id != 83) continue;
    Message m = systemMessage("Im0" + std::string(piece));
    if (!m.Text.empty()) inform(std::move(m));
  }
}

void Chat::disconnected() {
  // Without a recorded reason, the current dialog is left as it is.
  if (disconnectReason.Text.empty()) return;
  std::string prefix = noticeLabel("DISCONNECT", "Connexion interrompue avec le serveur.") + "\n\n";
  Message body = disconnectReason;
  body.Text = prefix + disconnectReason.Text;
  // The prefix is put before both the plain text and the runs, so that the two agree. The reason's
  // runs are shared and const, hence a new vector; a reason without runs becomes one plain run.
  std::vector<NoticeRun> runs{NoticeRun{prefix}};
  if (disconnectReason.runs) {
    runs.insert(runs.end(), disconnectReason.runs->begin(), disconnectReason.runs->end());
  } else {
    runs.push_back(NoticeRun{disconnectReason.Text});
  }
  body.runs = std::make_shared<const std::vector<NoticeRun>>(std::move(runs));
  Dialog = NoticeDialog{true, Dialog.Revision + 1, noticeLabel("CONNECTION", "Connexion"), std::move(body)};
}

}  // namespace online
