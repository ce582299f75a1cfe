// The party column at the stage's right edge: the member rows, the
// fight-group lock and fold buttons, the actions menu of a member and the
// invitation dialog. Coordinates are stage units (742 x 557).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "native/hudart/hudart.h"
#include "native/hud/party_faces.h"
#include "native/online/party.h"
#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/ui/frame.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace hud {

// The party requests of the session.
using PartyServer = online::PartyRequests;

// The rows shown: member indexes, highest initiative first, equal
// initiatives in list order. A list longer than the column takes the
// members with the highest initiative; nothing past the eighth row is read.
struct PartyRows {
  std::array<size_t, online::MaxPartyMembers> index{};
  size_t count = 0;
};
PartyRows partyRows(const online::Party& p);

// The party may be invited to: no invitation pending, room left, the party
// empty or led by the player, id neither a member nor the player (0 anyone).
bool canInvite(const online::State& s, int64_t id);

// "Informations", the level total and, when every initiative is above 0,
// the prospecting total.
std::vector<std::string> partyTotals(const std::vector<online::PartyMember>& members);

// Health shown for a member: the fighter's in a fight, the character's for
// the own row, else the member's.
std::pair<int64_t, int64_t> partyLife(const online::State& s, const online::PartyMember& m);

// The labels of a member's actions menu: at most five, kept without the
// heap so that a frame that draws the menu asks nothing of it.
class PartyLabels {
 public:
  void push_back(std::string_view l) { labels_[count_++] = l; }
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  std::string_view operator[](size_t i) const { return labels_[i]; }
  const std::string_view* begin() const { return labels_.data(); }
  const std::string_view* end() const { return labels_.data() + count_; }

 private:
  std::array<std::string_view, 5> labels_{};
  size_t count_ = 0;
};

// The left edge of dialog button i of n.
double partyButton(size_t i, size_t n);

// What the column's input asks of the game beside its requests.
struct PartyOutcome {
  // The column took the frame.
  bool taken = false;
  // A request's refusal, for the game's message.
  std::string message;
  // An invitation addressed to the player arrived: ring.
  bool ring = false;
  // Chat typing stops.
  bool stopTyping = false;
  // The world map opens (the party's places).
  bool openMap = false;
  // The chat prompt turns into a private message to this name.
  std::string whisper;
  // The lock flipped: send it and save the preferences.
  bool lockChanged = false;
};

// What the column reads of the rest of the screen.
struct PartyContext {
  const online::State& state;
  // No other window, popup or targeting holds the screen.
  bool available = true;
  // The chat prompt is being typed in.
  bool typing = false;
  // Measures the ignore link; none measures it 0 wide.
  const view::Batch* batch = nullptr;
};

struct Party {
  // Lock the fight group automatically when joining a fight with a party.
  bool autoLock = false;
  bool folded = false;
  // The invite-by-name dialog is open, with the name typed and its status.
  bool naming = false;
  std::string draft;
  std::string notice;
  // The current invitation as the session last recorded it.
  std::string from, to;
  // The player answered; the dialog waits for the server.
  bool answered = false;
  // Id of the member whose actions menu is open; 0 none.
  int64_t selected = 0;
  double menuY = 0;
  // The column's art; a tile stays empty when its picture is missing and
  // the drawing falls back to plain boxes.
  hudart::PartyLock lock;
  view::TileRef back, health, follow, info, up, down;
  // The member faces of the current atlas by look; an empty tile is a look
  // whose face could not be made.
  std::map<PartyLook, view::TileRef> faces;

  // The invitation is addressed to the player called name.
  bool incoming(std::string_view name) const;
  // The dialog's buttons: "Oui", "Non" for an invitation to the player,
  // "Annuler" for the player's own, "Inviter", "Annuler" when naming.
  std::vector<std::string_view> dialogButtons(std::string_view name) const;
  // The member under (x, y); null for none.
  const online::PartyMember* memberAt(const online::Party& p, double x, double y) const;
  // The actions-menu row under (x, y); -1 for none.
  int row(double x, double y) const;
  // The labels of the open actions menu with their member; empty and null
  // when the menu is on nobody.
  std::pair<PartyLabels, const online::PartyMember*> actions(const online::State& s) const;
  // Runs one actions-menu label.
  base::Result<> action(PartyServer& server, PartyOutcome& out, const online::State& s, std::string_view label,
                        int64_t id, const std::string& name);
  // The width of the ignore link under an invitation to the player.
  double ignoreLink(const PartyContext& c) const;
  // Adds the column's art to the batch; a missing picture is no error.
  void Prepare(view::Batch& b, const std::filesystem::path& art);
  // The dialog, or the column with its tooltips and actions menu, on the
  // stage at; (x, y) the pointer in stage units, width the window's.
  void Draw(view::Batch& b, const ui::Stage& at, const PartyContext& c, double x, double y, double width) const;
  // The column's step of the input cascade.
  PartyOutcome input(PartyServer& server, const PartyContext& c, double x, double y, const window::Input& in);
  // The dialog's keys and buttons.
  void dialogInput(PartyServer& server, const PartyContext& c, double x, double y, const window::Input& in);
};

}  // namespace hud
