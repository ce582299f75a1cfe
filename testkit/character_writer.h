// Writer of one character body's art in the artwork folder: the extracted
// pose pictures (standing, walking, running and sitting in the eight
// directions, each picture distinct and with a transparent margin so that
// cropping shows), an optional colour mask, emote strips with their gesture
// table and the inventory pose strips of the battle art.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "internal/imaging/image.h"
#include "testkit/fixture_tree.h"

namespace testkit {

// A fight strip pair of the battle art (<base>R and <base>L): every frame a
// solid block of one colour, one colour for the right-hand side and one for
// the left, so that a picture shows which clip, and which side, is drawn.
struct BattleStrip {
  // "hit", "die", "anim0", "anim1"...
  std::string base;
  int frames = 1;
  imaging::RGBA right;
  imaging::RGBA left;
};

struct CharacterArt {
  int gfx = 10;
  // Size of every pose picture.
  int width = 14;
  int height = 22;
  // Frames a direction of each moving pose; 0 writes none.
  int walkFrames = 4;
  int runFrames = 2;
  int sitFrames = 1;
  // Writes color1/ masks over every pose picture.
  bool colorMask = false;
  // Emote numbers to write strips for (3 frames, the last one held).
  std::vector<int> emotes{};
  // Writes the inventory pose (battle animation 2, 2 frames a side).
  bool inventoryPose = false;
  // Fight strips, each frame battleWidth x battleHeight with a transparent
  // border of one pixel (the foot point lies at half the width and three
  // quarters of the height).
  std::vector<BattleStrip> battle{};
  int battleWidth = 20;
  int battleHeight = 32;
};

// Writes the art under the tree's artwork folder; throws on failure.
void WriteCharacter(const FixtureTree& tree, const CharacterArt& c);

}  // namespace testkit
