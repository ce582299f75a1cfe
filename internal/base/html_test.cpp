#include "internal/base/html.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(EscapeHTML, EscapesTheFiveCharacters) {
  EXPECT_EQ(EscapeHTML(R"(<a href="x">Tom & Jerry's</a>)"),
            "&lt;a href=&#34;x&#34;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;");
  EXPECT_EQ(EscapeHTML("été + 1 \xff"), "été + 1 \xff");
  EXPECT_EQ(EscapeHTML(""), "");
}

TEST(UnescapeHTML, Cases) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      // named references, with and without ";"
      {"a &amp; b", "a & b"},
      {"&lt;b&gt;", "<b>"},
      {"&quot;&apos;", "\"'"},
      {"caf&eacute;", "café"},
      {"&AMP;&AMP", "&&"},
      {"&amp", "&"},
      {"&Eacute;t&eacute", "Été"},
      {"&hellip;&rarr;&euro;", "…→€"},
      {"&NotEqualTilde;", "\u2242\u0338"},  // two code points
      {"&fjlig;", "fj"},
      // legacy names match as the longest prefix of the run
      {"&ampere", "&ere"},
      {"&notit;", "¬it;"},
      {"&notin;", "∉"},
      {"&copy2024", "©2024"},
      {"&lt3", "<3"},
      // names that exist only with ";" are not decoded without it
      {"&hellip", "&hellip"},
      {"&apos", "&apos"},
      // unknown or empty references stay as they are
      {"&foo;", "&foo;"},
      {"&;", "&;"},
      {"& b", "& b"},
      {"&", "&"},
      {"a&&amp;", "a&&"},
      {"&Amp;", "&Amp;"},
      // decimal and hexadecimal, ";" optional
      {"&#65;&#66&#x43;&#X44&#x65", "ABCDe"},
      {"&#233;t&#xE9;", "été"},
      {"&#128512;", "\U0001F600"},
      {"&#0065;", "A"},
      {"&#65x", "Ax"},
      // no digits: kept
      {"&#;", "&#;"},
      {"&#", "&#"},
      {"&#x;", "&#x;"},
      {"&#xg", "&#xg"},
      {"&#-1;", "&#-1;"},
      // Windows-1252 remapping of 0x80-0x9F; undefined slots keep their value
      {"&#128;&#x80;", "€€"},
      {"&#150;&#151;&#153;&#159;", "–—™Ÿ"},
      {"&#x81;&#x8D;&#x9D;", "\u0081\u008D\u009D"},
      {"&#x7F;&#xA0;", "\x7F\u00A0"},
      // values that name no character
      {"&#0;", "\uFFFD"},
      {"&#xD800;&#xDFFF;", "\uFFFD\uFFFD"},
      {"&#x110000;", "\uFFFD"},
      {"&#x10FFFF;", "\U0010FFFF"},
      {"&#99999999999999999999999;", "\uFFFD"},
      {"&#x100000041;", "\uFFFD"},  // must not wrap around to 'A'
      // bytes that are not UTF-8 pass through
      {"\xff&amp;\xfe", "\xff&\xfe"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnescapeHTML(c.in), c.want) << "input: " << c.in;
  }
}

TEST(UnescapeHTML, UndoesEscape) {
  const char* text = R"(<p class="x">l'été & "vous"</p>)";
  EXPECT_EQ(UnescapeHTML(EscapeHTML(text)), text);
}

}  // namespace
}  // namespace base
