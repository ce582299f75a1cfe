/*
 * Remembers which update note the player has seen and shows the notes in a scrolling window. A
 * note's key is kept in news.json, and a damaged or absent file counts as nothing seen. drawNews
 * lays the notes out once into f.lines and reuses that on later frames, so code that changes
 * f.notes must also reset f.lines. Scrolling counts in steps of 14 units, shared by drawNews and
 * newsMaxScroll.
 */
#include "native/menus/news.h"

#include "native/menus/feedback.h"

#include <sodium.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "internal/base/files.h"
#include "internal/base/unicode.h"
#include "internal/base/log.h"
#include "internal/base/strings.h"
#include "native/menus/general.h"
#include "native/online/catalogue.h"
#include "nouveautes/nouveautes.h"

namespace menus {

// The key is the id, '#' and 12 hex digits from the first 6 bytes of a SHA-256 over title, line
// feed and body. Editing a note's text thus gives it a new key. The line feed keeps "ab" + "c"
// apart from "a" + "bc".
std::string newsKey(std::string_view id, std::string_view title, std::string_view body) {
  crypto_hash_sha256_state st;
  crypto_hash_sha256_init(&st);
  crypto_hash_sha256_update(&st, reinterpret_cast<const unsigned char*>(title.data()), title.size());
  const unsigned char lf = '\n';
  crypto_hash_sha256_update(&st, &lf, 1);
  crypto_hash_sha256_update(&st, reinterpret_cast<const unsigned char*>(body.data()), body.size());
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&st, digest);
  static constexpr char hex[] = "0123456789abcdef";
  std::string key(id);
  key += '#';
  for (int i = 0; i < 6; ++i) {
    key += hex[digest[i] >> 4];
    key += hex[digest[i] & 15];
  }
  return key;
}

std::filesystem::path newsPath(const std::filesystem::path& displayPath) {
  if (displayPath.empty()) return {};
  return displayPath.parent_path() / "news.json";
}

// Every failure returns "". An unreadable file or a missing "seen" does so silently; bad JSON or a
// wrong type is thrown to the catch below and logged.
std::string loadNewsSeen(const std::filesystem::path& path) {
  auto text = base::ReadFile(path, 1 << 16);
  if (!text) return "";
  try {
    const nlohmann::json doc = nlohmann::json::parse(*text);
    if (!doc.is_object()) throw std::runtime_error("not a JSON object");
    const auto seen = doc.find("seen");
    if (seen == doc.end()) return "";
    if (!seen->is_string()) throw std::runtime_error("seen: not a string");
    return seen->get<std::string>();
  } catch (const std::exception& e) {
    base::Logf("news preferences ignored: %v", e.what());
    return "";
  }
}

base::Result<> saveNewsSeen(const std::filesystem::path& path, std::string_view key) {
  TRY(base::MakePrivateDir(path.parent_path()));
  const nlohmann::json doc = {{"seen", std::string(key)}};
  // With the default handler dump throws on invalid UTF-8; replace writes a substitute character
  // instead, so a badly encoded id cannot raise here.
  return base::WriteFileAtomic(path, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "news-*.tmp");
}

// y runs down from 4 in layout units, before scrolling. A note with a one-line title and one body
// line puts them at 4 (date), 18 and 36, and gives a height of 49 + 6 = 55.
void layoutNews(NewsLayout& out, const std::vector<online::NewsNote>& notes, double width, const ui::kit::Kit& k) {
  out.lines.clear();
  double y = 4;
  for (size_t n = 0; n < notes.size(); ++n) {
    const online::NewsNote& note = notes[n];
    if (n > 0) {
      out.lines.push_back({y + 8, 0, ui::kit::TextNormal, "", true});
      y += 18;
    }
    out.lines.push_back({y, 0, ui::kit::TextNormal, nouveautes::Date(note.ID), false});
    y += 14;
    for (const std::string& l : k.Wrap(ui::kit::TextTitle, note.Title, width)) {
      out.lines.push_back({y, 0, ui::kit::TextTitle, l, false});
      y += 18;
    }
    for (std::string_view piece : base::Split(note.Body, '\n')) {
      const std::string_view line = base::TrimSpace(piece);
      if (line.empty()) continue;
      // A heading is not wrapped: it takes one line, set 5 units lower to part it from the text
      // above.
      if (line.starts_with("## ")) {
        out.lines.push_back({y + 5, 0, ui::kit::TextBold, std::string(base::TrimSpace(line.substr(3))), false});
        y += 20;
      } else if (line.starts_with("- ") || line.starts_with("* ")) {
        bool first = true;
        for (const std::string& l : k.Wrap(ui::kit::TextNormal, base::TrimSpace(line.substr(2)), width - 14)) {
          // The bullet goes on the first wrapped line only; later lines keep the indent of 12.
          if (first) out.lines.push_back({y, 2, ui::kit::TextNormal, "•", false});
          first = false;
          out.lines.push_back({y, 12, ui::kit::TextNormal, l, false});
          y += 13;
        }
      } else {
        for (const std::string& l : k.Wrap(ui::kit::TextNormal, line, width)) {
          out.lines.push_back({y, 0, ui::kit::TextNormal, l, false});
          y += 13;
        }
      }
    }
  }
  out.height = y + 6;
}

// 31, "abcdef0123" and true give "release 31 abcdef0+". A revision shorter than 7 characters is
// left out.
std::string clientVersion(int64_t sequence, std::string_view revision, bool modified) {
  std::string v = sequence == 0 ? "dev" : "release " + std::to_string(sequence);
  if (revision.size() > 6) {
    v += ' ';
    v += revision.substr(0, 7);
  }
  if (modified) v += '+';
  return v;
}

bool drawNews(FeedbackUI& f, const ui::kit::Kit& k, bool live) {
  k.Shade(10);
  k.Window("Quoi de neuf ?", 146, 40, 450, 470);
  k.Close(573, 48);
  k.Box(0xC9BF9D, 155, 70, 430, 402);
  if (!f.lines) {
    f.lines.emplace();
    layoutNews(*f.lines, f.notes, 400, k);
  }
  const int largest = newsMaxScroll(f.lines->height);
  if (live) {
    f.scroll = int(k.Scroll(f.scroll, largest, 28, 3 * k.Wheel(), 571, 72, 398));
  } else {
    k.ScrollBar(571, 72, 398, f.scroll, largest, 28);
  }
  // The scroll outlives the layout, so it may exceed the limit of a shorter one; the branch
  // without input does not correct it.
  f.scroll = std::clamp(f.scroll, 0, largest);
  k.Clip(
      [&] {
        for (const NewsLine& l : f.lines->lines) {
          const double top = l.y + 72 - 14.0 * f.scroll;
          // Text boxes are 20 high, so a line starting at 52 or below can still reach the clip
          // area at 72; the clip cuts the rest.
          if (top < 52 || top > 470) continue;
          if (l.rule) {
            k.Box(0x93866C, 159, top, 408, 1);
          } else {
            k.Text(l.style, l.text, 159 + l.x, top, 408 - l.x, 20);
          }
        }
      },
      72, 470);
  if (f.notes.empty()) k.Text(ui::kit::TextCentered, "Aucune note de mise à jour pour l'instant.", 159, 82, 408, 20);
  k.Push(ui::kit::PushCraft, f.captions("CLOSE", "Fermer"), true, 321, 478, 100, 20);
  if (!live || !k.Clicked()) return false;
  const double x = k.MouseX(), y = k.MouseY();
  // The first rectangle must match the button drawn above: 321 + 100 and 478 + 20.
  return within(x, y, 321, 421, 478, 498) || within(x, y, 573, 585, 48, 60);
}

// Rounds up to whole steps beyond the 398 visible units: 398 gives 0, 399 and 412 give 1, 413
// gives 2. Shorter content gives 0.
int newsMaxScroll(double height) {
  const int m = int(std::trunc((height - 398) / 14 + 0.999));
  return m < 1 ? 0 : m;
}

}  // namespace menus
