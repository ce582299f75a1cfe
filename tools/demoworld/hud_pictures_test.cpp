// The banner of the demo world as the client draws it: written with the
// whole world, prepared and drawn by the banner over the world's own fonts,
// its texts read back from the frame and its pixels through the CPU
// reference renderer.
#include "tools/demoworld/hud_pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "native/hud/hud.h"
#include "native/hud/layout.h"
#include "native/view/fonts.h"
#include "testkit/fixture_tree.h"
#include "testkit/glyph_font.h"
#include "testkit/reference_render.h"
#include "testkit/runtime_writer.h"
#include "testkit/screen_frame.h"
#include "testkit/tempdir.h"
#include "tools/demoworld/banner_art.h"
#include "tools/demoworld/demo_world.h"

namespace {

// Every request succeeds and asks nothing.
class noRequests : public online::Offline {
 public:
  base::Result<> Say(std::string_view) override { return {}; }
  base::Result<> Smiley(int64_t) override { return {}; }
  base::Result<> UseEmote(int64_t) override { return {}; }
  void SetFightGroupAutoLock(bool) override {}
};

// Relative luminance of a colour, for contrast ratios.
double luminance(imaging::RGBA c) {
  auto lin = [](uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.R) + 0.7152 * lin(c.G) + 0.0722 * lin(c.B);
}
double contrast(imaging::RGBA a, imaging::RGBA b) {
  const double x = luminance(a) + 0.05, y = luminance(b) + 0.05;
  return std::max(x, y) / std::min(x, y);
}
double contrast(view::Colour a, imaging::RGBA b) { return contrast(imaging::RGBA{a.R, a.G, a.B, a.A}, b); }

class DemoBanner : public testing::Test {
 protected:
  void SetUp() override {
    // The parts of the demo world the banner draws from: the runtime's
    // fonts, the banner circle's art and the HUD pictures.
    testkit::WriteRuntime(dir.path(), demoworld::World());
    for (auto write : {demoworld::WriteBannerArt, demoworld::WriteHUDPictures}) {
      auto written = write(dir.path());
      ASSERT_TRUE(written) << written.error().Message();
    }
    const std::filesystem::path art = testkit::FixtureTree(dir.path()).ArtDir();
    s.batch = view::Batch{};
    view::Fonts fonts;
    ASSERT_TRUE(fonts.Stage(s.batch, art));
    auto prepared = banner.PrepareStatic(s.batch, art);
    ASSERT_TRUE(prepared) << prepared.error().Message();
    ASSERT_TRUE(s.batch.Pack());
    const ui::Stage at = ui::StageFor(s.in.Width, s.in.Height);
    banner.x = at.X;
    banner.y = at.Y;
    banner.z = at.Z;
    s.state.MaxHP = 140;
    s.state.HP = 90;
    s.in.X = 5;
    s.in.Y = 5;
    banner.Frame(s.Frame(), r, {.message = "Le village vous souhaite la bienvenue."});
    shot = testkit::RenderReference(s.batch.Atlas.Bytes(), s.batch.Atlas.Width(), s.batch.Atlas.Height(),
                                    s.batch.Vertices, int(s.in.Width), int(s.in.Height));
  }
  imaging::RGBA at(double u, double o) const {
    const view::Point p = hud::PixelOf(banner.placement(), u, o);
    return shot.At(int(p.X), int(p.Y));
  }

  testkit::TempDir dir;
  testkit::ScreenFrame s{1200, 900};
  hud::Banner banner;
  noRequests sets;
  hud::Requests r{sets, sets};
  imaging::Image shot;
};

TEST_F(DemoBanner, ChatTextsReadBackAndStandOutOfTheParchment) {
  const std::vector<testkit::SeenText> seen = testkit::ReadTexts(s.batch);
  const testkit::SeenText* notice = nullptr;
  for (const testkit::SeenText& t : seen) {
    if (t.Text == "Le village vous souhaite la bienvenue.") notice = &t;
  }
  ASSERT_NE(notice, nullptr) << "the game's notice on the log's last row";
  EXPECT_NEAR(notice->Scale, 0.625 * banner.z, 1e-3);
  const double u = (notice->X - banner.x) / banner.z, o = (notice->Y - banner.y) / banner.z;
  EXPECT_NEAR(u, 22, 0.01);
  // The parchment just right of the row's end, where no letter is drawn.
  const imaging::RGBA ground = at(340, o + 8);
  EXPECT_GE(contrast(notice->Tint, ground), 4.5) << "the notice on its row";
  for (const testkit::SeenText& t : seen) {
    const double tu = (t.X - banner.x) / banner.z;
    if (tu >= 20 && tu < 356) {
      EXPECT_GE(contrast(t.Tint, ground), 3) << t.Text;
    }
  }
}

// Each control the banner answers has a face of its own: its box shows
// several colours and stands out of the wood around it.
TEST_F(DemoBanner, EveryControlIsDrawn) {
  struct control {
    std::string name;
    double u, o, w, h;
  };
  std::vector<control> controls = {{"chat size", 1, 6, 17, 12},
                                   {"emote", 20, 6, 18, 12},
                                   {"sit", 42, 6, 18, 12},
                                   {"heart", 400, 5, 34, 28},
                                   {"melee cell", 487.1, 59, 25, 25}};
  for (int i = 0; i < 9; ++i) controls.push_back({"tab " + std::to_string(i), 474 + 29.25 * i + 2, 12, 25, 26});
  for (int i = 0; i < 8; ++i) controls.push_back({"channel " + std::to_string(i), 239 + 14.0 * i, 16, 10, 10});
  for (int k = 0; k < 14; ++k) {
    controls.push_back({"cell " + std::to_string(k + 1), 518.35 + 28 * (k % 7), 59.5 + 29 * (k / 7), 25, 25});
  }
  const imaging::RGBA wood = at(140, 12);
  for (const control& c : controls) {
    std::set<uint32_t> colours;
    double far = 0;
    for (double o = c.o; o < c.o + c.h; o += 0.5) {
      for (double u = c.u; u < c.u + c.w; u += 0.5) {
        const imaging::RGBA p = at(u, o);
        colours.insert(uint32_t(p.R) << 16 | uint32_t(p.G) << 8 | p.B);
        far = std::max(far, contrast(p, wood));
      }
    }
    EXPECT_GE(colours.size(), 2u) << c.name << " is one flat colour";
    EXPECT_GE(far, 2.0) << c.name << " does not stand out of the wood";
  }
}

}  // namespace
