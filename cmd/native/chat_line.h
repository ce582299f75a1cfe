// The chat line of the banner: the draft's item links (the character
// panel's paste hooks, the trimming, the draft as sent), the whisper that
// readdresses the draft, sending, the chat log's layer of the input
// cascade and the chat while an exchange window holds the screen. The
// chat's records are the HUD shell's; this record works them with what it
// is handed.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "internal/base/error.h"
#include "native/catalog/catalog.h"
#include "native/hud/chat_log.h"
#include "native/menus/menus.h"
#include "native/npcui/ui_windows.h"
#include "native/online/session.h"
#include "native/online/state.h"
#include "native/ui/capture.h"
#include "native/window/input.h"

namespace hud {
struct Banner;
}

// An exchange with another player is asked or open.
inline bool playerTrade(const online::NPC& n) { return n.Actor > 0 && (n.TradeInvite || n.PlayerTrade); }

struct chatLine {
  hud::Banner& ui;
  // The chat options the log was last laid out with.
  hud::ChatOptions& chatShown;
  const online::State& state;
  const catalog::Catalog& cat;
  // The live session the lines are said in; none offline.
  const std::unique_ptr<online::Session>& session;
  // An NPC window's question holds the chat in an exchange.
  const npcui::UI& npc;
  ui::Capture& owner;
  // The general and screen options the log is laid out with.
  const menus::MainMenu& menu;
  // The status line.
  std::string& message;

  // The character panel's paste hooks.
  void installHooks();
  // Drops the draft's links that its edits broke.
  void trimDraft();
  // Pastes items into the draft as links: one item, or a recipe.
  void appendLinks(const std::vector<online::Item>& items);
  // The draft as sent: its links as markers, with their items.
  std::pair<std::string, std::vector<online::Item>> itemDraft() const;
  // The draft becomes a whisper to name, keeping its message and links.
  void whisper(const std::string& name);
  // Sends the draft and closes the chat line; a refused line stays.
  void send();
  // A click on an item link opens the chat item viewer, one on a sender
  // name starts a whisper.
  bool linkInput(double u, double o, const window::Input& in);
  // The chat log's layer of the cascade: its prompt, links, scroll bar and
  // wheel.
  bool scrollInput(double u, double o, const window::Input& in);
  // The chat while an exchange window holds the screen.
  void tradeInput(double u, double o, const window::Input& in);
  // The chat options of this frame; when they changed since the last frame
  // the log's status is cleared, so that it is laid out again.
  hud::ChatOptions layoutOptions();
};
