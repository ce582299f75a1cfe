/*
 * Checks travel in two layers. The TravelPackets tests feed packets to State::updateTravel and
 * read the fields it leaves. The TravelRequests tests put a live session into a given state, call
 * its request methods and compare everything written with the expected packets in order. A refused
 * request therefore shows both as an error text and as a gap in that list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/session_test_support.h"

namespace online {
namespace {

using testing::ElementsAre;

TEST(TravelPackets, WaypointWindow) {
  State s;
  // "x;3" has no map number and "9;-1" has a negative cost, so both are dropped; the free
  // destination 7 stays.
  s.updateTravel("WC12|5;100|7;0|x;3|9;-1");
  EXPECT_TRUE(s.Portail.Open);
  EXPECT_FALSE(s.Portail.Relais);
  EXPECT_EQ(s.Portail.Saved, 12);
  EXPECT_THAT(s.Portail.Destinations, ElementsAre(Destination{5, 100}, Destination{7, 0}));

  s.updateTravel("WUE");
  EXPECT_EQ(s.Portail.Error, "Impossible d'utiliser ce portail.");
  EXPECT_EQ(s.Portail.Destinations.size(), 2u);
  s.updateTravel("WV");
  EXPECT_FALSE(s.Portail.Open);
  EXPECT_TRUE(s.Portail.Error.empty());
  EXPECT_TRUE(s.Portail.Destinations.empty());

  s.updateTravel("Wc|5;100");
  EXPECT_TRUE(s.Portail.Relais);
  EXPECT_EQ(s.Portail.Saved, 0);
  s.updateTravel("WuE");
  EXPECT_EQ(s.Portail.Error, "Impossible d'utiliser cette station.");
  // Malformed menus keep the one in place.
  s.updateTravel("WC5");
  s.updateTravel("WCx|5;1");
  EXPECT_TRUE(s.Portail.Relais);
  EXPECT_THAT(s.Portail.Destinations, ElementsAre(Destination{5, 100}));
  s.updateTravel("GJK2|0");
  EXPECT_FALSE(s.Portail.Open);
}

TEST(TravelPackets, Compass) {
  State s;
  s.updateTravel("IC-3|7");
  EXPECT_TRUE(s.Compass.Active);
  EXPECT_EQ(s.Compass.X, -3);
  EXPECT_EQ(s.Compass.Y, 7);
  // One number where two are needed: the earlier target survives.
  s.updateTravel("IC3");
  EXPECT_TRUE(s.Compass.Active);
  EXPECT_EQ(s.Compass.X, -3);
  s.updateTravel("IC|");
  EXPECT_FALSE(s.Compass.Active);
  EXPECT_EQ(s.Compass.X, 0);
  s.updateTravel("IC1|2");
  s.updateTravel("GJK");
  EXPECT_FALSE(s.Compass.Active);
}

TEST(TravelPackets, OpenCellsOutsideFightsOnly) {
  State s;
  // Cell 13 carries another suffix, the second 12 is a duplicate and 4096 lies above MaxCell,
  // which leaves 12 and 14.
  s.updateTravel("GDC12;HaGaaaaaaa3800;0|13;aaaa|12;HaGaaaaaaa3800;0|4096;HaGaaaaaaa3800;0|14;HaGaaaaaaa3800;0");
  EXPECT_THAT(s.OpenCells, ElementsAre(12, 14));
  s.combat().Active = true;
  s.updateTravel("GDC20;HaGaaaaaaa3800;0");
  EXPECT_THAT(s.OpenCells, ElementsAre(12, 14));
}

TEST(TravelPackets, Prisms) {
  State s;
  // The second prism has alignment 3 and "x" is not five numbers, so one prism is kept.
  s.updateTravel("CWa|b|c|1,2,3,7,0;1,3,3,8,0;x|e");
  EXPECT_THAT(s.Prisms, ElementsAre(Prism{7, 2}));
  s.updateTravel("CWa|b|c");
  EXPECT_THAT(s.Prisms, ElementsAre(Prism{7, 2}));
  // Unlike the three-piece packet before it, this one has a prism list, so the old list goes; its
  // only entry has map 0 and is dropped.
  s.updateTravel("CWa|b|c|1,1,0,0,0");
  EXPECT_TRUE(s.Prisms.empty());
}

class TravelRequests : public testing::Test {
 protected:
  sessionFixture f;
  // Map 100 is the current one, which the refusal of destination 100 below relies on.
  void SetUp() override { f.onMap(100, 200); }
  void openMenu(std::string_view packet) { f.live().updateTravel(packet); }
};

TEST_F(TravelRequests, UsePortailChecksTheMenuAndTheDucats) {
  openMenu("WC12|5;100|100;0|7;10");
  // One ducat short of the price of map 5; with exactly 100 the same call succeeds. Destination
  // 100 is free, so its refusal can only come from being the current map.
  f.live().Ducats = 99;
  const std::string refused = "Destination inaccessible ou ducats insuffisants";
  EXPECT_EQ(f.session->UsePortail(5).error().Message(), refused);
  EXPECT_EQ(f.session->UsePortail(100).error().Message(), refused);  // the current map
  EXPECT_EQ(f.session->UsePortail(8).error().Message(), refused);
  f.live().Ducats = 100;
  EXPECT_TRUE(f.session->UsePortail(5));
  EXPECT_TRUE(f.session->ClosePortail());
  openMenu("Wc|7;0");
  EXPECT_TRUE(f.session->UsePortail(7));
  EXPECT_TRUE(f.session->ClosePortail());
  // Plays the server's closing packet. The next ClosePortail finds no window and succeeds without
  // writing, hence four packets and not five.
  openMenu("WV");
  EXPECT_TRUE(f.session->ClosePortail());
  EXPECT_EQ(f.written(), wire({"WU5", "WV", "Wu7", "Wv"}));
}

TEST_F(TravelRequests, OpenPortailAndAutopilotNeedAFreeCharacter) {
  // Skill 102 is not a waypoint skill; the next call has a good skill but a cell out of range.
  EXPECT_EQ(f.session->OpenPortail(30, 102).error().Message(), "Transport indisponible");
  EXPECT_EQ(f.session->OpenPortail(4096, 44).error().Message(), "Transport indisponible");
  EXPECT_TRUE(f.session->OpenPortail(30, 114));
  EXPECT_TRUE(f.session->Autopilot(-4, 12));
  f.live().Moving = true;
  // The travel check comes before the gate's "Déplacement en cours".
  EXPECT_EQ(f.session->OpenPortail(30, 44).error().Message(), "Transport indisponible");
  EXPECT_EQ(f.session->Autopilot(1, 1).error().Message(), "Autopilotage indisponible");
  f.live().Moving = false;
  // The character stands still here, so the open window alone causes the refusal.
  openMenu("WC|5;1");
  EXPECT_EQ(f.session->Autopilot(1, 1).error().Message(), "Autopilotage indisponible");
  EXPECT_EQ(f.written(), wire({"GA50030;114", "BaP-4,12"}));
}

TEST_F(TravelRequests, StopAutopilotGoesOutEvenDuringAWalk) {
  // Without a compass target this succeeds silently, so the list below holds a single "BaP".
  EXPECT_TRUE(f.session->StopAutopilot());
  openMenu("IC3|4");
  f.live().Moving = true;
  EXPECT_TRUE(f.session->StopAutopilot());
  EXPECT_TRUE(f.session->WorldInfos(true));
  EXPECT_TRUE(f.session->WorldInfos(false));
  EXPECT_EQ(f.written(), wire({"BaP", "CWJ", "CWV"}));
}

TEST_F(TravelRequests, AFailedSessionGivesItsError) {
  const base::Error lost = base::Error::New("game connection on map 100: EOF");
  f.live().Err = lost;
  // A target is needed: without one StopAutopilot returns success before it looks at the session's
  // error.
  openMenu("IC3|4");
  EXPECT_EQ(f.session->StopAutopilot().error(), lost);
  // The character is free and the arguments are valid, so the travel check passes and the error
  // comes from equipmentRequest.
  EXPECT_EQ(f.session->OpenPortail(30, 44).error(), lost);
  EXPECT_EQ(f.written(), "");
}

}  // namespace
}  // namespace online
