// The menus of the client program on the demo world, driven with injected
// keys and clicks: the small menu's display rows, the options window, the
// exit menu, and the display preferences that carry the choices to the
// next start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include <nlohmann/json.hpp>

#include "cmd/native/demo_test_support.h"
#include "internal/base/files.h"
#include "native/menus/bindings.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nativetest::waitFor;

class DemoMenu : public nativetest::DemoClient {
 protected:
  fs::path prefs() const { return user_.ConfigDir() / "brenlo-native" / "display.json"; }
  std::string prefsText() const { return base::ReadFile(prefs()).value_or(""); }
  bool prefsHold(const std::string& text) const { return prefsText().find(text) != std::string::npos; }
  // The saved code of binding i; 0 for its default or no file.
  int64_t savedBinding(int i) const {
    const nlohmann::json doc = nlohmann::json::parse(prefsText(), nullptr, false);
    if (!doc.is_object() || !doc.contains("bindings") || !doc["bindings"].is_array()) return 0;
    const nlohmann::json& codes = doc["bindings"];
    return size_t(i) < codes.size() && codes[size_t(i)].is_number_integer() ? codes[size_t(i)].get<int64_t>() : 0;
  }
  // Starts the client and waits for its square to show.
  std::string startOnSquare() {
    const std::string window = start();
    EXPECT_FALSE(window.empty()) << "no window of the client; its log:\n" << clientLog();
    nativetest::screenshot shot;
    const fs::path file = dir_.path() / "shot.xwd";
    EXPECT_TRUE(waitFor(60s,
                        [&] {
                          auto s = nativetest::shoot(window, file);
                          if (s) shot = std::move(*s);
                          return s && shot.cobbles() > 0.1;
                        }))
        << "the square never showed; the client's log:\n"
        << clientLog();
    return window;
  }
  // Quits through the top bar's exit menu: "Quitter Brenlo" of the four
  // offline buttons, then "Oui" by Enter.
  void quitThroughTheExitMenu(const std::string& window) {
    // Repeated while the window stays, as a busy machine can lose an event.
    waitFor(60s, [&] {
      clickStage(window, 725 + 7, 9);
      clickStage(window, 370, 293 + 9);
      key(window, "Return");
      return waitFor(5s, [&] { return !windowShown(); });
    });
    const process::Exit exit = waitExit(60s);
    EXPECT_TRUE(exit.Success()) << "status " << exit.status << " signal " << exit.signal << "; the log:\n"
                                << clientLog();
  }
};

TEST_F(DemoMenu, TheSmallMenuTogglesTheGridAndTheNextStartKeepsIt) {
  std::string window = startOnSquare();
  // Escape opens the small menu; "Affichage" (row 2), then its grid row.
  // The client takes input a moment after it shows, so Escape is repeated
  // until the grid row has acted.
  ASSERT_TRUE(waitFor(60s,
                      [&] {
                        key(window, "Escape");
                        clickStage(window, 300, 180 + 2 * 24 + 10);
                        clickStage(window, 300, 180 + 10);
                        return waitFor(5s, [&] { return prefsHold(R"("grid":true)"); });
                      }))
      << prefsText() << "\n"
      << clientLog();
  // "Retour", then the close button.
  clickStage(window, 300, 180 + 4 * 24 + 10);
  clickStage(window, 475, 160);
  quitThroughTheExitMenu(window);
  struct stat st {};
  ASSERT_EQ(::stat(prefs().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(prefs().parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // The next start brings the grid back: G now turns it off.
  window = startOnSquare();
  ASSERT_TRUE(waitFor(60s,
                      [&] {
                        key(window, "g");
                        return waitFor(5s, [&] { return prefsHold(R"("grid":false)"); });
                      }))
      << prefsText() << "\n"
      << clientLog();
  EXPECT_FALSE(fs::exists(prefs().string() + ".bad"));
  quitThroughTheExitMenu(window);
}

TEST_F(DemoMenu, TheOptionsWindowTicksGeneralOptions) {
  const std::string window = startOnSquare();
  // The top bar's options button, then "Afficher les coordonnées de la
  // carte" (line 3 of the general page) and the grid (line 1).
  ASSERT_TRUE(waitFor(60s,
                      [&] {
                        clickStage(window, 693 + 7, 9);
                        clickStage(window, 197 + 12, 146 + 92);
                        return waitFor(5s, [&] { return prefsHold(R"("MapInfos":true)"); });
                      }))
      << prefsText() << "\n"
      << clientLog();
  clickStage(window, 197 + 12, 146 + 52);
  EXPECT_TRUE(waitFor(10s, [&] { return prefsHold(R"("grid":true)"); })) << prefsText();
  // "Défaut" puts both back.
  clickStage(window, 394, 464);
  EXPECT_TRUE(waitFor(10s, [&] { return prefsHold(R"("MapInfos":false)") && prefsHold(R"("grid":false)"); }))
      << prefsText();
  key(window, "Escape");
  quitThroughTheExitMenu(window);
}

TEST_F(DemoMenu, ABrokenPreferencesFileIsKeptAsideAndTheDefaultsRun) {
  const std::string broken = R"({"grid":true,"heart":3})";
  ASSERT_TRUE(base::MakePrivateDir(prefs().parent_path()));
  ASSERT_TRUE(base::WriteFileAtomic(prefs(), broken));
  const std::string window = startOnSquare();
  EXPECT_NE(clientLog().find("display preferences ignored: unknown heart mode"), std::string::npos) << clientLog();
  // The defaults run: G turns the grid on, and that first change keeps the
  // broken file beside the new one. The broken file holds "grid":true too,
  // so the wait is for the file kept aside, not for the grid.
  ASSERT_TRUE(waitFor(60s,
                      [&] {
                        key(window, "g");
                        return waitFor(5s, [&] { return std::filesystem::exists(prefs().string() + ".bad"); });
                      }))
      << prefsText() << "\n"
      << clientLog();
  EXPECT_TRUE(prefsHold(R"("grid":true)")) << prefsText();
  EXPECT_EQ(base::ReadFile(prefs().string() + ".bad").value_or(""), broken);
  EXPECT_NE(clientLog().find("kept as"), std::string::npos) << clientLog();
  quitThroughTheExitMenu(window);
}

TEST_F(DemoMenu, ARemappedKeyTogglesTheGridAndSurvivesARestart) {
  std::string window = startOnSquare();
  // Options, "Raccourcis clavier", the grid's row, then H.
  ASSERT_TRUE(waitFor(60s,
                      [&] {
                        clickStage(window, 693 + 7, 9);
                        clickStage(window, 363 + 70, 146 + 4 + 10);
                        clickStage(window, 480, 82 + 20 * menus::bindShowGrid + 10);
                        key(window, "h");
                        return waitFor(5s, [&] { return savedBinding(menus::bindShowGrid) == 'H'; });
                      }))
      << prefsText() << "\n"
      << clientLog();
  key(window, "Escape");
  key(window, "Escape");
  // G no longer shows the grid; H does.
  key(window, "g");
  std::this_thread::sleep_for(2s);
  EXPECT_FALSE(prefsHold(R"("grid":true)")) << prefsText();
  ASSERT_TRUE(waitFor(30s,
                      [&] {
                        key(window, "h");
                        return waitFor(5s, [&] { return prefsHold(R"("grid":true)"); });
                      }))
      << prefsText() << "\n"
      << clientLog();
  quitThroughTheExitMenu(window);

  // After a restart H still turns the grid, now off.
  window = startOnSquare();
  ASSERT_TRUE(waitFor(60s,
                      [&] {
                        key(window, "h");
                        return waitFor(5s, [&] { return prefsHold(R"("grid":false)"); });
                      }))
      << prefsText() << "\n"
      << clientLog();
  EXPECT_EQ(savedBinding(menus::bindShowGrid), 'H');
  quitThroughTheExitMenu(window);
}

}  // namespace
