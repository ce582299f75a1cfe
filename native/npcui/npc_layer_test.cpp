/*
 * Checks the layer without windows: which actors may open the menu, and which mixes of menu, tomb
 * and answered revision make it claim input. A frame is also run for each mix to show that it
 * sends no soul release by itself.
 */
#include "native/npcui/npc_layer.h"

#include <gtest/gtest.h>

#include "testkit/screen_frame.h"

namespace npcui {
namespace {

// Counts releases, the one request these tests watch.
class recorder : public Requests {
 public:
  base::Result<> ReleaseSoul() override {
    ++released;
    return {};
  }
  int released = 0;
};

TEST(NpcLayer, OpensOnlyOnNPCs) {
  Layer l;
  online::Actor player;
  player.ID = 8;
  player.Kind = 1;
  auto r = l.Open(player);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "PNJ inaccessible");
  // A refused actor must leave the menu closed, not half opened with its id.
  EXPECT_EQ(l.menu, 0);
  online::Actor npc;
  npc.ID = -3;
  npc.Kind = -4;
  EXPECT_TRUE(l.Open(npc));
  EXPECT_EQ(l.menu, -3);
}

TEST(NpcLayer, UpForTheMenuOrAnUnansweredSoulQuestion) {
  struct testCase {
    const char* name;
    int64_t menu;
    bool tomb;
    uint64_t answered;
    bool wants;
  } cases[] = {
      {"nothing", 0, false, 0, false},
      {"menu", -3, false, 0, true},
      {"soul question", 0, true, 0, true},
      {"answered", 0, true, 4, false},
  };
  for (const testCase& c : cases) {
    testkit::ScreenFrame s;
    s.state.Self = 7;
    s.state.Actors[7].Tomb = c.tomb;
    // With the state at revision 4, an answered value of 0 leaves the question open and 4 settles
    // it.
    s.state.SoulRevision = 4;
    Layer l;
    l.menu = c.menu;
    l.soulAnswered = c.answered;
    ui::Frame& f = s.Frame();
    EXPECT_EQ(l.Wants(f).Any(), c.wants) << c.name;
    recorder r;
    const ui::Outcome out = l.Frame(f, r);
    EXPECT_TRUE(out.Status.empty() && out.Whisper.empty()) << c.name;
    EXPECT_EQ(r.released, 0) << c.name << ": the question waits for the player";
  }
}

}  // namespace
}  // namespace npcui
