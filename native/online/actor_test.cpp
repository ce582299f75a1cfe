/*
 * Checks how actor entries, looks, walks and emote packets are read, mostly by feeding literal
 * texts to the parsers and comparing the resulting fields. The entry tests call sprite directly,
 * and the walk tests fill MovePath and Cell by hand before expanding them. The emote tests send
 * packets through a State that holds one actor, and look at both the actor and the state
 * afterwards. Times come from a fake clock, so start and end times can be compared exactly. The
 * lists that placeActors applies are not exercised here.
 */
#include "native/online/actor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/cells.h"
#include "native/online/fields.h"
#include "native/online/state.h"

namespace online {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Zero, negative and unreadable scales must all end as 100, and "30^90x0" shows the vertical scale
// taking the horizontal value instead.
TEST(ActorLook, Appearance) {
  struct {
    std::string_view text;
    int64_t gfx, sx, sy;
  } cases[] = {
      {"9002^100", 9002, 100, 100}, {"120^80x120", 120, 80, 120}, {"30^0", 30, 100, 100}, {"30^-5x-5", 30, 100, 100},
      {"30^90x0", 30, 90, 90},      {"30", 30, 100, 100},         {"x^y", 0, 100, 100},   {"", 0, 100, 100},
  };
  for (const auto& c : cases) {
    look l = appearance(c.text);
    EXPECT_EQ(l.GFX, c.gfx) << c.text;
    EXPECT_EQ(l.ScaleX, c.sx) << c.text;
    EXPECT_EQ(l.ScaleY, c.sy) << c.text;
  }
}

TEST(ActorLook, ColoursAndAccessories) {
  // "ff0000" is 16711680. An unreadable text keeps its place as -1 and does not shift the colours
  // after it.
  EXPECT_EQ(colors({"ff0000", "x", "-1"}), (std::array<int64_t, 3>{16711680, -1, -1}));
  // 80000000 is one above the largest signed 32-bit number, so it counts as bad and not as
  // negative.
  EXPECT_EQ(colors({"80000000", "7fffffff"}), (std::array<int64_t, 3>{-1, 2147483647, -1}));
  EXPECT_EQ(colors({"1", "2", "3", "4"}), (std::array<int64_t, 3>{1, 2, 3}));
  EXPECT_EQ(colors({}), (std::array<int64_t, 3>{-1, -1, -1}));

  // The pieces are hexadecimal: 2412 is 9234 and 3f5 is 1013. Empty pieces hold their slot as 0.
  EXPECT_EQ(accessories(",2412,,3f5,"), (std::array<int64_t, 5>{0, 9234, 0, 1013, 0}));
  // 100000000 needs 33 bits and is capped at 4294967295, unlike a colour, which would become -1.
  EXPECT_EQ(accessories("100000000,zz"), (std::array<int64_t, 5>{4294967295, 0, 0, 0, 0}));
  EXPECT_EQ(accessories("1,2,3,4,5,6"), (std::array<int64_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(accessories(""), (std::array<int64_t, 5>{}));
}

const base::Time now = base::FakeClock().Now();

TEST(ActorEntry, InvalidEntries) {
  // Each signed entry differs from a valid one such as "+320;1;0;7;Bob;1;10^100" in a single
  // point, so a failure shows which check is gone.
  for (std::string_view e : {
           "",
           "320;1;0;7;Bob;1;10^100",      // no sign
           "*320;1;0;7;Bob;1;10^100",     // unknown sign
           "+320;1;0;7;Bob;1",            // six fields
           "+4096;1;0;7;Bob;1;10^100",    // cell
           "+-1;1;0;7;Bob;1;10^100",      // cell
           "+320;8;0;7;Bob;1;10^100",     // direction
           "+320;1;0;x;Bob;1;10^100",     // id
           "+320;1;0;7;Bob;k;10^100",     // kind
           "+320;1;0;-9;1,2,3;-3;10,20",  // three names, two looks
       }) {
    EXPECT_FALSE(sprite(e, now)) << e;
  }
}

TEST(ActorEntry, PlayerWithALevel) {
  // Field 8 holds the level 3, so the colours start at field 10 and the accessories are field 13.
  // The 255 in field 18 would set all three flags if it were read.
  auto a = sprite("~320;2;0;7;Bob;4;10^80x90;1;3;x;ff;1;2;a,b,,c,d;5;6;7;8;255", now);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->ID, 7);
  EXPECT_EQ(a->Cell, 320);
  EXPECT_EQ(a->Direction, 2);
  EXPECT_EQ(a->Name, "Bob");
  EXPECT_EQ(a->Kind, 4);
  EXPECT_EQ(a->GFX, 10);
  EXPECT_EQ(a->ScaleX, 80);
  EXPECT_EQ(a->ScaleY, 90);
  EXPECT_EQ(a->Sex, 1);
  EXPECT_EQ(a->Level, 3);
  EXPECT_EQ(a->Colors, (std::array<int64_t, 3>{255, 1, 2}));
  EXPECT_EQ(a->Accessories, (std::array<int64_t, 5>{10, 11, 0, 12, 13}));
  EXPECT_EQ(a->ExtraClip, -1);
  EXPECT_EQ(a->Aura, 0) << "an entry with a level carries no flags";
  EXPECT_FALSE(a->Tomb);
}

TEST(ActorEntry, PlayerWithFlagsAuraAndEmote) {
  base::FakeClock clock;
  // Fields: 8 a comma list, 9 to 11 colours, 12 accessories, 13 aura,
  // 14 emote, 15 duration, 18 flags (bits 5, 6 and 7).
  auto a = sprite("+320;2;0;7;Bob;4;10;0;0,0,0,1;1;2;3;,,,,1;5;1;;x;y;224", clock.Now());
  ASSERT_TRUE(a);
  // The comma list in field 8 is not a level, so Level keeps its default and the colours start at
  // field 9.
  EXPECT_EQ(a->Level, 0);
  EXPECT_EQ(a->Colors, (std::array<int64_t, 3>{1, 2, 3}));
  EXPECT_EQ(a->Accessories, (std::array<int64_t, 5>{0, 0, 0, 0, 1}));
  EXPECT_EQ(a->Aura, 5);
  // 224 is 128 + 64 + 32, the tomb, no-creature and soul-released bits together.
  EXPECT_TRUE(a->Tomb);
  EXPECT_TRUE(a->NoCreature);
  EXPECT_TRUE(a->SoulReleased);
  EXPECT_TRUE(a->Sitting);
  EXPECT_TRUE(a->SitStart.IsZero()) << "already sitting when it appeared";
  // The entry says 2; starting the emote made it odd.
  EXPECT_EQ(a->Direction, 3);

  // An empty field 8 selects the same layout as a comma list, so field 14 is the emote and field
  // 15 its duration.
  auto waving = sprite("+320;2;0;7;Bob;4;10;0;;1;2;3;;0;2;1500", clock.Now());
  ASSERT_TRUE(waving);
  EXPECT_EQ(waving->Emote, 2);
  EXPECT_TRUE(waving->EmoteStart.IsZero());
  // The start stays unknown for an emote from an entry, but its end is still counted from the time
  // passed in.
  EXPECT_EQ(waving->EmoteUntil, clock.Now().Add(std::chrono::milliseconds(1500)));

  // Kind -1 is none of the named kinds, so it goes through the same branch as a player, yet its
  // emote fields are ignored.
  auto monsterLike = sprite("+320;2;0;-7;Bob;-1;10;0;;1;2;3;;0;2;1500", clock.Now());
  ASSERT_TRUE(monsterLike);
  EXPECT_EQ(monsterLike->Emote, 0) << "only players carry an emote";
}

TEST(ActorEntry, NPCMonsterAndOther) {
  // An NPC has its colours from field 8 and its accessories in field 11, followed by the extra
  // clip and the artwork.
  auto npc = sprite("+100;3;0;-4;812;-4;9048^90;1;ff;-1;x;,,,,;7;33", now);
  ASSERT_TRUE(npc);
  EXPECT_EQ(npc->Template, 812);
  EXPECT_EQ(npc->Sex, 1);
  EXPECT_EQ(npc->Colors, (std::array<int64_t, 3>{255, -1, -1}));
  EXPECT_EQ(npc->ExtraClip, 7);
  EXPECT_EQ(npc->Artwork, 33);
  // This entry stops at field 11, so the extra clip keeps its default of -1 and does not become 0.
  auto plain = sprite("+100;3;0;-4;812;-4;9048^90;1;ff;-1;x;a", now);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->ExtraClip, -1) << "12 fields";
  EXPECT_EQ(plain->Accessories, (std::array<int64_t, 5>{10, 0, 0, 0, 0}));

  // For a monster field 7 is the grade, where the other single actors have the sex.
  auto monster = sprite("+100;3;0;-5;31;-2;1001^100x110;4;1;2;3", now);
  ASSERT_TRUE(monster);
  EXPECT_EQ(monster->Template, 31);
  EXPECT_EQ(monster->Grade, 4);
  EXPECT_EQ(monster->Colors, (std::array<int64_t, 3>{1, 2, 3}));
  EXPECT_EQ(monster->ScaleY, 110);

  // Seven fields are the minimum. The name is not a number, so the template is 0.
  auto other = sprite("+100;3;0;-6;x;-7;50", now);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Template, 0);
  EXPECT_EQ(other->Kind, -7);
}

TEST(ActorEntry, MonsterGroup) {
  // Fields 8 and 9 belong to the first monster, 10 and 11 to the second. The second has one colour
  // and a look without a scale, which leaves -1 and 100 as defaults.
  auto g = sprite("+200;1;0;-9;31,32;-3;1001^90,1002;5,12;ff,1,2;1,,,,;3;,2", now);
  ASSERT_TRUE(g);
  ASSERT_EQ(g->Members.size(), 2u);
  EXPECT_EQ(g->Members[0].Template, 31);
  EXPECT_EQ(g->Members[0].GFX, 1001);
  EXPECT_EQ(g->Members[0].ScaleX, 90);
  EXPECT_EQ(g->Members[0].Level, 5);
  EXPECT_EQ(g->Members[0].Colors, (std::array<int64_t, 3>{255, 1, 2}));
  EXPECT_EQ(g->Members[0].Accessories, (std::array<int64_t, 5>{1, 0, 0, 0, 0}));
  EXPECT_EQ(g->Members[1].Template, 32);
  EXPECT_EQ(g->Members[1].ScaleX, 100);
  EXPECT_EQ(g->Members[1].Level, 12);
  EXPECT_EQ(g->Members[1].Colors, (std::array<int64_t, 3>{3, -1, -1}));
  EXPECT_EQ(g->Members[1].Accessories, (std::array<int64_t, 5>{0, 2, 0, 0, 0}));
  // The group repeats the values of its first member.
  EXPECT_EQ(g->Template, 31);
  EXPECT_EQ(g->GFX, 1001);
  EXPECT_EQ(g->Level, 5);

  // Without levels, colours and accessories the group is still valid, with one member for each
  // name.
  auto bare = sprite("+200;1;0;-9;31,32,33;-3;1,2,3", now);
  ASSERT_TRUE(bare);
  ASSERT_EQ(bare->Members.size(), 3u);
  EXPECT_EQ(bare->Members[2].Level, 0);
  EXPECT_EQ(bare->Members[2].Colors, (std::array<int64_t, 3>{-1, -1, -1}));
}

// Each pair is a direction and the cell where that leg ends; the first pair gives the start cell.
std::string path(std::initializer_list<std::pair<int, int>> steps) {
  std::string out;
  for (auto [d, c] : steps) out += EncodeStep(d, c);
  return out;
}

// With width 15, direction 0 adds 1 to the cell and direction 1 adds 15, so 30 to 75 passes 45 and
// 60. In the row-end case, 100 to 145 is exactly three moves of 15, so only the row check can
// refuse it; 14 to 15 likewise is a single whole move.
TEST(MovementPath, ExpandsAWalkIntoCells) {
  struct {
    const char* name;
    std::string path;
    int64_t cell, width, cells;
    std::vector<int64_t> want;
  } cases[] = {
      {"straight run", path({{0, 30}, {1, 75}}), 75, 15, 4096, {30, 45, 60, 75}},
      {"two legs", path({{0, 30}, {1, 45}, {0, 47}}), 47, 15, 4096, {30, 45, 46, 47}},
      {"crosses a row end", path({{0, 100}, {1, 145}}), 145, 15, 4096, {}},
      {"last cell of a long row, direction 0", path({{0, 14}, {0, 15}}), 15, 15, 4096, {}},
      {"one step code", path({{0, 30}}), 30, 15, 4096, {}},
      {"ends elsewhere", path({{0, 30}, {1, 75}}), 76, 15, 4096, {}},
      {"not a whole number of moves", path({{0, 30}, {1, 76}}), 76, 15, 4096, {}},
      {"backwards", path({{0, 75}, {1, 30}}), 30, 15, 4096, {}},
      {"same cell", path({{0, 30}, {1, 30}}), 30, 15, 4096, {}},
      {"cell outside the map", path({{0, 30}, {1, 75}}), 75, 15, 75, {}},
      {"longer than the map", path({{0, 0}, {0, 1}, {4, 0}, {0, 1}}), 1, 15, 1, {}},
      {"width 1", path({{0, 30}, {0, 31}}), 31, 1, 4096, {}},
      {"width above 4096", path({{0, 30}, {0, 31}}), 31, 4097, 4096, {}},
      {"not step codes", path({{0, 30}, {0, 31}}) + "a", 31, 15, 4096, {}},
      {"direction 8", path({{0, 30}}) + std::string(1, CellChar(8)) + EncodeCell(31), 31, 15, 4096, {}},
      {"outside the alphabet", path({{0, 30}}) + "a!b", 31, 15, 4096, {}},
  };
  for (const auto& c : cases) {
    Actor a;
    a.MovePath = c.path;
    a.Cell = c.cell;
    EXPECT_EQ(a.MovementPath(c.width, c.cells), c.want) << c.name;
  }
}

TEST(MovementPath, NeverRunsPastTheCellCount) {
  // Each leg is valid on its own; together they walk back and forth over
  // ten cells, and a walk stops growing once it holds more than N.
  Actor a;
  // The start and three legs of three moves make 1 + 3 + 3 + 3 = 10 entries, accepted on 9 cells
  // and refused on 8.
  a.MovePath = path({{0, 0}, {0, 3}, {4, 0}, {0, 3}});
  a.Cell = 3;
  EXPECT_THAT(a.MovementPath(15, 9), ElementsAre(0, 1, 2, 3, 2, 1, 0, 1, 2, 3));
  EXPECT_THAT(a.MovementPath(15, 8), IsEmpty());
}

class Emotes : public testing::Test {
 protected:
  Emotes() {
    Actor& a = st.Actors[5];
    a.ID = 5;
    // An even direction makes the turn to an odd one visible, and shows when no turn took place.
    a.Direction = 2;
  }
  // Returns a reference into the map, so tests can both prepare and inspect the actor.
  Actor& actor() { return st.Actors[5]; }
  base::FakeClock clock;
  State st;
};

TEST_F(Emotes, AnActorSitsAndStands) {
  st.updateEmote("eUK5|1", clock.Now());
  EXPECT_TRUE(actor().Sitting);
  EXPECT_EQ(actor().SitStart, clock.Now());
  EXPECT_EQ(actor().Direction, 3);
  // Without a bar the packet ends the emote, and the sitting with it.
  st.updateEmote("eUK5", clock.Now());
  EXPECT_FALSE(actor().Sitting);
  EXPECT_TRUE(actor().SitStart.IsZero());
}

TEST_F(Emotes, AnEmoteWithADuration) {
  actor().Direction = 6;
  st.updateEmote("eUK5|3|2000", clock.Now());
  EXPECT_EQ(actor().Emote, 3);
  EXPECT_EQ(actor().EmoteStart, clock.Now());
  EXPECT_EQ(actor().EmoteUntil, clock.Now().Add(std::chrono::seconds(2)));
  EXPECT_EQ(actor().Direction, 7);
  // Sitting comes without a duration, so the end time of the earlier emote must be cleared and not
  // left running.
  st.updateEmote("eUK5|1", clock.Now());
  EXPECT_EQ(actor().Emote, 0) << "a new emote replaces the old one";
  EXPECT_TRUE(actor().Sitting);
  EXPECT_TRUE(actor().EmoteUntil.IsZero());
}

TEST_F(Emotes, PacketsThatChangeNothing) {
  actor().Emote = 4;
  // Covers bad actor ids, an absent actor, unknown emotes and durations below 0, above 4294967295
  // or unreadable. The direction must stay 2 too, which shows that the checks come before the old
  // emote is ended.
  for (std::string_view p : {"eUK0|1", "eUK-3|1", "eUK6|1", "eUKx|1", "eUK5|17", "eUK5|0", "eUK5|x", "eUK5|2|-1",
                             "eUK5|2|4294967296", "eUK5|2|x"}) {
    st.updateEmote(p, clock.Now());
    EXPECT_EQ(actor().Emote, 4) << p;
    EXPECT_EQ(actor().Direction, 2) << p;
  }
  // The same packet ends an emote outside a fight.
  st.combat().Active = true;
  st.updateEmote("eUK5", clock.Now());
  EXPECT_EQ(actor().Emote, 4) << "nothing changes during a fight";
}

TEST_F(Emotes, LearnedEmotes) {
  st.Emotes = 9;
  // An empty first part makes the packet void, even though the second part is a number.
  st.updateEmote("eL|1", clock.Now());
  EXPECT_EQ(st.Emotes, 9u);
  struct {
    std::string_view packet;
    uint32_t emotes;
  } cases[] = {
      {"eL7|4", 7},
      {"eL524288", 0},
      {"eL-1", 0x14FFFF},
      {"eL4294967295|", 0x14FFFF},
      {"eL4294967296", 0x14FFFF},
      {"eL-2147483649", 0x14FFFF},
      {"eL3|x", 0x14FFFF},
      {"eL1048576|1", 0x100001},
  };
  // The cases share one state and depend on their order: a refused packet is expected to leave the
  // value of the case before it. 524288 is a bit outside the known ones, so it gives 0, and
  // 1048576 with 1 gives 0x100001.
  for (const auto& c : cases) {
    st.updateEmote(c.packet, clock.Now());
    EXPECT_EQ(st.Emotes, c.emotes) << c.packet;
  }
}

TEST_F(Emotes, LearningAnnouncements) {
  // The trailing "|0" keeps the chat line away but still counts as a change.
  st.updateEmote("eA12|0", clock.Now());
  EXPECT_EQ(st.EmoteRevision, 1u);
  EXPECT_TRUE(st.Messages.empty());
  // An unknown emote and an unreadable one leave the revision at 1.
  st.updateEmote("eA17", clock.Now());
  st.updateEmote("eRx", clock.Now());
  EXPECT_EQ(st.EmoteRevision, 1u);
  st.updateEmote("eA12", clock.Now());
  // Only "0" after the bar silences the line, so "|1" is announced.
  st.updateEmote("eR4|1", clock.Now());
  EXPECT_EQ(st.EmoteRevision, 3u);
  ASSERT_EQ(st.Messages.size(), 2u);
  EXPECT_EQ(st.Messages[0].Text, "Tu connais une nouvelle attitude : Feuille");
  EXPECT_EQ(st.Messages[0].Channel, "i");
  EXPECT_EQ(st.Messages[1].Text, "Tu as désappris une attitude : Se mettre en colère");
  EXPECT_EQ(st.ReceivedAt.size(), 2u);
  EXPECT_EQ(st.Emotes, 0u) << "only eL changes the learned set";
}

}  // namespace
}  // namespace online
