// The menu record: the small in-game menu (pages 0 to 2) and the larger
// pages of the top bar (options, key bindings, exit menu, question, help,
// news, bug report, report list), the page switching, the top bar's hit
// test, the exit menu with its questions, and the two status-line notices.
// The option pages' own state and input live in their files; what the menu
// reaches of the game goes through Host.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"
#include "native/menus/audio.h"
#include "native/menus/bindings.h"
#include "native/menus/display.h"
#include "native/menus/feedback.h"
#include "native/menus/general.h"
#include "native/menus/news.h"
#include "native/menus/screen.h"
#include "native/ui/frame.h"
#include "native/ui/keys.h"
#include "native/ui/kit.h"

namespace menus {

// What the menu reaches of the game around it, each frame.
class Host {
 public:
  virtual ~Host() = default;
  // Saves the display preferences when they changed.
  virtual void SyncDisplay() = 0;
  // The sound engine (null or empty when there is none) and its panel.
  virtual sound::Engine* Audio() = 0;
  virtual AudioPanel& Panel() = 0;
  virtual void Play(int64_t effect) = 0;
  // A session exists (the player is in the world, online).
  virtual bool Online() const = 0;
  virtual bool Fighting() const = 0;
  // The live values the small menu and the general page show.
  virtual bool& Grid() = 0;
  virtual bool& PreviewHidden() = 0;
  virtual bool ChatExpanded() const = 0;
  // Switches the chat's tall form (its drag stopped, its scroll clamped).
  virtual void ToggleChat() = 0;
  virtual int64_t& Heart() = 0;
  // Copies the general options to the parts that keep their own copy.
  virtual void ApplyGeneral() = 0;
  // The character panel forgets the folder of its loaded data files.
  virtual void InvalidateCache() = 0;
  // The screen the player chose to return to (1 login, 2 servers, 3 characters).
  virtual void Return(uint8_t target) = 0;
  // The feedback pages: the session's requests (null without a session),
  // the session behind them (never 0 with one: the automatic news check
  // runs once for each), the chat prompt's typing switched off so that keys
  // reach a page, the version a bug report carries, and the time.
  virtual Requests* Session() { return nullptr; }
  virtual uint64_t SessionIdentity() const { return 0; }
  virtual void StopTyping() {}
  virtual std::string ClientVersion() const { return clientVersion(0, "", false); }
  virtual base::Time Now() const { return base::SystemClock().Now(); }
  // The key bindings the pages show and edit.
  virtual KeyBindings& Keys() = 0;
};

// The click sound of the menus.
inline constexpr int64_t effectClick = 627;

struct MainMenu;

// A pending yes/no question; yes runs on a yes answer, with what it changes
// given then (a question outlives the frame that asked it).
struct MenuAsk {
  std::string title;
  std::string text;
  std::function<void(MainMenu&, Host&, KeyBindings&)> yes;
};

struct ExitButton {
  std::string label;
  uint8_t target = 0;
  bool enabled = true;
};

// What a frame of the menu did, and what it asks of the game.
struct MenuResult {
  bool consumed = false;
  // The player confirmed quitting: the run ends with success.
  bool quit = false;
  // A text for the status line; empty for none.
  std::string status;
};

// "Décor transparent hors combat (touche T)" with the key of binding 23.
std::string sceneryLabel(const KeyBindings& keys);

// The look of the kit when the game gave the menu none.
const ui::kit::Skins& fallbackSkins();

// The input the draw pass sees: the pointer, without the click and the keys.
window::Input drawInput(const window::Input& prev);

// The top bar's button i (0 to 5) left edge and its hit test.
double topButtonX(int i);
bool topHit(int i, double x, double y);

struct MainMenu {
  // Drop all art at the next frame.
  bool refreshCache = false;
  // The start tip was handled since the record was made.
  bool started = false;
  // The end-of-turn warning was shown, or made needless, for turnDeadline.
  bool reminded = false;
  base::Time turnDeadline;
  GeneralOptions general;
  ScreenOptions screen;
  ScreenOptionsUI screenUI;
  GeneralPage generalPage;
  // The option pages' catalogue captions.
  Captions captions;
  // Over the start screens, and whether a server list can be returned to.
  bool login = false;
  bool servers = false;
  std::shared_ptr<MenuAsk> ask;
  bool open = false;
  int page = 0;
  // The display preferences file.
  DisplayStore display;
  // The news, bug report and report list pages.
  FeedbackUI feedback;
  // Where the menu draws this frame (Frame sets it from the frame's batch);
  // without a batch a question answers to its keys only.
  view::Batch* batch = nullptr;
  const ui::kit::Skins* skins = nullptr;

  // Whether the menu takes this frame's input: while it or the sound panel
  // is open, on F8 with a sound engine, and on a click on a top-bar button.
  // With login set it is the start screens' menu: the top bar and the pages
  // alone.
  ui::Want Wants(const ui::Frame& f, Host& h) const;
  // The menu's frame: the news and report replies, then its input as the
  // frame's owner leaves it, then its drawing (the open page, a pending
  // question and, in the world, the small menu), all with the same input.
  MenuResult Frame(ui::Frame& f, Host& h);

  // Opens page p (0 closes the menu).
  void changeMenu(int p, Host& h, KeyBindings& keys);

  // The parts of Frame, which their tests reach alone. The input of the
  // world's menu; x, y is the pointer in stage units, z the stage scale.
  MenuResult menuInput(Host& h, KeyBindings& keys, const window::Input& in, double x, double y, double z);
  // The top bar and pages 3 to 12; the start screens' menu runs it alone.
  MenuResult flashMenuInput(Host& h, KeyBindings& keys, bool login, bool servers, const window::Input& in, double x,
                            double y, double z);
  // The exit menu's buttons.
  std::vector<ExitButton> exitButtons(bool online) const;
  // The small menu's rows, their top and the window's height.
  int menuRows() const;
  double menuTop() const;
  double menuHeight() const;
  int menuRowAt(double x, double y) const;
  std::string_view menuHeading(bool fighting) const;
  std::vector<std::string> menuLabels(Host& h) const;
  // The question through the kit's Ask: in the input part the frame's
  // click and keys reach it and its vertices are cut off again; in the
  // drawing part they are removed and the drawing stays.
  ui::kit::Answer runAsk(bool inputPass, const window::Input& in);
  // The top-bar button under the pointer, -1 for none (and while the menu
  // or the sound panel is open).
  int topHover(Host& h, double x, double y) const;
  // The drawing part: the open Flash page and a pending question (the start
  // screens' menu draws these alone), then the small menu; in is drawn
  // without its click and pressed keys.
  void drawFlashMenu(Host& h, const KeyBindings& keys, const window::Input& prev);
  void drawMenu(Host& h, const KeyBindings& keys, const window::Input& prev);
  // The pages' drawing on the stage kit.
  void drawOptions(Host& h, const KeyBindings& keys, const ui::kit::Kit& k, int p);
  void drawGeneral(Host& h, const ui::kit::Kit& k);
  void drawScreenOptions(const KeyBindings& keys, const ui::kit::Kit& k);
  void drawScreenCombo(const ui::kit::Kit& k);
  void drawBindings(const KeyBindings& keys, const ui::kit::Kit& k);
  void drawExit(Host& h, const ui::kit::Kit& k);
  void drawHelp(const ui::kit::Kit& k);
  void drawSmallMenu(Host& h, const ui::kit::Kit& k);
  // "Défaut": the general, audio and screen options back to their defaults.
  void resetDefaults(Host& h);

  // Page 5's input (screen.cpp) and page 6's (bindings.cpp); the latter
  // returns true when the page asks to go back to the general options.
  void screenOptionsInput(const window::Input& in, double x, double y);
  bool bindingsInput(KeyBindings& keys, const window::Input& in, double x, double y);
  void question(std::string title, std::string text, std::function<void(MainMenu&, Host&, KeyBindings&)> yes);

  // The feedback pages (feedback.cpp): page 10, 11 or 12 opened; the
  // per-frame step Frame runs before the menu's input; the input part of
  // those pages; their drawing.
  void feedbackOpened(Host& h, int p);
  void feedbackTick(Host& h, KeyBindings& keys, base::Time now);
  bool feedbackInput(Host& h, KeyBindings& keys, const window::Input& in);
  void drawFeedbackPage(Host& h, const ui::kit::Kit& k);

 private:
  // The two inputs without handing back the status text.
  MenuResult smallInput(Host& h, KeyBindings& keys, const window::Input& in, double x, double y, double z);
  MenuResult flashInput(Host& h, KeyBindings& keys, bool login, bool servers, const window::Input& in, double x,
                        double y, double z);
  void exitInput(Host& h, KeyBindings& keys, const window::Input& in, double x, double y);
  void optionsInput(Host& h, KeyBindings& keys, const window::Input& in, double x, double y);
  bool quitting_ = false;
  // The small menu's labels and the exit menu's buttons as last drawn, made
  // again only when what they show changes.
  struct labelKey {
    int page = -1;
    bool grid = false, chat = false, preview = false;
    int64_t heart = 0;
    friend bool operator==(const labelKey&, const labelKey&) = default;
  };
  labelKey labelsFor_;
  std::vector<std::string> labels_;
  std::array<int, 3> exitsFor_{-1, -1, -1};
  std::vector<ExitButton> exits_;
  const std::vector<std::string>& keptLabels(Host& h);
  const std::vector<ExitButton>& keptExits(bool online);
  // The status text this frame's input left, handed back in its result.
  std::string status_;
  friend void quit(MainMenu&, Host&);
};

// The status line's notices, once per world frame: the end-of-turn warning
// and the start tip. deadline is the own turn's deadline while it is the
// own turn in an active fight (zero otherwise); acted is a click or key
// that reached the world this frame; day is the local day of the year.
struct NoticeFacts {
  bool fighting = false;
  bool online = false;
  base::Time deadline;
  bool acted = false;
  int dayOfYear = 0;
};
void optionNotices(MainMenu& m, const NoticeFacts& facts, base::Time now, std::string& message);

}  // namespace menus
