// The characters of the demo world, drawn as small rigs of ellipses: a
// figure is posed in three dimensions for each view and frame and
// projected for the camera, then written as a character movie. Head, body
// and limbs take the three recolourable colour slots.
#pragma once

#include <string>
#include <vector>

namespace demoworld {

struct Character {
  int gfx = 0;
  // Walk and run clips besides the standing ones (NPCs only stand).
  bool animated = true;
  std::string movie;
};

// The player bodies of the two classes of the class dump (gfx 10, 11, 20
// and 21; 10 is also the own character's look before it is known), the
// blue grub of the monster dump (1563), the villager of the NPC dump
// (9001), and the standing bodies of the ten other classes (30 to 121).
std::vector<Character> Characters();

}  // namespace demoworld
