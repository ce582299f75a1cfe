/*
 * Runs CastPreview against a stub server that logs requests and lookups separately and can be told
 * to refuse. Comparing the two logs shows which cells were asked for, and whether a lookup
 * followed the request.
 */
#include "native/fightui/cast_preview.h"

#include <gtest/gtest.h>

#include <functional>

#include "native/board/board_test_support.h"
#include "testkit/screen_frame.h"

namespace fightui {
namespace {

// Keeps the cast previews asked for.
class recorder : public online::Offline {
 public:
  base::Result<> RequestCastPreview(int64_t spell, int64_t cell) override {
    // Logged before the refusal check, so a refused request still appears in previews.
    previews.emplace_back(spell, cell);
    if (!refusal.empty()) return base::Fail(refusal);
    return {};
  }
  std::optional<online::PreviewHits> PreviewFor(const online::State&, int64_t spell, int64_t cell) override {
    answered.emplace_back(spell, cell);
    // With no hits to return, DrawPreview is not reached; these tests cover asking, not drawing.
    return std::nullopt;
  }

  std::string refusal;
  std::vector<std::pair<int64_t, int64_t>> previews;
  std::vector<std::pair<int64_t, int64_t>> answered;
};

// A fight in the own turn with spell 4 selected.
class castPreview : public ::testing::Test {
 public:
  castPreview() {
    s.state = board::ownTurn(300);
    fight.Selected = 4;
  }
  ui::Outcome run(int64_t hover) { return preview.Frame(s.Frame(), server, fight, hover); }

  testkit::ScreenFrame s;
  recorder server;
  UI fight;
  CastPreview preview;
};

TEST_F(castPreview, AsksForTheHoveredCellAndReadsItsAnswer) {
  EXPECT_TRUE(run(310).Status.empty());
  EXPECT_TRUE(run(311).Status.empty());
  const std::vector<std::pair<int64_t, int64_t>> want{{4, 310}, {4, 311}};
  EXPECT_EQ(server.previews, want);
  EXPECT_EQ(server.answered, want);
}

TEST_F(castPreview, NothingIsAskedOutsideTheOwnTurnWithASpell) {
  struct testCase {
    const char* name;
    std::function<void(castPreview&)> block;
    // Cases that give no hover use cell 310, so their block alone must be what stops the request.
    int64_t hover = 310;
  } cases[] = {
      {"no spell", [](castPreview& t) { t.fight.Selected = -1; }},
      {"off the board", [](castPreview&) {}, -1},
      {"placement", [](castPreview& t) { t.s.state.combat().Started = false; }},
      {"spectator", [](castPreview& t) { t.s.state.combat().Spectator = true; }},
      {"other's turn", [](castPreview& t) { t.s.state.combat().Turn = 2; }},
  };
  for (const testCase& c : cases) {
    // Starting again from a valid turn keeps one case's change out of the next. The previews log
    // is not cleared, so a stray request also fails the cases after it.
    s.state = board::ownTurn(300);
    fight.Selected = 4;
    c.block(*this);
    EXPECT_TRUE(run(c.hover).Status.empty()) << c.name;
    EXPECT_TRUE(server.previews.empty()) << c.name;
  }
}

TEST_F(castPreview, ARefusalIsTheStatusLine) {
  server.refusal = "action indisponible";
  EXPECT_EQ(run(310).Status, "action indisponible");
  // A refused request must end the frame before PreviewFor is called.
  EXPECT_TRUE(server.answered.empty());
}

}  // namespace
}  // namespace fightui
