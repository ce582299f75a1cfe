#include "nouveautes/nouveautes.h"

#include <gtest/gtest.h>

#include "internal/base/pcg.h"

namespace nouveautes {
namespace {

TEST(Date, Identifiers) {
  struct {
    std::string id, want;
  } cases[] = {
      {"2024-03-05", "5 mars 2024"},
      {"2024-12-31-09h05-patch", "31 décembre 2024 à 9 h 05"},
      {"2024-10-01-00h00", "1 octobre 2024 à 0 h 00"},
      {"2024-01-10-23h59", "10 janvier 2024 à 23 h 59"},
      {"2024-02-31", "31 février 2024"},
      {"2024-08-15-fete", "15 août 2024"},
      {"2024-08-15-9h05", "15 août 2024"},
      {"2024-08-15-12h30-24h00", "15 août 2024 à 12 h 30"},
      {"2024-08-15-24h00x", "15 août 2024"},
      {"2024-08-15-12h30x", "15 août 2024"},
      {"2024-13-01", ""},
      {"2024-00-01", ""},
      {"2024-1-05", ""},
      {"2024-01-01-24h00", ""},
      {"2024-01-01-24h00-note", ""},
      {"2024-01-01-12h60", ""},
      {"2024-03-05.md", ""},
      {"2024-03-05-Patch", ""},
      {"24-03-05", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Date(c.id), c.want) << c.id;
}

TEST(Escape, SpecialBytes) {
  struct {
    std::string in, want;
  } cases[] = {
      {"50% | fin\n", "50%25 %7C fin%0A"},
      {"a\r\nb", "a%0Ab"},
      {std::string("x\0y", 3), "xy"},
      {"%7C", "%257C"},
      {"plain é", "plain é"},
  };
  for (const auto& c : cases) EXPECT_EQ(Escape(c.in), c.want) << c.in;
}

TEST(Unescape, Sequences) {
  struct {
    std::string in, want;
  } cases[] = {
      {"%25%7C%7c%0A%0a", "%||\n\n"}, {"%41", "%41"}, {"%257C", "%7C"}, {"%", "%"}, {"%7", "%7"}, {"100%", "100%"},
  };
  for (const auto& c : cases) EXPECT_EQ(Unescape(c.in), c.want) << c.in;
}

TEST(Escape, RoundTripsEveryTextButCarriageReturnsAndNULs) {
  base::PCG rng(7, 11);
  const std::string alphabet = std::string("%|\n\r\0a7Cc0A", 11);
  for (int n = 0; n < 2000; ++n) {
    std::string text, want;
    const size_t len = rng.Uint64() % 24;
    for (size_t k = 0; k < len; ++k) {
      const char c = rng.Uint64() % 3 == 0 ? char(rng.Uint64() & 0xff) : alphabet[rng.Uint64() % alphabet.size()];
      text += c;
      if (c != '\r' && c != '\0') want += c;
    }
    const std::string escaped = Escape(text);
    EXPECT_EQ(escaped.find_first_of(std::string("|\n\r", 3)), std::string::npos) << escaped;
    EXPECT_EQ(Unescape(escaped), want);
  }
}

}  // namespace
}  // namespace nouveautes
