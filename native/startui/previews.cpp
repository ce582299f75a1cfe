// The character figures of the start screens. Their frames must be in the
// batch's one atlas, which is packed once, so whenever the figures on
// screen change (the key), a builder task prepares the whole start-screen
// art again on a fresh record and batch, adds the figures' frames cut to
// their visible pixels, packs it and hands it over through a channel of
// one; Refresh takes it into use on the window thread. Until then, and
// after a failed build, the static class figures are drawn.
#include <cmath>
#include <numbers>
#include <thread>

#include "native/actors/poses.h"
#include "native/battleart/battleart.h"
#include "native/startui/startui.h"
#include "native/view/fonts.h"
#include "native/wear/wear.h"

namespace startui {
namespace {

namespace fs = std::filesystem;
namespace key = ::ui::key;

// A body number is class times 10 plus sex: 10, 11, 20, 21 and so on to 121. A number such as 999
// fails both the range and the last digit.
bool playerBody(int64_t gfx) { return gfx >= 10 && gfx <= 121 && gfx % 10 <= 1; }

battleart::Colors colours32(const std::array<int64_t, 3>& c) { return {int32_t(c[0]), int32_t(c[1]), int32_t(c[2])}; }

// The frames of the creation figure in one of its seven poses.
base::Result<std::vector<actors::Frame>> poseFrames(const fs::path& art, int gfx, int64_t pose,
                                                    const battleart::Colors& c) {
  // Poses 0, 1 and 2 stand still in directions 2, 1 and 5; direction 2 faces straight down the
  // screen. Poses 3 and 4 walk and run in direction 2, and 5 and 6 show the battle animation in
  // directions 1 and 5.
  if (pose <= 2) {
    TRY_ASSIGN(actors::Set set, actors::LoadIdleColored(art, gfx, c[0], c[1], c[2]));
    return std::vector{set.Idle[pose == 0 ? 2 : pose == 1 ? 1 : 5]};
  }
  if (pose <= 4) {
    TRY_ASSIGN(actors::Set set, actors::LoadColored(art, gfx, c[0], c[1], c[2]));
    // A body without running frames walks instead.
    if (pose == 4 && !set.Run[2].empty()) return set.Run[2];
    return set.Walk[2];
  }
  // Only battle animation 2 is shown, so only its strips are read.
  TRY_ASSIGN(battleart::Set set, battleart::LoadInventoryPose(art, gfx, c));
  auto anim = set.Poses.find(2);
  // A missing animation is no error: the empty list makes creationPreview fall back to the static
  // figure.
  if (anim == set.Poses.end()) return std::vector<actors::Frame>{};
  const battleart::Frames& frames = anim->second[pose == 5 ? 1 : 5];
  return frames ? *frames : std::vector<actors::Frame>{};
}

// The figure's key fields of the creation form.
online::Character draftOf(const UI& ui) {
  // Only the body and colours are filled in. Typing a name therefore leaves the key equal and
  // starts no build.
  online::Character d;
  d.GFX = ui.Class * 10 + ui.Sex;
  d.Colors = ui.Colors;
  return d;
}

}  // namespace

void previewChannel::send(previewResult r) {
  std::lock_guard lock(mu_);
  slot_ = std::move(r);
  ready_.notify_all();
}

std::optional<previewResult> previewChannel::tryReceive() {
  std::lock_guard lock(mu_);
  std::optional<previewResult> out = std::move(slot_);
  // Moving from an optional leaves it engaged, so without the reset a second call would return an
  // emptied result.
  slot_.reset();
  return out;
}

void previewChannel::wait() {
  std::unique_lock lock(mu_);
  // The predicate also covers a send that came before the wait. The result stays in the slot for
  // tryReceive.
  ready_.wait(lock, [&] { return slot_.has_value(); });
}

// Names what the figures on screen depend on. Without a roster or creation form the key stays
// zero, which Refresh takes as nothing to build.
previewKey UI::screenKey() const {
  previewKey k;
  if (!Choices) return k;
  if (creating || Choices->empty()) {
    k.draft = draftOf(*this);
    k.pose = pose;
    return k;
  }
  // Cards past the end of the list keep the default character: with first 4 and seven characters,
  // entries 0 to 2 are filled and 3 and 4 stay empty.
  for (size_t i = 0; i < 5; ++i) {
    const int64_t at = first + int64_t(i);
    if (at >= 0 && at < int64_t(Choices->size())) k.roster[i] = (*Choices)[size_t(at)];
  }
  // The direction is left out because a build holds all eight; turning a figure needs no new
  // build, but starting to move does.
  if (turn.motion != 0) k.moving = turn.id;
  return k;
}

// Compares field by field without copying the characters into a new key. It must agree with
// screenKey: a field added to one and not the other would cause endless rebuilds or stale figures.
bool UI::shows(const previewKey& k) const {
  static const online::Character none;
  if (!Choices) return k.zero();
  if (creating || Choices->empty()) {
    for (const online::Character& c : k.roster) {
      if (c != none) return false;
    }
    return k.moving == 0 && k.pose == pose && k.draft == draftOf(*this);
  }
  for (size_t i = 0; i < 5; ++i) {
    const int64_t at = first + int64_t(i);
    const online::Character& c = at >= 0 && at < int64_t(Choices->size()) ? (*Choices)[size_t(at)] : none;
    if (k.roster[i] != c) return false;
  }
  return k.pose == 0 && k.draft == none && k.moving == (turn.motion != 0 ? turn.id : 0);
}

// Returns a batch only when a finished build is taken into use; the caller must then replace its
// own batch, since the new art belongs to the new one. It never waits for the builder.
std::optional<view::Batch> UI::Refresh(const fs::path& art) {
  if (loading) {
    std::optional<previewResult> r = loading->tryReceive();
    if (!r) return std::nullopt;
    // Cleared before the result is judged, so one that is no longer wanted is dropped and the next
    // build can start in this same call.
    loading.reset();
    if (shows(wanted)) {
      if (r->err) {
        // A message already showing is kept. wanted still holds the failed key, so the same key is
        // not tried again.
        if (Error.empty()) Error = "Aperçu indisponible.";
        return std::nullopt;
      }
      // Moves only the art part of the screen state; the form's choices, the roster and the
      // palette stay.
      static_cast<entryArt&>(*this) = std::move(r->art);
      if (r->applyOverlay) r->applyOverlay();
      return std::move(r->batch);
    }
  }
  // During a drag the colour can change with each frame, so the build waits for the release.
  if (palette.drag != 0 || shows(wanted)) return std::nullopt;
  previewKey k = screenKey();
  if (k.zero()) return std::nullopt;
  wanted = k;
  loading = std::make_shared<previewChannel>();
  // The task owns copies of all it reads; its one output is the channel,
  // which it keeps alive until it has sent, whoever still holds it.
  std::thread([ch = loading, art, banner = banner, overlay = PackOverlay, k = std::move(k)] {
    ch->send(buildPreviewBanner(art, banner, overlay, k));
  }).detach();
  return std::nullopt;
}

previewResult buildPreviewBanner(const fs::path& art, int banner,
                                 const std::function<std::function<void()>(view::Batch&)>& overlay,
                                 const previewKey& key) {
  previewResult out;
  UI fresh;
  fresh.banner = banner;
  fresh.Class = key.draft.GFX / 10;
  fresh.Colors = key.draft.Colors;
  view::Batch b;
  // Every early exit goes through here, so it carries the error and no usable batch.
  auto fail = [&](const base::Error& err) {
    out.err = err;
    return std::move(out);
  };
  if (auto r = fresh.Prepare(b, art); !r) return fail(r.error());
  fresh.preview = previewSet{key, {}, {}};
  for (const online::Character& c : key.roster) {
    // Figures are stored by ID, so one without an ID cannot be found again; it and other bodies
    // are drawn as static figures.
    if (c.ID <= 0 || !playerBody(c.GFX)) continue;
    const bool moving = key.moving == c.ID;
    const battleart::Colors col = colours32(c.Colors);
    // Walking and running frames are loaded just for the moving character, which keeps the other
    // figures' share of the atlas small.
    auto set = moving ? actors::LoadColored(art, int(c.GFX), col[0], col[1], col[2])
                      : actors::LoadIdleColored(art, int(c.GFX), col[0], col[1], col[2]);
    if (!set) return fail(set.error());
    if (auto r = wear::Apply(art, int(c.GFX), *set, c.Accessories); !r) return fail(r.error());
    avatar a;
    for (size_t d = 0; d < 8; ++d) {
      const actors::Frame& f = set->Idle[d];
      a.idle[d] = previewTile(b, f.Image, f.X, f.Y);
      if (moving) {
        a.walk[d] = previewFrames(b, set->Walk[d]);
        a.run[d] = previewFrames(b, set->Run[d]);
      }
    }
    fresh.preview.actors[c.ID] = std::move(a);
  }
  if (key.draft.GFX != 0) {
    auto frames = poseFrames(art, int(key.draft.GFX), key.pose, colours32(key.draft.Colors));
    if (!frames) return fail(frames.error());
    fresh.preview.draft = previewFrames(b, *frames);
  }
  out.art = std::move(static_cast<entryArt&>(fresh));
  // The overlay adds its pictures before Pack, which closes the atlas; the function it returns is
  // run later by Refresh.
  if (overlay) out.applyOverlay = overlay(b);
  view::Fonts fonts;
  if (auto r = fonts.Pack(b, art); !r) out.err = r.error();
  out.batch = std::move(b);
  return out;
}

view::TileRef previewTile(view::Batch& b, const actors::Picture& img, double x, double y) {
  if (img.None()) return nullptr;
  // A picture whose recolouring is pending cannot be cut.
  if (!img.AsDeferred()) {
    const base::Rectangle r = imaging::VisibleBox(img.Base());
    if (!r.Empty()) {
      // The box counts from the picture's own corner, so the bounds' corner is added for the cut
      // and the box's offset moves the tile. A picture placed at -5, -7 whose first visible pixel
      // is 3, 2 gives a tile at -2, -5.
      return b.Add(img.Base().SubImage(r.Add(img.Bounds().Min)).WithOrigin({0, 0}), x + r.Min.X, y + r.Min.Y);
    }
  }
  return b.Add(img, x, y);
}

std::vector<view::TileRef> previewFrames(view::Batch& b, std::span<const actors::Frame> frames) {
  std::vector<view::TileRef> out;
  out.reserve(frames.size());
  // A frame without a picture leaves a null tile in its place, so indices still match the frames.
  for (const actors::Frame& f : frames) out.push_back(previewTile(b, f.Image, f.X, f.Y));
  return out;
}

void rosterTurn::update(base::Time now, bool left, bool shift, bool ctrl, double dx, double dy) {
  if (!left) {
    // Forgets the press but keeps direction and motion. Holding the button again does nothing
    // until a click on a card sets a new press.
    pressed = base::Time();
    return;
  }
  if (pressed.IsZero() || now.Sub(pressed) < std::chrono::milliseconds(500)) return;
  // Rounds the angle to the nearest eighth of a turn, with 0 to the right and counting clockwise
  // as y grows downwards. Straight up gives -2, which the added 8 turns into 6.
  dir = ((int64_t(std::floor(std::atan2(dy, dx) * 4 / std::numbers::pi + 0.5)) + 8) % 8 + 8) % 8;
  motion = ctrl ? 2 : shift ? 1 : 0;
}

void screen::rosterPreview(int64_t gfx, bool hovered, double x, const online::Character& c) {
  rosterTurn& t = ui.turn;
  if (clicked() && hovered) t = rosterTurn{c.ID, 2, 0, now};
  int64_t dir = 2, motion = 0;
  if (c.ID > 0 && t.id == c.ID) {
    t.update(now, in.Left, in.Keys.Has(key::Shift), in.Keys.Has(key::Control), px() - x, py() - 328);
    dir = t.dir;
    motion = t.motion;
  }
  const previewSet& p = ui.preview;
  auto figure = p.actors.find(c.ID);
  bool built = false;
  if (figure != p.actors.end()) {
    // The ID alone is not enough: after a change of level or equipment the stored figure still
    // shows the old record.
    for (const online::Character& k : p.key.roster) built = built || k == c;
  }
  if (!built) {
    preview(gfx, x, 325.2, 1.8, c.Colors);
    return;
  }
  const avatar& a = figure->second;
  const view::TileRef* frame = &a.idle[size_t(dir)];
  if (motion != 0) {
    const std::vector<view::TileRef>* frames = &a.walk[size_t(dir)];
    if (motion == 2 && !a.run[size_t(dir)].empty()) frames = &a.run[size_t(dir)];
    // Until a build with this character moving is taken into use the list is empty and the idle
    // frame stays. Frames change every 50 ms.
    if (!frames->empty()) frame = &(*frames)[size_t(now.UnixMilli() / 50) % frames->size()];
  }
  b.Sprite(*frame, paint::white, {x, 325.2}, 1.8, 1.8);
}

void screen::creationPreview(int64_t gfx) {
  if (hit({315.05, 291.6, 120, 124})) {
    ui.pose = (ui.pose + 1) % 7;
    // Restarts the animation at its first frame.
    ui.poseAt = now;
  }
  constexpr view::Point foot{373.3, 392.85};
  if (!ui.Busy && !ui.palette.hexOpen && ui.details.page.empty()) {
    for (size_t i = 0; i < 3; ++i) {
      if (!inside({471, swatchY[i], 22.4, 22.4})) continue;
      // A copy, so the blinking never reaches the chosen colours or the key.
      std::array<int64_t, 3> blink = ui.Colors;
      blink[i] = now.UnixMilli() / 50 % 2 == 0 ? 0xFF8888 : 0xFF5555;
      preview(gfx, foot.X, foot.Y, 2.5, blink);
      return;
    }
  }
  const std::vector<view::TileRef>& frames = ui.preview.draft;
  if (!frames.empty() && ui.shows(ui.preview.key)) {
    // The count is in nanoseconds, so a frame lasts 50 ms: 120 ms after poseAt gives frame 2. The
    // lower bound keeps a clock behind poseAt from becoming a huge unsigned index.
    const size_t k =
        frames.size() == 1 ? 0 : size_t(std::max<int64_t>(0, now.Sub(ui.poseAt).count() / 50'000'000)) % frames.size();
    b.Sprite(frames[k], paint::white, foot, 2.5, 2.5);
    return;
  }
  preview(gfx, foot.X, foot.Y, 2.5, ui.Colors);
}

}  // namespace startui
