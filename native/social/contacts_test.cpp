#include "native/social/contacts.h"

#include <gtest/gtest.h>

#include "testkit/screen_frame.h"

namespace social {
namespace {

class recorder : public Requests {
 public:
  base::Result<> RefreshContacts() override { return note("refresh"); }
  base::Result<> AddContact(std::string_view kind, std::string_view name) override {
    return note("add " + std::string(kind) + " " + std::string(name));
  }
  base::Result<> RemoveContact(std::string_view name) override { return note("remove " + std::string(name)); }
  base::Result<> note(std::string s) {
    sent.push_back(std::move(s));
    return {};
  }
  std::vector<std::string> sent;
};

TEST(Contacts, OpenWindowHoldsTheInputOverTheLayersBelow) {
  testkit::ScreenFrame s;
  s.in.Clicked = true;
  s.in.Pressed.Add('A');
  Contacts c;
  ui::Frame& f = s.Frame();
  EXPECT_FALSE(c.Wants(f).Any());
  c.Open = true;
  f.Owner.Take(&c, c.Wants(f));
  const int below = 0;
  EXPECT_FALSE(f.Input(&below).Clicked);
  EXPECT_FALSE(f.Pointer(&below));
  EXPECT_TRUE(f.Input(&c).Pressed.Has('A'));
  recorder r;
  const ui::Outcome out = c.Frame(f, r);
  EXPECT_TRUE(out.Whisper.empty());
  EXPECT_TRUE(r.sent.empty());
}

}  // namespace
}  // namespace social
