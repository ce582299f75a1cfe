/*
 * Checks the movie reader from the outside: most tests build tags with the testkit writers, parse
 * them and compare the resulting frames, dictionary, bounds or error text. The helpers parse and
 * mustParse add the End tag, while tests about how a file ends or is damaged call Parse on bytes
 * they assemble themselves. Rect values are written as XMin, XMax, YMin, YMax. The last tests read
 * files from the test data directory instead.
 */
#include "native/swf/movie.h"

#include <gtest/gtest.h>

#include <cmath>

#include "internal/base/files.h"
#include "native/swf/limits.h"
#include "testkit/swf_writer.h"

namespace swf {
namespace {

using namespace testkit;

// A movie of the given tags followed by End.
base::Result<Movie> parse(const std::string& tags, SwfHeader h = {}) { return Parse(SwfMovie(tags + End(), h)); }

// A failed parse is reported without stopping the test, and an empty Movie is returned. Tests
// therefore check sizes with ASSERT or index with at() before they look at objects.
Movie mustParse(const std::string& tags) {
  auto m = parse(tags);
  EXPECT_TRUE(m.has_value()) << m.error().Message();
  return m ? std::move(*m) : Movie();
}

// A square shape of the given id and half-size, centred on the origin.
std::string square(uint16_t id, int32_t half = 100) {
  SwfStyles styles;
  styles.fills.push_back(SwfFill{});
  // The outline starts at (-half, -half) and returns there. With half 100 it runs through (100,
  // -100), (100, 100) and (-100, 100), so the edges fill the declared bounds exactly.
  return DefineShape(1, id, {-half, half, -half, half}, styles,
                     {SwfStyleChange{std::pair{-half, -half}, 1u, {}, {}, {}}, SwfStraight{2 * half, 0},
                      SwfStraight{0, 2 * half}, SwfStraight{-2 * half, 0}, SwfStraight{0, -2 * half}});
}

// The id need not belong to a defined character: placements are kept either way, and several tests
// place ids that nothing defines.
std::string place(uint16_t id, uint16_t depth, SwfMatrix m = {}) {
  SwfPlace p;
  p.id = id;
  p.depth = depth;
  p.matrix = m;
  return PlaceObject2(p);
}

std::vector<uint16_t> depths(const std::vector<Object>& frame) {
  std::vector<uint16_t> out;
  for (const Object& o : frame) out.push_back(o.Depth);
  return out;
}

TEST(Parse, Header) {
  SwfHeader h;
  h.version = 7;
  // The frame size is in twips, 20 to a pixel, so this is 742 by 557 pixels.
  h.frame = {0, 14840, 0, 11140};
  auto m = parse(ShowFrame(), h);
  ASSERT_TRUE(m) << m.error().Message();
  EXPECT_EQ(m->Version, 7);
  EXPECT_EQ(m->Bounds, (Rect{0, 14840, 0, 11140}));
  EXPECT_EQ(m->Root.Frames.size(), 1u);
}

TEST(Parse, CompressedMovieReadsLikeUncompressed) {
  std::string tags = square(1) + place(1, 1) + ShowFrame() + End();
  SwfHeader h;
  h.compressed = true;
  auto m = Parse(SwfMovie(tags, h));
  ASSERT_TRUE(m) << m.error().Message();
  ASSERT_EQ(m->Root.Frames.size(), 1u);
  EXPECT_NE(m->Character(1), nullptr);
}

TEST(Parse, RefusedFiles) {
  std::string movie = SwfMovie(ShowFrame() + End());
  std::string cws = "CWS\x08\0\0\0\0" + std::string("not zlib at all");
  struct Case {
    const char* name;
    std::string file;
    const char* error;
  };
  // Seven bytes is one short of the fixed header. Nine bytes pass that check but leave a single
  // byte for the frame rectangle, so the failure comes from the reader. The binary signature shows
  // that unprintable bytes are escaped in the message.
  const Case cases[] = {
      {"empty", "", "swf: truncated data"},
      {"seven bytes", movie.substr(0, 7), "swf: truncated data"},
      {"lzma", "ZWS" + movie.substr(3), "swf: unknown signature \"ZWS\""},
      {"binary signature", std::string("\x00\xFFX", 3) + movie.substr(3), "swf: unknown signature \"\\x00\\xffX\""},
      {"header rectangle cut short", movie.substr(0, 9), "swf: truncated data"},
      {"corrupt zlib", cws, "zlib: invalid header"},
  };
  for (const Case& c : cases) {
    auto m = Parse(c.file);
    ASSERT_FALSE(m) << c.name;
    EXPECT_EQ(m.error().Message(), c.error) << c.name;
  }
}

TEST(Parse, CompressedMovieOverTheSizeCapIsRefused) {
  SwfHeader h;
  h.compressed = true;
  // The payload alone is as large as the cap, so the tag header and frame header push the inflated
  // body over it. Zeros compress well, which keeps the input file itself small.
  std::string big = SwfMovie(SwfTag(77, std::string(maxMovieBytes, '\0')) + End(), h);
  auto m = Parse(big);
  ASSERT_FALSE(m);
  EXPECT_TRUE(m.error().Is(ErrTooLarge()));
}

TEST(Parse, TagStreamEnds) {
  std::string shown = place(1, 1) + ShowFrame();
  struct Case {
    const char* name;
    std::string file;
    size_t frames;
  };
  // Once a tag has been read, a damaged or missing tail ends the movie without an error. The
  // second case keeps one byte of the second ShowFrame, too little for a tag header, so one frame
  // remains. The third announces a long length but supplies one of its four bytes. The last writes
  // ShowFrame with a long header and must still count it.
  const Case cases[] = {
      {"no End tag", SwfMovie(square(1) + shown), 1},
      {"cut in a tag body", SwfMovie(square(1) + shown + ShowFrame()).substr(0, SwfMovie(square(1) + shown).size() + 1),
       1},
      {"long header cut short", SwfMovie(square(1) + shown + std::string("\x3F\x00\x10", 3)), 1},
      {"tags after End", SwfMovie(square(1) + shown + End() + ShowFrame() + ShowFrame()), 1},
      {"long header on a short tag", SwfMovie(square(1) + place(1, 1) + SwfTag(1, "", true) + End()), 1},
  };
  for (const Case& c : cases) {
    auto m = Parse(c.file);
    ASSERT_TRUE(m) << c.name << ": " << m.error().Message();
    EXPECT_EQ(m->Root.Frames.size(), c.frames) << c.name;
  }
}

TEST(Parse, FirstTagCutShortFails) {
  // The first two bytes give 0x033F: tag 12 with a long length, here 255, and no body follows.
  // Unlike a cut later in the stream, this one is an error, because no tag could be read before
  // it.
  std::string file = SwfMovie("") + std::string("\x3F\x03\xFF\x00\x00\x00", 6);
  auto m = Parse(file);
  ASSERT_FALSE(m);
  EXPECT_EQ(m.error().Message(), "swf: truncated data");
}

TEST(Timeline, FramesAreSortedIndependentSnapshots) {
  // Depth 5 is placed before 2 to show that sorting is by depth and not by order of placement. The
  // removals and the new object between ShowFrames must leave earlier frames as they were, which
  // is why all three are compared at the end.
  Movie m = mustParse(square(1) + place(1, 5) + place(1, 2) + ShowFrame() + RemoveObject2(5) + place(1, 9) +
                      ShowFrame() + RemoveObject(1, 2) + ShowFrame());
  const auto& f = m.Root.Frames;
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(depths(f[0]), (std::vector<uint16_t>{2, 5}));
  EXPECT_EQ(depths(f[1]), (std::vector<uint16_t>{2, 9}));
  EXPECT_EQ(depths(f[2]), (std::vector<uint16_t>{9}));
  // Placed is the zero-based frame index, so the object at depth 9, added after the first
  // ShowFrame, has 1.
  EXPECT_EQ(f[1][1].Placed, 1);
}

TEST(Timeline, ObjectsWithoutShowFrame) {
  // Without any ShowFrame the display list still becomes one frame, so the objects aren't lost.
  Movie never = mustParse(square(1) + place(1, 3) + place(1, 1));
  ASSERT_EQ(never.Root.Frames.size(), 1u);
  EXPECT_EQ(depths(never.Root.Frames[0]), (std::vector<uint16_t>{1, 3}));

  // Once a ShowFrame exists, objects placed after the last one belong to no frame and are dropped.
  Movie after = mustParse(square(1) + place(1, 1) + ShowFrame() + place(1, 2));
  ASSERT_EQ(after.Root.Frames.size(), 1u);
  EXPECT_EQ(depths(after.Root.Frames[0]), (std::vector<uint16_t>{1}));

  Movie empty = mustParse("");
  EXPECT_TRUE(empty.Root.Frames.empty());
}

TEST(Timeline, PlaceObjectFirstForm) {
  // The body of the last PlaceObject holds only the character id 7. Its depth reads as 0, so the
  // object sorts to the front of the second frame, ahead of depths 2 and 3.
  Movie m = mustParse(PlaceObject(4, 2, {2, 0, 0, 2, 30, 40}, SwfCxform{std::vector<int>{128, 128, 128}, {}}) +
                      PlaceObject(6, 3, {}) + ShowFrame() + SwfTag(4, std::string("\x07\x00", 2)) + ShowFrame());
  ASSERT_EQ(m.Root.Frames.size(), 2u);
  const auto& f = m.Root.Frames[0];
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].Char, 4);
  EXPECT_EQ(f[0].Matrix, (Matrix{2, 0, 0, 2, 30, 40}));
  // Multipliers are stored in 256ths, so 128 gives 0.5. This form carries no alpha here, and alpha
  // keeps its neutral multiplier of 1.
  EXPECT_EQ(f[0].CX.Mul[0], 0.5);
  EXPECT_EQ(f[0].CX.Mul[3], 1);
  EXPECT_EQ(f[1].CX, ColorTransform{});
  // A cut-short body still places what it read.
  EXPECT_EQ(m.Root.Frames[1][0].Char, 7);
  EXPECT_EQ(m.Root.Frames[1][0].Depth, 0);
  EXPECT_EQ(m.Root.Frames[1][0].Placed, 1);
}

TEST(Timeline, PlaceObject2Fields) {
  SwfPlace p;
  p.id = 3;
  p.depth = 4;
  p.matrix = SwfMatrix{1, 0, 0, 1, 20, -20};
  p.cx = SwfCxform{{}, std::vector<int>{1, 2, 3, 4}};
  p.ratio = 32768;
  p.name = "arm";
  p.clipDepth = 9;
  // The optional fields follow one another in the tag without lengths, so a wrong size for one
  // would shift those after it. Checking the last, ClipDepth, covers the whole sequence.
  Movie m = mustParse(PlaceObject2(p) + ShowFrame());
  const Object& o = m.Root.Frames.at(0).at(0);
  EXPECT_EQ(o.Char, 3);
  EXPECT_EQ(o.Depth, 4);
  EXPECT_EQ(o.Matrix.TX, 20);
  EXPECT_EQ(o.CX.Add[3], 4);
  EXPECT_EQ(o.Ratio, 32768);
  EXPECT_EQ(o.Name, "arm");
  EXPECT_EQ(o.ClipDepth, 9);
}

TEST(Timeline, PlaceObject2MoveRules) {
  SwfPlace first;
  first.id = 1;
  first.depth = 1;
  first.matrix = SwfMatrix{1, 0, 0, 1, 100, 0};
  first.name = "head";
  // Zero colour multipliers with alpha at 256 differ from the default transform, so a lost
  // transform would show up in the second frame.
  first.cx = SwfCxform{std::vector<int>{0, 0, 0, 256}, {}};

  SwfPlace sameChar;
  sameChar.move = true;
  sameChar.id = 1;
  sameChar.ratio = 7;

  SwfPlace otherChar;
  otherChar.move = true;
  otherChar.id = 2;
  otherChar.name = "hat";

  SwfPlace moveOnly;
  moveOnly.move = true;
  moveOnly.matrix = SwfMatrix{1, 0, 0, 1, 5, 5};

  // Moves at a depth that holds nothing; the tag names no character, so there is nothing to
  // create.
  SwfPlace emptyDepth = moveOnly;
  emptyDepth.depth = 8;

  Movie m = mustParse(PlaceObject2(first) + ShowFrame() + PlaceObject2(sameChar) + PlaceObject2(emptyDepth) +
                      ShowFrame() + PlaceObject2(moveOnly) + ShowFrame() + PlaceObject2(otherChar) + ShowFrame());
  const auto& f = m.Root.Frames;
  ASSERT_EQ(f.size(), 4u);

  // Same character: the object is kept, only the ratio changes.
  ASSERT_EQ(f[1].size(), 1u);  // nothing appears at the empty depth 8
  EXPECT_EQ(f[1][0].Placed, 0);
  EXPECT_EQ(f[1][0].Name, "head");
  EXPECT_EQ(f[1][0].Matrix.TX, 100);
  EXPECT_EQ(f[1][0].CX.Mul[0], 0);
  EXPECT_EQ(f[1][0].Ratio, 7);

  // No character: the existing object moves.
  EXPECT_EQ(f[2][0].Matrix.TX, 5);
  EXPECT_EQ(f[2][0].Name, "head");

  // Another character: a new instance with identity placement.
  const Object& o = f[3][0];
  EXPECT_EQ(o.Char, 2);
  EXPECT_EQ(o.Placed, 3);
  EXPECT_EQ(o.Matrix, Matrix{});
  EXPECT_EQ(o.CX, ColorTransform{});
  EXPECT_EQ(o.Ratio, 0);
  EXPECT_EQ(o.Name, "hat");
}

TEST(Timeline, PlaceObject3SkipsWhatDrawingDoesNotUse) {
  struct Case {
    const char* name;
    std::string filters;
  };
  // The blend mode comes after the filter list, so reading 3 back proves that the filters were
  // skipped by exactly their length. Each filter kind from 0 to 7 appears, since their sizes
  // differ and some depend on counts inside the body.
  const Case cases[] = {
      {"drop shadow", SwfFilters({{0, SwfFilterBody(0)}})},
      {"blur and glow", SwfFilters({{1, SwfFilterBody(1)}, {2, SwfFilterBody(2)}})},
      {"bevel", SwfFilters({{3, SwfFilterBody(3)}})},
      {"gradient glow", SwfFilters({{4, SwfFilterBody(4, 3)}})},
      {"convolution", SwfFilters({{5, SwfFilterBody(5, 0, 3, 2)}})},
      {"colour matrix", SwfFilters({{6, SwfFilterBody(6)}})},
      {"gradient bevel", SwfFilters({{7, SwfFilterBody(7, 2)}})},
  };
  for (const Case& c : cases) {
    SwfPlace p;
    p.id = 5;
    p.depth = 2;
    p.className = "Limb";
    p.filters = c.filters;
    p.blend = 3;
    Movie m = mustParse(PlaceObject3(p) + ShowFrame());
    const Object& o = m.Root.Frames.at(0).at(0);
    EXPECT_EQ(o.Char, 5) << c.name;
    EXPECT_EQ(o.Blend, 3) << c.name;
  }
}

TEST(Timeline, PlaceObject3ImageFlag) {
  // With a character the flag brings a class name; without one it does not.
  SwfPlace withChar;
  withChar.id = 5;
  withChar.depth = 1;
  withChar.image = true;
  withChar.className = "Picture";
  SwfPlace moveOnly;
  moveOnly.move = true;
  moveOnly.depth = 1;
  moveOnly.image = true;
  moveOnly.name = "pic";
  // The class name would come straight after the depth. A reader that wrongly expected one in the
  // second tag would swallow "pic", and the instance name would not match.
  Movie m = mustParse(PlaceObject3(withChar) + ShowFrame() + PlaceObject3(moveOnly) + ShowFrame());
  ASSERT_EQ(m.Root.Frames.size(), 2u);
  EXPECT_EQ(m.Root.Frames[0].at(0).Char, 5);
  EXPECT_EQ(m.Root.Frames[1].at(0).Name, "pic");
}

TEST(Timeline, PlaceObject3WithBadFilters) {
  SwfPlace base;
  base.id = 1;
  base.depth = 1;
  base.name = "keep";

  // With a character the object is stored despite the error.
  SwfPlace withChar;
  withChar.id = 2;
  withChar.depth = 2;
  // Kind 8 is not a known filter, so its length is unknown and reading stops there. The blend mode
  // 4 behind it is never reached, and the stored object keeps 0.
  withChar.filters = SwfFilters({{8, ""}});
  withChar.blend = 4;

  // Without one the display list stays as it was.
  SwfPlace moveOnly;
  moveOnly.move = true;
  moveOnly.depth = 1;
  moveOnly.name = "changed";
  // Five bytes are too few for a filter of kind 0, so this tag fails in the middle of its filters.
  moveOnly.filters = SwfFilters({{0, "short"}});

  Movie m = mustParse(PlaceObject2(base) + PlaceObject3(withChar) + PlaceObject3(moveOnly) + ShowFrame());
  const auto& f = m.Root.Frames.at(0);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].Name, "keep");
  EXPECT_EQ(f[1].Char, 2);
  EXPECT_EQ(f[1].Blend, 0);
}

TEST(Timeline, CutShortRemovalsRemoveNothing) {
  // The object sits at depth 0 on purpose: a missing depth that read as zero would match it. The
  // first removal has one of its two depth bytes, the second three of the four for id and depth.
  Movie m = mustParse(place(1, 0) + SwfTag(28, std::string("\x00", 1)) + SwfTag(5, std::string("\x01\x00\x00", 3)) +
                      ShowFrame());
  EXPECT_EQ(m.Root.Frames.at(0).size(), 1u);
}

TEST(Timeline, LabelsAndExports) {
  std::string sprite = DefineSprite(10, 1, ShowFrame() + End());
  // A repeated label moves to its later frame, so "walk" ends at 2. The label tag without a
  // terminator yields an empty name at index 3, one past the last frame. The handmade export tag
  // holds two entries, and the second has no terminator, so only "ok" is kept. Its literal is
  // split before "cut" because the c would otherwise be read as part of the hex escape.
  Movie m = mustParse(square(1) + sprite + FrameLabel("walk") + ShowFrame() + FrameLabel("run") + ShowFrame() +
                      FrameLabel("walk") + ShowFrame() + SwfTag(43, "cut") +
                      ExportAssets({{10, "staticR"}, {1, "shape"}, {99, "missing"}}) +
                      SwfTag(56, std::string("\x02\x00\x0A\x00ok\x00\x0A\x00"
                                             "cut",
                                             12)));
  EXPECT_EQ(m.Root.Labels, (std::map<std::string, int>{{"walk", 2}, {"run", 1}, {"", 3}}));
  // Exports are stored without looking up the character, so "missing" maps to 99; Sprite then
  // returns null for it.
  EXPECT_EQ(m.Exports(), (std::map<std::string, uint16_t>{{"staticR", 10}, {"shape", 1}, {"missing", 99}, {"ok", 10}}));
  ASSERT_NE(m.Sprite("staticR"), nullptr);
  EXPECT_EQ(m.Sprite("staticR")->ID, 10);
  EXPECT_EQ(m.Sprite("shape"), nullptr);
  EXPECT_EQ(m.Sprite("missing"), nullptr);
  EXPECT_EQ(m.Sprite("nothing"), nullptr);
  EXPECT_EQ(m.Character(99), nullptr);
}

TEST(Timeline, StopFrame) {
  struct Case {
    const char* name;
    std::vector<std::string> bodies;  // one DoAction per frame, "" for none
    int stop;
  };
  // Byte 7 is stop, 6 is play and 0 ends the actions. Only a body that is just a stop, with at
  // most one end byte, counts. The result is one more than the frame index, so a stop in the third
  // frame gives 3 and 0 is free to mean none.
  const Case cases[] = {
      {"stop and end in the third frame", {"", "", std::string("\x07\x00", 2)}, 3},
      {"bare stop", {std::string("\x07", 1)}, 1},
      {"stop with two ends", {std::string("\x07\x00\x00", 3)}, 0},
      {"only the first counts", {"", std::string("\x07", 1), std::string("\x07", 1)}, 2},
      {"play then stop", {std::string("\x06\x07\x00", 3)}, 0},
      {"none", {"", ""}, 0},
  };
  for (const Case& c : cases) {
    std::string tags;
    for (const std::string& b : c.bodies) {
      if (!b.empty()) tags += SwfTag(12, b);
      tags += ShowFrame();
    }
    Movie m = mustParse(tags);
    EXPECT_EQ(m.Root.Stop, c.stop) << c.name;
  }
}

TEST(Timeline, ColorSlotsOfEachTimeline) {
  SwfActions root;
  root.ApplyColor(SwfActions::Int(1), "body").ApplyColor(SwfActions::Double(3), "hair");
  SwfActions later;
  later.ApplyColor(SwfActions::Int(2), "body");
  SwfActions inner;
  inner.ApplyColor(SwfActions::Int(3), "cape");
  // The second frame sets "body" again, and slot 2 replaces 1. The sprite's own action code must
  // fill only its own map, so "cape" stays out of the root's. Slot numbers are accepted as
  // integers and as doubles.
  Movie m = mustParse(DefineSprite(4, 1, DoAction(inner) + ShowFrame() + End()) + DoAction(root) + ShowFrame() +
                      DoAction(later) + ShowFrame());
  EXPECT_EQ(m.Root.Colors, (std::map<std::string, int>{{"body", 2}, {"hair", 3}}));
  const Character* c = m.Character(4);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(std::get<std::shared_ptr<const swf::Sprite>>(*c)->Timeline.Colors,
            (std::map<std::string, int>{{"cape", 3}}));
}

// Sprites nested n deep: sprite k holds sprite k+1; the innermost places
// the shape 1.
std::string nested(int n, int k = 1) {
  // The inner sprite is defined inside the tags of the outer one, so each step also adds a level
  // to the reader's recursion. Sprite k gets the id 100 + k.
  std::string inside = k < n ? nested(n, k + 1) + place(uint16_t(100 + k + 1), 1) : place(1, 1);
  return DefineSprite(uint16_t(100 + k), 1, inside + ShowFrame() + End());
}

TEST(Sprites, NestingDepthLimit) {
  // Sprite 101 is defined in the root at level 0, so 109 is defined at level 8 and 110 at level 9.
  // The definition that is too deep is skipped, and the movie still parses.
  Movie eight = mustParse(square(1) + nested(9));
  EXPECT_NE(eight.Character(109), nullptr);  // defined in a timeline of level 8
  Movie nine = mustParse(square(1) + nested(10));
  EXPECT_NE(nine.Character(109), nullptr);
  EXPECT_EQ(nine.Character(110), nullptr);  // its DefineSprite sat at level 9
}

TEST(Sprites, ErrorsNameEveryEnclosingSprite) {
  // A shape body with nothing but its id, 7: the id is there to be named in the message, and the
  // next read runs out of data.
  std::string badShape = SwfTag(2, std::string("\x07\x00", 2));
  auto m = parse(DefineSprite(5, 1, DefineSprite(6, 1, badShape + End()) + End()));
  ASSERT_FALSE(m);
  EXPECT_EQ(m.error().Message(), "sprite 5: sprite 6: shape 7: swf: truncated data");
  // Each enclosing sprite adds its prefix by wrapping, so the original error can still be
  // recognised.
  EXPECT_TRUE(m.error().Is(ErrTruncated()));

  // The sprite's first tag claims 16 bytes and has none. As at file level, a first tag cut short
  // is an error.
  auto cut = parse(DefineSprite(8, 1, std::string("\x3F\x03\x10\x00\x00\x00", 6)));
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.error().Message(), "sprite 8: swf: truncated data");
}

TEST(Sprites, ShortBodiesDefineNothing) {
  // A sprite body one byte short of its id and frame count, and two bitmap tags too short to hold
  // an id. None of them adds a dictionary entry or fails the movie.
  Movie m = mustParse(SwfTag(39, std::string("\x05\x00\x01", 3)) + SwfTag(21, std::string("\x06", 1)) + SwfTag(36, "") +
                      ShowFrame());
  EXPECT_TRUE(m.Characters().empty());
}

TEST(Sprites, LaterDefinitionReplacesEarlier) {
  Movie m = mustParse(square(3) + DefineSprite(3, 1, ShowFrame() + End()));
  const Character* c = m.Character(3);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<const swf::Sprite>>(*c));
}

TEST(Bounds, OfTimelines) {
  // Sine and cosine of 45 degrees. The corners of the square with half-size 10 land about 14.14
  // from the centre on the axes, which rounds outward to 15.
  const double s = std::sqrt(0.5);
  struct Case {
    const char* name;
    std::string tags;
    Rect bounds;
  };
  // Things without bounds, such as bitmaps, missing ids and sprites without frames, add nothing.
  // In the nested case the square doubles to 200 either way and then moves by 1000, giving 800 to
  // 1200.
  const Case cases[] = {
      {"empty", "", {0, 0, 0, 0}},
      {"bitmaps only", DefineBitsJPEG2(2, "x") + place(2, 1) + ShowFrame(), {0, 0, 0, 0}},
      {"missing character", place(40, 1) + ShowFrame(), {0, 0, 0, 0}},
      {"translated square", square(1) + place(1, 1, {1, 0, 0, 1, 50, -10}) + ShowFrame(), {-50, 150, -110, 90}},
      {"every frame counts",
       square(1) + place(1, 1) + ShowFrame() + RemoveObject2(1) + place(1, 2, {1, 0, 0, 1, 300, 0}) + ShowFrame(),
       {-100, 400, -100, 100}},
      {"rotated widens outward", square(1, 10) + place(1, 1, {s, s, -s, s, 0, 0}) + ShowFrame(), {-15, 15, -15, 15}},
      {"nested sprite",
       square(1) + DefineSprite(2, 1, place(1, 1, {2, 0, 0, 2, 0, 0}) + ShowFrame() + End()) +
           place(2, 1, {1, 0, 0, 1, 1000, 0}) + ShowFrame(),
       {800, 1200, -200, 200}},
      {"sprite without frames", DefineSprite(2, 0, End()) + place(2, 1) + ShowFrame(), {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Movie m = mustParse(c.tags);
    EXPECT_EQ(m.TimelineBounds(m.Root), c.bounds) << c.name;
  }
}

TEST(Bounds, MorphUnion) {
  SwfMorph morph;
  morph.id = 3;
  morph.startBounds = {-10, 10, 0, 50};
  morph.endBounds = {0, 80, -20, 5};
  Movie m = mustParse(DefineMorphShape(false, morph) + place(3, 1) + ShowFrame());
  // Each side comes from whichever end reaches further: left and bottom YMax from the start, right
  // and YMin from the end.
  EXPECT_EQ(m.TimelineBounds(m.Root), (Rect{-10, 80, -20, 50}));
}

TEST(Bounds, SelfPlacingSpriteIsFinite) {
  // Sprite 2 shows the square and, scaled down and moved, itself.
  std::string self = place(1, 1) + place(2, 2, {0.5, 0, 0, 0.5, 100, 0}) + ShowFrame() + End();
  // Each level maps the right edge x to 100 + x / 2, so it goes 100, 150, 175 and closes in on
  // 200. The test allows any value below 300, leaving the recursion limit free to change.
  Movie m = mustParse(square(1) + DefineSprite(2, 1, self) + place(2, 1) + ShowFrame());
  Rect r = m.TimelineBounds(m.Root);
  EXPECT_EQ(r.XMin, -100);
  EXPECT_GT(r.XMax, 100);
  EXPECT_LT(r.XMax, 300);
  EXPECT_EQ(r.YMin, -100);
}

TEST(Bounds, HugeScalesClampInsteadOfOverflowing) {
  std::string big = DefineShape(1, 1, {-(1 << 28), 1 << 28, -(1 << 28), 1 << 28}, {}, {});
  // 2^28 times 16000 is about 4.3e12, far beyond the 32-bit range, so all four sides must end at
  // its limits.
  Movie m = mustParse(big + place(1, 1, {16000, 0, 0, 16000, 0, 0}) + ShowFrame());
  EXPECT_EQ(m.TimelineBounds(m.Root), (Rect{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}));
}

TEST(Limits, FrameSnapshotsHaveABudget) {
  // A few hundred kilobytes of placements and ShowFrames would otherwise
  // ask for gigabytes of frame snapshots.
  std::string tags;
  // The frames together would hold 2000 times 50000, or 100 million, objects if each ShowFrame
  // copied the display list.
  for (int d = 1; d <= 2000; ++d) tags += place(1, uint16_t(d));
  for (int f = 0; f < 50000; ++f) tags += ShowFrame();
  auto m = parse(tags);
  ASSERT_FALSE(m);
  EXPECT_EQ(m.error().Message(), "swf: movie too large");

  // Empty frames cost memory too.
  std::string empty;
  for (int f = 0; f < 6'000'000; ++f) empty += ShowFrame();
  auto e = parse(empty);
  ASSERT_FALSE(e);
  EXPECT_TRUE(e.error().Is(ErrTooLarge()));
}

// Files kept in testdata/: a full character movie, plain and compressed,
// and the damaged and hostile inputs every reader of outside files meets.
// They also seed the fuzz target.
TEST(Parse, KeptFiles) {
  struct Case {
    const char* file;
    const char* error;  // empty: parses
    int badBitmaps;     // bitmaps whose decoding fails
  };
  // Bitmaps are decoded on first use, so files with damaged pixel data still parse and are counted
  // through badBitmaps instead of an error text.
  const Case cases[] = {
      {"character.swf", "", 0},
      {"character_compressed.swf", "", 0},
      {"zws_signature.swf", "swf: unknown signature \"ZWS\"", 0},
      {"cws_garbage.swf", "zlib: invalid header", 0},
      {"first_tag_past_end.swf", "swf: truncated data", 0},
      {"lossless_huge_header.swf", "", 1},
      {"lossless_over_cap.swf", "", 1},
      {"short_bodies.swf", "", 0},
      {"snapshot_bomb.swf", "swf: movie too large", 0},
      {"self_sprite.swf", "", 0},
      {"morph_offset_past_end.swf", "morph 5: swf: truncated data", 0},
      {"unknown_fill_kind.swf", "shape 9: swf: truncated data", 0},
      {"deep_sprites.swf", "", 0},
      {"bad_filter.swf", "", 0},
      {"sprite_error.swf", "sprite 5: sprite 6: shape 7: swf: truncated data", 0},
      {"corrupt_bitmaps.swf", "", 4},
  };
  for (const Case& c : cases) {
    auto data = base::ReadFile(std::string(BRENLO_TESTDATA) + "/" + c.file);
    ASSERT_TRUE(data) << data.error().Message();
    auto m = Parse(std::string_view(*data));
    if (*c.error) {
      ASSERT_FALSE(m) << c.file;
      EXPECT_EQ(m.error().Message(), c.error) << c.file;
      continue;
    }
    ASSERT_TRUE(m) << c.file << ": " << m.error().Message();
    int bad = 0;
    for (const auto& [id, ch] : m->Characters()) {
      // Image() is what triggers the decoding; a false result adds one to the count.
      if (auto b = std::get_if<std::shared_ptr<const Bitmap>>(&ch)) bad += !(*b)->Image();
    }
    EXPECT_EQ(bad, c.badBitmaps) << c.file;
  }
}

TEST(Parse, CharacterMovie) {
  auto data = base::ReadFile(std::string(BRENLO_TESTDATA) + "/character.swf");
  ASSERT_TRUE(data);
  auto m = Parse(std::string_view(*data));
  ASSERT_TRUE(m);
  const swf::Sprite* s = m->Sprite("staticR");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Timeline.Colors, (std::map<std::string, int>{{"body", 1}, {"cape", 2}}));
  EXPECT_EQ(s->Timeline.Frames.size(), 2u);
  EXPECT_EQ(m->Sprite("walkR")->Timeline.Stop, 3);
  // Equal boxes mean that the root's placements leave the sprite's extent unchanged and add
  // nothing outside it.
  EXPECT_EQ(m->TimelineBounds(s->Timeline), m->TimelineBounds(m->Root));
}

}  // namespace
}  // namespace swf
