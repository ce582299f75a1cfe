// Tests only: the game around the menu as plain values a test reads back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "native/menus/menus.h"
#include "native/ui/kit.h"
#include "testkit/glyph_font.h"
#include "testkit/tempdir.h"

namespace menus {

// The session's feedback channel as plain values: each request is recorded
// as the packet the session would write, and refused with fail when set.
struct FakeRequests : Requests {
  // Asked once, as the session does.
  base::Result<> RequestNews() override {
    if (newsAsked) return {};
    newsAsked = true;
    return sent("Zn");
  }
  std::pair<std::vector<online::NewsNote>, bool> News() override { return {notes, newsDone}; }
  base::Result<> ReportBug(std::string_view title, std::string_view text) override {
    if (awaited) return base::Fail("report already sent");
    auto r = sent("Zb" + std::string(title) + "|" + std::string(text));
    if (r) awaited = true;
    return r;
  }
  std::pair<online::BugReply, bool> BugReply() override { return {reply, awaited}; }
  void StopAwaitingBugReply() override {
    awaited = false;
    ++stopped;
  }
  base::Result<> RequestReports() override { return sent("Zl"); }
  online::Reports Reports() override {
    ++copies;
    return reports;
  }
  int64_t ReportsSeq() override { return reports.Seq; }
  base::Result<> SetReportHandled(int64_t id, bool handled) override {
    return sent("Zh" + std::to_string(id) + "|" + (handled ? "1" : "0"));
  }
  base::Result<> CloseReport(int64_t id) override { return sent("Zc" + std::to_string(id)); }
  base::Result<> GotoReport(int64_t id) override { return sent("Zg" + std::to_string(id)); }
  void UpdateNotice(std::string_view text) override { notices.emplace_back(text); }

  // The server's answer to the report last sent.
  void answer(uint8_t code, int64_t wait = 0) {
    reply = {reply.Seq + 1, code, wait};
    awaited = false;
  }

  base::Result<> sent(std::string packet) {
    if (!fail.empty()) return base::Fail(fail);
    packets.push_back(std::move(packet));
    return {};
  }

  // Each fake is another session unless a test says otherwise.
  uint64_t identity = ++sessions;
  static inline uint64_t sessions = 0;
  bool newsAsked = false;
  std::vector<online::NewsNote> notes;
  bool newsDone = false;
  online::BugReply reply;
  bool awaited = false;
  online::Reports reports;
  std::string fail;
  std::vector<std::string> packets;
  std::vector<std::string> notices;
  int stopped = 0;
  int copies = 0;
};

// The game around the menu, as plain values the test reads back.
struct FakeHost : Host {
  void SyncDisplay() override { ++syncs; }
  sound::Engine* Audio() override { return engine; }
  AudioPanel& Panel() override { return panel; }
  void Play(int64_t effect) override { played.push_back(effect); }
  bool Online() const override { return online; }
  bool Fighting() const override { return fighting; }
  bool& Grid() override { return grid; }
  bool& PreviewHidden() override { return previewHidden; }
  bool ChatExpanded() const override { return chat; }
  void ToggleChat() override { chat = !chat; }
  int64_t& Heart() override { return heart; }
  void ApplyGeneral() override { ++applied; }
  void InvalidateCache() override { ++invalidated; }
  void Return(uint8_t target) override { returned.push_back(target); }
  Requests* Session() override { return session; }
  uint64_t SessionIdentity() const override { return session ? identity : 0; }
  // The fake as the session behind the menu.
  void use(FakeRequests& r) {
    session = &r;
    identity = r.identity;
  }
  void StopTyping() override { typing = false; }
  std::string ClientVersion() const override { return "release 31"; }
  base::Time Now() const override { return now; }
  KeyBindings& Keys() override { return keys; }

  KeyBindings keys;
  Requests* session = nullptr;
  uint64_t identity = 0;
  bool typing = true;
  base::Time now{1'800'000'000'000'000'000, 0};
  int syncs = 0;
  sound::Engine* engine = nullptr;
  std::vector<int64_t> played;
  bool online = true;
  bool fighting = false;
  bool grid = false;
  bool previewHidden = false;
  bool chat = false;
  int64_t heart = 0;
  AudioPanel panel;
  int applied = 0;
  int invalidated = 0;
  std::vector<int> returned;
};

// A packed batch with the test font and the kit's fallback look, and kits
// on a 742 x 557 stage at scale 1: stage units are window pixels.
struct kitStage {
  kitStage() {
    testkit::StageTestFont(b, tmp.path());
    EXPECT_TRUE(skins.Prepare(b, tmp.path()));
    EXPECT_TRUE(b.Pack());
    in.Width = 742;
    in.Height = 557;
    in.X = in.Y = -100;
  }
  ui::kit::Kit kit() { return skins.kitAt(b, {0, 0, 1}, in); }
  // The window's input with the pointer at a stage point, clicking or not.
  window::Input at(double x, double y, bool click = false) const {
    window::Input i = in;
    i.X = int64_t(x);
    i.Y = int64_t(y);
    i.Clicked = i.Left = click;
    return i;
  }

  testkit::TempDir tmp;
  view::Batch b;
  ui::kit::Skins skins;
  window::Input in;
};

}  // namespace menus
