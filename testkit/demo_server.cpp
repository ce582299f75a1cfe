// The demo servers' scripts: the packets of the sign-in, of the character
// list and of the tour of the square, in the forms the client reads.
#include "testkit/demo_server.h"

#include <initializer_list>
#include <memory>
#include <vector>

#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/online/cells.h"
#include "testkit/fixture_tree.h"
#include "testkit/map_writer.h"

namespace testkit {

namespace {

using namespace std::chrono_literals;

// The square of the demo world, as the client's map table has it.
constexpr int64_t squareMap = 10340;
const std::string squareDate = "0706131721";
const std::string squareKey = "demo world";

// The cells of the tour on the square (15 cells a full row, 29 a double
// row): the hero's start on the grass at the paving's edge, the villager,
// the NPC and the group on the paving.
constexpr int heroCell = 320, villagerCell = 294, npcCell = 183, groupCell = 357;
// Placement of the two teams; the monsters stand on the first two of theirs.
constexpr int heroPlaces[] = {320, 321, 322};
constexpr int monsterPlaces[] = {299, 328, 301};
constexpr int64_t bigMonster = -2, smallMonster = -3;
// The NPC's question and its answers, by their ids in the dialog texts.
constexpr int demoQuestion = 1;
constexpr int demoAnswers[] = {1, 2};

struct character {
  int64_t id = 0;
  std::string name;
  int64_t level = 1, breed = 1, sex = 0;
  // The three colours, hexadecimal; "-1" for the body's own.
  std::string colours[3] = {"-1", "-1", "-1"};
  int64_t gfx() const { return breed * 10 + sex; }
};

character hero() { return {DemoHeroID, std::string(DemoHero), 12, 1, 0, {"c8873a", "3f6fb5", "5a4632"}}; }

character villager() { return {DemoVillagerID, std::string(DemoVillager), 9, 2, 1, {"9a3b6e", "e0c070", "403030"}}; }

std::string hex(std::string_view decimal) {
  const int64_t v = base::AtoiOr(decimal, -1);
  return v < 0 ? "-1" : base::Sprintf("%x", v);
}

std::string cells(std::initializer_list<int> list) {
  std::string out;
  for (int c : list) out += online::EncodeCell(c);
  return out;
}

std::string rosterEntry(const character& c) {
  return base::Sprintf("%d;%s;%d;%d;%s;%s;%s;0,0,0,0,0", c.id, c.name, c.level, c.gfx(), c.colours[0], c.colours[1],
                       c.colours[2]);
}

// A player on the map.
std::string playerEntry(const character& c, int cell, int direction) {
  return base::Sprintf("+%d;%d;0;%d;%s;%d;%d^100;%d;%d;0;%s;%s;%s;0,0,0,0,0", cell, direction, c.id, c.name, c.breed,
                       c.gfx(), c.sex, c.level, c.colours[0], c.colours[1], c.colours[2]);
}

// The player as a fighter: the map fields, then life, action and movement
// points, seven resistances and the team.
std::string heroFighter(const character& c, int cell) {
  std::string out = base::Sprintf("+%d;1;0;%d;%s;%d;%d^100;%d;%d;0;%s;%s;%s;;", cell, c.id, c.name, c.breed, c.gfx(),
                                  c.sex, c.level, c.colours[0], c.colours[1], c.colours[2]);
  for (int k = 0; k < 17; ++k) out += "0;";
  return out + "60;6;3;5;5;5;5;5;5;5;0";
}

std::string monsterFighter(int64_t id, int cell, int64_t grade, int64_t hp) {
  return base::Sprintf("+%d;5;0;%d;31;-2;1563^100;%d;-1;-1;-1;0,0,0,0,0;0;0;0;0;0;%d;4;3;0;0;0;0;0;0;0;1", cell, id,
                       grade, hp);
}

std::string squareActors(const character& c, int cell, bool group) {
  std::string list = "GM|" + playerEntry(c, cell, 1) + "|" + playerEntry(villager(), villagerCell, 3) + "|" +
                     base::Sprintf("+%d;5;0;%d;1;-4;9001^100;0;-1;-1;-1;0,0,0,0,0;;0", npcCell, DemoNPC);
  if (group) {
    list += base::Sprintf("|+%d;1;0;%d;31,31;-3;1563^100,1563^80;2,1;-1,-1,-1;0,0,0,0,0;-1,-1,-1;0,0,0,0,0", groupCell,
                          DemoGroup);
  }
  return list;
}

Step say(const std::string& text) { return Send(base::Sprintf("cMK*|%d|%s|%s|", DemoVillagerID, DemoVillager, text)); }

Step scene(const SceneFn& reached, std::string_view name) {
  return Call([reached, name] {
    if (reached) reached(name);
  });
}

Script join(Script a, std::initializer_list<Step> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The map asked for on entering the world and after a fight.
Script square(const character& c, int cell, bool group) {
  return {Await("GC"), Send(base::Sprintf("GDM|%d|%s|%s", squareMap, squareDate, MapKeyText(squareKey))), Await("GI"),
          Send(squareActors(c, cell, group)), Send("GDK")};
}

// The tour, from the square to the fight's results.
Script tour(const character& c, std::chrono::milliseconds pace, const SceneFn& reached) {
  const std::string walk = online::EncodeStep(3, 299) + online::EncodeStep(3, 313) + online::EncodeStep(3, 327);
  Script s =
      join(square(c, heroCell, true),
           {
               scene(reached, "square"),
               Wait(pace / 2),
               say("Bonjour ! Bienvenue sur la place du village."),
               Wait(pace),
               say("Le marchand près du grand arbre vend des bâtons, et il garde aussi votre argent."),
               Wait(pace),
               // The NPC's dialog: a question with two answers.
               Send(base::Sprintf("DCK%d", DemoNPC)),
               Send(base::Sprintf("DQ%d|%d;%d", demoQuestion, demoAnswers[0], demoAnswers[1])),
               scene(reached, "dialog"),
               Wait(pace),
               Send("DV"),
               // The shop: the amulet and the staff, bought back at half price.
               Send(base::Sprintf("ECK0|%d", DemoNPC)),
               Send("EL39;|40;"),
               Send("Xresale|0.5"),
               scene(reached, "shop"),
               Wait(pace),
               Send("EV"),
               Wait(pace / 5),
               // The bank: two amulets and 1200 ducats.
               Send("ECK5"),
               Send("ELO64~27~2~~;G1200"),
               scene(reached, "bank"),
               Wait(pace),
               Send("EV"),
               Wait(pace / 5),
               say("Attention, les monstres du sud de la place attaquent !"),
               Wait(pace / 2),
               // The fight: placement, the hero's turn, the monsters' turns, the
               // hero's second turn and the results.
               Send("GJK2|0|1|0|45000|4"),
               Send("GM|" + heroFighter(c, heroPlaces[1]) + "|" + monsterFighter(bigMonster, monsterPlaces[0], 2, 40) +
                    "|" + monsterFighter(smallMonster, monsterPlaces[1], 1, 30)),
               Send("GP" + cells({heroPlaces[0], heroPlaces[1], heroPlaces[2]}) + "|" +
                    cells({monsterPlaces[0], monsterPlaces[1], monsterPlaces[2]}) + "|0"),
               scene(reached, "placement"),
               Wait(pace),
               Send(base::Sprintf("GR1%d", c.id)),
               Send(base::Sprintf("GR1%d", bigMonster)),
               Send(base::Sprintf("GR1%d", smallMonster)),
               Wait(pace / 5),
               Send("GS"),
               Send(base::Sprintf("GTL|%d|%d|%d", c.id, bigMonster, smallMonster)),
               Send(base::Sprintf("GTS%d|30000", c.id)),
               scene(reached, "turn"),
               Wait(pace),
               Send(base::Sprintf("GTF%d", c.id)),
               Send(base::Sprintf("GTS%d|30000", bigMonster)),
               Wait(pace / 5),
               Send(base::Sprintf("GA;1;%d;%s", bigMonster, walk)),
               Wait(pace * 2 / 5),
               Send(base::Sprintf("GA;300;%d;3,%d,1,1,1,1,0", bigMonster, heroPlaces[1])),
               Send(base::Sprintf("GA;100;%d;%d,-9", bigMonster, c.id)),
               Wait(pace * 3 / 10),
               Send(base::Sprintf("GTF%d", bigMonster)),
               Send(base::Sprintf("GTS%d|30000", smallMonster)),
               Wait(pace / 5),
               Send(base::Sprintf("GA;300;%d;3,%d,1,1,1,1,0", smallMonster, heroPlaces[1])),
               Send(base::Sprintf("GA;100;%d;%d,-6", smallMonster, c.id)),
               Wait(pace * 3 / 10),
               Send(base::Sprintf("GTF%d", smallMonster)),
               Send(base::Sprintf("GTS%d|30000", c.id)),
               Wait(pace / 2),
               Send(base::Sprintf("GA;300;%d;4,327,1,1,1,1,0", c.id)),
               Send(base::Sprintf("GA;100;%d;%d,-40", c.id, bigMonster)),
               Send(base::Sprintf("GA;103;%d;%d", c.id, bigMonster)),
               Wait(pace * 3 / 10),
               Send(base::Sprintf("GA;300;%d;4,%d,1,1,1,1,0", c.id, monsterPlaces[1])),
               Send(base::Sprintf("GA;100;%d;%d,-30", c.id, smallMonster)),
               Send(base::Sprintf("GA;103;%d;%d", c.id, smallMonster)),
               Wait(pace * 3 / 10),
               Send(base::Sprintf("GE48000|%d|0|2;%d;%s;%d;0;1000;1250;2000;250;0;0;;120|0;%d;31;2;1;0;0;0;0;0;0;;0|"
                                  "0;%d;31;1;1;0;0;0;0;0;0;;0",
                                  c.id, c.id, c.name, c.level + 1, bigMonster, smallMonster)),
           });
  // The square again, the group gone, with the results over it.
  character after = c;
  after.level += 1;
  for (const Step& step : square(after, heroPlaces[1], false)) s.push_back(step);
  for (const Step& step : {scene(reached, "results"), Wait(pace), say("Bravo ! La place est tranquille.")}) {
    s.push_back(step);
  }
  return s;
}

// What the client may ask on the character list, again after every
// answer that leaves it there; choosing a character enters the world.
struct account {
  std::vector<character> characters{hero()};
};

std::string roster(const account& a) {
  std::string out = base::Sprintf("ALK0|%d", a.characters.size());
  for (const character& c : a.characters) out += "|" + rosterEntry(c);
  return out;
}

Step characterList(std::shared_ptr<account> a, std::chrono::milliseconds pace, SceneFn reached) {
  auto again = [a, pace, reached] { return characterList(a, pace, reached); };
  return Choose({
      {"AS",
       [a, pace, reached](const std::string& packet) {
         const int64_t id = base::AtoiOr(std::string_view(packet).substr(2), 0);
         character c = a->characters.front();
         for (const character& k : a->characters) {
           if (k.id == id) c = k;
         }
         // The amulet in the bag, the staff in the hand.
         Script s = {Send(base::Sprintf("ASK|%d|%s|%d|%d|%d|%d|%s|%s|%s|64~27~1~~;65~28~1~1~", c.id, c.name, c.level,
                                        c.breed, c.sex, c.gfx(), c.colours[0], c.colours[1], c.colours[2]))};
         for (const Step& step : tour(c, pace, reached)) s.push_back(step);
         return s;
       }},
      {"AA",
       [a, pace, reached](const std::string& packet) {
         // Name, class, sex and the three colours in decimal.
         const std::vector<std::string_view> f = base::Split(std::string_view(packet).substr(2), '|');
         character c;
         c.id = DemoHeroID + int64_t(a->characters.size()) + 1;
         c.name = std::string(f[0]);
         c.breed = f.size() > 1 ? base::AtoiOr(f[1], 1) : 1;
         c.sex = f.size() > 2 ? base::AtoiOr(f[2], 0) : 0;
         for (size_t k = 0; k < 3 && k + 3 < f.size(); ++k) c.colours[k] = hex(f[k + 3]);
         a->characters.push_back(c);
         return Script{Send("AAK"), Send(roster(*a)), characterList(a, pace, reached)};
       }},
      {"AP",
       [again](const std::string&) {
         return Script{Send("APKOrvelin"), again()};
       }},
      {"AD",
       [again](const std::string&) {
         return Script{Send("ADE"), again()};
       }},
  });
}

}  // namespace

void WriteDemoTexts(const std::filesystem::path& root) {
  // Kind, id and text; the client finds a question under "q" and its id.
  FixtureTree(root).WriteArt("npc/dialog.tsv", base::Sprintf("q\t%d\tBonjour, voyageur ! Que puis-je faire pour toi ?\n"
                                                             "a\t%d\tMontre-moi tes marchandises.\n"
                                                             "a\t%d\tRien pour l'instant, merci.\n",
                                                             demoQuestion, demoAnswers[0], demoAnswers[1]));
}

Script DemoLogin() {
  const Step ticket = Send("AYK127.0.0.1:5555;demo");
  return {
      Send("HCab"),
      // The version, then the account and the password, whatever they are.
      Await(""),
      Await(""),
      // Two servers, the second closed.
      Send("AH1;1;0;1|2;0;0;1"),
      Choose({
          // The server list asks for the character counts first.
          {"Ax",
           [ticket](const std::string&) {
             return Script{Send("AxK31536000000|1,1"), Await("AX"), ticket};
           }},
          {"AX", [ticket](const std::string&) { return Script{ticket}; }},
      }),
      Silent(),
  };
}

Script DemoGame(std::chrono::milliseconds pace, const SceneFn& reached) {
  auto a = std::make_shared<account>();
  return {
      Send("HG"), Await("AT"), Send("ATK"), Await("AL"), Send(roster(*a)), characterList(a, pace, reached), Silent(),
  };
}

namespace {

std::vector<Script> copies(int n, const std::function<Script()>& make) {
  std::vector<Script> out;
  for (int k = 0; k < n; ++k) out.push_back(make());
  return out;
}

}  // namespace

DemoServer::DemoServer(int visits, std::chrono::milliseconds pace, const SceneFn& reached,
                       std::chrono::milliseconds stepLimit)
    : login_(copies(visits, DemoLogin), stepLimit),
      game_(copies(visits, [&] { return DemoGame(pace, reached); }), stepLimit),
      toLogin_("127.0.0.1:4444", login_.Address()),
      toGame_("127.0.0.1:5555", game_.Address()) {}

std::string DemoServer::Error() const {
  std::string out = toLogin_.Error();
  if (!out.empty() && !toGame_.Error().empty()) out += "; ";
  return out + toGame_.Error();
}

}  // namespace testkit
