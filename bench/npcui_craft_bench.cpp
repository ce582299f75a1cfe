// The crafting windows: one frame of the workshop with 12 slots and the
// recipe book open, one frame of the co-op in its payment view (CPU time
// and heap allocations a frame once warm), and the crafter directory's art
// with a full class sheet.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/heap_count.h"
#include "bench/npcui_requests.h"
#include "native/npcui/ui_windows.h"
#include "native/ui/capture.h"
#include "testkit/fixture_tree.h"
#include "testkit/glyph_font.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace {

// A recipe book that lists nothing.
class emptyBook : public npcui::RecipeBook {
 public:
  std::string SkillLabel(int64_t) const override { return "Forger une épée"; }
  // Leaves the batch and the by-reference argument untouched and returns zero with an empty text,
  // so a workshop frame includes no cost of drawing a recipe list.
  std::pair<int64_t, std::string> DrawRecipes(view::Batch&, const std::vector<online::JobSkill>&, int64_t&, double,
                                              double, const window::Input&) override {
    return {0, ""};
  }
};

// Bag items take the default slot -1; the craft and co-op lists pass -2. The text field stays
// empty.
online::Item item(int64_t id, int64_t tmpl, int64_t quantity, int64_t slot = -1) {
  return {id, tmpl, quantity, slot, ""};
}

// A bag of 60 resources, 20 recipes of the skill.
online::State craftState() {
  online::State s;
  s.Name = "Arnaud";
  s.Ducats = 123456;
  // Templates 101 to 160, the range from which the ingredients, recipes and co-op lists below take
  // theirs.
  for (int64_t i = 1; i <= 60; ++i) s.Items.push_back(item(i, 100 + i, 50));
  return s;
}

// Prepares the art, packs the atlas and measures frames. The caller must have filled the state and
// the UI's data beforehand, since the dynamic art is prepared from that state.
void runFrames(benchmark::State& state, npcui::UI& ui, const online::State& s, const std::filesystem::path& art) {
  testkit::WriteEmptyNPCData(art);
  view::Batch b;
  const catalog::Catalog cat;
  if (!ui.PrepareStatic(b, art) || !ui.PrepareDynamic(b, art, cat, s)) {
    state.SkipWithError("prepare failed");
    return;
  }
  // Staged after the windows' art but before Pack, so that one atlas holds both.
  testkit::StageTestFont(b, art);
  if (!b.Pack()) {
    state.SkipWithError("pack failed");
    return;
  }
  window::Input in;
  in.Width = 742;
  in.Height = 557;
  in.X = 500;
  in.Y = 250;
  npcbench::idleRequests server;
  base::FakeClock clock;
  // Each frame gets its own capture, and the UI's claim on the input is taken before the UI draws.
  // Pointer, state and clock do not change between frames, so the same frame repeats.
  auto frame = [&] {
    b.Vertices.clear();
    ui::Capture owner(in);
    ui::Frame f{in, s, b, cat, nullptr, ui::StageFor(in.Width, in.Height), clock.Now(), owner};
    owner.Take(&ui, ui.Wants(f));
    benchmark::DoNotOptimize(ui.Frame(f, server));
  };
  // Warms up what the first frames build, so that the count covers settled frames only.
  for (int i = 0; i < 3; ++i) frame();
  benchheap::CountFrames(state, frame);
}

void BM_WorkshopFrame(benchmark::State& state) {
  testkit::TempDir art;
  online::State s = craftState();
  online::Craft& c = s.npc().Craft;
  c.Open = true;
  c.Skill = 12;
  c.MaxItems = 12;
  for (int64_t i = 1; i <= 12; ++i) c.Ingredients.push_back(item(i, 100 + i, 2, -2));
  npcui::UI ui;
  ui.Work = art.path();
  emptyBook book;
  // The UI is given the address of this local, which must therefore live until runFrames returns.
  ui.Recipes = &book;
  // Recipe 900 takes two of template 101 and one of 102; the last, 919, takes 120 and 121. The bag
  // holds them all. The key 12 matches the skill of the craft and of the workshop.
  for (int64_t r = 0; r < 20; ++r) ui.recipes[12].push_back({900 + r, {{101 + r, 2}, {102 + r, 1}}});
  ui.workshop.skill = 12;
  ui.workshop.book = true;
  runFrames(state, ui, s, art.path());
}
BENCHMARK(BM_WorkshopFrame);

void BM_CoopPaymentFrame(benchmark::State& state) {
  testkit::TempDir art;
  online::State s = craftState();
  s.Actors[9].ID = 9;
  s.Actors[9].Name = "Bob";
  online::Coop& c = s.npc().Coop;
  c.Open = true;
  c.Peer = 9;
  c.Skill = 12;
  c.MaxItems = 8;
  for (int64_t i = 1; i <= 8; ++i) {
    // The three lists use ids 1 to 8, 11 to 18 and 21 to 28, so no item appears in two of them.
    c.Local.push_back(item(i, 100 + i, 1, -2));
    c.Payment.push_back(item(10 + i, 110 + i, 2, -2));
    c.Bonus.push_back(item(20 + i, 120 + i, 3, -2));
  }
  c.Ducats = 600;
  c.BonusDucats = 400;
  npcui::UI ui;
  ui.Work = art.path();
  // The same id as the co-op's peer and the named actor above.
  ui.coop.peer = 9;
  ui.coop.pay = true;
  runFrames(state, ui, s, art.path());
}
BENCHMARK(BM_CoopPaymentFrame);

// A co-operative invitation received from a player of a long name.
void BM_CoopInviteFrame(benchmark::State& state) {
  testkit::TempDir art;
  online::State s = craftState();
  s.Actors[9].ID = 9;
  s.Actors[9].Name = "Bartholomé-le-Tisserand";
  online::Coop& c = s.npc().Coop;
  // Open is not set here, unlike in the payment benchmark: the co-op is still an invitation.
  c.Invite = true;
  c.Incoming = true;
  c.Peer = 9;
  npcui::UI ui;
  ui.Work = art.path();
  runFrames(state, ui, s, art.path());
}
BENCHMARK(BM_CoopInviteFrame);

void BM_PrepareDirectory(benchmark::State& state) {
  testkit::TempDir art;
  auto sheet = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 12 * 64, 2 * 64));
  if (!sheet) return;
  for (int y = 0; y < 128; ++y) {
    // Dividing by 3 maps the 768 columns onto 0 to 255, so red fits its byte without wrapping;
    // rows reach 127.
    for (int x = 0; x < 768; ++x) sheet->Set(x, y, {uint8_t(x / 3), uint8_t(y), 80, 255});
  }
  testkit::WriteFile(art.path() / "npc/CrafterMini.png", testkit::PNG(sheet->Freeze()));
  std::string jobs;
  for (int i = 1; i <= 60; ++i) jobs += std::to_string(i) + "\tMétier " + std::to_string(i) + "\n";
  testkit::WriteFile(art.path() / "panels/jobs.tsv", jobs);
  npcui::UI ui;
  for (auto _ : state) {
    // A new batch each time, so art staged by earlier iterations does not add up. The UI itself is
    // kept.
    view::Batch b;
    if (!ui.prepareDirectory(b, art.path())) state.SkipWithError("prepare failed");
    benchmark::DoNotOptimize(ui.directory.icons);
  }
}
BENCHMARK(BM_PrepareDirectory)->Unit(benchmark::kMicrosecond);

}  // namespace
