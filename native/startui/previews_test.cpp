/*
 * Follows the preview figures from cutting a single picture to their appearance in a drawn frame.
 * The Refresh tests go through the same cycle: started calls Refresh and waits for the builder
 * thread, adopted calls it again and swaps in the new batch, and a frame then shows which tiles
 * were drawn. Waiting on the channel in between makes the threaded build repeatable. Time comes
 * from the driver's clock, which the tests advance by hand to reach hold times and animation
 * frames.
 */
#include <gtest/gtest.h>

#include <thread>

#include "native/startui/startui_test_support.h"
#include "testkit/png.h"
#include "testkit/reference_render.h"

namespace startui {
namespace {

namespace fs = std::filesystem;
namespace key = ::ui::key;
using namespace std::chrono_literals;

online::Character hero(int64_t id, int64_t gfx, std::string name) {
  online::Character c;
  c.ID = id;
  c.GFX = gfx;
  // Class and sex are split out of the body number: 21 gives class 2 and sex 1.
  c.Class = gfx / 10;
  c.Sex = gfx % 10;
  c.Level = 10;
  c.Name = std::move(name);
  c.Colors = {0x2040C0, -1, -1};
  return c;
}

// Whether a quad of the frame shows the tile (its atlas corner).
bool drewTile(const view::Batch& b, const view::TileRef& t) {
  if (!t) return false;
  // Atlas positions are divided by the atlas size to match the texture coordinates in the
  // vertices, so the tile must belong to the batch now in use; one from an earlier batch would be
  // measured against the wrong atlas.
  const float u = float(t->rect.Min.X) / float(b.Atlas.Width()), v = float(t->rect.Min.Y) / float(b.Atlas.Height());
  // A quad takes 48 floats, and its first vertex has the texture corner at 2 and 3.
  for (size_t i = 0; i + 48 <= b.Vertices.size(); i += 48) {
    if (b.Vertices[i + 2] == u && b.Vertices[i + 3] == v) return true;
  }
  return false;
}

// A prepared driver whose previews build from the shared folder.
struct previews : driver {
  previews() { prepare(*this, characterArt()); }
  // Refresh once; the build it starts, if any, finished before returning.
  bool started() {
    // Meant for when no finished build is waiting: this call would take the result and fail the
    // expectation.
    EXPECT_FALSE(ui.Refresh(characterArt()));
    if (!ui.loading) return false;
    // Waiting leaves the result in the channel for adopted to collect.
    ui.loading->wait();
    return true;
  }
  // Refresh and take the batch into use as the flow does.
  bool adopted() {
    std::optional<view::Batch> next = ui.Refresh(characterArt());
    if (!next) return false;
    // The figures' tiles now refer to this batch's atlas, so the swap must come before the next
    // frame.
    b = std::move(*next);
    b.TraceTexts();
    return true;
  }
};

TEST(PreviewTile, CutsToTheVisiblePixels) {
  view::Batch b;
  imaging::MutableImage m = *imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 10, 8));
  m.Set(3, 2, {9, 9, 9, 255});
  m.Set(5, 4, {0, 0, 0, 1});  // any alpha above zero counts
  const imaging::Image img = m.Freeze();
  view::TileRef t = previewTile(b, img, -5, -7);
  ASSERT_TRUE(t);
  // The visible pixels at 3, 2 and 5, 4 span columns 3 to 5 and rows 2 to 4, so the cut is 3 by 3
  // and its place moves from -5, -7 to -2, -5.
  EXPECT_EQ(t->Image.Width(), 3);
  EXPECT_EQ(t->Image.Height(), 3);
  EXPECT_EQ(t->X, -2);
  EXPECT_EQ(t->Y, -5);
  EXPECT_EQ(t->Image.Base().At(t->Image.Bounds().Min.X, t->Image.Bounds().Min.Y), (imaging::RGBA{9, 9, 9, 255}));

  // A picture with no visible pixel is added whole, which still gives a tile to draw; a missing
  // picture gives none.
  view::TileRef clear = previewTile(b, testkit::SolidImage(6, 4, {0, 0, 0, 0}), 1.5, 2);
  ASSERT_TRUE(clear);
  EXPECT_EQ(clear->Image.Width(), 6);
  EXPECT_EQ(clear->X, 1.5);
  EXPECT_EQ(clear->Y, 2);
  EXPECT_EQ(clear->Zoom, 0);
  EXPECT_FALSE(previewTile(b, imaging::Image(), 0, 0));

  // The second frame has no picture but still takes up an entry, so the list keeps its length.
  const std::vector<actors::Frame> frames = {{img, 1, 1, 2}, {imaging::Image(), 0, 0, 0}};
  const std::vector<view::TileRef> tiles = previewFrames(b, frames);
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0]->X, 4);
  EXPECT_EQ(tiles[0]->Zoom, 0);  // the frame's density is not kept
}

TEST(PreviewKey, OfEachScreen) {
  UI ui;
  EXPECT_TRUE(ui.screenKey().zero());
  EXPECT_TRUE(ui.shows(previewKey{}));
  std::vector<online::Character> seven;
  for (int i = 1; i <= 7; ++i) seven.push_back(hero(i, 10, "H" + std::to_string(i)));
  ui.Roster(seven);
  // Entry 0 of the key is now list index 4, the character with ID 5, and only three of the five
  // cards are filled.
  ui.first = 4;
  ui.turn = rosterTurn{.id = 6, .dir = 3, .motion = 0, .pressed = {}};
  previewKey k = ui.screenKey();
  EXPECT_EQ(k.roster[0].ID, 5);
  EXPECT_EQ(k.roster[2].ID, 7);
  EXPECT_EQ(k.roster[3].ID, 0);
  // A figure that is held but only turning does not count as moving.
  EXPECT_EQ(k.moving, 0);
  EXPECT_TRUE(ui.shows(k));
  ui.turn.motion = 1;
  EXPECT_FALSE(ui.shows(k));
  EXPECT_EQ(ui.screenKey().moving, 6);
  (*ui.Choices)[5].Level = 11;
  // List index 5 is entry 1 here. A new level alone makes the key differ, as whole records are
  // compared.
  EXPECT_NE(ui.screenKey().roster[1], k.roster[1]);

  // The roster is still present, but the creation form takes precedence and leaves the key's cards
  // empty.
  ui.creating = true;
  ui.Class = 3;
  ui.Sex = 1;
  ui.Colors = {1, 2, 3};
  ui.pose = 4;
  k = ui.screenKey();
  EXPECT_EQ(k.draft.GFX, 31);
  EXPECT_EQ(k.draft.Colors, ui.Colors);
  EXPECT_EQ(k.pose, 4);
  EXPECT_EQ(k.roster[0].ID, 0);
  EXPECT_TRUE(ui.shows(k));
  ui.Colors[1] = 9;
  EXPECT_FALSE(ui.shows(k));
}

TEST(Refresh, ZeroKeyNeverBuilds) {
  previews d;
  EXPECT_FALSE(d.started());
  // A server list brings no characters, so the key is still zero.
  d.ui.Servers(std::vector{online::Host{.ID = 1, .State = 1, .CanLog = true}}, 0, "");
  EXPECT_FALSE(d.started());
}

TEST(Refresh, OneBuildPerKeyAndTheRosterFigures) {
  previews d;
  // Two of the four can be built: body 999 is not a player's, and the last one has no ID.
  std::vector<online::Character> list = {hero(1, 10, "Un"), hero(2, 21, "Deux"), hero(3, 999, "Autre"),
                                         hero(0, 20, "Sans id")};
  d.ui.Roster(list);
  ASSERT_TRUE(d.started());
  const previewKey first = d.ui.wanted;
  EXPECT_TRUE(d.adopted());
  EXPECT_EQ(d.ui.preview.key, first);
  EXPECT_EQ(d.ui.preview.actors.size(), 2u);  // player bodies with an id only
  const avatar& a = d.ui.preview.actors.at(2);
  for (const view::TileRef& t : a.idle) EXPECT_TRUE(t);
  EXPECT_TRUE(a.walk[2].empty());  // nobody walks
  EXPECT_FALSE(d.started());       // the same key again: no build

  d.frame();
  EXPECT_TRUE(drewTile(d.b, d.ui.preview.actors.at(1).idle[2]));
  EXPECT_TRUE(drewTile(d.b, d.ui.sprites.at(20)));  // no id: the static figure of its class
  // A character whose record changed shows its static figure until the
  // build for it is taken into use.
  (*d.ui.Choices)[0].Level = 11;
  d.frame();
  EXPECT_FALSE(drewTile(d.b, d.ui.preview.actors.at(1).idle[2]));
  EXPECT_TRUE(drewTile(d.b, d.ui.sprites.at(10)));
  // The changed level made a new key, so this call starts a second build.
  ASSERT_TRUE(d.started());
  EXPECT_TRUE(d.adopted());
  d.frame();
  EXPECT_TRUE(drewTile(d.b, d.ui.preview.actors.at(1).idle[2]));
}

TEST(Refresh, AKeyChangedDuringABuildDropsItsResult) {
  previews d;
  d.ui.Roster(std::nullopt);  // the creation form
  d.ui.Colors = {0x112233, -1, -1};
  ASSERT_TRUE(d.started());
  d.ui.Colors = {0x445566, -1, -1};
  // The finished result is not wanted any more: dropped, the next build
  // starts at once.
  EXPECT_FALSE(d.ui.Refresh(characterArt()));
  // Refresh returned nothing, yet a build is running again: the dropped result and the new start
  // happened in one call.
  ASSERT_TRUE(d.ui.loading);
  EXPECT_EQ(d.ui.wanted.draft.Colors[0], 0x445566);
  // Waits on the channel itself, because started would call Refresh again and could take the
  // result.
  d.ui.loading->wait();
  EXPECT_TRUE(d.adopted());
  EXPECT_EQ(d.ui.preview.key.draft.Colors[0], 0x445566);
  EXPECT_EQ(d.ui.preview.draft.size(), 1u);
  // The builder works on a UI of its own, and only the art is moved out of it.
  EXPECT_EQ(d.ui.Class, 1);  // the record's own choices stay
}

TEST(Refresh, NoBuildWhileAColourIsDragged) {
  previews d;
  d.ui.Roster(std::nullopt);
  ASSERT_TRUE(d.started());
  ASSERT_TRUE(d.adopted());
  d.frame(click(560, 340));  // into the chart
  EXPECT_EQ(d.ui.palette.drag, 1);
  for (int x : {570, 580, 590}) {
    d.frame(pointer(x, 350, true));
    // The colour and so the key change at each step, but the drag holds the build back.
    EXPECT_FALSE(d.started());
  }
  d.frame(pointer(590, 350, false));
  ASSERT_TRUE(d.started());  // one build after the release
  EXPECT_TRUE(d.adopted());
  EXPECT_EQ(d.ui.preview.key.draft.Colors, d.ui.Colors);
}

TEST(Refresh, AFailedBuildIsReportedOnceAndNotRetried) {
  previews d;
  online::Character dressed = hero(1, 10, "Habillé");
  dressed.Accessories = {0, 5, 0, 0, 0};  // the folder has no equipment tables
  d.ui.Roster(std::vector{dressed});
  // Kept to compare identity: finding the same tile afterwards proves that the art was not
  // replaced.
  const view::TileRef sprite = d.ui.sprites.at(10);
  ASSERT_TRUE(d.started());
  EXPECT_FALSE(d.adopted());
  EXPECT_EQ(d.ui.Error, "Aperçu indisponible.");
  EXPECT_FALSE(d.ui.loading);
  EXPECT_EQ(d.ui.sprites.at(10), sprite);  // the old art stays
  d.ui.Error.clear();
  // The failed key is still in wanted, so it counts as already asked for.
  EXPECT_FALSE(d.started());  // the same key is not built again
  d.frame();
  EXPECT_TRUE(drewTile(d.b, sprite));

  // Another message showing is kept.
  (*d.ui.Choices)[0].Level = 2;
  d.ui.Error = "Autre chose";
  // A changed record gives a new key, which is tried again after the earlier failure.
  ASSERT_TRUE(d.started());
  EXPECT_FALSE(d.adopted());
  EXPECT_EQ(d.ui.Error, "Autre chose");
}

TEST(Refresh, OverlayIsPackedByTheBuilderAndInstalledOnAdoption) {
  previews d;
  // Written on the builder thread and read here only after started has waited on the channel,
  // whose lock orders the two.
  std::thread::id packedOn, installedOn;
  int installs = 0;
  d.ui.PackOverlay = [&](view::Batch& b) -> std::function<void()> {
    packedOn = std::this_thread::get_id();
    b.Add(testkit::SolidImage(4, 4, {1, 2, 3, 255}), 0, 0);
    return [&] {
      installedOn = std::this_thread::get_id();
      ++installs;
    };
  };
  d.ui.Roster(std::nullopt);
  ASSERT_TRUE(d.started());
  EXPECT_NE(packedOn, std::this_thread::get_id());
  // Packing alone installs nothing; that waits until the window thread adopts the build.
  EXPECT_EQ(installs, 0);
  EXPECT_TRUE(d.adopted());
  EXPECT_EQ(installs, 1);
  EXPECT_EQ(installedOn, std::this_thread::get_id());
}

TEST(Refresh, AResultNobodyTakesStaysInItsChannel) {
  std::shared_ptr<previewChannel> ch;
  {
    auto ui = std::make_unique<UI>();
    view::Batch b;
    ASSERT_TRUE(ui->Prepare(b, characterArt()));
    ui->Roster(std::nullopt);
    EXPECT_FALSE(ui->Refresh(characterArt()));
    // A second owner of the channel, to look into it after the UI is gone. The builder holds its
    // own share and can finish without the UI.
    ch = ui->loading;
    ASSERT_TRUE(ch);
  }  // the start screens close while the build runs
  ch->wait();
  std::optional<previewResult> r = ch->tryReceive();
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->err) << r->err.Message();
  EXPECT_GT(r->batch.Atlas.Width(), 0);
}

TEST(RosterTurn, Update) {
  const base::Time t0(1'000'000'000'000, 1'000'000'000);
  struct Case {
    std::chrono::milliseconds held;
    bool shift, ctrl;
    double dx, dy;
    int64_t dir, motion;
  };
  // Directions switch halfway between two neighbours: 50, 20 lies about 22 degrees below the right
  // and still gives 0, while 31, 30 is close to 45 and gives 1. With both keys held, Control wins.
  const Case cases[] = {
      {499ms, false, false, 0, 50, 7, 0},  // too early: unchanged
      {500ms, false, false, 0, 50, 2, 0},  // straight below
      {600ms, false, false, 50, 0, 0, 0},  {600ms, false, false, -50, 0, 4, 0}, {600ms, false, false, 0, -50, 6, 0},
      {600ms, false, false, 20, 50, 2, 0}, {600ms, false, false, 50, 20, 0, 0}, {600ms, false, false, 31, 30, 1, 0},
      {600ms, true, false, 0, 50, 2, 1},   {600ms, true, true, 0, 50, 2, 2},
  };
  for (const Case& c : cases) {
    // Starts at direction 7, which no later case expects, so an unchanged direction can be told
    // from a computed one.
    rosterTurn t{.id = 1, .dir = 7, .motion = 0, .pressed = t0};
    t.update(t0.Add(c.held), true, c.shift, c.ctrl, c.dx, c.dy);
    EXPECT_EQ(t.dir, c.dir) << c.held.count() << " " << c.dx << "," << c.dy;
    EXPECT_EQ(t.motion, c.motion) << c.held.count();
  }
  rosterTurn t{.id = 1, .dir = 3, .motion = 2, .pressed = t0};
  t.update(t0.Add(1s), false, false, false, 0, 50);  // released: kept, press forgotten
  EXPECT_EQ(t.dir, 3);
  EXPECT_EQ(t.motion, 2);
  EXPECT_TRUE(t.pressed.IsZero());
  // Held again a second later, but without a click there is no press to measure from, so the
  // figure does not turn.
  t.update(t0.Add(2s), true, false, false, 0, 50);
  EXPECT_EQ(t.dir, 3);
}

TEST(Refresh, HeldFigureTurnsThenWalksWithItsOwnFrames) {
  previews d;
  d.ui.Roster(std::vector{hero(1, 10, "Un"), hero(2, 20, "Deux")});
  ASSERT_TRUE(d.started());
  ASSERT_TRUE(d.adopted());
  const int x = 243;  // the second card
  d.frame(click(x, 300));
  EXPECT_EQ(d.ui.turn.id, 2);
  d.clock.Advance(400ms);
  // 100 to the right of the card's middle and level with the turning centre at 328, so the
  // direction will be 0 once the hold reaches 500 ms; at 400 ms it is still 2.
  d.frame(pointer(x + 100, 328, true));
  EXPECT_EQ(d.ui.turn.dir, 2);
  d.clock.Advance(100ms);
  d.frame(pointer(x + 100, 328, true));  // held 500 ms: faces the pointer
  EXPECT_EQ(d.ui.turn.dir, 0);
  EXPECT_TRUE(drewTile(d.b, d.ui.preview.actors.at(2).idle[0]));
  window::Input walk = pointer(x + 100, 328, true);
  walk.Keys.Add(key::Shift);
  d.frame(walk);
  EXPECT_EQ(d.ui.turn.motion, 1);
  EXPECT_TRUE(drewTile(d.b, d.ui.preview.actors.at(2).idle[0]));  // no walking frames yet
  // Starting to walk changed the key, so the walking frames of this one character are built now.
  ASSERT_TRUE(d.started());
  ASSERT_TRUE(d.adopted());
  const avatar& a = d.ui.preview.actors.at(2);
  ASSERT_EQ(a.walk[0].size(), 3u);
  EXPECT_TRUE(d.ui.preview.actors.at(1).walk[0].empty());
  // Taken before the frame from the clock the screen uses; nothing advances it in between, so both
  // pick the same walking frame.
  const size_t step = size_t(d.clock.Now().UnixMilli() / 50);
  d.frame(walk);
  EXPECT_TRUE(drewTile(d.b, a.walk[0][step % 3]));
  walk.Keys.Add(key::Control);
  d.frame(walk);
  EXPECT_EQ(d.ui.turn.motion, 2);
  // Running needs no further build, since the key records who moves and not how; the frames for
  // both came together.
  EXPECT_TRUE(drewTile(d.b, a.run[0][step % 2]));
}

TEST(Refresh, CreationFigurePosesAndSwatchBlink) {
  previews d;
  d.ui.Roster(std::nullopt);
  d.ui.Class = 2;
  d.ui.Colors = {-1, 0x00FF00, -1};
  ASSERT_TRUE(d.started());
  ASSERT_TRUE(d.adopted());
  d.frame();
  EXPECT_TRUE(drewTile(d.b, d.ui.preview.draft[0]));

  // Poses 1, 2 and 0 are single standing frames, walking has 3, and running and both battle poses
  // have 2.
  const size_t frames[] = {1, 1, 3, 2, 2, 2, 1};  // poses 1 to 6, then 0 again
  for (size_t p = 1; p <= 7; ++p) {
    d.frame(click(370, 350));
    EXPECT_EQ(d.ui.pose, int64_t(p % 7));
    EXPECT_EQ(d.ui.poseAt, d.clock.Now());
    ASSERT_TRUE(d.started());
    ASSERT_TRUE(d.adopted()) << "pose " << p;
    EXPECT_EQ(d.ui.preview.draft.size(), frames[p - 1]) << "pose " << p;
  }
  d.ui.pose = 3;
  d.ui.poseAt = d.clock.Now();
  ASSERT_TRUE(d.started());
  ASSERT_TRUE(d.adopted());
  // 120 ms at 50 ms a frame is frame 2, the last of the walk.
  d.clock.Advance(120ms);
  d.frame();
  EXPECT_TRUE(drewTile(d.b, d.ui.preview.draft[2]));

  // Over the second swatch the static figure blinks its second zone.
  auto maskTint = [&] {
    const view::TileRef& mask = d.ui.zones.at(20)[1];
    const float u = float(mask->rect.Min.X) / float(d.b.Atlas.Width());
    for (size_t i = 0; i + 48 <= d.b.Vertices.size(); i += 48) {
      // The tint's second channel is 0x88 or 0x55 while blinking; adding 0.5 rounds it back from
      // its fraction of 255.
      if (d.b.Vertices[i + 2] == u) return int64_t(d.b.Vertices[i + 5] * 255 + 0.5);
    }
    return int64_t(-1);
  };
  const int64_t ms = d.clock.Now().UnixMilli();
  d.frame(pointer(480, 355));
  EXPECT_EQ(maskTint(), ms / 50 % 2 == 0 ? 0x88 : 0x55);
  // Advancing by 50 ms flips between the two blink colours, so the second check expects the other
  // one.
  d.clock.Advance(50ms);
  d.frame(pointer(480, 355));
  EXPECT_EQ(maskTint(), ms / 50 % 2 == 0 ? 0x55 : 0x88);
  d.frame(pointer(100, 100));
  // Away from the swatches the built figure is drawn in place of the static one, so the zone's
  // mask appears in no quad.
  EXPECT_EQ(maskTint(), -1);
}

}  // namespace
}  // namespace startui
