/*
 * Checks which emote and turn requests reach the server and which are refused or dropped. The
 * fixture starts on a map; blocking conditions are set one at a time through sessionProbe, and the
 * refusal texts and written packets are compared.
 */
#include <gtest/gtest.h>

#include "native/online/session_test_support.h"

namespace online {
namespace {

class EmoteRequests : public testing::Test, public sessionFixture {
 protected:
  EmoteRequests() { onMap(7411, 100); }
  std::string refusal(base::Result<> r) { return r ? "" : r.error().Message(); }
};

TEST_F(EmoteRequests, OneEmoteEvery800Milliseconds) {
  ASSERT_TRUE(session->UseEmote(3));
  clock.Advance(std::chrono::milliseconds(500));
  // Only 500 ms after eU3, so this emote is dropped with success. The wait still counts from eU3,
  // and ToggleSit at exactly 800 ms goes out as eU1.
  ASSERT_TRUE(session->UseEmote(4));
  clock.Advance(std::chrono::milliseconds(300));
  ASSERT_TRUE(session->ToggleSit());
  EXPECT_EQ(written(), wire({"eU3", "eU1"}));
}

TEST_F(EmoteRequests, Refusals) {
  for (int64_t id : {0, 17, 18, 20, 22, -1}) EXPECT_EQ(refusal(session->UseEmote(id)), "Attitude inconnue.") << id;
  for (int64_t d : {-1, 8}) EXPECT_EQ(refusal(session->Face(d)), "Direction invalide.") << d;
  struct {
    const char* name;
    void (*set)(Session&);
    bool emote, face;
  } cases[] = {
      {"map change", [](Session& s) { sessionProbe(s).loading = std::make_unique<State>(); }, false, false},
      {"moving", [](Session& s) { sessionProbe(s).state.Moving = true; }, false, false},
      {"fight", [](Session& s) { sessionProbe(s).state.combat().Active = true; }, false, false},
      {"compass", [](Session& s) { sessionProbe(s).state.Compass.Active = true; }, false, false},
      {"dialog", [](Session& s) { sessionProbe(s).state.npc().Actor = -2; }, true, false},
      {"waypoints", [](Session& s) { sessionProbe(s).state.Portail.Open = true; }, true, false},
  };
  for (const auto& c : cases) {
    Session& s = *session;
    State saved = sessionProbe(s).state;
    c.set(s);
    EXPECT_EQ(refusal(s.UseEmote(2)), c.emote ? "" : "Impossible de changer de posture maintenant.") << c.name;
    EXPECT_EQ(refusal(s.Face(2)), c.face ? "" : "Impossible de changer de direction maintenant.") << c.name;
    sessionProbe(s).state = saved;
    sessionProbe(s).loading.reset();
    // Passes the 800 ms interval; otherwise the waypoints case would have its emote dropped with
    // success, and the second eU2 would be missing below.
    clock.Advance(std::chrono::seconds(1));
  }
  EXPECT_TRUE(session->Face(5));
  // The two eU2 come from the dialog and waypoints cases, which block turning but not emotes.
  EXPECT_EQ(written(), wire({"eU2", "eU2", "eD5"}));
}

}  // namespace
}  // namespace online
