// Tests only: an artwork folder to write panel files into, a recording
// implementation of the panels' requests (calls with their arguments,
// scripted refusals), a panel on a client area and on the classic stage
// with the window pictures, and the lines of the spell-level table.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "internal/base/format.h"
#include "native/online/session_test_support.h"
#include "native/panels/canvas.h"
#include "native/panels/panels.h"
#include "testkit/screen_frame.h"
#include "testkit/fixture_tree.h"
#include "testkit/item_dump.h"
#include "testkit/sql_writer.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace panels {

// An artwork folder in a temporary working folder.
struct artFolder {
  testkit::TempDir dir;
  testkit::FixtureTree tree{dir.path()};

  std::filesystem::path path() const { return tree.ArtDir(); }
  void write(const std::string& rel, std::string_view data) const { tree.WriteArt(rel, data); }
  // A solid picture of w x h under the artwork folder.
  void png(const std::string& rel, int w, int h) const {
    tree.WritePNG("outils/native-cache/" + rel, testkit::SolidImage(w, h, {10, 20, 30, 255}));
  }
};

class recordingRequests : public online::Offline {
 public:
  recordingRequests() = default;
  recordingRequests(const recordingRequests&) = delete;
  operator Requests&() { return sets; }
  base::Result<> MoveItem(int64_t id, int64_t slot, int64_t quantity) override {
    return note(base::Sprintf("MoveItem %d %d %d", id, slot, quantity));
  }
  base::Result<> UseItem(int64_t id) override { return note(base::Sprintf("UseItem %d", id)); }
  base::Result<> DropItem(const online::Item& item, int64_t quantity) override {
    return note(base::Sprintf("DropItem %d %d", item.ID, quantity));
  }
  base::Result<> BoostStat(int64_t stat) override { return note(base::Sprintf("BoostStat %d", stat)); }
  base::Result<> UpgradeSpell(int64_t spell) override { return note(base::Sprintf("UpgradeSpell %d", spell)); }
  base::Result<> MoveSpell(int64_t spell, int64_t position) override {
    return note(base::Sprintf("MoveSpell %d %d", spell, position));
  }
  base::Result<> ResetStats() override { return note("ResetStats"); }
  base::Result<> DowngradeSpell(int64_t spell) override { return note(base::Sprintf("DowngradeSpell %d", spell)); }
  base::Result<> DestroyItem(const online::Item& item, int64_t quantity) override {
    return note(base::Sprintf("DestroyItem %d %d", item.ID, quantity));
  }
  base::Result<> SetCraftPublic(bool listed) override { return note(base::Sprintf("SetCraftPublic %d", int(listed))); }
  base::Result<> SetJobOptions(int64_t job, int64_t flags, int64_t minSlots) override {
    return note(base::Sprintf("SetJobOptions %d %d %d", job, flags, minSlots));
  }
  base::Result<> RequestQuestStep(int64_t quest) override { return note(base::Sprintf("RequestQuestStep %d", quest)); }
  base::Result<> RequestQuests() override { return note("RequestQuests"); }

  // The calls in order; a call whose name is in refuse fails with its text.
  std::vector<std::string> calls;
  std::map<std::string, std::string> refuse;
  Requests sets{*this, *this, *this};

 private:
  base::Result<> note(std::string call) {
    const std::string name = call.substr(0, call.find(' '));
    calls.push_back(std::move(call));
    if (auto it = refuse.find(name); it != refuse.end()) return base::Fail(it->second);
    return {};
  }
};

// The panels' requests sent to a live session.
struct liveRequests : Requests {
  explicit liveRequests(online::Session& s) : Requests{s, s, s} {}
};

// The items dump the test programs run over.
namespace dump = testkit::itemdump;
using DumpFolder = testkit::ItemDumpFolder;

// One line of hud/spells.tsv from named fields; fields sets how many
// columns the line has (23 in the real table).
struct spellLine {
  int64_t spell = 1;
  std::string level = "1";
  std::string desc = "desc";
  std::string normal;
  std::string critical;
  std::string ap = "3";
  int64_t near = 1, far = 5, crit = 50, fail = 100;
  std::string line = "false", los = "true", free = "false", boost = "true";
  int64_t type = 0, perTurn = 2, perTarget = 1, delay = 0, minLevel = 1;
  std::string stop = "false";
  size_t fields = 23;

  std::string text() const {
    std::vector<std::string> c = {std::to_string(spell),
                                  level,
                                  desc,
                                  normal,
                                  critical,
                                  ap,
                                  std::to_string(near),
                                  std::to_string(far),
                                  std::to_string(crit),
                                  std::to_string(fail),
                                  line,
                                  los,
                                  free,
                                  boost,
                                  std::to_string(type),
                                  std::to_string(perTurn),
                                  std::to_string(perTarget),
                                  std::to_string(delay),
                                  "zones",
                                  "",
                                  "",
                                  std::to_string(minLevel),
                                  stop};
    c.resize(fields, "x");
    std::string out;
    for (size_t i = 0; i < c.size(); ++i) out += (i ? "\t" : "") + c[i];
    return out + "\n";
  }
};

// Tests of drawn windows.

// One drawn quad: its bounds in window pixels and its colour.
struct quad {
  double x0, y0, x1, y1;
  colour c;
};

inline std::vector<quad> quads(const view::Batch& b) {
  std::vector<quad> out;
  const std::vector<float>& v = b.Vertices;
  for (size_t q = 0; q + 48 <= v.size(); q += 48) {
    quad k{1e18, 1e18, -1e18, -1e18, {}};
    for (size_t i = q; i < q + 48; i += 8) {
      k.x0 = std::min(k.x0, double(v[i]));
      k.y0 = std::min(k.y0, double(v[i + 1]));
      k.x1 = std::max(k.x1, double(v[i]));
      k.y1 = std::max(k.y1, double(v[i + 1]));
    }
    auto byte = [&](size_t i) { return uint8_t(std::lround(v[q + i] * 255)); };
    k.c = {byte(4), byte(5), byte(6), byte(7)};
    out.push_back(k);
  }
  return out;
}

// A panel on a client area, with a frame over it.
struct desk {
  testkit::ScreenFrame s;
  Panel p;
  recordingRequests r;

  explicit desk(int64_t w = 742, int64_t h = 557) : s(w, h) { s.state.Self = 1; }
  Outcome frame() {
    s.batch.Vertices.clear();
    s.batch.ClearTexts();
    Outcome out = p.Frame(s.Frame(), r);
    s.in.Clicked = false;
    s.in.Pressed.Clear();
    s.in.Wheel = 0;
    return out;
  }
  void point(double x, double y) {
    s.in.X = int64_t(std::lround(x));
    s.in.Y = int64_t(std::lround(y));
  }
  void click(double x, double y) {
    point(x, y);
    s.in.Clicked = true;
  }
  void press(int64_t key) { s.in.Pressed.Add(key); }
};

// A panel whose artwork has the three window pictures.
struct flash : desk {
  testkit::TempDir dir;
  testkit::FixtureTree tree{dir.path()};

  explicit flash(int64_t w = 742, int64_t h = 557, bool pictures = true) : desk(w, h) {
    if (pictures) {
      for (const char* name : {"panels/StatsJob.png", "hud/Inventory.png", "panels/Spells.png", "hud/CloseDown.png"})
        tree.WritePNG("outils/native-cache/" + std::string(name), testkit::SolidImage(8, 404, {200, 100, 50, 255}));
    }
    s.batch = view::Batch{};
    auto prepared = p.PrepareStatic(s.batch, tree.ArtDir(), s.cat);
    EXPECT_TRUE(prepared) << prepared.error().Message();
    EXPECT_TRUE(s.batch.Pack());
    s.batch.TraceTexts();
  }
};

}  // namespace panels
