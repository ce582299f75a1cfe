// The screen page of the options window in the client program on the demo
// world: a window size chosen and confirmed resizes the real window, and a
// character resolution above the pictures' makes the next atlas draw the
// characters from their movies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmd/native/demo_test_support.h"
#include "cmd/native/options.h"
#include "cmd/native/world_test_support.h"
#include "native/ui/kit.h"
#include "native/view/fonts.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nativetest::waitFor;

// Stage points of the screen page: the tab, the three lists' boxes and the
// first row of each open list (rows are 20 high under the box).
constexpr double tabX = 197 + 200 + 50, tabY = 102 + 12;
constexpr double listX = 400, sizeListY = 323 + 10, qualityListY = 349 + 10, zoomListY = 403 + 10;

constexpr std::string_view sizeQuestion =
    "La taille d'écran sélectionnée peut entrainer des ralentissements du jeu. Voulez-vous continuer ?";
constexpr std::string_view qualityQuestion = "Êtes-vous sûr de vouloir continuer ?";
constexpr std::string_view zoomQuestion =
    "Dessiner les personnages depuis leurs vecteurs demande plus de mémoire et de calcul à chaque chargement. "
    "Voulez-vous continuer ?";

class DemoScreenOptions : public nativetest::DemoClient {
 protected:
  fs::path prefs() const { return user_.ConfigDir() / "brenlo-native" / "display.json"; }
  std::string prefsText() const { return base::ReadFile(prefs()).value_or(""); }
  bool prefsHold(const std::string& text) const { return prefsText().find(text) != std::string::npos; }

  // The stage point of the "Oui" button of a question, laid out with the
  // demo world's own fonts and skins as the client lays it out.
  std::pair<double, double> yesButton(std::string_view question) const {
    const std::string art = nativetest::parseOptions({}).cache;
    view::Batch b;
    view::Fonts fonts;
    ui::kit::Skins skins;
    EXPECT_TRUE(fonts.Stage(b, art));
    EXPECT_TRUE(skins.Prepare(b, art));
    EXPECT_TRUE(b.Pack());
    window::Input in;
    in.Width = 742;
    in.Height = 557;
    in.X = in.Y = -100;
    ui::TextCache texts;
    const ui::kit::promptLayout at = ui::kit::drawPrompt("Affichage", question, false, 340,
                                                         ui::kit::CanvasAt(b, &skins.Map(), texts, in, {0, 0, 1}));
    return {at.left + 53 + 50, at.row + 9};
  }

  // Opens the screen page of the options window and a list on it, then
  // picks row and answers "Oui" to the question, until the preferences
  // hold want; the client takes input a moment after it shows, and a busy
  // machine can lose an event.
  void choose(const std::string& window, double listY, int row, std::string_view question, const std::string& want) {
    const auto [yesX, yesY] = yesButton(question);
    ASSERT_TRUE(waitFor(90s,
                        [&] {
                          clickStage(window, 693 + 7, 9);
                          clickStage(window, tabX, tabY);
                          clickStage(window, listX, listY);
                          clickStage(window, listX, listY + 10 + 20 * row + 10);
                          clickStage(window, yesX, yesY);
                          if (waitFor(5s, [&] { return prefsHold(want); })) return true;
                          key(window, "Escape");
                          return false;
                        }))
        << prefsText() << "\n"
        << clientLog();
    key(window, "Escape");
  }
};

TEST_F(DemoScreenOptions, AChosenWindowSizeResizesTheWindow) {
  nativetest::screenshot shot;
  const std::string window = startOnSquare(shot);
  ASSERT_EQ(shot.width, 1200);
  ASSERT_EQ(shot.height, 900);
  choose(window, sizeListY, 2, sizeQuestion, R"("Style":2)");
  // The client area follows, as the screen shows it, and the square is
  // drawn in the new size.
  EXPECT_TRUE(waitFor(30s, [&] { return take(window, shot) && shot.width == 1024 && shot.height == 768; }))
      << shot.width << "x" << shot.height << "\n"
      << clientLog();
  EXPECT_TRUE(waitFor(30s, [&] { return take(window, shot) && shot.cobbles() > 0.1; })) << clientLog();
}

// The box of the pixels that differ between two shots of one size; empty
// (w == 0) when none do.
struct box {
  int x = 0, y = 0, w = 0, h = 0;
};
box changed(const nativetest::screenshot& a, const nativetest::screenshot& b) {
  int left = a.width, top = a.height, right = -1, bottom = -1;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 3;
      if (a.rgb.compare(i, 3, b.rgb, i, 3) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? box{} : box{left, top, right - left + 1, bottom - top + 1};
}
// The pixels of the box drawn in the characters' dark outline ink: a
// drawing of more pixels than the pictures' keeps more of its outline
// solid once scaled to the window.
int64_t outline(const nativetest::screenshot& s, const box& r) {
  int64_t n = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      const size_t i = (size_t(y) * size_t(s.width) + size_t(x)) * 3;
      if (std::max({uint8_t(s.rgb[i]), uint8_t(s.rgb[i + 1]), uint8_t(s.rgb[i + 2])}) < 70) ++n;
    }
  }
  return n;
}
// The number of distinct colours of a shot: the stage scaled to the window
// through a filtering sampler blends neighbouring texels into colours of
// their own, an unfiltered one repeats texels.
size_t colours(const nativetest::screenshot& s) {
  std::vector<bool> seen(size_t(1) << 24);
  size_t n = 0;
  for (size_t i = 0; i + 2 < s.rgb.size(); i += 3) {
    const size_t c = size_t(uint8_t(s.rgb[i])) << 16 | size_t(uint8_t(s.rgb[i + 1])) << 8 | uint8_t(s.rgb[i + 2]);
    if (!seen[c]) seen[c] = true, ++n;
  }
  return n;
}
int64_t count(const std::string& text, std::string_view what) {
  int64_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(DemoScreenOptions, TwiceTheResolutionDrawsTheCharactersAgainFromTheirMovies) {
  nativetest::screenshot before, again;
  const std::string window = startOnSquare(before);
  // The square at rest: two shots a second apart are the same.
  ASSERT_TRUE(waitFor(30s, [&] {
    std::this_thread::sleep_for(1s);
    return take(window, again) && again.rgb == std::exchange(before, again).rgb;
  })) << clientLog();
  ASSERT_EQ(count(clientLog(), ", atlas ("), 1) << clientLog();

  choose(window, zoomListY, 1, zoomQuestion, R"("ActorZoom":2)");
  // Once the menu has gone, only the own character differs from before:
  // the atlas was made again with it drawn at the new resolution.
  nativetest::screenshot after;
  box drawn;
  EXPECT_TRUE(waitFor(30s,
                      [&] {
                        if (!take(window, after)) return false;
                        drawn = changed(before, after);
                        return drawn.w > 0 && drawn.w < 100 && drawn.h < 150;
                      }))
      << drawn.x << "," << drawn.y << " " << drawn.w << "x" << drawn.h << "\n"
      << clientLog();
  EXPECT_EQ(count(clientLog(), ", atlas ("), 2) << clientLog();
  EXPECT_GT(double(outline(after, drawn)), 1.2 * double(outline(before, drawn)))
      << "drawn at " << drawn.x << "," << drawn.y << " " << drawn.w << "x" << drawn.h;
}

// "Faible" samples the stage without filtering: the square is still drawn,
// in far fewer colours than the filtered picture of the default quality.
TEST_F(DemoScreenOptions, TheLowQualityDrawsWithoutFiltering) {
  nativetest::screenshot filtered, low;
  const std::string window = startOnSquare(filtered);
  ASSERT_TRUE(waitFor(30s, [&] {
    std::this_thread::sleep_for(1s);
    nativetest::screenshot again;
    return take(window, again) && again.rgb == std::exchange(filtered, again).rgb;
  })) << clientLog();
  choose(window, qualityListY, 0, qualityQuestion, R"("Quality":"low")");
  EXPECT_TRUE(waitFor(30s,
                      [&] {
                        return take(window, low) && low.cobbles() > 0.1 &&
                               double(colours(low)) < 0.7 * double(colours(filtered));
                      }))
      << colours(filtered) << " colours filtered, " << colours(low) << " low\n"
      << clientLog();
}

}  // namespace
