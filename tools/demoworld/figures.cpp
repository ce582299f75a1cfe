/*
 * Poses simple figures in three dimensions and turns them into layered, flat character movies. For
 * each gait, view and frame, humanFrame or larvaFrame places body points, project flattens them,
 * and placed or limb turns the result into part matrices. Each placement carries a depth that clip
 * uses to fix the paint order and then drops. Placements name their parts by enum value, so the
 * part list handed to CharacterMovie must use the same indexes. Characters gathers the finished
 * movies under their gfx numbers.
 */
#include "tools/demoworld/figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "testkit/character_movie.h"

namespace demoworld {
namespace {

using testkit::CharacterClip;
using testkit::CharacterPart;
using testkit::CharacterPlacement;
using testkit::SwfColor;

constexpr double pi = std::numbers::pi;

// A point of the figure: a to its own right, b forward, h above the ground.
struct body {
  double a = 0, b = 0, h = 0;
};

struct screen {
  // y grows downwards, and a greater depth is nearer to the viewer, so it is painted later.
  double x = 0, y = 0, depth = 0;
};

// The camera looks down on the map a little, so nearer points sit lower.
// theta turns the figure: 0 faces the viewer, 90 faces right.
screen project(body p, double theta) {
  // The point {2, 10, 5} at theta 0 gives x -2, depth 10 and y -5 + 3 = -2: the figure's own right
  // lands on the viewer's left. At 90 forward becomes x 10, depth is 2 and y is -4.4.
  const double c = std::cos(theta * pi / 180), s = std::sin(theta * pi / 180);
  const double depth = p.a * s + p.b * c;
  return {-p.a * c + p.b * s, -p.h + depth * 0.3, depth};
}

// Flash matrices hold their offsets in twips, 20 to the pixel, hence the factor and the rounding.
testkit::SwfMatrix placed(double x, double y, double sx = 1, double sy = 1) {
  return {sx, 0, 0, sy, int32_t(std::lround(x * 20)), int32_t(std::lround(y * 20))};
}

// A limb part (its long axis vertical, centred on its origin) stretched from
// one projected point to another.
testkit::SwfMatrix limb(screen from, screen to, double length) {
  // The floor keeps the divisions below defined when both ends project to the same point.
  const double dx = to.x - from.x, dy = to.y - from.y, len = std::max(std::hypot(dx, dy), 1e-6);
  // A limb pointing at the camera keeps at least 0.3 of its length: one of length 17 seen as 3.4
  // long would scale by 0.2 and gets 0.3.
  const double ux = dx / len, uy = dy / len, s = std::max(len / length, 0.3);
  // The part's vertical axis is turned onto the line between the points and scaled by s, while the
  // cross axis stays a unit vector, so the limb keeps its thickness. The offset is the midpoint in
  // twips: half the sum times 20.
  return {
      uy, -ux, ux * s, uy * s, int32_t(std::lround((from.x + to.x) * 10)), int32_t(std::lround((from.y + to.y) * 10))};
}

// A placement with its depth; frames draw far parts first.
struct drawn {
  // Not always a projected depth: humanFrame also uses fixed layer numbers.
  double depth;
  CharacterPlacement at;
};

CharacterClip clip(std::string name, std::vector<std::vector<drawn>> frames) {
  CharacterClip c{std::move(name), {}};
  for (std::vector<drawn>& f : frames) {
    // Equal depths keep the order they were pushed in. The two legs of a standing front view tie
    // this way, and an unstable sort could swap them.
    std::stable_sort(f.begin(), f.end(), [](const drawn& l, const drawn& r) { return l.depth < r.depth; });
    std::vector<CharacterPlacement> out;
    for (const drawn& d : f) out.push_back(d.at);
    c.frames.push_back(std::move(out));
  }
  return c;
}

// The views of the clip letters: side, front three-quarter, front, back
// three-quarter, back.
struct view {
  char letter;
  double theta;
};
// Forward goes to x = b * sin(theta), so 45 looks towards the viewer and to the right, 225 away
// and to the left.
constexpr view views[] = {{'S', 90}, {'R', 45}, {'F', 0}, {'L', 225}, {'B', 180}};

// How a gait moves the figure.
struct gait {
  const char* word;
  int frames;
  double legSwing, armSwing;  // degrees
  // In humanFrame bob is the greatest rise of the body, and lean pushes the head forward in full,
  // with the shoulders, chest and waist taking 0.8, 0.6 and 0.4 of it.
  double bob, lean;           // movie pixels
};
constexpr gait standing{"static", 1, 0, 0, 0, 0};
constexpr gait walking{"walk", 8, 26, 22, 1.0, 0.5};
constexpr gait running{"run", 6, 42, 38, 2.0, 3};

// Part indexes of the humanoid.
enum humanPart : size_t { shadow, leg, foot, torso, belt, arm, hand, head, eye, hair, tail, brim, crown };

struct humanLook {
  // The head colour also paints the hands, and limbs paints both arms and legs.
  SwfColor head, body, limbs;
  bool ponytail = false;
  bool hat = false;
};

// Full lengths, shared by the part shapes, which take half of them, and by the poses. limb
// measures its stretch against the same number, so the two must change together.
constexpr double legLength = 17, armLength = 14;

std::vector<CharacterPart> humanParts(const humanLook& k) {
  const SwfColor rim{46, 34, 40, 255};
  // One entry for each humanPart value; a new value needs a larger size here, or its index runs
  // past the end. The number after a colour is the recolouring slot: 1 for head and hands, 2 for
  // the torso, 3 for arms and legs.
  std::vector<CharacterPart> p(13);
  p[shadow] = {11, 4, {0, 0, 0, 70}};
  p[leg] = {3.2, legLength / 2, k.limbs, 3, 1, rim};
  p[foot] = {3.6, 2.3, {70, 48, 36, 255}, 0, 0.8, rim};
  p[torso] = {8, 10, k.body, 2, 1, rim};
  p[belt] = {8.2, 1.6, {84, 56, 34, 255}};
  p[arm] = {2.6, armLength / 2, k.limbs, 3, 1, rim};
  p[hand] = {2.5, 2.5, k.head, 1, 0.8, rim};
  p[head] = {9.5, 9.5, k.head, 1, 1, rim};
  p[eye] = {1.3, 1.9, {32, 26, 38, 255}};
  p[hair] = {7, 3.6, {92, 58, 36, 255}, 0, 0.8, rim};
  p[tail] = {3.4, 4.4, {92, 58, 36, 255}, 0, 0.8, rim};
  p[brim] = {13, 4, {214, 180, 96, 255}, 0, 0.8, rim};
  p[crown] = {6.5, 5, {198, 160, 78, 255}, 0, 0.8, rim};
  return p;
}

std::vector<drawn> humanFrame(const humanLook& k, view v, const gait& g, int i) {
  // Frame g.frames would equal frame 0, so the cycle loops without a doubled pose. Frame 2 of the
  // 8 walking ones has phase pi / 2: swing is 1 and the legs stand 26 degrees apart from vertical.
  const double phase = 2 * pi * i / g.frames;
  // The rise runs at twice the phase, so the body lifts once for each step, highest when the legs
  // are spread widest.
  const double swing = std::sin(phase), up = g.bob * (0.5 - 0.5 * std::cos(2 * phase));
  // Width factor of the torso by view: 1 from the front or back, 0.7 from the side, about 1.2 at
  // three quarters.
  const double th = v.theta, widen = std::abs(std::cos(th * pi / 180)) + 0.7 * std::abs(std::sin(th * pi / 180));
  std::vector<drawn> out;
  out.push_back({-1e9, {shadow, placed(0, 0)}});

  for (int side : {1, -1}) {
    // Each leg swings against the arm of its own side.
    const double legAngle = side * g.legSwing * swing * pi / 180;
    const body hip{side * 3.5, 0, 18 + up};
    const body toe{hip.a, hip.b + legLength * std::sin(legAngle), hip.h - legLength * std::cos(legAngle)};
    const screen h = project(hip, th), t = project(toe, th);
    // Legs are pushed back by 0.5 and arms forward by 0.5, so from the front, where both lie at
    // depth 0, the legs go behind the torso and the arms before it.
    const double legDepth = (h.depth + t.depth) / 2 - 0.5;
    out.push_back({legDepth, {leg, limb(h, t, legLength)}});
    // The foot sits a little ahead of the leg's end and is held at least 1 above the ground.
    const screen f = project({toe.a, toe.b + 1.5, std::max(toe.h, 1.0)}, th);
    out.push_back({legDepth + 0.01, {foot, placed(f.x, f.y, 0.6 + 0.4 * std::abs(std::sin(th * pi / 180)))}});

    const double armAngle = -side * g.armSwing * swing * pi / 180;
    const body shoulder{side * 8.5, g.lean * 0.8, 34 + up};
    const body fist{shoulder.a + side * 0.8, shoulder.b + armLength * std::sin(armAngle),
                    shoulder.h - armLength * std::cos(armAngle)};
    const screen s = project(shoulder, th), e = project(fist, th);
    const double armDepth = (s.depth + e.depth) / 2 + 0.5;
    out.push_back({armDepth, {arm, limb(s, e, armLength)}});
    out.push_back({armDepth + 0.01, {hand, placed(e.x, e.y)}});
  }

  const screen chest = project({0, g.lean * 0.6, 27 + up}, th);
  // The torso sorts at a fixed 0, not at its own depth, so that leaning doesn't move it past the
  // limbs. From the side the near arm comes out positive and the far one negative.
  out.push_back({0, {torso, placed(chest.x, chest.y, widen)}});
  const screen waist = project({0, g.lean * 0.4, 19.5 + up}, th);
  out.push_back({0.1, {belt, placed(waist.x, waist.y, widen)}});

  const body centre{0, g.lean, 45 + up};
  const screen face = project(centre, th);
  // From here on the depths are fixed layers: 49 and up lies far above what the limbs reach, so
  // the head parts cover the body whatever the pose.
  out.push_back({50, {head, placed(face.x, face.y)}});
  for (int side : {1, -1}) {
    // The eye is about 8.9 from the head's centre, which is the greatest depth difference and
    // gives full size. From the front both show at about 0.96, from the side only the near one, at
    // about 0.72.
    const body e{side * 3.4, centre.b + 8.2, centre.h + 1};
    const screen p = project(e, th);
    // Only the eyes on the side of the head that faces the viewer show.
    if (p.depth - face.depth > 1)
      out.push_back({60, {eye, placed(p.x, p.y, 0.55 + 0.45 * (p.depth - face.depth) / 8.9)}});
  }
  const screen top = project({0, centre.b - 3, centre.h + 7}, th);
  if (k.hat) {
    const screen b = project({0, centre.b, centre.h + 6}, th), c = project({0, centre.b - 0.5, centre.h + 10}, th);
    out.push_back({70, {brim, placed(b.x, b.y)}});
    out.push_back({71, {crown, placed(c.x, c.y, widen * 0.9)}});
  } else {
    out.push_back({55, {hair, placed(top.x, top.y, widen * 0.9)}});
  }
  if (k.ponytail) {
    // Taking off half of up makes the tail rise half as far as the head, from 44 to 44.5 in a
    // walk.
    const screen t = project({0, centre.b - 9.5, centre.h - 1 - up * 0.5}, th);
    // Behind the head unless the back of the head faces the viewer.
    out.push_back({t.depth > face.depth ? 56.0 : 49.0, {tail, placed(t.x, t.y)}});
  }
  return out;
}

std::string humanMovie(const humanLook& k, bool animated) {
  std::vector<CharacterClip> clips;
  for (const gait* g : {&standing, &walking, &running}) {
    // Without animation the movie holds just the five standing clips.
    if (!animated && g != &standing) continue;
    for (view v : views) {
      std::vector<std::vector<drawn>> frames;
      for (int i = 0; i < g->frames; ++i) frames.push_back(humanFrame(k, v, *g, i));
      clips.push_back(clip(std::string(g->word) + v.letter, std::move(frames)));
    }
  }
  return testkit::CharacterMovie(humanParts(k), clips);
}

// The larva: four round segments behind a head, inching along by lifting
// its segments one after another.
enum larvaPart : size_t { larvaShadow, segment, larvaHead, feeler, larvaEye, knob };

std::vector<drawn> larvaFrame(view v, const gait& g, int i) {
  const double th = v.theta;
  std::vector<drawn> out;
  out.push_back({-1e9, {larvaShadow, placed(0, 0)}});
  const double bs[] = {-12, -6, 0};
  for (int k = 0; k < 3; ++k) {
    // A sine wave runs from the rear segment to the front, each one 0.9 radians later. Its
    // negative half is cut to 0, so a segment rests on the ground until its turn.
    const double lift = g.frames > 1 ? g.bob * 2 * std::max(0.0, std::sin(2 * pi * i / g.frames - k * 0.9)) : 0;
    const screen s = project({0, bs[k], 5.5 + lift}, th);
    out.push_back({s.depth, {segment, placed(s.x, s.y, 1 - 0.06 * (2 - k), 1 - 0.06 * (2 - k))}});
  }
  const double nod = g.frames > 1 ? g.bob * std::sin(2 * pi * i / g.frames) : 0;
  const body centre{0, 7, 8 + nod};
  const screen face = project(centre, th);
  out.push_back({face.depth, {larvaHead, placed(face.x, face.y)}});
  for (int side : {1, -1}) {
    const screen root = project({side * 2.5, centre.b + 1, centre.h + 5}, th);
    const screen tip = project({side * 4.5, centre.b + 3, centre.h + 13}, th);
    // The face depth cancels out: the feeler sorts by its root plus 0.2. From the front that is
    // 8.2 against the head's 7, from behind -7.8 against -7, so it passes behind the head.
    const double d = face.depth + (root.depth - face.depth) + 0.2;
    out.push_back({d, {feeler, limb(root, tip, 9)}});
    out.push_back({d + 0.01, {knob, placed(tip.x, tip.y)}});
    const screen e = project({side * 2.8, centre.b + 5.8, centre.h + 1}, th);
    if (e.depth - face.depth > 1) out.push_back({face.depth + 10, {larvaEye, placed(e.x, e.y)}});
  }
  return out;
}

std::string larvaMovie() {
  const SwfColor rim{30, 36, 70, 255};
  std::vector<CharacterPart> parts(6);
  parts[larvaShadow] = {15, 5, {0, 0, 0, 70}};
  parts[segment] = {6.5, 6.5, {74, 132, 222, 255}, 2, 1, rim};
  parts[larvaHead] = {7.5, 7, {104, 170, 244, 255}, 1, 1, rim};
  parts[feeler] = {1.1, 4.5, {44, 62, 146, 255}, 3};
  parts[larvaEye] = {1.4, 2, {20, 20, 40, 255}};
  parts[knob] = {1.8, 1.8, {44, 62, 146, 255}, 3};
  // larvaFrame reads only the frame count and bob, so the swings and the lean stay 0.
  const gait creep{"walk", 8, 0, 0, 1.2, 0}, dash{"run", 6, 0, 0, 2.0, 0};
  std::vector<CharacterClip> clips;
  for (const gait* g : {&standing, &creep, &dash}) {
    for (view v : views) {
      std::vector<std::vector<drawn>> frames;
      for (int i = 0; i < g->frames; ++i) frames.push_back(larvaFrame(v, *g, i));
      clips.push_back(clip(std::string(g->word) + v.letter, std::move(frames)));
    }
  }
  return testkit::CharacterMovie(parts, clips);
}

}  // namespace

std::vector<Character> Characters() {
  std::vector<Character> out = {
      {10, true, humanMovie({{240, 200, 165, 255}, {60, 120, 200, 255}, {110, 80, 55, 255}}, true)},
      {11, true, humanMovie({{245, 205, 175, 255}, {200, 80, 120, 255}, {90, 60, 45, 255}, true}, true)},
      {20, true, humanMovie({{236, 196, 150, 255}, {70, 150, 80, 255}, {120, 96, 60, 255}}, true)},
      {21, true, humanMovie({{240, 204, 170, 255}, {130, 90, 190, 255}, {80, 64, 52, 255}, true}, true)},
      {1563, true, larvaMovie()},
      {9001, false, humanMovie({{235, 195, 160, 255}, {150, 60, 60, 255}, {90, 70, 50, 255}, false, true}, false)},
  };
  // The other classes' bodies stand for the creation form, each in its
  // class's coat.
  constexpr SwfColor coats[10] = {{120, 80, 160, 255},  {60, 60, 70, 255},  {170, 150, 60, 255}, {200, 60, 60, 255},
                                  {230, 200, 210, 255}, {160, 40, 30, 255}, {60, 140, 80, 255},  {40, 110, 60, 255},
                                  {120, 20, 40, 255},   {150, 100, 60, 255}};
  // The gfx number is ten times the class plus the sex, so class 12 with sex 1 gives 121 and takes
  // coats[9].
  for (int c = 3; c <= 12; ++c) {
    for (int sex = 0; sex < 2; ++sex) {
      const humanLook look{{240, 202, 168, 255}, coats[c - 3], {96, 72, 50, 255}, sex == 1};
      out.push_back({c * 10 + sex, false, humanMovie(look, false)});
    }
  }
  return out;
}

}  // namespace demoworld
