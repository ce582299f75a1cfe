/*
 * Runs parseCommand over two tables, one of commands it must split and one of commands it must
 * refuse with a particular code. The raw string literals show the escapes just as a sender writes
 * them, so the backslashes are decoded by the parser and not by C++.
 */
#include "platform/mci/command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mci {
namespace {

TEST(CommandTest, ReadsWellFormedCommands) {
  struct Case {
    std::string text;
    std::string verb;
    std::string device;
    std::vector<std::string> words;
  };
  // The expected name is split after \xA9 because C++ would otherwise read \xA9A as one
  // hexadecimal escape.
  const std::vector<Case> cases = {
      {R"(open "/a b/1.mp3" type mpegvideo alias brenlo0)",
       "open",
       "/a b/1.mp3",
       {"type", "mpegvideo", "alias", "brenlo0"}},
      {R"(OPEN "/Snd/X.mp3" TYPE MpegVideo ALIAS Brenlo3)",
       "open",
       "/Snd/X.mp3",
       {"type", "mpegvideo", "alias", "brenlo3"}},
      {R"(open "C:\\snd\\x.mp3" type mpegvideo alias a)",
       "open",
       R"(C:\snd\x.mp3)",
       {"type", "mpegvideo", "alias", "a"}},
      {R"(open "caf\u00e9\x41\t.mp3" alias a)",
       "open",
       "caf\xC3\xA9"
       "A\t.mp3",
       {"alias", "a"}},
      {R"(open "" alias a)", "open", "", {"alias", "a"}},
      {"  play\tBRENLO0   repeat ", "play", "brenlo0", {"repeat"}},
      {"setaudio brenlo6 volume to 370", "setaudio", "brenlo6", {"volume", "to", "370"}},
      {"close brenlo2", "close", "brenlo2", {}},
  };
  for (const Case& c : cases) {
    auto got = parseCommand(c.text);
    // This has to be an ASSERT: the lines below dereference the result, which is undefined when it
    // holds an error.
    ASSERT_TRUE(got.has_value()) << c.text << ": code " << got.error();
    EXPECT_EQ(got->verb, c.verb) << c.text;
    EXPECT_EQ(got->device, c.device) << c.text;
    EXPECT_EQ(got->words, c.words) << c.text;
  }
}

TEST(CommandTest, RefusesMalformedCommands) {
  struct Case {
    std::string text;
    Code code;
  };
  // In "a\x4" the two digits taken are 4 and the closing quote, so the number fails to parse. In
  // "a\x00b" the digits are 00, and the zero byte they give is refused once the name is complete.
  const std::vector<Case> cases = {
      {"", UnknownCommand},
      {"   ", UnknownCommand},
      {"play", MissingParameter},
      {R"(open "a\"b.mp3" type mpegvideo alias a)", QuoteInName},
      // A name that would otherwise smuggle in a second alias.
      {R"(open "x\" type mpegvideo alias brenlo3 \"y" type mpegvideo alias brenlo0)", QuoteInName},
      {R"(open "abc type mpegvideo alias a)", BadQuoting},
      {R"(open "a"b" type mpegvideo alias a)", BadQuoting},
      {R"(open "a\q" alias a)", BadQuoting},
      {R"(open "a\x4" alias a)", BadQuoting},
      {R"(open "a\ud800" alias a)", BadQuoting},
      {R"(open "a\x00b" alias a)", BadQuoting},
      {R"(open "a\)", BadQuoting},
      {R"(play bren"lo0)", BadQuoting},
      {R"(open x.mp3 alias "a")", BadQuoting},
  };
  for (const Case& c : cases) {
    auto got = parseCommand(c.text);
    ASSERT_FALSE(got.has_value()) << c.text;
    // The exact code matters, since a quote decoded inside a name is told apart from quoting that
    // cannot be read.
    EXPECT_EQ(got.error(), c.code) << c.text;
  }
}

}  // namespace
}  // namespace mci
