// What the overhead labels draw over an actor: a speaker the contacts mark as an
// enemy or ignored says nothing, and the smiley bubble stands between the
// feet and the balloon, in the emote popup's own pictures.
#include <gtest/gtest.h>

#include "cmd/native/game_parts_test_support.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/overhead_labels.h"
#include "cmd/native/world_camera.h"
#include "cmd/native/world_test_support.h"
#include "testkit/fixture_tree.h"
#include "testkit/reference_render.h"

namespace {

using namespace std::chrono_literals;

// The records on an 800-wide window over a banner at 500, world and interface
// scale 1, with the runtime's smileys staged.
struct overheadRig {
  overheadRig() {
    auto staged = g.ui.popup.Prepare(g.batch, testkit::FixtureTree(rt.root()).ArtDir());
    EXPECT_TRUE(staged) << staged.error().Message();
    EXPECT_TRUE(g.batch.Pack());
    g.batch.TraceTexts();
    g.prev.Width = 800;
    g.ui.y = 500;
    g.ui.z = 1;
    g.camera.scale = 1;
    now = g.clock->Now();
    online::Actor& a = g.state.Actors[3];
    a.ID = 3;
    a.Name = "Aline";
    a.Kind = 1;
    a.Speech = "Bonjour";
    a.SpeechUntil = now.Add(5s);
  }
  bool spoke() {
    g.batch.Vertices.clear();
    g.batch.ClearTexts();
    g.labels.overhead(3, now, 300, 400);
    for (const view::TextRun& r : g.batch.Texts()) {
      if (r.Text == "Bonjour") return true;
    }
    return false;
  }

  nativetest::runtimeFolder rt;
  gameParts g;
  base::Time now;
};

TEST(OverheadLabels, EnemiesAndIgnoredSpeakersAreSilent) {
  overheadRig r;
  struct testCase {
    const char* name;
    std::vector<online::Contact> contacts;
    bool spoke;
  } cases[] = {
      {"no contacts", {}, true},
      {"a friend", {{.ID = 1, .Kind = "friend", .Name = "Aline", .Online = true}}, true},
      {"an enemy, in other letter case", {{.ID = 1, .Kind = "enemy", .Name = "aLINE"}}, false},
      {"an ignored character", {{.ID = 2, .Kind = "ignore", .Name = "Aline"}}, false},
      {"an enemy of another name", {{.ID = 1, .Kind = "enemy", .Name = "Alinea"}}, true},
  };
  for (const testCase& c : cases) {
    r.g.state.Contacts = c.contacts;
    EXPECT_EQ(r.spoke(), c.spoke) << c.name;
  }
}

TEST(OverheadLabels, SmileyBubbleUnderTheRaisedBalloon) {
  overheadRig r;
  online::Actor& a = r.g.state.Actors[3];
  a.Smiley = 7;
  a.SmileyUntil = r.now.Add(3s);
  ASSERT_TRUE(r.spoke());
  const view::Atlas& at = r.g.batch.Atlas;
  const imaging::Image pic =
      testkit::RenderReference(at.Bytes(), at.Width(), at.Height(), r.g.batch.Vertices, 600, 500);
  // Smiley 7 of the runtime is a disc of (199, 211, 60) with dark eyes and
  // mouth, 20 across, centred 58 above the feet (300, 400).
  const imaging::RGBA face{199, 211, 60, 255}, paper{255, 255, 206, 255};
  EXPECT_EQ(pic.At(300, 342), face) << "the bubble's middle";
  EXPECT_EQ(pic.At(300, 334), face) << "its upper part, clear of the balloon's tail";
  EXPECT_EQ(pic.At(300, 355), (imaging::RGBA{0, 0, 0, 255})) << "nothing under the bubble";
  // The balloon's anchor is 50 + 26 above the feet: its tail tip at 324,
  // the one-row box from 294 to 314.
  EXPECT_EQ(pic.At(305, 300), paper) << "the box";
  EXPECT_EQ(pic.At(305, 316), paper) << "the tail";

  a.SmileyUntil = r.now;
  ASSERT_TRUE(r.spoke());
  const imaging::Image after =
      testkit::RenderReference(at.Bytes(), at.Width(), at.Height(), r.g.batch.Vertices, 600, 500);
  EXPECT_NE(after.At(300, 342), face) << "no bubble once the smiley is over";
  EXPECT_EQ(after.At(305, 330), paper) << "the balloon back at 50 above the feet";
}

}  // namespace
