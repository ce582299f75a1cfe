#include "internal/base/url.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

using namespace std::string_literals;

TEST(URLUnescape, Cases) {
  struct Case {
    std::string in;
    std::string path;   // PathUnescape's result, or the error text of both
    std::string query;  // QueryUnescape's result
    bool ok;
  };
  const Case cases[] = {
      {"", "", "", true},
      {"abc", "abc", "abc", true},
      {"%41%62", "Ab", "Ab", true},
      {"a+b%20c", "a+b c", "a b c", true},
      {"%2b%2B", "++", "++", true},
      {"%C3%A9t%c3%a9", "été", "été", true},
      {"%00x%ff", "\0x\xff"s, "\0x\xff"s, true},
      {"%2541", "%41", "%41", true},  // decoded once only
      {"100%", R"(invalid URL escape "%")", "", false},
      {"%4", R"(invalid URL escape "%4")", "", false},
      {"%zz", R"(invalid URL escape "%zz")", "", false},
      {"a%4gb", R"(invalid URL escape "%4g")", "", false},
      {"%%41", R"(invalid URL escape "%%4")", "", false},
      {"ok%20then%", R"(invalid URL escape "%")", "", false},
  };
  for (const Case& c : cases) {
    auto p = PathUnescape(c.in);
    auto q = QueryUnescape(c.in);
    if (c.ok) {
      ASSERT_TRUE(p) << c.in << ": " << p.error().Message();
      ASSERT_TRUE(q) << c.in << ": " << q.error().Message();
      EXPECT_EQ(*p, c.path) << c.in;
      EXPECT_EQ(*q, c.query) << c.in;
    } else {
      ASSERT_FALSE(p) << c.in;
      ASSERT_FALSE(q) << c.in;
      EXPECT_EQ(p.error().Message(), c.path);
      EXPECT_EQ(q.error().Message(), c.path);
    }
  }
}

TEST(URLEscape, Cases) {
  struct Case {
    std::string in, path, query;
  };
  const Case cases[] = {
      {"", "", ""},
      {"AZaz09-_.~", "AZaz09-_.~", "AZaz09-_.~"},
      {"a b", "a%20b", "a+b"},
      {"a/b?c#d", "a%2Fb%3Fc%23d", "a%2Fb%3Fc%23d"},
      {"k=v&x+y", "k=v&x+y", "k%3Dv%26x%2By"},
      {"$,:;@", "$,:;@", "%24%2C%3A%3B%40"},
      {"%", "%25", "%25"},
      {"é\x00"s, "%C3%A9%00", "%C3%A9%00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathEscape(c.in), c.path) << c.in;
    EXPECT_EQ(QueryEscape(c.in), c.query) << c.in;
    EXPECT_EQ(PathUnescape(PathEscape(c.in)).value(), c.in);
    EXPECT_EQ(QueryUnescape(QueryEscape(c.in)).value(), c.in);
  }
}

TEST(ParseURL, Parts) {
  struct Case {
    std::string in;
    std::string scheme, user, host, port, path, normal;
    bool hasUser;
  };
  const Case cases[] = {
      {"HTTPS://Example.COM/a%20b?x=1#top", "https", "", "example.com", "", "/a b", "https://example.com/a%20b?x=1#top",
       false},
      {"http://u:p@host:8080/", "http", "u:p", "host", "8080", "/", "http://u:p@host:8080/", true},
      {"http://@host/", "http", "", "host", "", "/", "http://@host/", true},
      {"http://[::1]:80/x", "http", "", "[::1]", "80", "/x", "http://[::1]:80/x", false},
      {"http:///path", "http", "", "", "", "/path", "http:///path", false},
      {"ftp://files.example/a", "ftp", "", "files.example", "", "/a", "ftp://files.example/a", false},
      {"news/icon%31.png", "", "", "", "", "news/icon1.png", "news/icon1.png", false},
      {"mailto:someone", "mailto", "", "", "", "someone", "mailto:someone", false},
  };
  for (const Case& c : cases) {
    auto u = ParseURL(c.in);
    ASSERT_TRUE(u) << c.in << ": " << u.error().Message();
    EXPECT_EQ(u->Scheme, c.scheme) << c.in;
    EXPECT_EQ(u->User, c.user) << c.in;
    EXPECT_EQ(u->HasUser, c.hasUser) << c.in;
    EXPECT_EQ(u->Host, c.host) << c.in;
    EXPECT_EQ(u->Port, c.port) << c.in;
    EXPECT_EQ(u->Path, c.path) << c.in;
    EXPECT_EQ(u->String(), c.normal) << c.in;
  }
}

TEST(ParseURL, Refused) {
  const std::string cases[] = {"http://a b/",     "http://host/\x01", "http://host/%zz",
                               "http://host:8x/", "1http://host/",    "://host",
                               "http://ho<st/",   "http://[::1/",     "http://host/?q=%4"};
  for (const std::string& in : cases) {
    EXPECT_FALSE(ParseURL(in)) << in;
  }
}

}  // namespace
}  // namespace base
