// The news side of the feedback pages: the key that tells one note list
// from another, the small news-seen file beside the display preferences,
// and the layout of the notes on the news page.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "native/online/feedback.h"
#include "native/ui/kit.h"

namespace menus {

// One drawn line of the news page; a rule has no text.
struct NewsLine {
  double y = 0;
  double x = 0;
  int style = 0;
  std::string text;
  bool rule = false;
  friend bool operator==(const NewsLine&, const NewsLine&) = default;
};

// ID, "#" and the first 12 hexadecimal digits of the SHA-256 of the title,
// a line feed and the body.
std::string newsKey(std::string_view id, std::string_view title, std::string_view body);
// "news.json" beside the display preferences file; empty without one.
std::filesystem::path newsPath(const std::filesystem::path& displayPath);
// The remembered key; empty for a missing or unreadable file, and for an
// undecodable one after the log line "news preferences ignored: %v".
std::string loadNewsSeen(const std::filesystem::path& path);
// Replaces the file atomically in an owner-only folder.
base::Result<> saveNewsSeen(const std::filesystem::path& path, std::string_view key);

// The notes laid out for a text column of width stage units, measured with
// the kit's fonts: lines and the total height.
struct NewsLayout {
  std::vector<NewsLine> lines;
  double height = 0;
};
void layoutNews(NewsLayout& out, const std::vector<online::NewsNote>& notes, double width, const ui::kit::Kit& k);
// The largest first row of the news page for a laid-out height.
int newsMaxScroll(double height);

struct FeedbackUI;

// Page 10 on the stage kit: in the live pass the wheel scrolls; returns
// true when a click on "Fermer" or the close box asks to close the menu.
bool drawNews(FeedbackUI& f, const ui::kit::Kit& k, bool live);

// The version sent with a bug report: "release <sequence>" or "dev" for 0,
// then the first 7 characters of a known revision longer than 6 and "+"
// for a modified working copy.
std::string clientVersion(int64_t sequence, std::string_view revision, bool modified);

}  // namespace menus
