// The cast preview the world frame asks for over the hovered cell, online
// only, and the refusal it shows on the status line.
#include <gtest/gtest.h>

#include "cmd/native/cast_preview.h"
#include "cmd/native/game_parts_test_support.h"
#include "cmd/native/world_walk.h"
#include "native/board/board_test_support.h"
#include "native/world/auto_turn.h"
#include "native/world/fight_facts.h"

namespace {

// Keeps the cast previews asked for.
class fightRecorder : public online::Offline {
 public:
  base::Result<> RequestCastPreview(int64_t spell, int64_t cell) override {
    previews.emplace_back(spell, cell);
    if (!refusal.empty()) return base::Fail(refusal);
    return {};
  }
  std::optional<world::previewHits> PreviewFor(const online::State&, int64_t, int64_t) override { return answer; }

  std::string refusal;
  std::vector<std::pair<int64_t, int64_t>> previews;
  std::optional<world::previewHits> answer;
};

// A fight in the own turn, online, with spell 4 selected.
class fightComforts : public ::testing::Test {
 protected:
  fightComforts() {
    g.fightServer = &server;
    g.state = board::ownTurn(300);
    g.fight.Selected = 4;
  }
  // The world frame's cast preview step over the records it reads.
  void preview() { castPreview(g.host, g.castForecast, g.fightServer, g.fight, g.walk.hover); }

  fightRecorder server;
  gameParts g;
};

TEST_F(fightComforts, CastPreviewOfTheHoveredCellOnlyOnline) {
  g.walk.hover = 310;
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
