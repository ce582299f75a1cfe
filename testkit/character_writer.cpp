/*
 * Generates the fixture art of one character as small pictures whose colours and dot positions
 * encode what they stand for. WriteCharacter drives everything: poses go out as one file per
 * direction and frame, battle art as strips with the frame count in the file name. Paths given to
 * WritePNG begin with outils/native-cache, while those given to WriteArt leave that prefix out.
 */
#include "testkit/character_writer.h"

#include <string>

#include "internal/base/format.h"
#include "testkit/art_writer.h"

namespace testkit {
namespace {

// A picture with a solid body inset by two pixels and one dot whose place
// and colour name the pose, direction and frame.
imaging::Image posePicture(const CharacterArt& c, int pose, int dir, int frame) {
  std::vector<Dot> dots;
  // The modulo keeps red within 40 to 239 for a gfx of 0 or more. For example, gfx 10, pose 1 and
  // direction 2 give the body (50, 90, 70).
  const imaging::RGBA body{uint8_t(40 + c.gfx % 200), uint8_t(60 + pose * 30), uint8_t(20 + dir * 25), 255};
  for (int y = 2; y < c.height - 2; ++y) {
    for (int x = 2; x < c.width - 2; ++x) dots.push_back({x, y, body});
  }
  // The remainders keep the dot on the body, so width and height must both exceed 4. At 14 by 22,
  // frame 3 of direction 5 puts it at (5, 7).
  dots.push_back({2 + frame % (c.width - 4), 2 + dir % (c.height - 4), {255, uint8_t(frame * 40), 255, 255}});
  return DotImage(c.width, c.height, dots);
}

void writePose(const FixtureTree& tree, const CharacterArt& c, const std::string& word, int pose, int frames) {
  const std::string dir = base::Sprintf("outils/native-cache/actors/%d/", c.gfx);
  for (int d = 0; d < 8; ++d) {
    for (int f = 0; f < frames; ++f) {
      const std::string name = base::Sprintf("%s-%d-%03d.png", word, d, f);
      tree.WritePNG(dir + name, posePicture(c, pose, d, f));
      if (c.colorMask) {
        tree.WriteArt(base::Sprintf("actors/%d/color1/%s", c.gfx, name),
                      SolidMaskPNG(c.width, c.height, {255, 0, 0, 128}));
      }
    }
  }
}

// The dot moves one pixel right and gains 30 red per cell, so three cells have x 1, 2, 3 and red
// 90, 120, 150.
imaging::Image strip(const CharacterArt& c, int count, int seed) {
  std::vector<imaging::Image> cells;
  for (int j = 0; j < count; ++j) {
    cells.push_back(DotImage(8, 12, {{1 + j, 2, {uint8_t(90 + j * 30), uint8_t(seed), uint8_t(c.gfx % 256), 255}}}));
  }
  return StripImage(cells);
}

// A strip of solid frames inset by one pixel.
imaging::Image solidStrip(const CharacterArt& c, int count, imaging::RGBA color) {
  std::vector<Dot> dots;
  for (int y = 1; y < c.battleHeight - 1; ++y) {
    for (int x = 1; x < c.battleWidth - 1; ++x) dots.push_back({x, y, color});
  }
  return StripImage(std::vector<imaging::Image>(size_t(count), DotImage(c.battleWidth, c.battleHeight, dots)));
}

}  // namespace

void WriteCharacter(const FixtureTree& tree, const CharacterArt& c) {
  writePose(tree, c, "static", 0, 1);
  writePose(tree, c, "walk", 1, c.walkFrames);
  writePose(tree, c, "run", 2, c.runFrames);
  writePose(tree, c, "emote1", 3, c.sitFrames);
  const std::string battle = base::Sprintf("outils/native-cache/battleart/%d/", c.gfx);
  std::vector<Gesture> gestures;
  for (int e : c.emotes) {
    for (const char* side : {"R", "L"}) {
      tree.WritePNG(battle + base::Sprintf("emote%d%s-3.png", e, side), strip(c, 3, e));
      // Clip name and count repeat those of the strip file written above, so they have to change
      // together.
      gestures.push_back({base::Sprintf("emote%d%s", e, side), "3", "hold"});
    }
  }
  if (!gestures.empty()) tree.WriteArt(base::Sprintf("battleart/%d/gestures.txt", c.gfx), GestureTable(gestures));
  if (c.inventoryPose) {
    for (const char* side : {"R", "L"}) tree.WritePNG(battle + base::Sprintf("anim2%s-2.png", side), strip(c, 2, 2));
  }
  for (const BattleStrip& s : c.battle) {
    tree.WritePNG(battle + base::Sprintf("%sR-%d.png", s.base, s.frames), solidStrip(c, s.frames, s.right));
    tree.WritePNG(battle + base::Sprintf("%sL-%d.png", s.base, s.frames), solidStrip(c, s.frames, s.left));
  }
}

}  // namespace testkit
