// The fight comforts of the game record: the cast preview it asks for over
// the hovered cell, and the fight records a fight change empties.
#include <gtest/gtest.h>

#include <chrono>

#include "cmd/native/cast_preview.h"
#include "cmd/native/game.h"
#include "cmd/native/world_screen.h"
#include "native/board/board_test_support.h"
#include "native/world/auto_turn.h"

namespace {

using namespace std::chrono_literals;

// Keeps the cast previews asked for.
class fightRecorder : public online::Offline {
 public:
  base::Result<> RequestCastPreview(int64_t spell, int64_t cell) override {
    previews.emplace_back(spell, cell);
    if (!refusal.empty()) return base::Fail(refusal);
    return {};
  }
  std::optional<previewHits> PreviewFor(const online::State&, int64_t, int64_t) override { return answer; }

  std::string refusal;
  std::vector<std::pair<int64_t, int64_t>> previews;
  std::optional<previewHits> answer;
};

// A fight in the own turn, online, with spell 4 selected.
class fightComforts : public ::testing::Test {
 protected:
  fightComforts() {
    g.fightServer = &server;
    g.state = board::ownTurn(300);
    g.fight.Selected = 4;
  }
  base::Time at(base::Duration d) const { return start.Add(d); }
  // The world frame's cast preview step over the game.
  void preview() { castPreview(g.host, g.castForecast, g.fightServer, g.fight, g.scene.hover); }

  fightRecorder server;
  game g;
  base::Time start = base::FakeClock().Now();
};

TEST_F(fightComforts, NewFightStartsWithAnEmptyRecord) {
  g.turn.done = 1;
  g.turn.since = at(0s);
  g.combatChanged();
  EXPECT_EQ(g.turn.done, 0);
  EXPECT_TRUE(g.turn.since.IsZero());
  EXPECT_EQ(g.fight.Selected, -1);
}

TEST_F(fightComforts, CastPreviewOfTheHoveredCellOnlyOnline) {
  g.scene.hover = 310;
  preview();
  EXPECT_EQ(server.previews, (std::vector<std::pair<int64_t, int64_t>>{{4, 310}}));
  server.refusal = "action indisponible";
  preview();
  EXPECT_EQ(g.message, "action indisponible");
  g.message.clear();
  g.fightServer = nullptr;
  preview();
  EXPECT_EQ(server.previews.size(), 2u);
  EXPECT_EQ(g.message, "") << "offline nothing is asked";
}

}  // namespace
