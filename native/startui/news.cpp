// The news list of the login form: the news document of the start folder
// with its limits, the cleaning of titles, French dates, the link and icon
// rules, the list's drawing, scrolling and press-and-release, and the
// opening of an article in the desktop's browser. Icons are only ever
// looked up by file name beside the document, never fetched.
#include <array>
#include <cmath>
#include <fstream>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/html.h"
#include "internal/base/log.h"
#include "internal/base/names.h"
#include "internal/base/unicode.h"
#include "internal/base/url.h"
#include "internal/imaging/codec.h"
#include "native/startui/startui.h"
#include "native/startui/xml.h"
#include "platform/shellopen/shellopen.h"

namespace startui {
namespace {

namespace fs = std::filesystem;

constexpr size_t maxDocument = 524288;
// The rows of the news list, lit under the pointer.
constexpr ui::kit::listLook newsLook{55, false, {}, ui::kit::none, paint::hoverRow};
constexpr size_t maxItems = 64;

// The news list's scroll bar: three rows show, its thumb at least 12 long
// and held until let go, the pointer's place along the track the place in
// the list.
const ui::kit::scrollLook& newsBar() {
  static const ui::kit::scrollLook look{
      nullptr, nullptr, paint::scrollMarks, paint::scrollMarks, ui::kit::scrollLook::Marks, 12, true};
  return look;
}
constexpr int maxIconWidth = 60, maxIconHeight = 26;

constexpr std::array<std::string_view, 12> frenchMonths = {"Janvier",   "Février", "Mars",     "Avril",
                                                           "Mai",       "Juin",    "Juillet",  "Août",
                                                           "Septembre", "Octobre", "Novembre", "Décembre"};
constexpr std::array<std::string_view, 12> englishMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                            "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr std::array<std::string_view, 7> englishDays = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A number of exactly min to max digits, or -1.
int number(std::string_view s, size_t min, size_t max) {
  if (s.size() < min || s.size() > max) return -1;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

int daysIn(int month, int year) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// "<br>", "<BR/>", "<br />" and the like at s[i]: its length, else 0.
size_t lineBreakTag(std::string_view s, size_t i) {
  if (i + 3 > s.size() || s[i] != '<' || lower(s[i + 1]) != 'b' || lower(s[i + 2]) != 'r') return 0;
  size_t j = i + 3;
  while (j < s.size() && s[j] == ' ') ++j;
  if (j < s.size() && s[j] == '/') ++j;
  return j < s.size() && s[j] == '>' ? j + 1 - i : 0;
}

// Line-break tags become line feeds, other tags go, then entities are decoded.
std::string cleanTitle(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (size_t n = lineBreakTag(s, i)) {
      out += '\n';
      i += n;
      continue;
    }
    if (s[i] == '<') {
      const size_t close = s.find('>', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        i = close + 1;
        continue;
      }
    }
    out += s[i++];
  }
  return base::UnescapeHTML(out);
}

// The width and height a PNG file's header claims, read before anything
// of the picture is decoded.
bool pngSize(std::string_view head, int64_t& w, int64_t& h) {
  static constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
  if (head.size() < 24 || head.substr(0, 8) != signature || head.substr(12, 4) != "IHDR") return false;
  auto be32 = [&](size_t at) {
    return int64_t(uint8_t(head[at])) << 24 | int64_t(uint8_t(head[at + 1])) << 16 |
           int64_t(uint8_t(head[at + 2])) << 8 | int64_t(uint8_t(head[at + 3]));
  };
  w = be32(16);
  h = be32(20);
  return true;
}

// Reads at most limit bytes of a file; false when it cannot be opened.
bool readHead(const fs::path& file, size_t limit, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.resize(limit);
  in.read(out.data(), std::streamsize(limit));
  out.resize(size_t(in.gcount()));
  return !in.bad();
}

}  // namespace

std::string newsDate(std::string_view text) {
  std::vector<std::string_view> f;
  for (size_t i = 0; i < text.size();) {
    while (i < text.size() && blank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !blank(text[i])) ++i;
    if (i > start) f.push_back(text.substr(start, i - start));
  }
  const std::string unchanged(text);
  if (f.size() < 5) return unchanged;
  // "Tue, 10 Jun 2025 14:00:00": day name and comma, day, month, year, time.
  if (f[0].size() != 4 || f[0][3] != ',') return unchanged;
  bool dayName = false;
  for (std::string_view d : englishDays) dayName = dayName || base::EqualFold(f[0].substr(0, 3), d);
  if (!dayName) return unchanged;
  int month = 0;
  for (size_t m = 0; m < 12; ++m) {
    if (base::EqualFold(f[2], englishMonths[m])) month = int(m) + 1;
  }
  const int day = number(f[1], 1, 2), year = number(f[3], 4, 4);
  if (month == 0 || day < 1 || year < 0 || day > daysIn(month, year)) return unchanged;
  const std::string_view t = f[4];
  const size_t c1 = t.find(':'), c2 = t.rfind(':');
  if (c1 == std::string_view::npos || c1 == c2) return unchanged;
  const int hh = number(t.substr(0, c1), 1, 2), mm = number(t.substr(c1 + 1, c2 - c1 - 1), 2, 2),
            ss = number(t.substr(c2 + 1), 2, 2);
  if (hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59) return unchanged;
  return base::Sprintf("%d %s %d", day, frenchMonths[size_t(month - 1)], year);
}

std::string newsLink(std::string_view link) {
  auto u = base::ParseURL(trim(link));
  if (!u || (u->Scheme != "http" && u->Scheme != "https") || u->HasUser) return "";
  std::string_view host = u->Host;
  if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
  if (host.empty()) return "";
  return u->String();
}

std::string newsIconName(std::string_view address) {
  auto u = base::ParseURL(address);
  if (!u) return "";
  const std::string_view path = u->Path;
  const std::string_view name = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
  // A plain local name on every system: no drive or stream (":"), no
  // element of a backslash path that climbs or names a device.
  if (name.empty() || name.find(':') != std::string_view::npos || name.starts_with('\\')) return "";
  for (size_t from = 0;;) {
    const size_t bs = name.find('\\', from);
    const std::string_view element =
        name.substr(from, bs == std::string_view::npos ? std::string_view::npos : bs - from);
    if (element == ".." || base::ReservedName(element)) return "";
    if (bs == std::string_view::npos) break;
    from = bs + 1;
  }
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || !base::EqualFold(name.substr(dot), ".png")) return "";
  return std::string(name);
}

std::vector<newsRow> readNews(std::string_view document) {
  auto root = parseXML(document.substr(0, maxDocument));
  if (!root) return {};
  const xmlElement* channel = (*root)->child("channel");
  if ((*root)->name != "rss" || !channel) return {};
  std::vector<newsRow> rows;
  for (const auto& item : channel->children) {
    if (item->name != "item") continue;
    if (rows.size() == maxItems) break;
    newsRow r;
    if (const xmlElement* e = item->child("title")) r.Title = cleanTitle(e->text);
    if (const xmlElement* e = item->child("pubDate")) r.Date = newsDate(e->text);
    if (const xmlElement* e = item->child("icon")) r.Icon = e->text;
    if (const xmlElement* e = item->child("link")) r.Link = newsLink(e->text);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<newsRow> loadNews(view::Batch& b, const fs::path& art) {
  std::string doc;
  if (!readHead(art / "start" / "news.xml", maxDocument, doc)) return {};
  std::vector<newsRow> rows = readNews(doc);
  for (newsRow& r : rows) {
    const std::string name = newsIconName(r.Icon);
    if (name.empty()) continue;
    std::string data;
    const fs::path file = art / "start" / "news" / name;
    int64_t w = 0, h = 0;
    if (!readHead(file, 24, data) || !pngSize(data, w, h) || w > maxIconWidth || h > maxIconHeight) continue;
    // A small header says the picture is small: the whole file is read now.
    auto whole = base::ReadFile(file, uint64_t(1) << 20);
    if (!whole) continue;
    auto img = imaging::DecodePNG(std::span(reinterpret_cast<const uint8_t*>(whole->data()), whole->size()));
    if (!img || img->Width() > maxIconWidth || img->Height() > maxIconHeight) continue;
    r.w = img->Width();
    r.h = img->Height();
    r.tile = b.Add(std::move(*img), 0, 0);
  }
  return rows;
}

void openArticle(std::string_view link) {
  if (auto r = shellopen::Open(link); !r) base::Logf("news: %s", r.error().Message());
}

std::string_view screen::loginNews() {
  const std::vector<newsRow>& news = ui.news;
  const int64_t n = int64_t(news.size());
  if (clicked()) ui.newsPress = 0;
  const int64_t wheel = inside({352, 177, 300, 210}) ? in.Wheel : 0;
  ui.newsOffset = ui::kit::scroller(k, newsBar(), ui.newsOffset, n - 3, 3, wheel, 640, 177, 210, ui.newsDrag);
  const double c = n > 3 ? 288 : 300;
  std::string_view open;
  // A row opens when the button is let go over the row it went down on.
  ui::kit::list(k, newsLook, n, ui.newsOffset, 4, -1, {352, 177, c, 55}, 387, [&](const ui::kit::listRow& row) {
    const newsRow& r = news[size_t(row.index)];
    const double y = row.box.Y;
    if (row.hovered && clicked()) ui.newsPress = row.index + 1;
    if (row.hovered && !in.Left && ui.newsPress == row.index + 1) open = r.Link;
    if (row.box.H == 55) picture("LoginNewsRow", {352, y, c, 55});
    if (r.tile) b.Picture(r.tile, {352, y + 14, r.w, r.h});
    paragraph(r.Date, paint::rowText, 1, 424, y + 6, 206, 0.6875, 13);
    paragraph(r.Title, paint::rowText, 2, 424, y + 23, 206, 0.625, 12);
  });
  if (!in.Left) ui.newsPress = 0;
  return open;
}

}  // namespace startui
