/*
 * Checks the popup at two levels. The plain rig writes solid-colour pictures to a temporary
 * folder, stages and packs them, then calls Draw with a pointer given in popup units; its tests
 * read the popup's fields, the vertices or a rendered image. The frame rig goes through Frame with
 * a recorder in place of the session, and its tests compare the requests sent, the status, the
 * open flag and the texts drawn. Popup, batch and input live on between calls, so one test can
 * play several frames.
 */
#include "native/emote/emote.h"

#include <gtest/gtest.h>

#include "internal/base/format.h"
#include "native/online/state.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/reference_render.h"
#include "testkit/screen_frame.h"
#include "testkit/tempdir.h"

namespace emote {
namespace {

// The popup's pictures: the panel, the smileys, emotes 1 and 3 and no
// sit-down picture.
struct rig {
  rig() {
    testkit::FixtureTree tree(dir.path());
    tree.WritePNG("outils/native-cache/emote/popup.png", testkit::SolidImage(353, 67, {200, 190, 150, 255}));
    for (int n = 1; n <= 99; ++n) {
      // Numbers 16 to 90 get no picture: Prepare does not require them, and the bubble test counts
      // on 50 having none.
      if (n > 15 && n < 91) continue;
      tree.WritePNG(base::Sprintf("outils/native-cache/emote/%d.png", n),
                    testkit::SolidImage(20, 10, {0, 0, 200, 255}));
    }
    // At 8 x 16 the longer side becomes 1, so these pictures have w 0.5 and h 1.
    for (int id : {1, 3}) {
      tree.WritePNG(base::Sprintf("outils/native-cache/emote/action_%d.png", id),
                    testkit::SolidImage(8, 16, {0, 150, 0, 255}));
    }
    folder = tree.ArtDir();
    auto ok = p.Prepare(b, folder);
    EXPECT_TRUE(ok) << ok.error().Message();
    // Packing comes after Prepare has staged the tiles and before anything is drawn from them.
    EXPECT_TRUE(b.Pack());
    in.Width = 742;
    in.Height = 557;
    p.Open = true;
  }
  // The pointer at a popup point, with the banner at (0, 100) at scale 1:
  // the popup's origin is (19, 38).
  std::optional<int64_t> at(double x, double y, bool click) {
    in.X = int64_t(19 + x);
    in.Y = int64_t(38 + y);
    in.Clicked = click;
    // Emptied first, so that the vertices a test finds come from this draw alone.
    b.Vertices.clear();
    auto r = p.Draw(b, 0, 100, 1, in);
    // The click and the keys last for one call. An Escape left in place would close the popup
    // again on the next draw.
    in.Clicked = false;
    in.Pressed.Clear();
    return r;
  }
  // Declared first, so it is built before the other members and destroyed after them.
  testkit::TempDir dir;
  std::filesystem::path folder;
  view::Batch b;
  window::Input in;
  Popup p;
};

TEST(EmotePopup, MissingRequiredPicturesFailAndOptionalOnesDoNot) {
  rig g;
  // The index is the emote's number itself, without the shift by one of the Learned bits: 2 has no
  // file, 1 has.
  EXPECT_FALSE(g.p.actions[2].tile);
  EXPECT_TRUE(g.p.actions[1].tile);
  EXPECT_DOUBLE_EQ(g.p.actions[1].h, 1);
  EXPECT_DOUBLE_EQ(g.p.actions[1].w, 0.5);
  // Smiley 95 is among the required pictures; g staged it before the removal, so only q meets the
  // gap.
  std::filesystem::remove(g.folder / "emote/95.png");
  Popup q;
  view::Batch b;
  auto r = q.Prepare(b, g.folder);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().Message().find("95.png"), std::string::npos) << r.error().Message();
}

TEST(EmotePopup, ASmileyClickReturnsItAndCloses) {
  rig g;
  // Smiley 7: column 1, row 1, cell (24, 24).
  EXPECT_EQ(g.at(30, 30, true), 7);
  // Draw clears Open itself, before it has drawn anything for this call.
  EXPECT_FALSE(g.p.Open);
  EXPECT_TRUE(g.b.Vertices.empty()) << "nothing more is drawn";
}

TEST(EmotePopup, LearnedEmotesTipAndChooseUnlessDisabled) {
  rig g;
  g.p.Learned = 0b101 | (1u << 16);  // 1, 3 and 17, which is not offered
  // Learned emotes fill the 20-unit cells from x = 109 by ascending number without gaps, so emote
  // 3 takes the second cell, 129 to 149, and not the third.
  g.at(109 + 25, 10, false);         // the second learned emote: 3
  EXPECT_NE(g.p.Tip.find("(/"), std::string::npos);
  g.p.Disabled = true;
  g.at(109 + 25, 10, true);
  // Disabled holds back the choice only; the tip is still set, as the next check shows.
  EXPECT_EQ(g.p.Action, 0);
  EXPECT_FALSE(g.p.Tip.empty());
  g.p.Disabled = false;
  g.at(109 + 5, 10, true);
  EXPECT_EQ(g.p.Action, 1);
  g.at(109 + 45, 10, true);  // a third cell: no emote
  // Action was 1 after the click before, so this also shows that each draw starts it again from 0.
  // Emote 17 is learned, but bit 16 is not in Offered, so it gets no cell.
  EXPECT_EQ(g.p.Action, 0);
}

// Directions run clockwise from 0 at the right: 2 is down, 4 left, 6 up. The grid has 20-unit
// cells from (289, 4): the point (334, 29) is column 2, row 1, hence direction 0. With ten emotes
// learned (0x3FF) the control is one row from (189, 44), in order of direction, and x = 254 is
// cell 3.
TEST(EmotePopup, TheFacingControlInTheGridOrInOneRow) {
  struct testCase {
    uint32_t learned;
    double x, y;
    int64_t direction;
  } cases[] = {{0, 289 + 40 + 5, 4 + 20 + 5, 0},
               {0, 289 + 5, 4 + 5, 5},
               {0, 289 + 20 + 5, 4 + 40 + 5, 2},
               {0x3FF, 189 + 20 * 3 + 5, 44 + 5, 3},
               {0x3FF, 189 + 5, 44 + 5, 0}};
  for (const testCase& c : cases) {
    rig g;
    g.p.Facing = 2;
    g.p.Learned = c.learned;
    g.at(c.x, c.y, true);
    // The pick is stored as direction + 1, so that direction 0 can be told from no pick.
    EXPECT_EQ(g.p.Turned(), c.direction) << c.learned << " " << c.x;
    EXPECT_EQ(g.p.Turned(), std::nullopt) << "once";
  }
  // The current direction's arrow in orange: direction 0 points right from
  // the centre of cell (329, 24) of the grid.
  rig g;
  g.p.Facing = 0;
  g.at(0, 0, false);
  // Draws the vertices with the atlas into an image of the same 742 x 557 client area, so that
  // window pixels can be sampled directly.
  const imaging::Image pic = testkit::RenderReference(
      std::span<const uint8_t>(g.b.Atlas.Pixels(), size_t(g.b.Atlas.Width()) * g.b.Atlas.Height() * 4),
      g.b.Atlas.Width(), g.b.Atlas.Height(), g.b.Vertices, 742, 557);
  // Popup origin, cell corner and half a cell give the centre (358, 72); 3 pixels to the right of
  // it lies on the arrow.
  EXPECT_EQ(pic.At(19 + 329 + 10 + 3, 38 + 24 + 10), (imaging::RGBA{214, 107, 0, 255}));
  EXPECT_EQ(pic.At(19 + 309 + 10, 38 + 4 + 10 - 3), (imaging::RGBA{81, 68, 45, 255})) << "direction 6 points up";
}

TEST(EmotePopup, EscapeAndOutsideClicksClose) {
  rig g;
  g.in.Pressed.Add(27);
  g.at(10, 10, false);
  EXPECT_FALSE(g.p.Open);
  g.p.Open = true;
  // At y = 70 the point is below the 67-unit panel, yet it does not count as an outside click.
  // That frame leaves the popup open but draws nothing.
  g.at(5, 70, true);  // the banner's emote button
  EXPECT_TRUE(g.p.Open);
  EXPECT_TRUE(g.b.Vertices.empty());
  // Past the panel's width of 353, so this one closes it.
  g.at(400, 10, true);
  EXPECT_FALSE(g.p.Open);
}

TEST(EmotePopup, BubblesAndTheSitButton) {
  rig g;
  g.b.Vertices.clear();
  // Smileys 0 and 50 have no picture, and 100 is one past the last index of icons; none of them
  // may draw.
  for (int64_t n : {0, 50, 100}) g.p.Bubble(g.b, n, 100, 100, 1);
  EXPECT_TRUE(g.b.Vertices.empty());
  g.p.Bubble(g.b, 95, 100, 100, 2);
  // The 20 x 10 picture covers 40 x 20 pixels at scale 2, and its first vertex lies half of that
  // left of and above the point.
  EXPECT_FLOAT_EQ(g.b.Vertices[0], 100 - 20);
  EXPECT_FLOAT_EQ(g.b.Vertices[1], 100 - 10);
  // The left and top edges belong to the button, the right edge at 61 does not.
  EXPECT_TRUE(HitSit(41, 5));
  EXPECT_FALSE(HitSit(61, 10));
  g.p.Open = false;
  g.in.X = 50;
  g.in.Y = 110;
  // The pointer is at banner point (50, 10). The hit counts even though the rig has no sit-down
  // picture.
  EXPECT_TRUE(g.p.DrawSit(g.b, false, 0, 100, 1, g.in));
  EXPECT_FALSE(g.p.DrawSit(g.b, true, 0, 100, 1, g.in)) << "in a fight";
  g.p.Open = true;
  EXPECT_FALSE(g.p.DrawSit(g.b, false, 0, 100, 1, g.in));
}

// The requests the popup's frame sent; refusal, when set, refuses them all.
class recorder : public online::Offline {
 public:
  // Spelled out because declaring the copy constructor, even as deleted, removes the implicit
  // default one.
  recorder() = default;
  // A copy's sets would still refer to the recorder it was copied from.
  recorder(const recorder&) = delete;
  // Lets the recorder be passed to Frame as it is; changes a test makes to sets.online are seen
  // there.
  operator Requests&() { return sets; }
  base::Result<> Smiley(int64_t n) override { return sent("smiley " + std::to_string(n)); }
  base::Result<> UseEmote(int64_t id) override { return sent("emote " + std::to_string(id)); }
  base::Result<> Face(int64_t d) override { return sent("face " + std::to_string(d)); }

  std::vector<std::string> log;
  std::string refusal;
  Requests sets{*this};

 private:
  // A refused request is not logged, so the log holds only what was accepted.
  base::Result<> sent(std::string what) {
    if (!refusal.empty()) return base::Fail(refusal);
    log.push_back(std::move(what));
    return {};
  }
};

// One frame of the popup on a 742 x 557 client area: the banner's top is at
// 427, so a popup point (x, y) is the window pixel (19 + x, 365 + y).
struct frameRig : rig {
  // Turns on the record of drawn texts that Drew searches.
  frameRig() { b.TraceTexts(); }
  ui::Outcome frame(double x, double y, bool click, const View& v = {}) {
    in.X = int64_t(19 + x);
    in.Y = int64_t(365 + y);
    in.Clicked = click;
    b.Vertices.clear();
    b.ClearTexts();
    ui::Capture owner(in);
    ui::Frame f{in, state, b, cat, nullptr, ui::StageFor(742, 557), base::Time(), owner};
    ui::Outcome out = p.Frame(f, server, v);
    in.Clicked = false;
    return out;
  }
  online::State state;
  catalog::Catalog cat;
  recorder server;
};

TEST(EmotePopupFrame, SendsWhatWasChosen) {
  struct testCase {
    const char* name;
    double x, y;
    View view;
    bool online;
    std::string refusal;
    std::vector<std::string> sent;
    std::string status;
    bool open;
  } cases[] = {
      {"smiley 7", 30, 30, {}, true, "", {"smiley 7"}, "", false},
      {"a smiley offline", 30, 30, {}, false, "", {}, "Hors ligne", false},
      {"emote 1 keeps the popup", 109 + 5, 10, {}, true, "", {"emote 1"}, "", true},
      {"emote 1 with automatic hiding", 109 + 5, 10, {.autoHide = true}, true, "", {"emote 1"}, "", false},
      {"facing left", 289 + 5, 4 + 20 + 5, {.autoHide = true}, true, "", {"face 4"}, "", true},
      {"a refused smiley", 30, 30, {}, true, "trop de smileys", {}, "trop de smileys", false},
  };
  for (const testCase& c : cases) {
    frameRig g;
    g.p.Learned = 1;
    g.p.Facing = 0;
    g.server.sets.online = c.online;
    g.server.refusal = c.refusal;
    const ui::Outcome out = g.frame(c.x, c.y, true, c.view);
    EXPECT_EQ(g.server.log, c.sent) << c.name;
    EXPECT_EQ(out.Status, c.status) << c.name;
    // A smiley closes the popup even when it is refused or offline. An emote closes it only with
    // autoHide, and a direction leaves it open even then.
    EXPECT_EQ(g.p.Open, c.open) << c.name;
  }
}

TEST(EmotePopupFrame, TheEmoteTipAndTheSitTip) {
  const std::string sit = "S'asseoir permet de regagner ses points de vie.";
  frameRig g;
  g.p.Learned = 1;
  g.frame(109 + 5, 10, false);
  EXPECT_TRUE(testkit::Drew(g.b, g.p.Tip)) << g.p.Tip;
  EXPECT_FALSE(testkit::Drew(g.b, sit)) << "the popup is open";

  g.p.Open = false;
  // The sit button at banner (41..61, 5..19): popup point (22..42, 67..81).
  g.frame(30, 70, false);
  EXPECT_TRUE(testkit::Drew(g.b, sit));
  g.frame(30, 70, false, {.fighting = true});
  EXPECT_FALSE(testkit::Drew(g.b, sit)) << "in a fight";
  // With the chat raised the button stands above the banner, where an open
  // character window keeps its tip away.
  g.frame(30, 70 - 350, false, {.lift = 350});
  // The pointer's window y is 365 - 280 = 85, and the lifted button spans 427 - 350 + 5 = 82 to
  // 96.
  EXPECT_TRUE(testkit::Drew(g.b, sit));
  g.frame(30, 70 - 350, false, {.lift = 350, .panelOpen = true});
  EXPECT_FALSE(testkit::Drew(g.b, sit));
}

}  // namespace
}  // namespace emote
