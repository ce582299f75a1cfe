/*
 * Checks that the mask, the table and the command search agree, by sweeping the ids past both ends
 * and by probing single slots and words.
 */
#include "internal/emotes/emotes.h"

#include <gtest/gtest.h>

namespace emotes {
namespace {

TEST(Emotes, TheKnownEmotesAreTheSlotsWithALabel) {
  uint32_t mask = 0;
  for (int id = -1; id <= Slots + 1; ++id) {
    uint32_t bit = Bit(id);
    Entry e = Lookup(id);
    EXPECT_EQ(bit != 0, !e.Label.empty()) << id;
    EXPECT_EQ(e.Label.empty(), e.Command.empty()) << id;
    mask |= bit;
  }
  // Equality catches a missing emote as well as a bit that should not be there.
  EXPECT_EQ(mask, KnownMask);
  EXPECT_EQ(Bit(21), 1u << 20);
  // Ids 33 and 64 would shift a 32-bit value by 32 and 63, so the range check has to stop them
  // first.
  for (int empty : {0, 17, 18, 20, 22, 33, 64}) EXPECT_EQ(Bit(empty), 0u) << empty;
}

TEST(Emotes, LabelsAndCommands) {
  struct {
    int id;
    std::string_view label, command;
  } cases[] = {
      {1, "S'asseoir", "sit"},    {4, "Se mettre en colère", "mad"}, {16, ". . . . . ", "crow"},
      {19, "S'allonger", "rest"}, {21, "Champion", "champ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Lookup(c.id).Label, c.label);
    EXPECT_EQ(Lookup(c.id).Command, c.command);
  }
}

TEST(Emotes, CommandsMatchWithoutRegardToCase) {
  // Only whole words count: "sitting" merely begins with a command.
  struct {
    std::string_view word;
    int id;
  } cases[] = {
      {"sit", 1},
      {"SIT", 1},
      {"Champ", 21},
      {"pfc3", 13},
      {"rest", 19},
      // U+212A KELVIN SIGN folds to "k".
      {"\u212Aiss", 10},
      {"", 0},
      {"/sit", 0},
      {"sitting", 0},
      {"dance", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Command(c.word), c.id) << c.word;
}

}  // namespace
}  // namespace emotes
