// Writer of the start folder of an artwork folder, with what the start
// screens read: the named start pictures (solid blocks of distinct colours
// at the sizes that matter, slides and symbols as discs so that their
// alpha shows), the server table and rules, the news document with its
// icons, the class table with its spells and icons, the fonts, and for the
// 24 class bodies their poses, colour masks and 148 x 148 portraits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "internal/imaging/image.h"
#include "testkit/fixture_tree.h"

namespace testkit {

struct StartServer {
  int64_t id = 1;
  std::string name = "Serveur";
  std::string description;
  int kind = 0;
  int community = 0;
  std::string communityName = "Francophone";
  std::string population = "Moyenne";
  int weight = 0;
  int64_t openedMS = 0;
};

struct StartNews {
  std::string title;
  std::string date = "Tue, 10 Jun 2025 14:00:00 +0200";
  std::string link;
  // The icon address; its last path element is the file name.
  std::string icon;
  // Writes start/news/<name> for the icon at this size; 0 writes none.
  int iconWidth = 24;
  int iconHeight = 16;
};

struct StartArt {
  // The pictures the screens can do without (news row, wide buttons,
  // server art, slides and symbols).
  bool optional = true;
  // Picture names left out (without ".png").
  std::vector<std::string> skip;
  // LoginBanner<n> pictures to write.
  std::vector<int> banners;
  // The server table; none when serverTable is false.
  bool serverTable = true;
  std::vector<StartServer> servers;
  // start/server-rules.txt; none when empty.
  std::string rules;
  // start/news.xml; none when news is empty and newsXML is empty.
  std::vector<StartNews> news;
  std::string newsXML;
  // start/breeds.tsv with a class row for each class, then these lines.
  bool breeds = true;
  std::vector<std::string> breedLines;
  // Spell icons icons/<id>.png, 32 x 32, each of its own colour.
  std::vector<int64_t> spellIcons;
  // The two bitmap fonts.
  bool fonts = false;
  // The poses, masks and portraits of the 24 class bodies: standing, and
  // as many walking and running frames a direction as given; with the
  // inventory pose of the battle art when battlePose is set.
  bool classes = true;
  int walkFrames = 0;
  int runFrames = 0;
  bool battlePose = false;
  // Bodies whose poses are written elsewhere: only their portraits here.
  std::vector<int> keepBodies;
};

// The colour of the solid picture a name is written as.
imaging::RGBA StartColour(const std::string& name);
// The server table's text (nine tab-separated fields a row).
std::string ServersTSV(const std::vector<StartServer>& rows);
// A news document with one item a row.
std::string NewsXML(const std::vector<StartNews>& items);
// Writes under the tree's artwork folder; throws on failure.
void WriteStart(const FixtureTree& tree, const StartArt& a);

}  // namespace testkit
