/*
 * Drives the chat line from the keyboard without a window: free functions that edit or read a
 * draft, and ChatPrompt, which keeps the menu pick, the history position and the completion
 * between calls. The tests hand in a draft string and a made-up window::Input, then check the
 * draft, the outcome and the prompt's state. Calls on one ChatPrompt build on each other, so the
 * order of the steps inside a test matters. A consumed outcome means the prompt dealt with the key
 * itself; otherwise the line is left for the caller to send.
 */
#include "native/hud/chat_prompt.h"

#include <gtest/gtest.h>

#include "native/window/input_test_support.h"
#include "native/window/keys.h"

namespace hud {
namespace {

// The limit counts runes, not bytes: 199 letters plus "éé" keeps one "é", which makes 200 runes in
// 201 bytes. Backspace acts after the frame's text, so "bon" plus "jé" loses the "é" and not the
// "n".
TEST(ChatTyped, TypedTextBackspaceAndTheCut) {
  window::KeySet none, back;
  back.Add(window::key::Backspace);
  struct testCase {
    const char* name;
    std::string draft, typed;
    bool backspace;
    std::string want;
  } cases[] = {
      {"typed text", "bon", "jour", false, "bonjour"},
      {"backspace", "bonjour", "", true, "bonjou"},
      {"backspace after text of the frame", "bon", "jé", true, "bonj"},
      {"a two-byte rune goes whole", "café", "", true, "caf"},
      {"empty draft", "", "", true, ""},
      {"200 runes kept", std::string(199, 'a'), "éé", false, std::string(199, 'a') + "é"},
  };
  for (const testCase& c : cases) {
    EXPECT_EQ(chatTyped(c.draft, c.typed, c.backspace ? back : none), c.want) << c.name;
  }
}

}  // namespace
}  // namespace hud

namespace hud {
namespace {

std::vector<std::string> names(const std::vector<ChatCommand>& cs) {
  std::vector<std::string> out;
  for (const ChatCommand& c : cs) out.emplace_back(c.name);
  return out;
}

// Matching is by prefix and ignores case, so "/i" offers "/ignore" but not "/unignore". A blank
// after the command ends the choice and empties the menu.
TEST(ChatPrompt, CommandMenu) {
  ChatPrompt p;
  struct testCase {
    const char* text;
    std::vector<std::string> offered;
  } cases[] = {
      {"/", {"/w", "/p", "/b", "/r", "/ignore", "/unignore"}},
      {"/i", {"/ignore"}},
      {"/P", {"/p"}},
      {"/w ", {}},
      {"", {}},
      {"bonjour", {}},
      {"/x", {}},
  };
  for (const testCase& c : cases) EXPECT_EQ(names(p.menu(c.text)), c.offered) << c.text;
}

window::Input pressing(int64_t key) {
  window::Input in;
  in.Pressed.Add(key);
  return in;
}

TEST(ChatPrompt, SelectingACommandWritesItWithABlank) {
  ChatPrompt p;
  std::string draft = "/";
  window::Input in = pressing(window::key::Down);
  // The pick starts on the first row, so one Down moves it to index 1, "/p". Enter then completes
  // the command instead of sending the line.
  ASSERT_TRUE(p.input(draft, true, 0, 0, in, true, {}).consumed);
  EXPECT_EQ(p.pick, 1);
  ASSERT_TRUE(p.input(draft, true, 0, 0, pressing(window::key::Enter), true, {}).consumed);
  EXPECT_EQ(draft, "/p ");
  draft = "/P";
  // Tab takes the menu's only row, and the command's own lower-case spelling replaces what was
  // typed.
  ASSERT_TRUE(p.input(draft, true, 0, 0, pressing(window::key::Tab), true, {}).consumed);
  EXPECT_EQ(draft, "/p ");
  // A click on the third row of a menu of six.
  draft = "/";
  window::Input click;
  click.Clicked = true;
  // The six rows of 14 end at 108, so they start at 24 and the third covers 52 to 66. The click
  // lands at 55.
  ASSERT_TRUE(p.input(draft, true, 100, 108 - 14 * 6 + 14 * 2 + 3, click, true, {}).consumed);
  EXPECT_EQ(draft, "/b ");
}

// Lines are trimmed before they are kept; a blank line or a repeat of the last one is dropped. The
// first step back sets the unfinished line aside, and stepping forward past the newest entry
// brings it back.
TEST(ChatPrompt, HistoryBrowsing) {
  ChatPrompt p;
  EXPECT_EQ(p.older("tapé"), "tapé") << "an empty history keeps the line";
  p.remember("un");
  p.remember("  deux ");
  p.remember("deux");
  p.remember("   ");
  ASSERT_EQ(p.history, (std::vector<std::string>{"un", "deux"}));
  std::string t = p.older("tapé");
  EXPECT_EQ(t, "deux");
  t = p.older(t);
  EXPECT_EQ(t, "un");
  t = p.older(t);
  EXPECT_EQ(t, "un") << "the oldest stays";
  t = p.newer(t);
  EXPECT_EQ(t, "deux");
  t = p.newer(t);
  EXPECT_EQ(t, "tapé");

  ChatPrompt one;
  one.remember("seul");
  t = one.older("x");
  t = one.older(t);
  EXPECT_EQ(t, "seul");
  // The second step back finds nothing older, so the position stays at 1 instead of running past
  // the end.
  EXPECT_EQ(one.back, 1);
  // With "seul" this makes 61 entries for a history of 50. The oldest 11 go, "seul" and "l0" to
  // "l9", which leaves "l10" in front.
  for (int k = 0; k < 60; ++k) one.remember("l" + std::to_string(k));
  EXPECT_EQ(one.history.size(), 50u);
  EXPECT_EQ(one.history.front(), "l10");
}

// The result of one call is the input of the next: an unedited completion moves on to the next
// match and wraps, skipping "Marc", which does not start with "je". A line that cannot be
// completed comes back unchanged.
TEST(ChatPrompt, CompletionCycles) {
  const std::vector<std::string> candidates = {"Jeanne", "Jean", "Marc"};
  ChatPrompt p;
  std::string t = p.complete("/w je", candidates);
  EXPECT_EQ(t, "/w Jeanne ");
  t = p.complete(t, candidates);
  EXPECT_EQ(t, "/w Jean ");
  t = p.complete(t, candidates);
  EXPECT_EQ(t, "/w Jeanne ");
  EXPECT_EQ(p.complete("/ignore ma", candidates), "/ignore Marc") << "no blank after an ignored name";
  EXPECT_EQ(p.complete("/w Jean salut", candidates), "/w Jean salut") << "a message already follows";
  EXPECT_EQ(p.complete("/b je", candidates), "/b je");
  EXPECT_EQ(p.complete("/w zz", candidates), "/w zz");
  EXPECT_EQ(p.offered, "");
}

// A refused party line stays in the draft and out of the history, so the player can still edit it.
// The same Enter inside a party is recorded but not consumed.
TEST(ChatPrompt, PartyLineOutsideAParty) {
  ChatPrompt p;
  std::string draft = "/p on y va";
  ChatPrompt::Outcome out = p.input(draft, true, 0, 0, pressing(window::key::Enter), false, {});
  EXPECT_TRUE(out.consumed);
  EXPECT_EQ(out.message, "Vous n’êtes pas dans un groupe.");
  EXPECT_EQ(draft, "/p on y va");
  EXPECT_TRUE(p.history.empty());
  out = p.input(draft, true, 0, 0, pressing(window::key::Enter), true, {});
  EXPECT_FALSE(out.consumed) << "in a party the cascade sends it";
  EXPECT_EQ(p.history, (std::vector<std::string>{"/p on y va"}));
}

// A frame's typing goes into the draft in the order it came: Enter sends
// what was typed before it, a click elsewhere ends the typing after what was
// typed before it, and one on the prompt starts it.
TEST(ChatDraft, AFrameIsTypedInTheOrderItCame) {
  using window::testing::Click;
  using window::testing::Frame;
  using window::testing::Key;
  struct testCase {
    const char* name;
    bool typing, onPrompt;
    window::Input in;
    std::string draft;
    bool enter, typingAfter;
  } cases[] = {
      {"letters then enter", true, true, Frame({"u", "s", "e", "r", Key(window::key::Enter)}), "user", true, true},
      {"a letter after enter", true, true, Frame({"use", Key(window::key::Enter), "r"}), "use", true, true},
      {"backspace between letters", true, true, Frame({"ab", Key(window::key::Backspace), "c"}), "ac", false, true},
      {"a click elsewhere", true, false, Frame({"hi", Click(), "x"}), "hi", false, false},
      {"a click on the prompt", false, true, Frame({"x", Click(), "hi"}), "hi", false, true},
      {"enter while not typing", false, true, Frame({"x", Key(window::key::Enter)}), "", false, false},
  };
  for (const testCase& c : cases) {
    std::string draft;
    // typeDraft changes the flag in place, so the case works on a copy.
    bool typing = c.typing;
    EXPECT_EQ(typeDraft(draft, typing, c.onPrompt, c.in), c.enter) << c.name;
    EXPECT_EQ(draft, c.draft) << c.name;
    EXPECT_EQ(typing, c.typingAfter) << c.name;
  }

  // The prompt's own keys act on the draft as typed before them.
  ChatPrompt p;
  std::string draft;
  // The "x" after Enter is dropped, since the refused line must come back exactly as it stood when
  // the key was pressed.
  ChatPrompt::Outcome out = p.input(draft, true, 0, 0, Frame({"/p on y va", Key(window::key::Enter), "x"}), false, {});
  EXPECT_TRUE(out.consumed);
  EXPECT_EQ(draft, "/p on y va");
  draft = "";
  ASSERT_TRUE(p.input(draft, true, 0, 0, Frame({"/P", Key(window::key::Tab), "x"}), true, {}).consumed);
  EXPECT_EQ(draft, "/p ");
}

// Names from messages come first, then the party, then the actors. Left out are the own name in
// any case, a name with a blank in it, the "i" channel's author and NPCs. "Bob" and "bob" count as
// one name, listed in the later spelling.
TEST(ChatNames, OrderAndExclusions) {
  online::State s;
  s.Name = "Moi";
  s.Self = 1;
  auto line = [](std::string name, std::string channel) {
    online::Message m;
    m.Name = std::move(name);
    m.Channel = std::move(channel);
    return m;
  };
  s.Messages = {line("Bob", "*"), line("Zoe", "F"),       line("Ann", "*"), line("MOI", "*"),
                line("Sys", "i"), line("Deux mots", "*"), line("bob", "T")};
  s.Party.Members = {{.ID = 3, .Name = "Paul"}, {.ID = 1, .Name = "Moi"}};
  s.Actors[9].Name = "Yann";
  s.Actors[8].Name = "Xavier";
  s.Actors[7].Name = "Pnj";
  s.Actors[7].Kind = online::KindNPC;
  s.Actors[1].Name = "Moi";
  EXPECT_EQ(chatNames(s), (std::vector<std::string>{"bob", "Zoe", "Ann", "Paul", "Xavier", "Yann"}));
}

// Only the text after a whisper's target survives a change of target, and "/W" counts as a whisper
// too. Another command, such as "/p on y va", is dropped whole.
TEST(ChatReply, KeepsTheBody) {
  struct testCase {
    const char* draft;
    const char* reply;
  } cases[] = {
      {"salut", "/w Jean salut"}, {"/w Ana bonjour toi", "/w Jean bonjour toi"},
      {"/W Ana", "/w Jean "},     {"/p on y va", "/w Jean "},
      {"", "/w Jean "},
  };
  for (const testCase& c : cases) EXPECT_EQ(chatReply(c.draft, "Jean"), c.reply) << c.draft;
}

}  // namespace
}  // namespace hud
