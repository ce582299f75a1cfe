/*
 * Exercises the colour picker of the start screens, from its colour arithmetic up to whole frames
 * of input. The first tests check tone against fixed colours and feed the coordinates that
 * palette::set finds back through it. The random tests reseed the shared source before each run,
 * so the order and number of draws matter. The Picker tests send clicks, drags and typing through
 * one driver, and each frame starts from the zone, drag and dialog state left by the frame before
 * it, so their steps cannot be reordered.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "native/startui/startui_test_support.h"
#include "native/window/input_test_support.h"

namespace startui {
namespace {

namespace key = ::ui::key;

// Lightness runs from 0 for white through 0.5 for the plain hue to 1 for black. In the mixed case,
// hue 0.5 is cyan, grey 0.5 brings it to about 64, 191, 191, and lightness 0.25 moves that halfway
// to white: 159, 223, 223, or 0x9FDFDF.
TEST(Tone, ColoursFromCoordinates) {
  struct Case {
    double hue, gray, lightness;
    int64_t colour;
  };
  const Case cases[] = {
      {0, 0, 0.5, 0xFF0000},       {1.0 / 3, 0, 0.5, 0x00FF00},
      {2.0 / 3, 0, 0.5, 0x0000FF}, {1, 0, 0.5, 0xFF0000},  // the hue wraps around
      {-0.5, 0, 0.5, 0x00FFFF},                            // from below too
      {0.25, 0, 0.5, 0x80FF00},                            // 127.5 rounds away from zero
      {0.5, 0.5, 0.25, 0x9FDFDF},                          // grey and lightness drop the fraction
      {0.7, 0.3, 0, 0xFFFFFF},                             // lightness 0 is white whatever the hue
      {0.2, 0.6, 1, 0x000000},     {0, 1, 0.5, 0x7F7F7F},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tone(c.hue, c.gray, c.lightness), c.colour) << c.hue << " " << c.gray << " " << c.lightness;
  }
}

// The lost step shows in 0x808080: its lightness of about 0.498 lies just under the middle, full
// grey starts from 127, and the small move towards white stays below one level, so 0x7F7F7F comes
// back. A cleared colour, -1, loads as plain red at middle lightness.
TEST(Tone, CoordinatesFromColours) {
  struct Case {
    int64_t colour;
    double hue, gray, lightness;
    int64_t back;  // tone of the coordinates: the round trip may lose a step
  };
  const Case cases[] = {
      {0xFF0000, 0, 0, 0.5, 0xFF0000},
      {0x00FF00, 1.0 / 3, 0, 0.5, 0x00FF00},
      {0xFF00FF, 5.0 / 6, 0, 0.5, 0xFF00FF},
      {0xFFFFFF, 0, 1, 0, 0xFFFFFF},
      {0x000000, 0, 1, 1, 0x000000},
      {0x808080, 0, 1, 1 - 256.0 / 510, 0x7F7F7F},
      {-1, 0, 0, 0.5, 0xFF0000},
  };
  for (const Case& c : cases) {
    palette p;
    // Values that no case expects, so a set that left the old hue or grey in place, for instance
    // for a grey colour, would be noticed.
    p.hue = 0.3;
    p.gray = 0.3;
    p.set(c.colour);
    EXPECT_TRUE(p.initialized);
    EXPECT_NEAR(p.hue, c.hue, 1e-12) << std::hex << c.colour;
    EXPECT_NEAR(p.gray, c.gray, 1e-12) << std::hex << c.colour;
    EXPECT_NEAR(p.lightness, c.lightness, 1e-12) << std::hex << c.colour;
    EXPECT_EQ(tone(p.hue, p.gray, p.lightness), c.back) << std::hex << c.colour;
  }
}

// Column x stands for hue x / 120 and row y for grey y / 80, both at lightness 0.5. Column 40 is
// hue 1/3, pure green; the pixel at 77, 33 would differ if the axes were swapped.
TEST(Tone, ChartRunsHueAcrossAndGreyDown) {
  const imaging::Image chart = colorChart();
  ASSERT_EQ(chart.Width(), 120);
  ASSERT_EQ(chart.Height(), 80);
  EXPECT_EQ(chart.At(0, 0), (imaging::RGBA{255, 0, 0, 255}));
  EXPECT_EQ(chart.At(40, 0), (imaging::RGBA{0, 255, 0, 255}));
  const int64_t c = tone(77 / 120.0, 33 / 80.0, 0.5);
  EXPECT_EQ(chart.At(77, 33), (imaging::RGBA{uint8_t(c >> 16), uint8_t(c >> 8 & 255), uint8_t(c & 255), 255}));
}

// Whether colour is the tone of the skin colour's hue and grey at some
// lightness within 0.2 of its own.
bool skinTone(int64_t colour, int64_t skin) {
  palette p;
  p.set(skin);
  // 4001 tries in steps of 0.0001; the clamp keeps a light or dark skin from leaving the range 0
  // to 1.
  for (int k = -2000; k <= 2000; ++k) {
    const double l = std::clamp(p.lightness + k / 10000.0, 0.0, 1.0);
    if (tone(p.hue, p.gray, l) == colour) return true;
  }
  return false;
}

// The slot that takes the skin depends on class and sex: class 10 uses index 1 for sex 0 and index
// 2 for sex 1. The other slots are checked for their range alone.
TEST(RandomColors, SkinSlotsByClassAndSex) {
  struct Case {
    int64_t cls, sex;
    int skinSlot;  // index 0 to 2, -1 for none
    int64_t skin;
  };
  const Case cases[] = {
      {10, 0, 1, 0x935942}, {10, 1, 2, 0x9C5E46}, {2, 0, 2, 0xEEC59B},
      {7, 1, 2, 0xEEC59B},  {1, 0, -1, 0},        {12, 1, -1, 0},
  };
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      SeedRandom(seed, 99);
      UI ui;
      ui.Class = c.cls;
      ui.Sex = c.sex;
      ui.randomColors();
      for (int i = 0; i < 3; ++i) {
        // No slot may stay at -1, the value of a cleared colour.
        EXPECT_GE(ui.Colors[size_t(i)], 0);
        EXPECT_LE(ui.Colors[size_t(i)], 0xFFFFFF);
      }
      if (c.skinSlot >= 0) {
        EXPECT_TRUE(skinTone(ui.Colors[size_t(c.skinSlot)], c.skin)) << c.cls << " " << c.sex << " seed " << seed;
      }
      // A seeded source gives the same colours again.
      SeedRandom(seed, 99);
      UI again;
      again.Class = c.cls;
      again.Sex = c.sex;
      again.randomColors();
      EXPECT_EQ(again.Colors, ui.Colors);
    }
  }
}

TEST(RandomColors, WithoutSkinTheHuesAreBaseComplementAndFree) {
  // The draws in order: the base colour, the rotation, the free hue.
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    // These three draws must match those of randomColors in order and range, or the expected
    // colours come from other numbers.
    SeedRandom(seed, 7);
    palette base;
    base.set(int64_t(randomBelow(0x1000000)));
    const uint64_t a = randomBelow(3);
    const double free = randomFraction();
    std::array<int64_t, 3> want{};
    // With a = 2 the base goes to slot 2, its complement to slot 0 and the free hue to slot 1. The
    // hue sums may pass 1, which tone wraps.
    want[a % 3] = tone(base.hue, base.gray, base.lightness);
    want[(a + 1) % 3] = tone(base.hue + 0.5, base.gray, base.lightness);
    want[(a + 2) % 3] = tone(base.hue + free, base.gray, base.lightness);
    // Seeding again rewinds the source, so randomColors meets the same draws as the lines above.
    SeedRandom(seed, 7);
    UI ui;
    ui.Class = 1;
    ui.randomColors();
    EXPECT_EQ(ui.Colors, want) << "seed " << seed;
  }
}

class Picker : public ::testing::Test {
 protected:
  Picker() {
    // A roster that is present but empty selects the creation form, where the picker is.
    d.ui.Choices.emplace();
    d.ui.Class = 1;
    // The middle slot starts cleared; later tests rely on it being -1.
    d.ui.Colors = {0x00AB12, -1, 0x102030};
  }
  window::Input with(window::Input in, int64_t held) {
    in.Keys.Add(held);
    return in;
  }
  driver d;
};

TEST_F(Picker, SwatchClicksWithShiftCtrlAndDice) {
  d.frame();
  EXPECT_EQ(d.ui.palette.zone, 0);
  palette first;
  first.set(0x00AB12);
  EXPECT_EQ(d.ui.palette.hue, first.hue);  // loaded from slot 0
  EXPECT_EQ(d.ui.palette.lightness, first.lightness);

  // The dialog opens with the slot's colour as six digits, leading zeros included, and Escape
  // leaves the slot as it was.
  d.frame(with(click(480, 325), key::Shift));
  EXPECT_TRUE(d.ui.palette.hexOpen);
  EXPECT_EQ(d.ui.palette.hex, "00AB12");
  d.frame(press(key::Escape));
  EXPECT_FALSE(d.ui.palette.hexOpen);
  EXPECT_EQ(d.ui.Colors[0], 0x00AB12);

  d.frame(with(click(480, 355), key::Shift));  // the cleared second slot
  EXPECT_EQ(d.ui.palette.zone, 1);
  EXPECT_TRUE(d.ui.palette.hexOpen);
  EXPECT_EQ(d.ui.palette.hex, "");
  d.frame(press(key::Escape));

  // A Control click clears the slot and still selects it; the palette then holds the coordinates
  // of -1, hence lightness 0.5.
  d.frame(with(click(480, 385), key::Control));
  EXPECT_EQ(d.ui.Colors[2], -1);
  EXPECT_EQ(d.ui.palette.zone, 2);
  EXPECT_NEAR(d.ui.palette.lightness, 0.5, 0);

  // Fixes the draw of the dice click that follows, which fills and selects the slot in its row.
  SeedRandom(3, 3);
  d.frame(click(505, 355));
  EXPECT_EQ(d.ui.palette.zone, 1);
  EXPECT_GE(d.ui.Colors[1], 0);
  palette want;
  want.set(d.ui.Colors[1]);
  EXPECT_EQ(d.ui.palette.hue, want.hue);

  d.frame(click(683, 318));  // reset all
  EXPECT_EQ(d.ui.Colors, (std::array<int64_t, 3>{-1, -1, -1}));
  d.frame(click(685, 338));  // random all
  for (int64_t c : d.ui.Colors) EXPECT_GE(c, 0);
}

TEST_F(Picker, DragClampsAndEndsWhenTheButtonIsUp) {
  // A drag value of 1 means the chart and 2 the lightness bar. The press decides which, and the
  // drag goes on when the pointer leaves that area.
  d.frame(click(560, 340));
  EXPECT_EQ(d.ui.palette.drag, 1);
  d.frame(pointer(-300, 900, true));  // far outside: hue 0, grey 1
  EXPECT_EQ(d.ui.palette.hue, 0);
  EXPECT_EQ(d.ui.palette.gray, 1);
  EXPECT_EQ(d.ui.Colors[0], tone(0, 1, d.ui.palette.lightness));
  d.frame(pointer(2000, -50, true));
  EXPECT_EQ(d.ui.palette.hue, 1);
  EXPECT_EQ(d.ui.palette.gray, 0);
  EXPECT_EQ(d.ui.Colors[0], tone(1, 0, d.ui.palette.lightness));
  d.frame(pointer(2000, -50, false));
  EXPECT_EQ(d.ui.palette.drag, 0);
  const int64_t kept = d.ui.Colors[0];
  // Back over the chart with the button up: passing over it must not pick a colour.
  d.frame(pointer(560, 340, false));
  EXPECT_EQ(d.ui.Colors[0], kept);

  d.frame(click(660, 319));  // the lightness bar, top row
  EXPECT_EQ(d.ui.palette.drag, 2);
  EXPECT_EQ(d.ui.palette.lightness, 0);
  EXPECT_EQ(d.ui.Colors[0], 0xFFFFFF);
  // Below the bar, lightness clamps to 1, which is black whatever the hue.
  d.frame(pointer(660, 1000, true));
  EXPECT_EQ(d.ui.Colors[0], 0);
}

TEST_F(Picker, HexDialogTakesSixDigits) {
  struct Case {
    std::vector<std::string> typed;  // one frame each; "\b" presses Backspace
    std::string hex;
  };
  // Characters that are not hex digits are dropped one by one, so "1g2Z3" leaves 123 and "é4" adds
  // the 4. A seventh digit is ignored, and Backspace on an empty field does nothing.
  const Case cases[] = {
      {{"12ab"}, "12AB"},          {{"1g2Z3", "é4"}, "1234"},        {{"1234567"}, "123456"},
      {{"ff00ff", "9"}, "FF00FF"}, {{"abc", "\b", "\b", "d"}, "AD"}, {{"\b"}, ""},
  };
  for (const Case& c : cases) {
    d.ui.palette.hexOpen = true;
    d.ui.palette.hex.clear();
    for (const std::string& t : c.typed) d.frame(t == "\b" ? press(key::Backspace) : typed(t));
    EXPECT_EQ(d.ui.palette.hex, c.hex) << c.typed[0];
  }

  d.ui.palette.zone = 1;
  d.ui.palette.hex = "12345";
  // Fewer than six digits are not accepted: the dialog stays open and the slot keeps its -1.
  d.frame(click(300, 305));  // Ok with five digits
  EXPECT_TRUE(d.ui.palette.hexOpen);
  EXPECT_EQ(d.ui.Colors[1], -1);
  d.frame(typed("6"));
  d.frame(press(key::Enter));
  EXPECT_FALSE(d.ui.palette.hexOpen);
  EXPECT_EQ(d.ui.Colors[1], 0x123456);
  // Accepting also loads the colour into the palette, so the chart's coordinates follow the typed
  // value.
  palette want;
  want.set(0x123456);
  EXPECT_EQ(d.ui.palette.gray, want.gray);

  // Annuler keeps the colour; the form behind takes no input meanwhile.
  d.ui.palette.hexOpen = true;
  // Six valid digits, so it is the button alone that keeps them from being applied.
  d.ui.palette.hex = "FFFFFF";
  d.frame(click(420, 305));
  EXPECT_FALSE(d.ui.palette.hexOpen);
  EXPECT_EQ(d.ui.Colors[1], 0x123456);
  d.ui.palette.hexOpen = true;
  d.frame(typed("abc"));
  EXPECT_TRUE(d.ui.name.empty());
}

// A slow frame's digits, Backspaces and Enter act in the order they came.
TEST_F(Picker, HexDialogTypesAFrameInTheOrderItCame) {
  using window::testing::Key;
  struct Case {
    const char* name;
    std::initializer_list<window::testing::stroke> strokes;
    std::string hex;
    bool open;
    int64_t colour;
  };
  // In the last case "ff00f" loses its f, "e0" completes FF00E0, Enter accepts it and closes the
  // dialog, and the 7 comes too late. An Enter after five digits is ignored and not saved up for
  // the sixth.
  const Case cases[] = {
      {"a Backspace between digits", {"12", Key(key::Backspace), "3a"}, "13A", true, -1},
      {"each Backspace erases one", {"abc", Key(key::Backspace), Key(key::Backspace), "d"}, "AD", true, -1},
      {"Enter before the sixth digit", {"12345", Key(key::Enter), "6"}, "123456", true, -1},
      {"Enter after six digits", {"ff00f", Key(key::Backspace), "e0", Key(key::Enter), "7"}, "FF00E0", false, 0xFF00E0},
  };
  for (const Case& c : cases) {
    // Each case may close the dialog or fill the slot, so all four values are set afresh.
    d.ui.palette.hexOpen = true;
    d.ui.palette.hex.clear();
    d.ui.Colors[1] = -1;
    d.ui.palette.zone = 1;
    d.frame(window::testing::Frame(c.strokes));
    EXPECT_EQ(d.ui.palette.hex, c.hex) << c.name;
    EXPECT_EQ(d.ui.palette.hexOpen, c.open) << c.name;
    EXPECT_EQ(d.ui.Colors[1], c.colour) << c.name;
  }
}

}  // namespace
}  // namespace startui
