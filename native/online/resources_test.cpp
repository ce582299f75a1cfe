/*
 * Feeds packet text to the resource, firework and well code and checks what comes of it. The first
 * test drives a bare State with a fake clock; the others use a session fixture, hand packets to
 * its handler or call the session, then compare live state and written bytes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/session_test_support.h"

namespace online {
namespace {

using namespace std::chrono_literals;

TEST(ResourceStates, FramesAndWells) {
  State s;
  base::FakeClock clock;
  const base::Time t = clock.Now();
  s.ResourceFrames[14] = {2, t};
  // Frame 1 erases the frame preset for cell 14, while 5000, x and 15;7 store nothing, so only
  // cells 12 and 13 remain.
  s.updateResources("12;2;0|13;3|14;1|5000;2|x;3|15;7", t);
  ASSERT_EQ(s.ResourceFrames.size(), 2u);
  EXPECT_EQ(s.ResourceFrames[12].Frame, 2);
  EXPECT_EQ(s.ResourceFrames[13].Frame, 3);
  EXPECT_EQ(s.ResourceFrames[13].At, t);

  // An actor gathering at cell 40 shows that using up the well also ends the gathering: its cell
  // and both times go back to zero.
  Actor& gatherer = s.Actors[5];
  gatherer.GatherCell = 40;
  gatherer.GatherStart = t;
  gatherer.GatherUntil = t.Add(1s);
  s.ResourceFrames[40] = {3, t};
  s.updateResources("40;4;0", t);
  EXPECT_TRUE(s.DepletedWells.contains(40));
  EXPECT_FALSE(s.ResourceFrames.contains(40));
  EXPECT_EQ(gatherer.GatherCell, 0);
  EXPECT_TRUE(gatherer.GatherStart.IsZero());
  EXPECT_TRUE(gatherer.GatherUntil.IsZero());
  s.updateResources("40;1;1", t);
  EXPECT_FALSE(s.DepletedWells.contains(40));
}

class Interactive : public testing::Test {
 protected:
  sessionFixture f;
  consumed offer(std::string_view packet) {
    // The handler works on live state, so the call is made under the session's own mutex.
    std::lock_guard lock(sessionProbe(*f.session).mu);
    return sessionProbe(*f.session).interactivePacket(f.live(), packet);
  }
};

TEST_F(Interactive, FireworksAreKeptAndOwnOnesAcknowledged) {
  EXPECT_TRUE(offer("GA3;228;77;120,9,11,8,4").handled);
  ASSERT_EQ(f.live().Fireworks.size(), 1u);
  const Firework& fw = f.live().Fireworks[0];
  EXPECT_EQ(fw.Actor, 77);
  EXPECT_EQ(fw.Cell, 120);
  EXPECT_EQ(fw.Effect, 9);
  EXPECT_EQ(fw.Value, 4);
  EXPECT_EQ(fw.At, f.clock.Now());

  // A malformed firework packet is still consumed, but the list stays at one entry. Actor 0 and
  // cell 4096 are refused, and so is a missing or extra parameter.
  for (std::string_view bad : {"GA3;228;77;120,9,12,8,4", "GA300;228;77;1,9,11,8,4", "GA3;228;0;1,9,11,8,4",
                               "GA3;228;77;4096,9,11,8,4", "GA3;228;77;1,9,11,8,4,5", "GA3;228;77"}) {
    EXPECT_TRUE(offer(bad).handled) << bad;
  }
  EXPECT_EQ(f.live().Fireworks.size(), 1u);
  EXPECT_FALSE(offer("GA3;300;77;1").handled);
  EXPECT_FALSE(offer("GA;0").handled);

  // The acknowledgement carries the number after GA without its leading zero: 05 gives GKK5.
  auto own = offer("GA05;228;" + std::to_string(sessionFixture::self) + ";1,2,11,8,3");
  EXPECT_TRUE(own.handled);
  EXPECT_TRUE(own.result);
  EXPECT_EQ(f.written(), wire({"GKK5"}));
}

TEST_F(Interactive, TheThirtyThirdFireworkPushesOutTheFirst) {
  // Cells run from 0 to 32, so the cell tells which entry was dropped: 0 goes, and 1 to 32 stay.
  for (int k = 0; k < 33; ++k) offer("GA1;228;77;" + std::to_string(k) + ",1,11,8,0");
  ASSERT_EQ(f.live().Fireworks.size(), MaxFireworks);
  EXPECT_EQ(f.live().Fireworks.front().Cell, 1);
  EXPECT_EQ(f.live().Fireworks.back().Cell, 32);
}

TEST_F(Interactive, FightsLeaveResourcesAndFireworksToLaterSteps) {
  f.live().combat().Active = true;
  EXPECT_FALSE(offer("GDF|12;2").handled);
  EXPECT_FALSE(offer("GA3;228;77;120,9,11,8,4").handled);
  EXPECT_TRUE(f.live().ResourceFrames.empty());
  EXPECT_TRUE(f.live().Fireworks.empty());
  // Ground items are still consumed, without a change.
  EXPECT_TRUE(offer("GDO+120;1734;0").handled);
  EXPECT_TRUE(f.live().GroundItems.empty());
}

TEST_F(Interactive, GatherWater) {
  f.onMap(10, 100);
  const std::string refused = "Puits indisponible";
  f.live().updateResources("40;4;0", f.clock.Now());
  EXPECT_EQ(f.session->GatherWater(40).error().Message(), refused);
  EXPECT_EQ(f.session->GatherWater(4096).error().Message(), refused);
  f.live().Compass.Active = true;
  EXPECT_EQ(f.session->GatherWater(41).error().Message(), refused);
  f.live().Compass.Active = false;
  f.live().updateTravel("WC|5;1");
  EXPECT_EQ(f.session->GatherWater(41).error().Message(), refused);
  f.live().updateTravel("WV");
  EXPECT_TRUE(f.session->GatherWater(41));
  // A single packet in the output means that the refused calls above wrote nothing.
  EXPECT_EQ(f.written(), wire({"GA50041;102"}));
}

}  // namespace
}  // namespace online
