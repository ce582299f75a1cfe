// The renderer handle on the CPU device under Xvfb: its checks and texts,
// frames compared with the reference renderer, recolouring on the device
// against the processor, kept rows and texture quality.
#include "native/gpu/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "native/gpu/opaque.h"
#include "native/gpu/reference.h"
#include "native/vulkan/readback.h"
#include "native/vulkan/renderer.h"
#include "native/vulkan/test_window.h"

namespace gpu {
namespace {

constexpr int frameW = 64, frameH = 48;

// An atlas whose pixels the test owns; `pad` bytes after each row make the
// rows not tight.
struct testAtlas {
  int width, height, pad;
  std::vector<uint8_t> pixels;

  testAtlas(int w, int h, int padding = 0) : width(w), height(h), pad(padding) {
    pixels.assign(size_t(w * 4 + padding) * h, 0);
  }
  int stride() const { return width * 4 + pad; }
  uint8_t* at(int x, int y) { return pixels.data() + size_t(y) * stride() + size_t(x) * 4; }
  void set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t* p = at(x, y);
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
  }
  // Premultiplied pixels from a seeded generator: colour at most alpha.
  void fillRandom(uint32_t seed, bool opaque) {
    std::mt19937 gen(seed);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        uint8_t a = opaque ? 255 : uint8_t(gen() % 256);
        set(x, y, uint8_t(gen() % (a + 1)), uint8_t(gen() % (a + 1)), uint8_t(gen() % (a + 1)), a);
      }
  }
  Atlas atlas() const { return {pixels.data(), width, height, stride()}; }
};

// Six vertices of a rectangle with atlas coordinates and one tint.
void quad(std::vector<float>& v, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
          std::array<float, 4> tint = {1, 1, 1, 1}) {
  float corners[4][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
  for (int k : {0, 1, 2, 0, 2, 3}) {
    v.insert(v.end(), corners[k], corners[k] + 4);
    v.insert(v.end(), tint.begin(), tint.end());
  }
}

// The largest difference of one channel between two frames.
int maxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return 256;
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
  return worst;
}

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(win.handle(), 0u) << win.error() << " (the tests need a display: xvfb-run -a)"; }

  Renderer make(const Atlas& atlas, std::span<const Dye> dyes = {}) {
    const DyeRun run = view::AtlasRun(dyes, atlas.Width, atlas.Height);
    auto r = Renderer::NewColored(win.handle(), atlas, {&run, 1});
    EXPECT_TRUE(r.has_value()) << r.error().Message();
    vulkan::enableReadback(r->backend());
    return std::move(*r);
  }

  std::vector<uint8_t> draw(Renderer& r, const std::vector<float>& v) {
    auto drawn = r.Draw(frameW, frameH, v);
    EXPECT_TRUE(drawn.has_value()) << drawn.error().Message();
    vulkan::Frame f = vulkan::readback(r.backend());
    EXPECT_EQ(f.width, uint32_t(frameW));
    EXPECT_EQ(f.height, uint32_t(frameH));
    return f.pixels;
  }

  vulkan::testWindow win{frameW, frameH};
};

std::string message(const base::Result<>& r) { return r ? "" : r.error().Message(); }

TEST_F(Drawing, CreationRefusesNoWindowOrAtlas) {
  testAtlas a(4, 4);
  Atlas missing{nullptr, 4, 4, 16}, empty{a.pixels.data(), 0, 4, 0};
  for (auto [window, atlas] : {std::pair{uint64_t(0), a.atlas()}, {win.handle(), missing}, {win.handle(), empty}}) {
    auto r = Renderer::New(window, atlas);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().Message(), "gpu: invalid window or atlas");
  }
}

TEST_F(Drawing, ChecksArgumentsBeforeTheDevice) {
  testAtlas a(8, 6);
  Renderer r = make(a.atlas());
  EXPECT_EQ(message(r.ReplaceAtlasSuffix(a.atlas(), -1)), "gpu: invalid atlas");
  EXPECT_EQ(message(r.ReplaceAtlasSuffix(a.atlas(), 7)), "gpu: invalid atlas");
  EXPECT_EQ(message(r.ReplaceAtlas(Atlas{})), "gpu: invalid atlas");
  EXPECT_EQ(message(r.ReplaceAtlasSuffix(a.atlas(), 6)), "");

  std::vector<float> one(24, 0.0f), short_(23, 0.0f);
  EXPECT_EQ(message(r.Draw(frameW, frameH, short_)), "gpu: incomplete triangle");
  EXPECT_EQ(message(r.Draw(frameW, frameH, one)), "");
  // A minimised window draws nothing, whatever the list holds.
  EXPECT_EQ(message(r.Draw(0, frameH, short_)), "");
  EXPECT_EQ(message(r.Draw(frameW, -1, one)), "");

  EXPECT_EQ(message(r.SetQuality(4)), "gpu: invalid renderer or quality");
  EXPECT_EQ(message(r.SetQuality(-1)), "gpu: invalid renderer or quality");
}

TEST_F(Drawing, ClosedRendererRefusesEverything) {
  testAtlas a(8, 6);
  Renderer r = make(a.atlas());
  r.Close();
  r.Close();
  EXPECT_EQ(r.backend(), nullptr);
  std::vector<float> none;
  const std::pair<const char*, std::function<base::Result<>()>> calls[] = {
      {"gpu: renderer closed", [&] { return r.Draw(frameW, frameH, none); }},
      {"gpu: renderer closed", [&] { return r.ReplaceAtlas(a.atlas()); }},
      {"gpu: renderer closed", [&] { return r.ReplaceAtlasSuffix(a.atlas(), 0); }},
      {"gpu: renderer closed", [&] { return r.ReplaceColored(a.atlas(), 0, {}); }},
      {"gpu: invalid renderer or quality", [&] { return r.SetQuality(1); }},
  };
  for (const auto& [want, call] : calls) EXPECT_EQ(message(call()), want);
}

TEST_F(Drawing, QualityChangesTheSamplerOnlyAcrossTwo) {
  testAtlas a(8, 8);
  Renderer r = make(a.atlas());
  struct step {
    int quality;
    bool newSampler;
  };
  // 2 and 3 filter alike, so moving between them leaves the backend alone.
  for (auto [quality, newSampler] :
       {step{3, false}, step{2, false}, step{1, true}, step{1, false}, step{0, true}, step{3, true}, step{2, false}}) {
    auto before = r.backend()->sampler;
    ASSERT_TRUE(r.SetQuality(quality).has_value());
    EXPECT_EQ(r.backend()->sampler != before, newSampler) << "quality " << quality;
  }
}

struct scene {
  const char* name;
  int quality;
  std::function<void(std::vector<float>&)> build;
};

TEST_F(Drawing, FramesMatchTheReference) {
  testAtlas a(32, 32);
  a.fillRandom(11, false);
  Renderer r = make(a.atlas());
  const scene scenes[] = {
      {"one to one", 0, [](auto& v) { quad(v, 4, 4, 36, 36, 0, 0, 1, 1); }},
      {"tint multiplies", 2,
       [](auto& v) {
         quad(v, 4, 4, 36, 36, 0, 0, 1, 1, {0.5f, 1, 0.25f, 0.75f});
       }},
      {"premultiplied blending", 2,
       [](auto& v) {
         quad(v, 0, 0, 32, 32, 0, 0, 1, 1);
         quad(v, 16, 8, 48, 40, 0, 0, 1, 1, {0.5f, 0.5f, 0.5f, 0.5f});
       }},
      {"highlighted actor", 2,
       [](auto& v) {
         quad(v, 8, 8, 40, 40, 0, 0, 1, 1, {1, 1, 1, -1});
       }},
      {"highlighted object at half opacity", 2,
       [](auto& v) {
         quad(v, 8, 8, 40, 40, 0, 0, 1, 1, {0.5f, 0.5f, 0.5f, -2});
       }},
      {"magnified nearest", 0, [](auto& v) { quad(v, 0, 0, 64, 48, 0.25f, 0.25f, 0.75f, 0.625f); }},
      {"magnified linear", 2, [](auto& v) { quad(v, 0, 0, 64, 48, 0.25f, 0.25f, 0.75f, 0.625f); }},
      {"magnified nearest at quality 1", 1, [](auto& v) { quad(v, 0, 0, 64, 48, 0.25f, 0.25f, 0.75f, 0.625f); }},
      {"minified linear at quality 1", 1, [](auto& v) { quad(v, 0, 0, 16, 16, 0, 0, 1, 1); }},
      {"minified nearest", 0, [](auto& v) { quad(v, 0, 0, 16, 16, 0, 0, 1, 1); }},
  };
  for (const scene& sc : scenes) {
    std::vector<float> v;
    sc.build(v);
    ASSERT_TRUE(r.SetQuality(sc.quality).has_value());
    EXPECT_LE(maxDifference(draw(r, v), DrawReference(frameW, frameH, a.atlas(), 32, sc.quality, v)), 2) << sc.name;
  }
}

TEST_F(Drawing, EmptyListClearsToOpaqueBlack) {
  testAtlas a(8, 8);
  a.fillRandom(3, true);
  Renderer r = make(a.atlas());
  std::vector<uint8_t> black(size_t(frameW) * frameH * 4, 0);
  for (size_t i = 3; i < black.size(); i += 4) black[i] = 255;
  EXPECT_EQ(draw(r, {}), black);
}

// The background fills what no triangle covers, and the next frame without
// one is black again.
TEST_F(Drawing, BackgroundFillsTheUncoveredPixels) {
  testAtlas a(8, 8);
  a.fillRandom(3, true);
  Renderer r = make(a.atlas());
  ASSERT_TRUE(r.Draw(frameW, frameH, {}, {34, 36, 29}).has_value());
  const vulkan::Frame f = vulkan::readback(r.backend());
  ASSERT_EQ(f.pixels.size(), size_t(frameW) * frameH * 4);
  for (size_t i = 0; i < f.pixels.size(); i += 4) {
    ASSERT_EQ((std::vector<int>{f.pixels[i], f.pixels[i + 1], f.pixels[i + 2], f.pixels[i + 3]}),
              (std::vector<int>{34, 36, 29, 255}))
        << "pixel " << i / 4;
  }
  std::vector<uint8_t> black(size_t(frameW) * frameH * 4, 0);
  for (size_t i = 3; i < black.size(); i += 4) black[i] = 255;
  EXPECT_EQ(draw(r, {}), black);
}

TEST_F(Drawing, ReusedTallerImageNeverShowsItsStaleRows) {
  testAtlas tall(32, 40);
  tall.fillRandom(5, true);
  for (int y = 32; y < 40; ++y)
    for (int x = 0; x < 32; ++x) tall.set(x, y, 255, 0, 0, 255);
  Renderer r = make(tall.atlas());
  testAtlas shorter(32, 32);
  shorter.fillRandom(6, true);
  for (int x = 0; x < 32; ++x) shorter.set(x, 31, 10, 200, 30, 255);
  ASSERT_TRUE(r.ReplaceAtlas(shorter.atlas()).has_value());
  ASSERT_EQ(r.backend()->texture.height, 40u) << "8 spare rows of 40 keep the image";
  ASSERT_EQ(r.backend()->texture.rows, 32u);

  std::vector<float> v;
  quad(v, 0, 0, 64, 48, 0, 0.5f, 1, 1);  // the lower half, magnified, filtered
  auto got = draw(r, v);
  EXPECT_LE(maxDifference(got, DrawReference(frameW, frameH, shorter.atlas(), 40, 2, v)), 2);
  // The last frame row samples the centre of the last valid atlas row, a
  // plain green one, with nothing of the red rows below it.
  for (int x = 0; x < frameW; ++x) {
    const uint8_t* drawn = got.data() + (size_t(frameH - 1) * frameW + x) * 4;
    EXPECT_NEAR(drawn[0], 10, 1) << x;
    EXPECT_NEAR(drawn[1], 200, 1) << x;
  }
}

// Frames whose first triangles are still layers show what the same frames
// drawn in one pass show, byte for byte, whether the layers' picture is
// drawn again or reused; it is drawn again when the layers, the background,
// the atlas or the filtering change, and not at all while the layers change
// frame after frame.
TEST_F(Drawing, StillLayersDrawTheSamePictureAsOnePass) {
  testAtlas a(32, 32);
  a.fillRandom(61, false);
  testAtlas other(32, 32);
  other.fillRandom(62, false);
  Renderer r = make(a.atlas());
  const auto layers = [](float shift) {
    std::vector<float> v;
    quad(v, shift, 0, 64 + shift, 48, 0, 0, 1, 1);
    quad(v, 10, 6, 40, 30, 0.2f, 0.1f, 0.7f, 0.9f, {0.5f, 0.8f, 1, 0.75f});
    return v;
  };
  std::vector<float> moving;
  quad(moving, 20, 12, 52, 44, 0, 0, 1, 1, {0.5f, 0.5f, 0.5f, 0.5f});
  quad(moving, 30, 2, 50, 22, 0, 0, 1, 1, {1, 1, 1, -1});

  enum use { reuse, redraw, straight };
  struct step {
    const char* name;
    float shift;
    Background background;
    std::function<void()> before;
    use want;
  };
  const step steps[] = {
      {"first frame", 0, {}, [] {}, redraw},
      {"same layers", 0, {}, [] {}, reuse},
      {"again", 0, {}, [] {}, reuse},
      {"new background", 0, {40, 20, 10}, [] {}, redraw},
      {"new atlas", 0, {40, 20, 10}, [&] { ASSERT_TRUE(r.ReplaceAtlas(other.atlas()).has_value()); }, redraw},
      {"new filtering", 0, {40, 20, 10}, [&] { ASSERT_TRUE(r.SetQuality(0).has_value()); }, redraw},
      {"moved layers", -3, {40, 20, 10}, [] {}, redraw},
      {"moved again", -5, {40, 20, 10}, [] {}, straight},
      {"moved a third time", -7, {40, 20, 10}, [] {}, straight},
      {"come to rest", -7, {40, 20, 10}, [] {}, redraw},
      {"at rest", -7, {40, 20, 10}, [] {}, reuse},
  };
  for (const step& st : steps) {
    st.before();
    std::vector<float> v = layers(st.shift);
    const size_t still = v.size();
    v.insert(v.end(), moving.begin(), moving.end());
    ASSERT_TRUE(r.Draw(frameW, frameH, v, st.background).has_value()) << st.name;
    const std::vector<uint8_t> whole = vulkan::readback(r.backend()).pixels;
    const vulkan::layerImage& l = r.backend()->layers;
    const uint64_t reused = l.reused, redrawn = l.redrawn;
    ASSERT_TRUE(r.Draw(frameW, frameH, v, st.background, still).has_value()) << st.name;
    EXPECT_EQ(vulkan::readback(r.backend()).pixels, whole) << st.name;
    EXPECT_EQ(l.reused - reused, st.want == reuse ? 1u : 0u) << st.name;
    EXPECT_EQ(l.redrawn - redrawn, st.want == redraw ? 1u : 0u) << st.name;
  }
  EXPECT_EQ(message(r.Draw(frameW, frameH, moving, {}, 23)), "gpu: still layers not whole triangles of the frame");
  EXPECT_EQ(message(r.Draw(frameW, frameH, moving, {}, moving.size() + 24)),
            "gpu: still layers not whole triangles of the frame");
}

// Quads over the atlas's opaque pixels at full alpha are drawn without
// blending and show what blending them shows, byte for byte: magnified with
// their edges sampling the opaque square's edges, rotated, minified, at
// fractional positions, between and under translucent quads, at every
// filtering. The white ring around the opaque square is one pixel wide and
// translucent pixels lie around it, so a sample reaching past the ring
// would show.
TEST_F(Drawing, OpaqueQuadsDrawnUnblendedEqualTheBlendedOnes) {
  testAtlas a(16, 16);
  a.fillRandom(71, false);
  for (int y = 5; y < 9; ++y)
    for (int x = 5; x < 9; ++x) a.set(x, y, 255, 255, 255, 255);
  Atlas with = a.atlas(), without = a.atlas();
  with.Opaque = {{6, 6}, {8, 8}};
  const float o0 = 6 / 16.0f, o1 = 8 / 16.0f;
  std::vector<float> v;
  quad(v, 0, 0, 64, 48, 0, 0, 1, 1, {0.9f, 0.9f, 0.9f, 0.9f});
  quad(v, 3, 4, 40, 30, o0, o0, o1, o1, {0.3f, 0.6f, 0.9f, 1});
  quad(v, 10, 10, 60, 40, 0.1f, 0.2f, 0.8f, 0.9f, {0.5f, 0.5f, 0.5f, 0.5f});
  const float line[4][2] = {{5, 40}, {55, 8}, {58, 12}, {8, 44}};
  for (int k : {0, 1, 2, 0, 2, 3})
    v.insert(v.end(), {line[k][0], line[k][1], k == 1 || k == 2 ? o1 : o0, o0, 1, 0.2f, 0.1f, 1});
  quad(v, 50, 2, 51, 3, o0, o0, o1, o1, {0.1f, 1, 0.4f, 1});
  quad(v, 20, 30, 50, 46, o0 - 1 / 16.0f, o0, o1, o1, {1, 1, 1, 1});
  quad(v, 12.3f, 2.7f, 33.6f, 20.2f, o0, o0, o1, o1, {0.8f, 0.7f, 0.2f, 1});
  quad(v, 30, 5, 62, 47, 0, 0, 1, 1, {0.4f, 0.3f, 0.6f, 0.6f});

  std::vector<size_t> runs;
  OpaqueRuns(v, OpaqueRegionOf(with), runs);
  EXPECT_EQ(runs, (std::vector<size_t>{48, 96, 144, 240, 288, 336})) << "the rectangle; the line and the dot; the "
                                                                        "fractional one";
  Renderer r = make(with);
  for (int quality : {0, 1, 2}) {
    ASSERT_TRUE(r.SetQuality(quality).has_value());
    ASSERT_TRUE(r.ReplaceAtlas(without).has_value());
    const std::vector<uint8_t> blended = draw(r, v);
    ASSERT_TRUE(r.ReplaceAtlas(with).has_value());
    EXPECT_EQ(draw(r, v), blended) << "quality " << quality;
    const std::vector<uint8_t> reference = DrawReference(frameW, frameH, with, 16, quality, v, true);
    EXPECT_EQ(reference, DrawReference(frameW, frameH, with, 16, quality, v)) << "quality " << quality;
    // Nearest filtering picks texels on ties as it likes; filtered, the
    // reference follows the device.
    if (quality == 2) EXPECT_LE(maxDifference(blended, reference), 2);
  }
}

// Seeded records on distinct pixels of the atlas, plus `outside` records
// whose index is beyond it.
std::vector<Dye> makeDyes(int pixels, int count, int outside, uint32_t seed) {
  std::mt19937 gen(seed);
  std::vector<uint32_t> order(pixels);
  for (int i = 0; i < pixels; ++i) order[i] = uint32_t(i);
  std::shuffle(order.begin(), order.end(), gen);
  std::vector<Dye> dyes;
  for (int i = 0; i < count + outside; ++i) {
    Dye d;
    d.Index = i < count ? order[i % pixels] : uint32_t(pixels + i);
    for (int k = 0; k < 3; ++k) {
      d.Mask[k] = gen();
      d.Color[k] = gen();
    }
    dyes.push_back(d);
  }
  return dyes;
}

// The whole atlas drawn at the origin pixel for pixel: the frame shows its
// premultiplied colours exactly, over black.
std::vector<float> oneToOne(const testAtlas& a) {
  std::vector<float> v;
  quad(v, 0, 0, float(a.width), float(a.height), 0, 0, 1, 1);
  return v;
}

// What that draw gives for an atlas with these pixels.
std::vector<uint8_t> expectedOneToOne(const testAtlas& a) {
  return DrawReference(frameW, frameH, a.atlas(), a.height, 0, oneToOne(a));
}

TEST_F(Drawing, DeviceRecolouringEqualsTheProcessorByteForByte) {
  testAtlas a(24, 16);
  a.fillRandom(21, false);
  const std::vector<uint8_t> original = a.pixels;
  // 100 records take two workgroups of 64; one lies beyond the atlas.
  std::vector<Dye> dyes = makeDyes(24 * 16, 100, 1, 22);
  testAtlas want = a;
  applyDyes(want.pixels, dyes);

  Renderer r = make(a.atlas(), dyes);
  EXPECT_NE(r.backend()->dyePipeline, VK_NULL_HANDLE) << "the records went to the device";
  EXPECT_EQ(draw(r, oneToOne(a)), expectedOneToOne(want));
  EXPECT_EQ(a.pixels, original) << "the caller's atlas keeps its colours";

  // A device without the pass recolours on the processor, to the same bytes.
  r.backend()->dyeCapacity = 0;
  const DyeRun run = view::AtlasRun(dyes, a.width, a.height);
  ASSERT_TRUE(r.ReplaceColored(a.atlas(), 0, {&run, 1}).has_value());
  EXPECT_EQ(draw(r, oneToOne(a)), expectedOneToOne(want));
  EXPECT_EQ(a.pixels, original);
}

// The batch hands over each picture's own records with its place: the
// upload places them in the atlas, on the device and on the processor
// alike, and leaves out those that lie below their place (which would
// otherwise recolour the picture underneath).
TEST_F(Drawing, RecordsOfAPlaceAreRecolouredWhereThePlaceLies) {
  testAtlas a(24, 16);
  a.fillRandom(71, false);
  const struct {
    base::Rectangle place;
    int outside;
  } places[] = {
      {base::Rectangle::Rect(2, 1, 9, 6), 0},
      {base::Rectangle::Rect(11, 7, 24, 16), 3},  // reaching the atlas's last pixel
      {base::Rectangle::Rect(0, 10, 1, 16), 1},   // one pixel wide
  };
  std::vector<std::vector<Dye>> records;
  std::vector<DyeRun> runs;
  std::vector<Dye> placed;  // the same records with atlas indices
  uint32_t seed = 72;
  for (const auto& p : places) {
    records.push_back(makeDyes(p.place.Dx() * p.place.Dy(), p.place.Dx() * p.place.Dy() / 2, p.outside, seed++));
    for (const Dye& d : records.back()) {
      const int x = int(d.Index) % p.place.Dx(), y = int(d.Index) / p.place.Dx();
      if (y >= p.place.Dy()) continue;
      placed.push_back(d);
      placed.back().Index = uint32_t((p.place.Min.Y + y) * a.width + p.place.Min.X + x);
    }
  }
  for (size_t i = 0; i < records.size(); ++i) {
    const base::Rectangle& r = places[i].place;
    runs.push_back(
        {records[i], uint32_t(r.Min.Y * a.width + r.Min.X), uint32_t(r.Dx()), uint32_t(r.Dy()), uint32_t(a.width)});
  }
  testAtlas want = a;
  applyDyes(want.pixels, placed);

  Renderer r = make(a.atlas());
  for (bool device : {true, false}) {
    if (!device) r.backend()->dyeCapacity = 0;
    ASSERT_TRUE(r.ReplaceColored(a.atlas(), 0, runs).has_value()) << device;
    if (device) EXPECT_NE(r.backend()->dyePipeline, VK_NULL_HANDLE) << "the records went to the device";
    EXPECT_EQ(draw(r, oneToOne(a)), expectedOneToOne(want)) << (device ? "device" : "processor");
  }
}

TEST_F(Drawing, MoreRecordsThanTheDeviceTakesAreAppliedOnTheProcessor) {
  testAtlas a(16, 16);
  a.fillRandom(31, false);
  // 524,289 records: 40 on the atlas, the rest beyond it.
  std::vector<Dye> dyes = makeDyes(16 * 16, 40, int(maxDeviceDyes) + 1 - 40, 32);
  testAtlas want = a;
  applyDyes(want.pixels, dyes);
  Renderer r = make(a.atlas(), dyes);
  EXPECT_EQ(r.backend()->dyePipeline, VK_NULL_HANDLE);
  EXPECT_EQ(draw(r, oneToOne(a)), expectedOneToOne(want));
}

TEST_F(Drawing, NonTightRowsDrawLikeTightOnes) {
  testAtlas padded(20, 12, 24), tight(20, 12);
  padded.fillRandom(41, false);
  tight.fillRandom(41, false);
  Renderer r = make(padded.atlas());
  EXPECT_EQ(draw(r, oneToOne(tight)), expectedOneToOne(tight));
}

struct keptCase {
  const char* name;
  int firstHeight;                       // the atlas on the device before
  bool newImage;                         // the replacement does not fit the image
  std::vector<base::Rectangle> patches;  // places within the kept rows sent as well
};

TEST_F(Drawing, KeptRowsStayOnTheDeviceAndOnlyTheSuffixIsSent) {
  const int width = 32, height = 32, keep = 12;
  const std::vector<base::Rectangle> patches{base::Rectangle::Rect(3, 2, 10, 7), base::Rectangle::Rect(20, 8, 32, 12),
                                             base::Rectangle::Rect(0, 11, 4, 12)};
  for (const auto& [name, firstHeight, newImage, patched] :
       {keptCase{"in place", 32, false, {}}, keptCase{"copied into a taller image", 16, true, {}},
        keptCase{"patches in place", 32, false, patches}, keptCase{"patches in a taller image", 16, true, patches}}) {
    testAtlas first(width, firstHeight);
    first.fillRandom(51, true);
    Renderer r = make(first.atlas());
    VkImage before = r.backend()->texture.atlas;

    // The replacement breaks the promise on purpose in its kept rows, so
    // the frame tells whether they were sent again. Some records fall in
    // the kept rows: those pixels are already recoloured on the device,
    // but for the patches'.
    testAtlas next(width, height);
    next.fillRandom(52, true);
    std::vector<Dye> dyes = makeDyes(width * height, 300, 0, 53);
    uint64_t sent = r.backend()->uploaded, patchBytes = 0;
    for (const base::Rectangle& p : patched) patchBytes += uint64_t(p.Dx()) * p.Dy() * 4;
    const DyeRun run = view::AtlasRun(dyes, width, height);
    ASSERT_TRUE(r.ReplaceColored(next.atlas(), keep, {&run, 1}, patched).has_value()) << name;
    EXPECT_EQ(r.backend()->uploaded - sent, uint64_t(height - keep) * width * 4 + patchBytes) << name;
    EXPECT_EQ(r.backend()->texture.atlas != before, newImage) << name;

    testAtlas want = next;
    applyDyes(want.pixels, dyes);
    for (int y = 0; y < keep; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool sentAgain = std::any_of(patched.begin(), patched.end(), [&](const base::Rectangle& p) {
          return p.Contains({x, y});
        });
        if (!sentAgain) std::memcpy(want.at(x, y), first.at(x, y), 4);
      }
    }
    EXPECT_EQ(draw(r, oneToOne(want)), expectedOneToOne(want)) << name;
  }
}

// Patches must lie within the kept rows and the rows the caller holds.
TEST_F(Drawing, PatchesOutsideTheKeptRowsAreRefused) {
  testAtlas a(16, 16);
  a.fillRandom(81, true);
  Renderer r = make(a.atlas());
  Atlas partly = a.atlas();
  partly.Held = 4;
  const struct {
    base::Rectangle patch;
    const char* want;
  } cases[] = {
      {base::Rectangle::Rect(0, 6, 4, 9), "gpu: a patch outside the kept rows"},
      {base::Rectangle::Rect(12, 4, 17, 6), "gpu: a patch outside the kept rows"},
      {base::Rectangle::Rect(0, 3, 4, 6), "gpu: atlas rows to upload that the caller no longer holds"},
      {base::Rectangle::Rect(0, 4, 16, 8), ""},
  };
  for (const auto& c : cases) {
    const std::vector<base::Rectangle> one{c.patch};
    EXPECT_EQ(message(r.ReplaceColored(partly, 8, {}, one)), c.want) << c.patch.Min.X << "," << c.patch.Min.Y;
  }
}

// What an atlas that let go of its pixels reads back: the device's atlas
// as drawn (recoloured), any rows of it, in pieces when it is large; the
// renderer moved keeps serving it, and a replaced atlas of another size, a
// closed renderer or rows beyond it are refused.
TEST_F(Drawing, TheAtlasReadsBackAsTheDeviceHoldsIt) {
  testAtlas a(2048, 600);  // more rows than one piece of the read back
  a.fillRandom(61, false);
  std::vector<Dye> dyes = makeDyes(2048 * 600, 500, 0, 62);
  testAtlas want = a;
  applyDyes(want.pixels, dyes);
  Renderer made = make(a.atlas(), dyes);
  const std::shared_ptr<const view::AtlasReader> reader = made.AtlasReader();
  Renderer r = std::move(made);
  auto rows = [&](int top, int n) {
    std::vector<uint8_t> out(size_t(a.width) * 4 * size_t(n));
    const base::Result<> read = reader->Read(a.width, a.height, top, n, out);
    EXPECT_TRUE(read) << message(read);
    return out;
  };
  EXPECT_TRUE(rows(0, a.height) == want.pixels);
  const std::vector<uint8_t> middle(want.pixels.begin() + 7 * a.stride(), want.pixels.begin() + 12 * a.stride());
  EXPECT_TRUE(rows(7, 5) == middle);

  std::vector<uint8_t> out(size_t(a.width) * 4 * 2);
  EXPECT_FALSE(reader->Read(a.width, a.height, a.height - 1, 2, out)) << "rows beyond the atlas";
  EXPECT_FALSE(reader->Read(a.width, a.height - 1, 0, 1, out)) << "an atlas of another size";
  testAtlas other(16, 16);
  ASSERT_TRUE(r.ReplaceAtlas(other.atlas()));
  EXPECT_EQ(message(reader->Read(a.width, a.height, 0, 1, out)), "gpu: the device holds another atlas");
  r.Close();
  EXPECT_EQ(message(reader->Read(16, 16, 0, 1, out)), "gpu: renderer closed");
}

// An upload that would send rows the caller's atlas no longer holds is
// refused; from its first held row on it goes through.
TEST_F(Drawing, RowsNotHeldAreNeverUploaded) {
  testAtlas a(16, 16);
  a.fillRandom(71, true);
  Renderer r = make(a.atlas());
  Atlas partly = a.atlas();
  partly.Held = 5;
  EXPECT_EQ(message(r.ReplaceColored(partly, 4, {})), "gpu: atlas rows to upload that the caller no longer holds");
  EXPECT_TRUE(r.ReplaceColored(partly, 5, {}));
}

}  // namespace
}  // namespace gpu
