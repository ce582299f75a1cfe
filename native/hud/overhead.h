// The texts that float over the map: an actor's speech balloon, the rising
// notice of a found item over the own character, and the dark labels of
// the actor under the pointer and of monster groups (their lines, their
// box over the figure, their drawing). Window pixels throughout; the world
// scale measures the actor, the interface scale z the boxes and texts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/catalog/catalog.h"
#include "native/hud/labels.h"
#include "native/online/actor.h"
#include "native/online/items.h"
#include "native/online/requests.h"
#include "native/view/batch.h"
#include "native/world/skins.h"

namespace panels {
class Panel;
}

namespace online {
struct Fighter;
struct State;
}  // namespace online

namespace hud {

// Where the map's texts go: the world scale, the interface scale, the
// window's width and the banner's top edge.
struct MapPlace {
  double scale = 1;
  double z = 1;
  double width = 0;
  double bannerTop = 0;
};

// What the labels ask of the session: a group's experience, once.
using LabelRequests = online::FightRequests;

// --- the speech balloon ---

// How a speech shows: the general channel muted or the speaker hidden as
// an enemy or ignored contact hide it; the filter and talking items shape
// its text.
struct SpeechOptions {
  bool generalMuted = false;
  bool hidden = false;
  bool filter = true;
  bool talkingItems = true;
};

// A speech as wrapped: the text it came from, its rows and the inner width
// of the box in units.
struct SpeechRows {
  std::string speech;
  bool filter = true;
  bool talkingItems = true;
  std::vector<std::string> rows;
  double inner = 0;
};

// The rows of every actor's speech, wrapped once while the speech stays.
class Speeches {
 public:
  // The actor's speech wrapped; made again only when the text or its
  // options change. Rows are empty when the shown text is.
  const SpeechRows& rows(const view::Batch& b, int64_t actor, std::string_view speech, const SpeechOptions& o);
  // Drops the actor's entry once its speech is over.
  void forget(int64_t actor) { byActor_.erase(actor); }
  size_t size() const { return byActor_.size(); }

 private:
  std::map<int64_t, SpeechRows> byActor_;
};

// The balloon's shape around the tail's tip.
struct Balloon {
  view::Box box;
  // The tail: tip, and its base on the box's edge.
  view::Point tip, base0, base1;
  // The outline's path, first point repeated last.
  std::array<view::Point, 8> outline;
  double thickness = 1;
};

// The balloon of rows rows and inner width inner (units) for an actor with
// its foot point at (x, y); lowered while the smiley bubble shows; to the
// left near the window's right edge, below the feet near the top.
Balloon balloonAt(double x, double y, double inner, size_t rows, bool smiley, const MapPlace& p);

// The smiley bubble shows at now.
inline bool smileyShows(const online::Actor& a, base::Time now) { return a.Smiley > 0 && now.Before(a.SmileyUntil); }

// The speech balloon of actor a over foot point (x, y), when it speaks at
// now and its speech is not hidden.
void drawSpeech(view::Batch& b, Speeches& speeches, const online::Actor& a, base::Time now, double x, double y,
                const MapPlace& p, const SpeechOptions& o);

// What goes over an actor in other modules' art: its aura (the screen
// options decide whether it shows) and its smiley bubble (the emote
// popup's pictures, centred on a window point).
class OverheadArt {
 public:
  virtual ~OverheadArt() = default;
  virtual void Aura(view::Batch& b, const online::Actor& a, double x, double y) = 0;
  virtual void Bubble(view::Batch& b, int64_t smiley, double x, double y, double scale) = 0;
};

// Everything over actor a with its foot point at (x, y), nothing off the
// view or below the banner's top: its aura, its smiley bubble 58 world
// units up while it shows, then its speech balloon. Muting or hiding the
// speech leaves the aura and the smiley.
void drawOverhead(view::Batch& b, Speeches& speeches, OverheadArt& art, const online::Actor& a, base::Time now,
                  double x, double y, const MapPlace& p, const SpeechOptions& o);

// --- the found item ---

// The notice of the found item over the own character's point (x, y): the
// quantity and the item's icon (none when icon is empty), rising and
// fading over 1.5 s.
void drawItemFound(view::Batch& b, const online::ItemFound& found, const view::TileRef& icon, base::Time now, double x,
                   double y, double scale);

// --- the labels ---

// The height of a figure's sprite in map units: 45, or the tile's height
// above its anchor scaled by the figure when taller.
double spriteHeight(const view::Tile* tile, double sy);

// The box of lines over a figure standing at foot point at; under its feet
// when there is no room above, never closer than 2z to the banner.
LabelBox labelBox(const view::Batch& b, std::span<const std::string> lines, view::Point at, double spriteHeight,
                  const MapPlace& p);

// A dark box with the first line in bold in colour and the others pale yellow.
void drawLabel(view::Batch& b, std::span<const std::string> lines, view::Colour colour, const LabelBox& box, double z);

// A monster group's label: its total level, one line a member, and the
// experience it gives once the server answered. Without an entry the
// experience is asked through r (when there is a session).
std::vector<std::string> groupLines(const online::Actor& group, const catalog::Catalog& cat,
                                    const std::map<int64_t, int64_t>& xp, LabelRequests* r);

// The label over the actor under the pointer.
struct HoverLabel {
  std::vector<std::string> lines;
  view::Colour colour{255, 255, 255, 255};
  // The fighter whose buffs go over the box in a started fight; null none.
  const online::Fighter* fighter = nullptr;
};

// What the hover label depends on besides the actor.
struct HoverContext {
  const online::State& state;
  const catalog::Catalog& cat;
  // The character panel that writes a fighter's effect lines.
  const panels::Panel& panel;
  LabelRequests* requests = nullptr;
  // The general option that hides the labels of fighters.
  bool hideSpriteInfos = false;
  // The monster reveal is held: group labels are shown already.
  bool monstersRevealed = false;
};

// The first visible figure of the target standing on the hovered cell, or
// during a fight any figure of the target; null when none.
const world::figure* hoveredFigure(const std::vector<world::figure>& visible, int64_t target, int hover, bool fighting);

// The lines of the hover label of figure f; empty lines when none is shown.
HoverLabel hoverLabel(const HoverContext& c, const world::figure& f);

// The boxes of every monster group's label on the map, spread so that none
// overlaps, drawn in white. height gives a figure's sprite height.
void drawGroupLabels(view::Batch& b, const std::vector<world::figure>& visible, const online::State& s,
                     const catalog::Catalog& cat, LabelRequests* r,
                     const std::function<double(const world::figure&)>& height, const MapPlace& p);

}  // namespace hud
