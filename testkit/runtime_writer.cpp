/*
 * Generates a small synthetic data set for the client: SQL dumps, map files, artwork, characters
 * and a world map. RuntimeCells and DefaultRuntime build a description in memory, which a test may
 * alter before WriteRuntime turns it into files. The parts have to agree with each other: a map's
 * index row and its map file share id, date and key, and exits become trigger rows between map
 * ids. Pictures are drawn by formula, and cell contents come from a seeded generator, so equal
 * input gives equal cells and shapes.
 */
#include "testkit/runtime_writer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "internal/base/format.h"
#include "testkit/art_writer.h"
#include "testkit/fight_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/hud_art.h"
#include "testkit/map_writer.h"
#include "testkit/png.h"
#include "testkit/sql_writer.h"

namespace testkit {

namespace {

namespace fs = std::filesystem;

// A spell level text of 20 "|"-separated fields.
std::string levelText(int cost, int low, int high) {
  // Only the third, fourth and fifth fields vary. The empty fields near the end must stay, or the
  // ones after them would shift.
  return base::Sprintf("98,1,5,0,0,0,1d5+0|98,2,6|%d|%d|%d|50|30|false|true|false|true|0|2|0|0|Pa|||1|false", cost, low,
                       high);
}

imaging::MutableImage canvas(int w, int h) {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w, h));
  if (!m) throw std::runtime_error(m.error().Message());
  return std::move(*m);
}

imaging::RGBA premultiplied(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return {imaging::Premultiply(r, a), imaging::Premultiply(g, a), imaging::Premultiply(b, a), a};
}

// A ground diamond of one cell (53 x 27 drawn, one pixel of margin).
imaging::Image diamond(uint8_t r, uint8_t g, uint8_t b) {
  imaging::MutableImage m = canvas(55, 29);
  for (int y = 0; y < 29; ++y) {
    for (int x = 0; x < 55; ++x) {
      // Measured from the centre pixel (27, 14). The half sizes 27.5 and 14.5 just include the
      // tips: x = 0 on the middle row gives 27 / 27.5, about 0.98.
      const double dx = std::abs(x - 27.0) / 27.5, dy = std::abs(y - 14.0) / 14.5;
      // Adding 0 to 6 to red gives the surface a fine diagonal grain. A red above 249 would wrap
      // around in uint8_t.
      if (dx + dy <= 1) m.Set(x, y, premultiplied(uint8_t(r + (x + y) % 7), g, b, 255));
    }
  }
  return m.Freeze();
}

// A disc of the given radius above a trunk of the given height.
imaging::Image plant(int radius, int trunk, imaging::RGBA leaves) {
  // The disc covers columns 1 to 2 * radius, leaving one free column on each side. Radius 9 with
  // trunk 2 gives a 20 x 22 picture.
  const int w = radius * 2 + 2, h = radius * 2 + trunk + 2;
  imaging::MutableImage m = canvas(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = x - radius - 0.5, dy = y - radius - 0.5;
      if (dx * dx + dy * dy <= double(radius * radius)) {
        m.Set(x, y, leaves);
      } else if (y > radius && std::abs(dx) <= 2) {
        // The disc is tested first and so hides the top of the trunk, which starts inside it to
        // leave no gap. The trunk is four pixels wide.
        m.Set(x, y, premultiplied(96, 64, 32, 255));
      }
    }
  }
  return m.Freeze();
}

// Small round dots of colour c scattered over a w x h picture, on short
// stems when stem is set: flowers, or a tuft of crops.
imaging::Image tuft(int w, int h, imaging::RGBA c, bool stem) {
  imaging::MutableImage m = canvas(w, h);
  for (int k = 0; k < 7; ++k) {
    // The remainders scatter the dots while keeping the centres at least 3 pixels from each side,
    // enough for dots that reach 2 pixels out. Both divisors must be positive, so w has to exceed
    // 6 and h has to exceed 8.
    const int cx = 3 + (k * 5) % (w - 6), cy = 3 + (k * 7) % (h - 8);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int dx = x - cx, dy = y - cy;
        if (dx * dx + dy * dy <= 5) {
          m.Set(x, y, c);
        } else if (stem && dx == 0 && dy > 0 && dy < h - cy) {
          m.Set(x, y, premultiplied(90, 130, 40, 255));
        }
      }
    }
  }
  return m.Freeze();
}

// An isometric block one cell wide and tall units high: a lit top diamond
// above two shaded side faces.
imaging::Image block(int tall, uint8_t r, uint8_t g, uint8_t b) {
  const int w = 55, h = 29 + tall;
  imaging::MutableImage m = canvas(w, h);
  auto shade = [](uint8_t v, int pct) { return uint8_t(v * pct / 100); };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = std::abs(x - 27.0) / 27.5;
      // bottom is the lower rim of the same diamond moved down by tall. For tall = 40 it reaches
      // row 68, the last one, at x = 27 and rises to about row 54 at the sides.
      const double top = 14.0 * (1 - dx), bottom = tall + 14.0 + 14.0 * (1 - dx);
      const double dyTop = std::abs(y - 14.0) / 14.5;
      if (dx + dyTop <= 1) {
        m.Set(x, y, premultiplied(r, g, b, 255));
      } else if (y > 14 - top && y >= 14 && y <= bottom) {
        // The left face is lighter than the right, and every ninth row is 15 points darker as a
        // joint. A red of 214 becomes 171 on the left face and 139 in its joints.
        const int pct = x < 27 ? 80 : 62;
        const bool mortar = (y - 14) % 9 == 0;
        m.Set(
            x, y,
            premultiplied(shade(r, pct - mortar * 15), shade(g, pct - mortar * 15), shade(b, pct - mortar * 15), 255));
      }
    }
  }
  return m.Freeze();
}

void writeArtwork(const FixtureTree& tree) {
  tree.WritePNG("outils/native-cache/g/1.png", diamond(70, 130, 50));
  // The offset is the diamond's centre pixel (27, 14) negated. Each picture here is paired with
  // such a text under the same folder and number, so a change of size needs a change of offset.
  tree.WriteArt("g/1.txt", "-27 -14\n");
  tree.WritePNG("outils/native-cache/g/2.png", diamond(150, 120, 80));
  tree.WriteArt("g/2.txt", "-27 -14\n");
  const imaging::Image bush = plant(9, 2, premultiplied(40, 110, 40, 255));
  tree.WritePNG("outils/native-cache/o/10.png", bush);
  // Half the width and the full height, negated: the 20 x 22 bush gets "-10 -22", its bottom
  // centre.
  tree.WriteArt("o/10.txt", base::Sprintf("%d %d\n", -bush.Width() / 2, -bush.Height()));
  const imaging::Image tree20 = plant(16, 40, premultiplied(30, 90, 30, 230));
  tree.WritePNG("outils/native-cache/o/20.png", tree20);
  // The tree's origin lies 4 pixels above its lower edge: at 34 x 74 it gets "-17 -70".
  tree.WriteArt("o/20.txt", base::Sprintf("%d %d\n", -tree20.Width() / 2, -tree20.Height() + 4));
  for (auto [id, r, g, b] : {std::tuple<int, uint8_t, uint8_t, uint8_t>{RuntimeCobbles, 178, 170, 152},
                             {RuntimeBoards, 168, 118, 70},
                             {RuntimeSoil, 122, 88, 56}}) {
    tree.WritePNG(base::Sprintf("outils/native-cache/g/%d.png", id), diamond(r, g, b));
    tree.WriteArt(base::Sprintf("g/%d.txt", id), "-27 -14\n");
  }
  for (auto [id, img] :
       {std::pair<int, imaging::Image>{RuntimeCrop, tuft(24, 22, premultiplied(226, 190, 80, 255), true)},
        {RuntimeFlowers, tuft(22, 14, premultiplied(226, 86, 120, 255), false)}}) {
    tree.WritePNG(base::Sprintf("outils/native-cache/o/%d.png", id), img);
    tree.WriteArt(base::Sprintf("o/%d.txt", id), base::Sprintf("%d %d\n", -img.Width() / 2, -img.Height() + 2));
  }
  const imaging::Image wall = block(40, 214, 196, 160);
  tree.WritePNG(base::Sprintf("outils/native-cache/o/%d.png", RuntimeWall), wall);
  // The block is 69 high, so this gives -54, the negated row 40 + 14 where the centre of its base
  // lies. It thus lines up with the "-27 -14" of the ground diamonds.
  tree.WriteArt(base::Sprintf("o/%d.txt", RuntimeWall), base::Sprintf("%d %d\n", -27, -wall.Height() + 15));

  WriteFonts(tree);
  WriteHUDArt(tree);
  // The fight effects' icons: the state effect and a damage boost.
  tree.WriteArt("bufficons/index.txt", "950 1-1\n112 1-2\n");
  // The picture names are the second column of the index above, so both must change together.
  tree.WritePNG("outils/native-cache/bufficons/1-1.png", diamond(90, 60, 160));
  tree.WritePNG("outils/native-cache/bufficons/1-2.png", diamond(200, 80, 40));

  // The banner's contacts icon: two heads.
  imaging::MutableImage friends = canvas(42, 40);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 42; ++x) {
      for (int head : {13, 29}) {
        const double dx = x - head, dy = y - 14.0;
        // Each figure is a head of radius 7 over shoulders that start at row 24. The integer
        // division narrows them in steps, from 9 pixels either side of the middle to 6 at the
        // bottom.
        if (dx * dx + dy * dy <= 49 || (y >= 24 && std::abs(dx) <= 9 - (y - 24) / 4)) {
          friends.Set(x, y, premultiplied(70, 120, 190, 255));
        }
      }
    }
  }
  tree.WritePNG("outils/native-cache/hud/UI_BannerFriendsIcon.png", friends.Freeze());
  // The emote popup's panel and its smileys: faces of one colour each.
  imaging::MutableImage panel = canvas(353, 67);
  for (int y = 0; y < 67; ++y) {
    for (int x = 0; x < 353; ++x) {
      const bool edge = x < 2 || y < 2 || x >= 351 || y >= 65;
      panel.Set(x, y, edge ? premultiplied(81, 72, 57, 255) : premultiplied(236, 231, 205, 255));
    }
  }
  tree.WritePNG("outils/native-cache/emote/popup.png", panel.Freeze());
  for (int n = 1; n <= 99; ++n) {
    // Only 1 to 15 and 91 to 99 get a picture, 24 faces in all.
    if (n > 15 && n < 91) continue;
    imaging::MutableImage face = canvas(32, 32);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
        const bool eye = (std::abs(dx + 6) < 2 || std::abs(dx - 6) < 2) && std::abs(dy + 5) < 2;
        const bool mouth = dy > 5 && dy < 8 && std::abs(dx) < 7;
        if (dx * dx + dy * dy <= 225) {
          // The remainders keep red within 150 to 249 and green within 120 to 249, so neither
          // overflows a byte. Since 7 and 100 share no factor, each face has its own red; face 15
          // gets 155 and 185.
          face.Set(x, y,
                   eye || mouth ? premultiplied(40, 30, 20, 255)
                                : premultiplied(uint8_t(150 + n * 7 % 100), uint8_t(120 + n * 13 % 130), 60, 255));
        }
      }
    }
    tree.WritePNG(base::Sprintf("outils/native-cache/emote/%d.png", n), face.Freeze());
  }

  // The two tables refer to each other: this row holds 7519, the key of the object row, and that
  // row ends in 102, the key of this one.
  tree.WriteArt("interactive/skills.tsv", "102\t1\t7519\tPuiser\tPuits\t\n");
  tree.WriteArt("interactive/objects.tsv", "7519\t2\t84\tPuits\t102\n");
}

void writeDumps(const FixtureTree& tree, const Runtime& r) {
  SqlDump zones;
  zones.Line("-- synthetic runtime").Row("AREA", {1, "Vallée", 0}).Row("SUBAREA", {10, 1, "Clairière", 0});
  zones.Write(tree.SQLDir() / "01_zones.sql");

  SqlDump index;
  for (const RuntimeMap& m : r.maps) {
    // Id, date and key must be the ones WriteRuntime uses to name and scramble the map file; both
    // read them from the same RuntimeMap.
    index.Row("maps", {m.id, m.date, m.width, m.height, MapKeyText(m.key), "", m.x, m.y, 10, 0});
  }
  index.Write(tree.SQLDir() / "02_cartes.sql");

  SqlDump races;
  for (auto [id, name] : {std::pair<int, const char*>{1, "Égidor"}, {2, "Fauvelin"}}) {
    races.Row("PLAYER_RACE", {id, name, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, levelText(4, 1, 1)});
  }
  races.Write(tree.SQLDir() / "03_races.sql");

  SqlDump spells;
  spells.Columns("SPELL", {"id", "nom", "sprite", "spriteInfos", "SPELL_LVL_1", "SPELL_LVL_2", "SPELL_LVL_3",
                           "SPELL_LVL_4", "SPELL_LVL_5", "SPELL_LVL_6", "effectTarget", "type"});
  for (auto [id, name] : {std::pair<int, const char*>{3, "Attaque Naturelle"}, {4, "Flèche"}}) {
    const std::string level = levelText(3, 1, 4 + id);
    spells.Row("SPELL", {id, name, 10, "0,1,1", level, level, level, level, level, level, "0", 1});
  }
  for (int k = 0; k < r.extraSpells; ++k) {
    // The numbers vary with k, yet low stays below high because k % 3 never exceeds k % 9. For k =
    // 11 they are cost 6, low 2 and high 3.
    const std::string level = levelText(1 + k % 6, k % 3, 1 + k % 9);
    // Generated ids start at 1000, clear of the fixed spells 3 and 4. The extra items and monsters
    // below follow the same scheme.
    spells.Row("SPELL",
               {1000 + k, base::Sprintf("Sort %d", k), 10, "0,1,1", level, level, level, level, level, level, "0", 1});
  }
  spells.Write(tree.SQLDir() / "05_sorts.sql");

  SqlDump items;
  items.Row("ITEM_TYPE", {6, "Bâton", 0, "Pa"})
      .Row("ITEM_TEMPLATE", {39, 1, "Petite Amulette", 1, "", 5, "", 0, 0, ""})
      .Row("ITEM_TEMPLATE", {40, 6, "Bâton", 12, "", 25, "", 0, 0, "4;1;1;50;0;0"});
  for (int k = 0; k < r.extraItems; ++k) {
    // Odd k copies the pattern of item 40, type 6 with the last field filled, and even k that of
    // item 39, type 1 with it empty.
    items.Row("ITEM_TEMPLATE", {1000 + k, k % 2 ? 6 : 1, base::Sprintf("Objet %d", k), 1 + k % 200, "", k % 50, "", 0,
                                0, k % 2 ? "4;1;1;50;0;0" : ""});
  }
  items.Write(tree.SQLDir() / "06_objets.sql");

  SqlDump npcs;
  npcs.Row("NPC_TEMPLATE", {1, 9001, 100, 100, 1, -1, -1, -1, "0,0,0,0,0"});
  npcs.Write(tree.SQLDir() / "07_pnj.sql");
  // The NPC dialog texts the extraction writes; the client needs the file.
  tree.WriteArt("npc/dialog.tsv", "t\tCONTINUE_TO_SPEAK\tContinuer\n");

  SqlDump monsters;
  // The group is placed on the first map. Without maps it gets map 0, since front() must not be
  // called on an empty vector.
  monsters.Row("MONSTER_TEMPLATE", {31, "Grignon Bleu", 1563, "-1,-1,-1", 0})
      .Row("MONSTER_GROUP", {1, r.maps.empty() ? 0 : r.maps.front().id, 0, 0, "31,1,2"});
  for (int k = 0; k < r.extraMonsters; ++k) {
    monsters.Row("MONSTER_TEMPLATE", {1000 + k, base::Sprintf("Monstre %d", k), 1000 + k % 300, "-1,-1,-1", 0});
  }
  monsters.Write(tree.SQLDir() / "08_monstres.sql");

  SqlDump triggers;
  triggers.Columns("MAP_TRIGGER", {"MapID", "CellID", "ActionID", "ActionsArgs", "Conditions"});
  for (const RuntimeExit& e : r.exits) {
    // One row per exit and direction: a passage that works both ways needs two exits. The argument
    // text is the destination, such as "10341,15".
    triggers.Row("MAP_TRIGGER", {e.map, e.cell, 0, base::Sprintf("%d,%d", e.toMap, e.toCell), SqlValue::Null()});
  }
  triggers.Write(tree.SQLDir() / "09_declencheurs.sql");
}

}  // namespace

std::vector<maps::Cell> RuntimeCells(int width, int height, uint32_t seed) {
  // Cells run in alternating rows of width and width - 1, and stride covers one such pair. For 15
  // x 17 it is 29, and the map has 255 + 224 = 479 cells, the last pair lacking its short row.
  const int stride = 2 * width - 1;
  std::vector<maps::Cell> cells(size_t(width * height + (width - 1) * (height - 1)));
  uint32_t x = seed;
  for (size_t i = 0; i < cells.size(); ++i) {
    maps::Cell& c = cells[i];
    // A linear congruential generator that relies on unsigned wrap-around. It advances once per
    // cell whatever is placed, so a change to the rules below does not shift the numbers of later
    // cells.
    x = x * 1664525u + 1013904223u;
    c.Active = c.Walkable = c.LineOfSight = true;
    c.Level = 7;
    c.Slope = 1;
    c.Movement = 4;
    const int row = int(i) / stride;
    // The middle pair of rows is a path across the whole map, and both object tests below skip it
    // so that it stays open.
    c.Ground = row == height / 2 ? RuntimePath : RuntimeGrass;
    // The top byte is used because the low bits of such a generator repeat after short periods. A
    // bush leaves the cell walkable.
    if (row != height / 2 && (x >> 24) % 13 == 0) c.Object1 = RuntimeBush;
    // Tests the same byte as the bush, so a cell can get both: 117 is 9 * 13 and also 4 * 29 + 1.
    // A tree blocks walking but leaves the line of sight open.
    if (row != height / 2 && (x >> 24) % 29 == 1) {
      c.Object2 = RuntimeTree;
      c.Walkable = false;
      c.Movement = 0;
    }
  }
  return cells;
}

Runtime DefaultRuntime() {
  Runtime r;
  for (int k = 0; k < 3; ++k) {
    RuntimeMap m;
    m.id = 10340 + k;
    // Seeds 7, 8 and 9 make the three maps differ from each other yet come out the same on every
    // run.
    m.cells = RuntimeCells(m.width, m.height, uint32_t(7 + k));
    m.x = k;
    r.maps.push_back(std::move(m));
  }
  // The offline start stands on open ground.
  maps::Cell& start = r.maps[0].cells[320];
  // Undoes everything RuntimeCells sets for a tree. Resetting only some of these fields would
  // leave a walkable tree or an invisible obstacle.
  start.Walkable = true;
  start.Movement = 4;
  start.Object2 = 0;
  // West-east links: the last cell of a row leads to the first of the same row.
  r.exits = {{10340, 28, 10341, 15}, {10341, 15, 10340, 28}, {10341, 28, 10342, 15}, {10342, 15, 10341, 28}};
  // Clearing the departure cells is enough, because each arrival cell is also the departure of the
  // link back. The index relies on map ids running on from 10340 in the order of r.maps.
  for (const RuntimeExit& e : r.exits) {
    maps::Cell& c = r.maps[size_t(e.map - 10340)].cells[size_t(e.cell)];
    c.Walkable = true;
    c.Movement = 4;
    c.Object2 = 0;
  }
  return r;
}

void WriteRuntime(const fs::path& root, const Runtime& r) {
  FixtureTree tree(root);
  writeDumps(tree, r);
  for (const RuntimeMap& m : r.maps) {
    MapMovie movie;
    movie.id = uint32_t(m.id);
    movie.width = uint32_t(m.width);
    movie.height = uint32_t(m.height);
    // The cells are scrambled with the same key whose text writeDumps puts in the map index; a
    // different key here would leave the map unreadable.
    movie.mapData = ScrambleCells(CellText(m.cells), m.key);
    tree.WriteClient("data/maps/" + MapFileName(m.id, m.date), MapMovieFile(movie));
  }
  writeArtwork(tree);
  WriteFightArt(tree);
  for (const CharacterArt& c : r.characters) WriteCharacter(tree, c);
  // An empty tool list writes no table here, rather than an empty one.
  if (!r.tools.empty()) tree.WriteArt("battleart/tools.tsv", ToolTable(r.tools));
  WriteWorldMap(tree, r.worldMap);
}

}  // namespace testkit
