// Tests only: a recording implementation of the NPC windows' requests, and
// a host on a temporary artwork folder (test font, optional skins, NPC data
// files) whose frames run on a real batch from window inputs and state
// snapshots.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "internal/base/format.h"
#include "native/npcui/ui_windows.h"
#include "native/ui/capture.h"
#include "native/ui/kit_test_support.h"
#include "testkit/fixture_tree.h"
#include "testkit/test_output.h"

namespace npcui {

// Records each request as its name and arguments ("Talk -5"); a request
// fails with fail when it is set.
class recorder : public online::Offline {
 public:
  recorder() = default;
  recorder(const recorder&) = delete;
  operator Requests&() { return sets; }
  Requests sets{*this, *this, *this, *this, *this, *this, *this, *this, *this, *this};
  std::vector<std::string> calls;
  std::optional<std::string> fail;

  base::Result<> AcceptBarter() override { return note("AcceptBarter"); }
  base::Result<> AcceptCoop() override { return note("AcceptCoop"); }
  base::Result<> AcceptTrade() override { return note("AcceptTrade"); }
  base::Result<> Answer(int64_t q, int64_t a) override { return note(base::Sprintf("Answer %d %d", q, a)); }
  base::Result<> AuctionAverage(int64_t t) override { return note(base::Sprintf("AuctionAverage %d", t)); }
  base::Result<> AuctionBuy(int64_t o, int64_t b, int64_t p) override {
    return note(base::Sprintf("AuctionBuy %d %d %d", o, b, p));
  }
  base::Result<> AuctionOffers(int64_t t) override { return note(base::Sprintf("AuctionOffers %d", t)); }
  base::Result<> AuctionSearch(int64_t ty, int64_t t) override {
    return note(base::Sprintf("AuctionSearch %d %d", ty, t));
  }
  base::Result<> AuctionSell(int64_t i, int64_t b, int64_t p) override {
    return note(base::Sprintf("AuctionSell %d %d %d", i, b, p));
  }
  base::Result<> AuctionType(int64_t t) override { return note(base::Sprintf("AuctionType %d", t)); }
  base::Result<> AuctionWithdraw(int64_t i) override { return note(base::Sprintf("AuctionWithdraw %d", i)); }
  base::Result<> BankItem(int64_t i, int64_t q) override { return note(base::Sprintf("BankItem %d %d", i, q)); }
  base::Result<> BankDucats(int64_t a) override { return note(base::Sprintf("BankDucats %d", a)); }
  base::Result<> BarterItem(int64_t i, int64_t q) override { return note(base::Sprintf("BarterItem %d %d", i, q)); }
  base::Result<> BarterDucats(int64_t a) override { return note(base::Sprintf("BarterDucats %d", a)); }
  base::Result<> BarterNPC(int64_t i) override { return note(base::Sprintf("BarterNPC %d", i)); }
  base::Result<> Buy(int64_t t, int64_t q) override { return note(base::Sprintf("Buy %d %d", t, q)); }
  base::Result<> CloseCraft() override { return note("CloseCraft"); }
  base::Result<> CloseNPC() override { return note("CloseNPC"); }
  base::Result<> CoopItem(int64_t i, int64_t c) override { return note(base::Sprintf("CoopItem %d %d", i, c)); }
  base::Result<> CoopPayItem(int64_t k, int64_t i, int64_t c) override {
    return note(base::Sprintf("CoopPayItem %d %d %d", k, i, c));
  }
  base::Result<> CoopPayDucats(int64_t k, int64_t a) override {
    return note(base::Sprintf("CoopPayDucats %d %d", k, a));
  }
  base::Result<> CraftItem(int64_t i, int64_t c) override { return note(base::Sprintf("CraftItem %d %d", i, c)); }
  base::Result<> ReleaseSoul() override { return note("ReleaseSoul"); }
  base::Result<> ReplayCraft() override { return note("ReplayCraft"); }
  base::Result<> RequestCrafters(int64_t j) override { return note(base::Sprintf("RequestCrafters %d", j)); }
  base::Result<> Say(std::string_view t) override { return note("Say " + std::string(t)); }
  base::Result<> Sell(int64_t i, int64_t q) override { return note(base::Sprintf("Sell %d %d", i, q)); }
  base::Result<> SetCoopReady(const online::Coop&, bool r) override {
    return note(base::Sprintf("SetCoopReady %d", int(r)));
  }
  base::Result<> SetCoopRecipe(const std::map<int64_t, int64_t>& m) override {
    return note(base::Sprintf("SetCoopRecipe %d", int(m.size())));
  }
  base::Result<> SetCraftRecipe(const std::map<int64_t, int64_t>& m) override {
    return note(base::Sprintf("SetCraftRecipe %d", int(m.size())));
  }
  base::Result<> SetTradeReady(const online::NPC&, bool r) override {
    return note(base::Sprintf("SetTradeReady %d", int(r)));
  }
  base::Result<> ShopNPC(int64_t i) override { return note(base::Sprintf("ShopNPC %d", i)); }
  base::Result<> StartCraft(int64_t c) override { return note(base::Sprintf("StartCraft %d", c)); }
  base::Result<> StopCraft() override { return note("StopCraft"); }
  base::Result<> SwitchAuction() override { return note("SwitchAuction"); }
  base::Result<> Talk(int64_t i) override { return note(base::Sprintf("Talk %d", i)); }

 private:
  base::Result<> note(std::string call) {
    calls.push_back(std::move(call));
    if (fail) return base::Fail(*fail);
    return {};
  }
};

// The host over an artwork folder the test fills before prepare().
struct hostFixture {
  hostFixture() {
    in.Width = 742;
    in.Height = 557;
    in.X = in.Y = -100;
    host.Work = tmp.path();
    // The data files the index needs, empty; tests write their own.
    testkit::WriteEmptyNPCData(tmp.path());
  }
  std::filesystem::path art() const { return tmp.path(); }
  void write(const std::string& rel, std::string_view data) const { testkit::WriteFile(tmp.path() / rel, data); }

  // A fresh atlas: the host's static and dynamic art, the test font, Pack.
  base::Result<> prepare() {
    b = view::Batch{};
    TRY(host.PrepareStatic(b, art()));
    TRY(host.PrepareDynamic(b, art(), cat, state));
    testkit::StageTestFont(b, art());
    return b.Pack();
  }
  // One drawn frame with the input as it stands; the click and the keys
  // pressed are the frame's only.
  ui::Outcome frame() {
    b.Vertices.clear();
    ui::Capture owner(in);
    ui::Frame f{in, state, b, cat, nullptr, ui::StageFor(in.Width, in.Height), clock.Now(), owner};
    ui::Outcome out;
    if (host.Wants(f).Any()) {
      owner.Take(&host, host.Wants(f));
      out = host.Frame(f, server);
    }
    in.Clicked = false;
    in.Pressed.Clear();
    in.Text.clear();
    return out;
  }
  // A canvas of the host on the stage at scale 1, with the input as it is.
  canvas at() { return CanvasAt(b, &host.skins, host.texts, in, {0, 0, 1}); }
  void point(double x, double y) {
    in.X = int64_t(x);
    in.Y = int64_t(y);
  }
  void click(double x, double y) {
    point(x, y);
    in.Clicked = true;
  }
  void press(int64_t key) { in.Pressed.Add(key); }
  // Clicks on a text drawn in the last frame and runs a frame.
  void clickText(std::string_view text) {
    const std::optional<testkit::SeenText> at = testkit::FindText(b, text);
    ASSERT_TRUE(at) << text << ": " << testing::PrintToString(seen());
    click(at->X + 2, at->Y + 2);
    frame();
  }
  // Two clicks at one point in two frames.
  void doubleClick(double x, double y) {
    click(x, y);
    frame();
    click(x, y);
    frame();
  }
  std::vector<std::string> seen() const { return testkit::SeenStrings(b); }
  size_t quads() const { return b.Vertices.size() / 48; }
  bool saw(std::string_view text) const { return testkit::FindText(b, text).has_value(); }
  void save(const std::string& name) const { testkit::SaveFrame(name, b, int(in.Width), int(in.Height)); }
  // An NPC on the map.
  online::Actor& npc(int64_t id, int64_t tmpl) {
    online::Actor& a = state.Actors[id];
    a.ID = id;
    a.Kind = online::KindNPC;
    a.Template = tmpl;
    return a;
  }

  testkit::TempDir tmp;
  UI host;
  view::Batch b;
  window::Input in;
  online::State state;
  catalog::Catalog cat;
  base::FakeClock clock;
  recorder server;
};

}  // namespace npcui
