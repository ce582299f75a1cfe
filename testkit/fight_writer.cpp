/*
 * Paints one small framed picture for each name in fightui::RequiredArt and writes it through the
 * fixture tree. FightArtColour derives the inside colour from the name's place in that list, so
 * reordering the list changes the colours.
 */
#include "testkit/fight_writer.h"

#include <string>

#include "native/fightui/fight_screen.h"
#include "testkit/png.h"

namespace testkit {

imaging::RGBA FightArtColour(std::string_view name) {
  // A colour a name: the index spread over the three channels.
  for (size_t i = 0; i < fightui::RequiredArt.size(); ++i) {
    if (name == fightui::RequiredArt[i]) {
      // Index 3, for example, gives (67, 229, 60).
      return {uint8_t(40 + 9 * i), uint8_t(250 - 7 * i), uint8_t(i % 2 ? 60 : 180), 255};
    }
  }
  // An unlisted name gets grey, which no listed one can have, since their blue is 60 or 180.
  return {128, 128, 128, 255};
}

void WriteFightArt(const FixtureTree& tree) {
  for (const char* name : fightui::RequiredArt) {
    // The pointer stays within 48 pixels: the short pointer look.
    const int w = std::string_view(name) == "TimelinePointer" ? 34 : 32;
    const int h = std::string_view(name) == "TimelinePointer" ? 24 : 32;
    auto m = imaging::MutableImage::New(imaging::Rectangle::Rect(0, 0, w, h));
    const imaging::RGBA inside = FightArtColour(name);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        // The one-pixel frame is the same for every picture, so only an inner pixel identifies it.
        m->Set(x, y, edge ? imaging::RGBA{30, 24, 16, 255} : inside);
      }
    }
    tree.WriteArt(std::string("fight/") + name + ".png", PNG(m->Freeze()));
  }
}

}  // namespace testkit
