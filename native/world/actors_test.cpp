// The actors of a synthetic map: their looks with creature mode, the atlas
// rebuild's skins from real character art, the figure list of a frame, and
// the drawing and picking of figures.
#include "native/world/actors_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "native/motion/timing.h"
#include "native/world/scene_test_support.h"
#include "testkit/character_writer.h"
#include "testkit/open_map.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace world {
namespace {

// ID of the own actor in state. The tests use other IDs for everyone else, so a figure can be told
// from the own actor by its ID.
constexpr int64_t selfID = 1;

// An actor with a full look: graphic 30, mixed colours and two accessories. The same values are
// repeated literally in OwnLook, so a change here must be made there too.
online::Actor player(int64_t id, int cell, int64_t kind = 3) {
  online::Actor a;
  a.ID = id;
  a.Cell = cell;
  a.Kind = kind;
  a.GFX = 30;
  a.Colors = {0x112233, -1, 5};
  a.Accessories = {7, 8, 0, 0, 0};
  a.Name = "Joueur" + std::to_string(id);
  return a;
}

// Leaves colours and accessories at their defaults, which is why the tests look such a skin up as
// {gfx, {-1, -1, -1}, {}}.
online::Actor monster(int64_t id, int cell, int64_t kind, int64_t gfx, int64_t templ) {
  online::Actor a;
  a.ID = id;
  a.Cell = cell;
  a.Kind = kind;
  a.GFX = gfx;
  a.Template = templ;
  return a;
}

// The two scales are percentages and differ on purpose: a mix-up of width and height would show in
// FiguresOfAFrame, which expects 0.8 and 0.9.
online::Member member(int64_t gfx, int64_t templ) {
  online::Member m;
  m.GFX = gfx;
  m.Template = templ;
  m.ScaleX = 80;
  m.ScaleY = 90;
  return m;
}

// Gives each test a map with the own actor on it and a temporary tree of generated character art.
// A test changes state, calls rebuild to turn the art into skins and an atlas, then takeFigures
// and drawOne to see what a frame would show.
class Actors : public ::testing::Test {
 protected:
  Actors() {
    // The graphics written here and in the next two lines are the ones that have art. Tests use
    // 4242, 1566 and 1567 as looks without art, so adding one of these would change what they
    // prove.
    for (int gfx : {10, 32, 1563, 1564, 1565}) testkit::WriteCharacter(tree, {.gfx = gfx, .emotes = {2}});
    testkit::WriteCharacter(tree, {.gfx = 30, .inventoryPose = true});
    testkit::WriteCharacter(tree, {.gfx = 9100, .walkFrames = 2});
    state.Map = 10340;
    state.Self = selfID;
    state.Actors[selfID] = player(selfID, 100);
    // The two names the catalog knows. Template 404 or 502 has none, which is how the tests reach
    // the fallback names.
    cat.NPCs[77] = "Tonton";
    cat.Monsters[501] = "Grignon Bleu";
  }
  // This body runs before any member is destroyed, so the bank's outstanding work ends while art
  // and the temporary directory still exist.
  ~Actors() override {
    if (art.cache.bank) art.cache.bank->waitIdle();
  }

  // One atlas rebuild with the actors and one interface tile, in the steps
  // and order of the map load's rebuild.
  base::Result<> rebuild(bool sameMap = true) {
    view::Batch b;
    // Zero means nothing was carried over, either because there is no atlas yet or because the old
    // one gave nothing. The batch then has to be started from scratch, with the interface tile
    // pinned first.
    const int taken = atlas ? b.TakePinned(batch, sameMap) : 0;
    if (taken == 0) {
      art.resident.clear();
      b.Add(testkit::SolidImage(8, 8, {255, 255, 255, 255}), 0, 0);
      b.PinUI();
    }
    // The pinned part for the map is laid down only when it is missing or the map changed. On the
    // very first rebuild atlas is still false, so no exploration skins are pinned.
    if (taken == 0 || !sameMap) {
      if (atlas) art.pinExplorationSkins(b, batch, state, creatureOption);
      b.Pin();
    }
    // Reads the previous batch, so it must run before the new one is moved over it. A failure here
    // or in Pack returns early and leaves the previous batch in place.
    TRY(art.addActors(b, batch, state, tree.ArtDir(), tree.ClientDir(), creatureOption, false));
    TRY(b.Pack());
    batch = std::move(b);
    atlas = true;
    return {};
  }
  // Has three answers: null when the look was never handled, a pointer to an empty optional when
  // it was tried without finding art, and a pointer to a filled one when the skin is there. Hence
  // the double checks such as own && *own.
  const std::optional<skin>* skinOf(const appearance& a) {
    auto it = art.skins.find(a);
    return it == art.skins.end() ? nullptr : &it->second;
  }
  // Adds n players with IDs from 100 and cells from 200, one each. The own actor is not among
  // them, so 59 added players make 60 on the fixture's map.
  void addPlayers(int n) {
    for (int i = 0; i < n; ++i) state.Actors[100 + i] = player(100 + i, 200 + i);
  }
  actorScene scene() const { return {state, &map, actions, x, y, 1}; }
  // More than a question: the call also updates art.creatures from the number of players, as
  // CrowdedMapDrawsEveryFigure relies on.
  bool need() { return art.needActors(state, creatureOption); }
  // Refills visible, so references and iterators into the list of an earlier frame must not be
  // used after this call.
  void takeFigures() { figures(visible, tracker, art, scene(), cat, hideFollowers, now); }
  // Adds to batch.Vertices; a test that wants the vertices of one figure clears them first.
  void drawOne(const figure& f) { drawFigure(batch, art, scene(), target, transparency, now, f); }

  // Declared before tree, which is built from its path, and so also destroyed after it.
  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
  actorArt art;
  online::State state;
  maps::Map map = testkit::OpenMap(15, 17, 10340);
  catalog::Catalog cat;
  animationState actions;
  motion::Tracker tracker;
  std::vector<figure> visible;
  view::Batch batch;
  // The previous atlas has a fixed part of this map.
  bool atlas = false;
  int creatureOption = 50;
  bool hideFollowers = false;
  bool transparency = false;
  int64_t target = 0;
  double x = 0;
  double y = 0;
  base::Time now = base::FakeClock().Now();
};

// Shows that the mode turns on at the threshold but off only two players below it. With 50, a
// count of 49 keeps whatever mode was there, and 48 ends it. A threshold of 0 behaves like 50, 101
// stays off even with 300 players, and a fight turns the mode off at once.
TEST_F(Actors, CreatureModeSwitchesWithHysteresis) {
  struct step {
    int threshold;
    int players;  // the own actor included
    bool fight;
    bool want;
  };
  // Each table runs in order: the mode carries over from the row before.
  const std::vector<std::vector<step>> tables{
      {{0, 49, false, false}, {0, 50, false, true}, {0, 49, false, true}, {0, 48, false, false}, {0, 49, false, false}},
      {{50, 50, false, true}, {50, 50, true, false}, {50, 49, false, false}},
      {{101, 300, false, false}},
      {{1, 1, false, true}, {1, 0, false, true}},
      {{7, 7, false, true}, {200, 7, false, false}},
  };
  for (const auto& table : tables) {
    art.creatures = false;
    for (const step& s : table) {
      creatureOption = s.threshold;
      // Drops the fixture's own actor as well, so the number of players is exactly s.players.
      state.Actors.clear();
      addPlayers(s.players);
      // A monster must not count as a player: in the row with 49 players it would otherwise make
      // 50 and switch the mode on.
      state.Actors[9] = monster(9, 20, online::KindMonster, 1563, 501);
      state.combat().Active = s.fight;
      art.updateCreatures(state, creatureOption);
      EXPECT_EQ(art.creatures, s.want) << s.threshold << " " << s.players << " " << s.fight;
    }
  }
}

// Creature mode swaps the graphic for 32 and drops the accessories but keeps the colours.
TEST_F(Actors, LooksInCreatureMode) {
  art.creatures = true;
  online::Actor a = player(5, 10);
  EXPECT_EQ(art.mapSkin(a), (appearance{32, a.Colors, {}}));
  // Sets one flag at a time on a fresh copy, so each of the three is shown to keep the real look
  // by itself.
  for (auto flag : {&online::Actor::NoCreature, &online::Actor::Tomb, &online::Actor::SoulReleased}) {
    online::Actor kept = a;
    kept.*flag = true;
    EXPECT_EQ(art.mapSkin(kept), (appearance{30, a.Colors, a.Accessories}));
  }
  // Creature looks are for players of kind 3 here; the other kinds keep their graphic even while
  // the mode is on.
  for (int64_t kind : {int64_t(13), int64_t(0), online::KindMonster, online::KindNPC}) {
    online::Actor other = a;
    other.Kind = kind;
    EXPECT_EQ(art.mapSkin(other).gfx, 30) << kind;
  }
  art.creatures = false;
  EXPECT_EQ(art.mapSkin(a), (appearance{30, a.Colors, a.Accessories}));
}

TEST_F(Actors, OwnLook) {
  EXPECT_EQ(art.selfSkin(state), (appearance{30, {0x112233, -1, 5}, {7, 8, 0, 0, 0}}));
  // Graphic 0 counts as no look and gives the plain body 10. Without an own actor in the state,
  // the colours and accessories fall back to their defaults too.
  state.Actors[selfID].GFX = 0;
  EXPECT_EQ(art.selfSkin(state).gfx, 10);
  state.Actors.clear();
  EXPECT_EQ(art.selfSkin(state), (appearance{10, {-1, -1, -1}, {}}));
}

TEST_F(Actors, RebuildGivesEveryActorItsSkin) {
  online::Actor npc = monster(20, 40, online::KindNPC, 9100, 77);
  online::Actor group = monster(21, 60, online::KindMonsterGroup, 1563, 501);
  group.Members = {member(1563, 501), member(1564, 501), member(1565, 502)};
  state.Actors[20] = npc;
  state.Actors[21] = group;
  state.Actors[22] = monster(22, 80, online::KindMonster, 4242, 9);  // no art
  EXPECT_TRUE(need());
  ASSERT_TRUE(rebuild());
  // The look without art is stored as an empty entry. Without that mark need() would stay true,
  // and each frame could ask for one more rebuild.
  EXPECT_FALSE(need()) << "missing art does not ask for another rebuild";

  const auto* own = skinOf(art.selfSkin(state));
  ASSERT_TRUE(own && *own);
  EXPECT_TRUE((*own)->clips.contains("anim2")) << "the own look carries the inventory pose";
  const auto* npcSkin = skinOf(art.mapSkin(npc));
  ASSERT_TRUE(npcSkin && *npcSkin);
  EXPECT_FALSE((*npcSkin)->animated);
  // The NPC's art was written with walk frames, yet its skin holds none in any of the eight
  // directions.
  for (size_t d = 0; d < 8; ++d) EXPECT_TRUE((*npcSkin)->walk[d].empty() && (*npcSkin)->run[d].empty());
  for (int64_t gfx : {1563, 1564, 1565}) {
    const auto* s = skinOf({gfx, {-1, -1, -1}, {}});
    ASSERT_TRUE(s && *s) << gfx;
    EXPECT_TRUE((*s)->animated);
  }
  const auto* missing = skinOf({4242, {-1, -1, -1}, {}});
  // The entry must exist and be empty: existing says the look was tried, empty says that no art
  // was found.
  ASSERT_NE(missing, nullptr);
  EXPECT_FALSE(*missing);

  // A new actor of a known look needs nothing; an unknown look does.
  state.Actors[23] = monster(23, 90, online::KindMonster, 1564, 501);
  // Graphic 1564 came in with the group's second member, so a lone monster of the same look finds
  // its skin ready.
  EXPECT_FALSE(need());
  state.Actors[24] = monster(24, 91, online::KindMonster, 1566, 501);
  EXPECT_TRUE(need());
  state.Actors.erase(24);
  state.Actors[21].Members.push_back(member(1567, 501));
  EXPECT_TRUE(need()) << "a member's look counts too";
}

TEST_F(Actors, SkinsCarryOverWithoutDecodingAgain) {
  state.Actors[21] = monster(21, 60, online::KindMonster, 1563, 501);
  ASSERT_TRUE(rebuild());
  // The art is gone: only the previous atlas can give the skins now.
  std::filesystem::remove_all(tree.ArtDir() / "actors");
  // Dropping the bank as well as the files leaves no other source of decoded art.
  art.cache.bank.reset();
  ASSERT_TRUE(rebuild());
  const auto* monsterSkin = skinOf({1563, {-1, -1, -1}, {}});
  ASSERT_TRUE(monsterSkin && *monsterSkin);
  EXPECT_EQ((*monsterSkin)->walk[3].size(), 4u);
  // Clearing the skins (an art reset) drops the store too: nothing is left.
  art.skins.clear();
  art.resident.clear();
  // Without the stored skins and without files, neither the own look nor the plain body can be
  // had, and that makes a rebuild fail.
  EXPECT_FALSE(rebuild());
}

TEST_F(Actors, OwnLookFallsBackToThePlainBody) {
  state.Actors[selfID].GFX = 4242;
  ASSERT_TRUE(rebuild());
  const auto* own = skinOf(art.selfSkin(state));
  ASSERT_TRUE(own && *own);
  // The skin is stored under the look that was asked for, 4242, while source tells which art it
  // was really made from.
  EXPECT_EQ((*own)->source.gfx, 10);

  std::filesystem::remove_all(tree.ArtDir() / "actors" / "10");
  // A new actorArt and an empty previous batch carry no skins over, so the missing body 10 cannot
  // be hidden by earlier work.
  actorArt fresh;
  view::Batch b;
  auto r = fresh.addActors(b, view::Batch{}, state, tree.ArtDir(), tree.ClientDir(), creatureOption, false);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Message().starts_with("missing character artwork, run ")) << r.error().Message();
  EXPECT_TRUE(r.error().Message().ends_with(" -Extract"));
}

TEST_F(Actors, EmoteClipsAreLoadedOncePerSkin) {
  online::Actor waving = monster(30, 50, online::KindMonster, 1563, 501);
  waving.Emote = 2;
  online::Actor missing = monster(31, 51, online::KindMonster, 1564, 501);
  missing.Emote = 5;  // no strips for it
  state.Actors[30] = waving;
  state.Actors[31] = missing;
  ASSERT_TRUE(rebuild());
  const auto* s = skinOf(art.mapSkin(waving));
  ASSERT_TRUE(s && *s);
  auto clip = (*s)->clips.find("emote2");
  ASSERT_NE(clip, (*s)->clips.end());
  EXPECT_EQ(clip->second[1].size(), 3u);
  // The hold flags are kept by emote number and then by direction; here emote 2 in direction 1.
  EXPECT_TRUE((*s)->hold.at(2)[1]);
  const auto* m = skinOf(art.mapSkin(missing));
  ASSERT_TRUE(m && *m);
  EXPECT_TRUE((*m)->hold.contains(5)) << "a failed emote is marked as tried";
  EXPECT_FALSE(need());
  // Fights load no emotes and do not ask for them.
  state.Actors[31].Emote = 6;
  // Emote 6 was never tried for this skin, unlike 5, so it asks for a rebuild.
  EXPECT_TRUE(need());
  state.combat().Active = true;
  state.Actors[31].Emote = 2;
  state.Actors[selfID].Emote = 2;
  ASSERT_TRUE(rebuild());
  EXPECT_FALSE(need());
}

TEST_F(Actors, ExplorationLooksArePinned) {
  online::Actor group = monster(21, 60, online::KindMonsterGroup, 1563, 501);
  group.Members = {member(1563, 501), member(1564, 501), member(1565, 501), member(32, 501)};
  state.Actors[21] = group;
  ASSERT_TRUE(rebuild());
  EXPECT_TRUE(art.resident.empty()) << "nothing pinned before an atlas exists";
  // Passing false stands for a change of map, the case in which the looks of the map being left
  // are pinned for later.
  ASSERT_TRUE(rebuild(false));
  std::set<int64_t> pinned;
  for (const auto& [key, s] : art.resident) {
    EXPECT_FALSE(key.combat);
    EXPECT_TRUE(key.animated);
    // Only the own look is pinned with its inventory pose.
    EXPECT_EQ(key.inventory, key.id == art.selfSkin(state));
    pinned.insert(key.id.gfx);
  }
  // The group's member with graphic 32, the creature look, is not among the pinned ones.
  EXPECT_EQ(pinned, (std::set<int64_t>{30, 1563, 1564, 1565}));
}

// Covers which figures a frame has, their order, names, scale and place. Actors 18 to 20 share
// cell 40 to show that the ID breaks ties.
TEST_F(Actors, FiguresOfAFrame) {
  online::Actor group = monster(21, 60, online::KindMonsterGroup, 1563, 501);
  group.Members = {member(1563, 501), member(1564, 501), member(1565, 502)};
  state.Actors[21] = group;
  state.Actors[20] = monster(20, 40, online::KindNPC, 9100, 77);
  state.Actors[19] = monster(19, 40, online::KindNPC, 9100, 404);
  state.Actors[18] = monster(18, 40, online::KindMonster, 1563, 404);
  state.Actors[17] = player(17, 42);
  state.Actors[17].ScaleX = 150;
  state.Actors[17].Name = "";
  x = 5;
  y = 7;
  takeFigures();

  std::vector<std::pair<int64_t, std::string>> leaders;
  for (const figure& f : visible) {
    EXPECT_NE(f.ID, selfID) << "the own actor is drawn apart outside fights";
    // Followers carry the ID of their group, so the graphic 1563 is what marks the group's leader
    // here.
    if (f.ID != 21 || f.gfx.gfx == 1563) leaders.emplace_back(f.ID, f.name);
  }
  const std::vector<std::pair<int64_t, std::string>> want{
      {18, "Monstre"}, {19, "PNJ"}, {20, "Tonton"}, {17, "Monstre"}, {21, "Grignon Bleu"}};
  EXPECT_EQ(leaders, want) << "sorted by cell, then by id";
  for (size_t i = 1; i < visible.size(); ++i) {
    const figure& a = visible[i - 1];
    const figure& b = visible[i];
    EXPECT_TRUE(a.cell < b.cell || (a.cell == b.cell && a.ID <= b.ID));
  }
  const auto byID = [&](int64_t id) {
    return std::find_if(visible.begin(), visible.end(), [&](const figure& f) { return f.ID == id; });
  };
  // Refers into visible, so its checks have to come before the next takeFigures.
  const figure& p = *byID(17);
  EXPECT_DOUBLE_EQ(p.sx, 1.5);
  const scene::Point foot = motion::feet(map, 42);
  // The figure stands at the feet point of its cell, moved by the scene's offset of 5 and 7.
  EXPECT_DOUBLE_EQ(p.at.X, foot.X + 5);
  EXPECT_DOUBLE_EQ(p.at.Y, foot.Y + 7);

  std::vector<figure> members;
  for (const figure& f : visible) {
    if (f.ID == 21 && f.gfx.gfx != 1563) members.push_back(f);
  }
  ASSERT_EQ(members.size(), 2u) << "members 1 and up follow the leader";
  for (const figure& m : members) {
    EXPECT_DOUBLE_EQ(m.sx, 0.8);
    EXPECT_DOUBLE_EQ(m.sy, 0.9);
  }
  // The member with template 501 gets its catalog name, and the one with the unknown 502 an empty
  // name, not the "Monstre" a leader would get. A set keeps the order of the followers out of the
  // test.
  std::set<std::string> names{members[0].name, members[1].name};
  EXPECT_EQ(names, (std::set<std::string>{"Grignon Bleu", ""}));

  hideFollowers = true;
  takeFigures();
  EXPECT_EQ(std::count_if(visible.begin(), visible.end(), [](const figure& f) { return f.ID == 21; }), 1);

  // In a fight the own fighter is a figure, and dead fighters are not.
  state.combat().Active = true;
  state.combat().Fighters[17].Dead = true;
  takeFigures();
  EXPECT_NE(byID(selfID), visible.end());
  EXPECT_EQ(byID(17), visible.end());
}

TEST_F(Actors, PosesShareOneClock) {
  ASSERT_TRUE(rebuild());
  const skin& s = **skinOf(art.selfSkin(state));
  // Starts on a multiple of the loop lengths, so step k shows walk frame k % 4 and run frame k %
  // 2. At k = 5, 250 ms in, both show frame 1.
  const base::Time t0 = base::Time(int64_t(1'000'000'000) * 1000, 0);
  for (int k = 0; k < 9; ++k) {
    const base::Time t = t0.Add(std::chrono::milliseconds(50 * k));
    EXPECT_EQ(s.frame(3, true, false, t), s.walk[3][size_t(k % 4)]) << k;
    EXPECT_EQ(s.frame(3, true, true, t), s.run[3][size_t(k % 2)]) << k;
    // 11 & 7 is 3, so direction 11 must give the same pose as direction 3.
    EXPECT_EQ(s.frame(11, false, false, t), s.idle[3]) << "directions are masked to 0-7";
  }
  skin empty = s;
  empty.walk[3].clear();
  EXPECT_EQ(empty.frame(3, true, false, t0), s.idle[3]) << "an empty walk shows the standing pose";
}

TEST_F(Actors, DrawingFigures) {
  state.Actors[20] = player(20, 40);
  state.Actors[21] = monster(21, 41, online::KindMonster, 4242, 9);
  ASSERT_TRUE(rebuild());
  takeFigures();
  // Returns a copy of the vertices of one actor's figures, so results can be compared after the
  // batch is cleared again.
  const auto draw = [&](int64_t id) {
    batch.Vertices.clear();
    for (const figure& f : visible) {
      if (f.ID == id) drawOne(f);
    }
    return batch.Vertices;
  };
  // Floats 4 to 7 of the first vertex hold the tint. The last one also carries ActorMarker when
  // the figure is the target.
  const auto tint = [](const std::vector<float>& v) { return std::array<float, 4>{v[4], v[5], v[6], v[7]}; };
  // No art: the yellow question mark.
  const std::vector<float> unknown = draw(21);
  ASSERT_FALSE(unknown.empty());
  EXPECT_NEAR(unknown[4], 253.0f / 255, 1e-6);
  EXPECT_NEAR(unknown[5], 207.0f / 255, 1e-6);
  EXPECT_NEAR(unknown[6], 93.0f / 255, 1e-6);

  const std::vector<float> plain = draw(20);
  ASSERT_EQ(plain.size(), size_t(view::QuadVertices * view::VertexFloats));
  EXPECT_EQ(tint(plain), (std::array<float, 4>{1, 1, 1, 1}));
  target = 20;
  EXPECT_EQ(draw(20)[7], view::ActorMarker);
  transparency = true;
  EXPECT_EQ(draw(20)[7], view::ActorMarker) << "the target stays opaque";
  target = 0;
  const float half = 128.0f / 255;
  // All four channels drop to 128/255 together, not only the last one.
  EXPECT_EQ(tint(draw(20)), (std::array<float, 4>{half, half, half, half}));
}

TEST_F(Actors, CrowdedMapDrawsEveryFigure) {
  addPlayers(59);  // 60 with the own actor: creature looks
  state.Actors[20] = monster(20, 40, online::KindNPC, 9100, 77);
  online::Actor group = monster(21, 60, online::KindMonsterGroup, 1563, 501);
  group.Members = {member(1563, 501), member(1564, 501), member(1565, 501)};
  state.Actors[21] = group;
  state.Actors[22] = monster(22, 80, online::KindMonster, 4242, 501);  // no art
  // Must come before the check of art.creatures, because need() is what switches the mode.
  ASSERT_TRUE(need());
  EXPECT_TRUE(art.creatures);
  ASSERT_TRUE(rebuild());
  EXPECT_FALSE(need());
  takeFigures();

  int drawn = 0, unknown = 0, followers = 0;
  for (const figure& f : visible) {
    if (f.ID >= 100) {
      EXPECT_EQ(f.gfx.gfx, 32) << "players in creature looks";
    }
    if (f.ID == 21 && f.gfx.gfx != 1563) ++followers;
    batch.Vertices.clear();
    drawOne(f);
    ASSERT_FALSE(batch.Vertices.empty()) << f.ID;
    // The green value of the question mark's yellow tells it from a sprite, which is drawn in
    // plain white here.
    if (batch.Vertices[5] == 207.0f / 255) {
      ++unknown;
      EXPECT_EQ(f.ID, 22);
    } else {
      EXPECT_EQ(batch.Vertices.size(), size_t(view::QuadVertices * view::VertexFloats)) << f.ID;
      ++drawn;
    }
  }
  EXPECT_EQ(unknown, 1);
  EXPECT_EQ(followers, 2);
  // 59 players, the NPC, the group's leader and its two followers make 63. The own actor is not in
  // the list outside fights.
  EXPECT_EQ(drawn, 59 + 1 + 1 + followers);

  // Down to 48 players the real looks come back, and their art is needed.
  for (int i = 0; i < 12; ++i) state.Actors.erase(100 + i);
  EXPECT_TRUE(need());
  EXPECT_FALSE(art.creatures);
}

TEST_F(Actors, TheActorOnTheHoveredCellIsPickedBesideItsPixels) {
  // For a map 15 cells wide this is 29, the cells in a pair of staggered rows, so hover is cell
  // 61.
  constexpr int stride = 2 * 15 - 1;
  int hover = 2 * stride + 3;
  int64_t picked = 0;
  visible = {worldtest::placed(4, hover), worldtest::placed(5, hover), worldtest::placed(6, hover + 1)};
  // The pointer at 0, 0 is off the figures, so the hovered cell decides. Figures 4 and 5 share it,
  // and the later in drawing order wins; 6 stands on the next cell.
  pickActor(hover, picked, batch, art, scene(), visible, 0, 0, now);
  EXPECT_EQ(picked, 5) << "the front-most figure on the cell";
  EXPECT_EQ(hover, 2 * stride + 3);
}

}  // namespace
}  // namespace world
