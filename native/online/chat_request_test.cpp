/*
 * Checks the functions that turn typed text into packets, and the item links read back from a chat
 * line. They work on their arguments alone, so no session is set up and each table row stands by
 * itself.
 */
#include "native/online/chat_request.h"

#include <gtest/gtest.h>

#include "internal/emotes/emotes.h"
#include "native/online/chat.h"

namespace online {
namespace {

// Folds packet and error into one string, so a table row needs a single expected value.
std::string outcome(std::string_view typed) {
  auto r = chatRequest(typed);
  return r ? *r : "error: " + r.error().Message();
}

TEST(ChatRequest, TypedTextToPacket) {
  // Exactly at the limit; the row that adds one more letter is refused.
  const std::string u200(200, 'a');
  // "/w Bob" passes the name check and fails on its empty text, while "/w" and "/w X salut" fail
  // on a name under two characters. "\xC2\x85" is valid UTF-8 for the control character U+0085,
  // whereas "\xFF" is not UTF-8 at all.
  struct {
    std::string typed, want;
  } cases[] = {
      {"bonjour", "BM*|bonjour|"},
      {"  bonjour  ", "BM*|bonjour|"},
      {" /b hello ", "BM:|hello|"},
      {"/B hello", "BM:|hello|"},
      {"/p on y va", "BM$|on y va|"},
      {"/r vends", "BM?|vends|"},
      {"/w Bob salut toi", "BMBob|salut toi|"},
      {"/w Bob   salut  ", "BMBob|salut|"},
      {"/ignore Eve", "cI+Eve"},
      {"/UNIGNORE Eve", "cI-Eve"},
      {"/release", "GF"},
      {u200, "BM*|" + u200 + "|"},
      // 200 UTF-16 units: "é" is one unit, the emoji two.
      {std::string(99 * 2, 'a') + "😀", "BM*|" + std::string(198, 'a') + "😀|"},
      {"/b", "error: empty chat message"},
      {"/w Bob", "error: empty chat message"},
      {"/w X salut", "error: use /w Name message"},
      {"/w", "error: use /w Name message"},
      {"salut\n", "error: invalid chat characters"},
      {"a|b", "error: invalid chat characters"},
      {"a\xC2\x85", "error: invalid chat characters"},
      {"\xFF", "error: invalid chat characters"},
      {u200 + "a", "error: chat message too long"},
      {"/w " + std::string(129, 'n') + " salut", "error: chat message too long"},
      {"/release now", "error: utilisez /release"},
      {"/ignore E", "error: utilisez /ignore Nom ou /unignore Nom"},
      {"/ignore", "error: utilisez /ignore Nom ou /unignore Nom"},
      {"/unignore " + std::string(129, 'n'), "error: utilisez /ignore Nom ou /unignore Nom"},
      {"/frobnicate", "error: unknown chat command"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(c.typed), c.want) << c.typed;
}

TEST(ChatRequest, EmoteCommands) {
  // Slot 1 is sitting; its command is found under any case.
  const std::string sit = "/" + std::string(emotes::Lookup(1).Command);
  EXPECT_EQ(outcome(sit), "eU1");
  std::string upper = sit;
  // The cast is needed because toupper is undefined for negative char values.
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(outcome(upper), "eU1");
  // The error repeats the word as typed, not in lower case.
  EXPECT_EQ(outcome(upper + " now"), "error: utilisez " + upper);
}

TEST(ChatRequest, Markers) {
  // Repeated markers are fine, and so is any order, as long as each item appears. "°00" fails for
  // its leading zero, and the last two rows fail on n itself, which must be 1 to 100.
  struct {
    std::string text;
    size_t n;
    bool want;
  } cases[] = {
      {"voici °0", 1, true}, {"°1 et °0 et °0", 2, true}, {"°0 et °2", 2, false}, {"°0 seul", 2, false},
      {"°00", 1, false},     {"° puis °0", 1, true},      {"rien", 1, false},     {"°0", 0, false},
      {"°0", 101, false},
  };
  for (const auto& c : cases) EXPECT_EQ(validMarkers(c.text, c.n), c.want) << c.text << " " << c.n;
}

TEST(ChatRequest, ItemLinksOfALine) {
  // Item data is a run of template "!" effects pairs joined by "!", so the second row gives
  // template 5 with effects and template 8 without. The result is all or nothing: effects lacking
  // their last "#", a template of 2147483648 (one past the signed 32-bit range) or a marker
  // without an item each leave the list empty.
  struct {
    std::string text, data;
    std::vector<Item> want;
  } cases[] = {
      {"°0", "5!", {{0, 5, 1, -1, ""}}},
      {"°0 °1", "5!7d#1#2#0#,64#0#0#0#x!8!", {{0, 5, 1, -1, "7d#1#2#0#,64#0#0#0#x"}, {0, 8, 1, -1, ""}}},
      {"°0", "0!", {}},
      {"°0", "5!x", {}},
      {"°0", "5!7d#1#2#0", {}},
      {"°0", "5!zz#1#2#0#", {}},
      {"°0", "2147483648!", {}},
      {"°0", "5", {}},
      {"°0", "5!|", {}},
      {"°1", "5!", {}},
      {"°0", "", {}},
  };
  for (const auto& c : cases) {
    Message m;
    m.Text = c.text;
    m.itemData = c.data;
    EXPECT_EQ(m.ItemLinks(), c.want) << c.data;
  }
}

}  // namespace
}  // namespace online
