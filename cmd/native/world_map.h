// The world map with its waypoint travel window, the contacts window and
// the emote popup as the world loop holds them. This is the interface the
// world screen needs of them; the windows themselves fill it in.
#pragma once

#include <cstdint>
#include <string>

#include "native/catalog/catalog.h"
#include "native/online/session.h"
#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/window/input.h"

// What the travel window was set up for.
struct travelView {
  // A destination is located on the world map.
  bool located = false;
  // The map the waypoint window was opened on; 0 none.
  int64_t origin = 0;
  // The window is a town station's rather than a world waypoint's.
  bool relais = false;
  int64_t city = 0;
};

struct worldMapUI {
  bool Open = false;
  std::string Message;
  online::Session* Session = nullptr;
  travelView travel;

  bool NeedsPack(const online::State&) const { return false; }
  void SyncConquest(online::Session*) {}
  // Whether a waypoint window is open. A closed one forgets the travel view
  // (and closes the map when it showed a located destination); one opened
  // on another map or of the other kind closes the map and starts a new view.
  bool TravelOpen(const online::State& s);
  void DrawTravel(view::Batch& b, const catalog::Catalog& cat, online::Session* server, const window::Input& in,
                  const online::State& s);
  void Draw(view::Batch& b, const catalog::Catalog& cat, const window::Input& in, const online::State& s);
};

struct contactsUI {
  bool Open = false;
  std::string Whisper;

  void Draw(view::Batch& b, online::Session* session, const window::Input& in, const online::State& s);
};

struct emotePopup {
  bool Open = false;
};
