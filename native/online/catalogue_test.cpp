/*
 * Loads small catalogue files through the real loader and checks what the lookups, packet
 * formatting and player lines then return. Each test writes its rows with the fixture's publish or
 * load, which go through LoadMessages and replace the process-wide table. The assertions read that
 * shared table, so what a test expects depends on its latest successful load. Most checks are
 * tables of input and expected text, with the input streamed into the failure message to identify
 * the case.
 */
#include "native/online/catalogue.h"

#include <gtest/gtest.h>

#include "native/online/catalogue_test_support.h"

namespace online {
namespace {

// A catalogue is published first, so the null pointer afterwards shows that loading an empty
// folder withdraws it.
TEST_F(CatalogueTest, WithoutTheFileEveryLookupGivesItsDefault) {
  publish("INFORMATIONS\tInfos du catalogue\n");
  testkit::TempDir none;
  ASSERT_TRUE(LoadMessages(none.path().string()));
  EXPECT_EQ(messages(), nullptr);
  EXPECT_EQ(Text("INFORMATIONS", "Informations"), "Informations");
  EXPECT_EQ(noticeLabel("INFORMATIONS", "Informations"), "Informations");
  // Both pieces of the packet come from the built-in texts and are joined by a space.
  EXPECT_EQ(systemMessage("Im094;|095;").Text,
            "L’équipe accepte de nouveau tous les groupes. L’équipe est verrouillée.");
  EXPECT_EQ(PlayerText("**12**", 10, true, true), "");
  EXPECT_EQ(PlayerText("Bonjour", 10, true, true), "Bonjour");
}

// KEEP is published once, before the loop; finding its text after each bad file shows that a
// failed load replaces nothing.
TEST_F(CatalogueTest, BadFilesFailAndKeepThePublishedCatalogue) {
  publish("KEEP\tgardé\n");
  // Two bytes of key and tab plus 65534 letters make 65536 bytes, one more than the longest line
  // that loads.
  std::string longLine = "K\t" + std::string(65536 - 2, 'x');
  struct {
    std::string content, error;
  } cases[] = {
      {"INFOS_6\t\nERROR_89\te\nSRV_MSG_0\tm\n", "incomplete language cache: " + path()},
      {"INFOS_6\ts\nSRV_MSG_0\tm\n", "incomplete language cache: " + path()},
      {"", "incomplete language cache: " + path()},
      {std::string(required) + "no tab here\n", "invalid language row in " + path()},
      {std::string(required) + "\n", "invalid language row in " + path()},
      {std::string(required) + "\tkeyless\n", "invalid language row in " + path()},
      {std::string(required) + "K\tbad \xff byte\n", "invalid language row in " + path()},
      {std::string(required) + longLine + "\n", "token too long"},
  };
  for (const auto& c : cases) {
    auto r = load(c.content);
    ASSERT_FALSE(r) << c.error;
    EXPECT_EQ(r.error().Message(), c.error);
    EXPECT_EQ(Text("KEEP", "perdu"), "gardé") << c.error;
  }
}

TEST_F(CatalogueTest, RowsSplitAtTheFirstTab) {
  // This line has 65535 bytes, the longest accepted, and leaves 65533 for the text once the key
  // and tab are taken off.
  std::string longest = "L\t" + std::string(65535 - 2, 'y');
  // The first row also shows that the carriage return before a line feed is dropped, and the last
  // that a final line needs no line feed.
  publish("K\tA\tB\r\nTWICE\tfirst\nTWICE\tsecond\nEMPTY\t\nBR\tun<br>deux\n" + longest + "\nLAST\tno end");
  EXPECT_EQ(noticeLabel("K", "-"), "A\tB");
  EXPECT_EQ(noticeLabel("TWICE", "-"), "second");
  // A row with an empty text loads, but a lookup treats it like a missing key and gives the
  // default.
  EXPECT_EQ(noticeLabel("EMPTY", "défaut"), "défaut");
  EXPECT_EQ(Text("BR", "-"), "un\ndeux");
  EXPECT_EQ(noticeLabel("BR", "-"), "un<br>deux");
  EXPECT_EQ(noticeLabel("L", "-").size(), 65533u);
  EXPECT_EQ(noticeLabel("LAST", "-"), "no end");
}

TEST_F(CatalogueTest, ServerMessagePackets) {
  // In an "Im" packet the digit after the prefix picks the key family: 0 for INFOS_, 1 for ERROR_,
  // 2 for PVP_. "Im115;5min" therefore reads ERROR_15, and "M018" reads SRV_MSG_18. The %10 row
  // checks that a two-digit placeholder is not taken for %1 followed by a zero.
  publish(
      "abc\tabc %1\n"
      "INFOS_7\tseul %2\n"
      "SRV_MSG_18\t%1 %2\n"
      "SRV_MSG_5\t%1/%2/%3\n"
      "INFOS_20\tgain %1\n"
      "ERROR_15\tattends %1\n"
      "PVP_41\t%1 en %2\n"
      "subarea:4\tBois\narea:9\tPlaine\n"
      "INFOS_65\t%1 x %3\nitem:77\tPomme\n"
      "INFOS_150\t%1 %2 %3\nOBJECT_CHAT_2\tparle\n"
      "INFOS_123\ttu obtiens \u00b00 et \u00b00\n"
      "INFOS_30\t%10-%1\n"
      "SRV_MSG_34\tjamais\n");
  auto m = messages();
  ASSERT_TRUE(m);
  // An empty expected text means the packet gives nothing, for instance when an argument is
  // missing or refused. In a packet of several pieces such a piece is skipped: "Im0007;a|006;b"
  // loses the first, whose template needs a second argument, and shows "six b". The last three
  // cases check that markup in an argument is escaped while existing entities stay as they are.
  struct {
    std::string packet, text;
  } cases[] = {
      {"Im0006;x", "six x"},
      {"Im1abc;x", "abc x"},
      {"Im0a:b;x|006;y", "six y"},
      {"Im0007;a|006;b", "six b"},
      {"M018|Bob|", "Bob "},
      {"M018|Bob;a;b|rest", "Bob a;b"},
      {"M05|a;b;c|d", "a/b/c"},
      {"M05|a;;c", ""},
      {"M02147483648|x", ""},
      {"M0x|y", ""},
      {"M05", ""},
      {"Im020;12", "gain 12"},
      {"Im020;-1", ""},
      {"Im115;5min", "attends 5min"},
      {"Im115;5", ""},
      {"Im241;4~9", "Bois en Plaine"},
      {"Im241;4", ""},
      {"Im065;a~77", "a x Pomme"},
      {"Im0150;77~z~2", "Pomme z parle"},
      {"Im0123;77", "tu obtiens Pomme et Pomme"},
      {"Im0123;78", ""},
      {"Im030;a~b~c~d~e~f~g~h~i~j", "j-a"},
      {"Im0152;2024~3~7~9~5~x", "Dernière connexion le 07/03/2024 à 09:05."},
      {"M034|x", ""},
      {"Im3006;x", ""},
      {"Im0", ""},
      {"Im0006;<b>x</b>", "six &lt;b&gt;x&lt;/b&gt;"},
      {"Im0006;&amp;amp;", "six &amp;amp;"},
      {"Im0006;a&#39;b", "six a&#39;b"},
  };
  for (const auto& c : cases) EXPECT_EQ(m->markup(c.packet), c.text) << c.packet;
}

TEST_F(CatalogueTest, SystemLinesReadTheMarkup) {
  publish("ERROR_2\t<b>Non</b> : %1\nINFOS_8\tplain %1\n");
  // The template's own tag becomes a bold run, whereas the tag in the argument was escaped and
  // returns as plain characters. That gives two runs, "Non" in bold and the rest not.
  Message bold = systemMessage("Im12;<b>x</b>");
  EXPECT_EQ(bold.Text, "Non : <b>x</b>");
  EXPECT_EQ(bold.Notice, 1);
  EXPECT_EQ(bold.Channel, "i");
  ASSERT_EQ(bold.Runs().size(), 2u);
  EXPECT_TRUE(bold.Runs()[0].Bold);
  EXPECT_FALSE(bold.Runs()[1].Bold);

  Message plain = systemMessage("Im08;&amp;amp;");
  // Entities are decoded once: "&amp;amp;" becomes "&amp;" and not a bare ampersand.
  EXPECT_EQ(plain.Text, "plain &amp;");
  EXPECT_TRUE(plain.Runs().empty());
  EXPECT_EQ(plain.Notice, 0);

  // A key the catalogue lacks falls back to the built-in texts, unread.
  Message builtin = systemMessage("Im157;");
  EXPECT_EQ(builtin.Text, "Vous ne pouvez pas assister à ce combat.");
  EXPECT_EQ(builtin.Notice, 1);
  // The notice kind follows from the packet's form, even for a number with no text.
  EXPECT_EQ(systemMessage("Im2999;").Notice, 2);
  EXPECT_EQ(systemMessage("unknown").Text, "");
}

TEST_F(CatalogueTest, PlayerLines) {
  // The speaking row is found by the number between the stars less the speaker: 12 for speaker 10
  // gives speaking:2, and 13 gives 3, which has no row and hides the line. Filter words match
  // whole words in either case, with one star per character, so "Été" gives three stars although
  // it takes five bytes.
  publish("speaking:2\tJe parle !\nfilter:bonjour\t1\nfilter:été\t1\n");
  struct {
    std::string text;
    bool filter, speaking;
    std::string shown;
  } cases[] = {
      {"**12**", true, true, "Je parle !"},
      {"**12**", true, false, ""},
      {"**13**", false, true, ""},
      {"**x**", true, true, "**x**"},
      {"****", true, true, "****"},
      {"Bonjour toi", true, true, "******* toi"},
      {"Bonjour toi", false, true, "Bonjour toi"},
      {"bonjourtoi, Été!", true, false, "bonjourtoi, ***!"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlayerText(c.text, 10, c.filter, c.speaking), c.shown) << c.text;
  }
  // Taking the speaker from the smallest 64-bit number would overflow; the line has to come out
  // hidden.
  EXPECT_EQ(PlayerText("**-9223372036854775808**", 1, true, true), "");
}

}  // namespace
}  // namespace online
