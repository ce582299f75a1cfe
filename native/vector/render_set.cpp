// The pose words, their clips and the frames they store in each direction.
#include "native/vector/render_set.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "native/actors/complete.h"
#include "native/raster/path.h"

namespace vector {
namespace {

// Renders the poses of a movie into an actors::Set that holds frames for eight directions.
// RenderSet drives one setRenderer through the pose words. For each word, find collects the clips,
// directions decides which directions each clip serves, and renderClip draws the frames and hands
// the visible ones to store. Idle ends up with a single frame per direction, while the other words
// build lists in playing order.
constexpr int maxFrames = 48;
constexpr int maxSide = 1024;
// The clip letter of each direction; 3, 4 and 7 show their clip mirrored.
constexpr std::string_view directionLetters = "SRFRSLBL";
// The order is a preference: find adds clips in this order, and directions without a clip of their
// own take the first one found.
constexpr std::string_view clipLetters = "RSLFB";

// Depends on the direction alone, so a clip borrowed from another letter is flipped here as well.
bool mirrored(int d) { return d == 3 || d == 4 || d == 7; }

// Borrows its timeline from the movie, which must outlive it.
struct clip {
  char suffix;
  const swf::Timeline* timeline;  // a sprite's, or the root's
  bool root;
};

enum class word { idle, walk, run, sit };

struct wordInfo {
  word w;
  std::string_view name;
};

// One pixel with non-zero alpha is enough; an image without pixels counts as blank.
bool visible(const imaging::Image& img) {
  for (int y = 0; y < img.Height(); ++y) {
    const uint8_t* row = img.Data() + size_t(y) * size_t(img.Stride());
    for (int x = 0; x < img.Width(); ++x) {
      if (row[size_t(x) * 4 + 3]) return true;
    }
  }
  return false;
}

// Column x moves to Width - 1 - x, so in a 48-pixel image column 26 lands on 21. The canvas
// reaches equally far left and right of the foot point, which therefore stays in place.
imaging::Image mirror(const imaging::Image& src) {
  auto out = imaging::MutableImage::NewForOverwrite(base::Rectangle::Rect(0, 0, src.Width(), src.Height()));
  for (int y = 0; y < src.Height(); ++y) {
    const uint8_t* from = src.Data() + size_t(y) * size_t(src.Stride());
    uint8_t* to = out->Row(y);
    for (int x = 0; x < src.Width(); ++x) std::memcpy(to + size_t(src.Width() - 1 - x) * 4, from + size_t(x) * 4, 4);
  }
  return out->Freeze();
}

// The frames a clip is rendered for.
int frameCount(const swf::Movie& m, const swf::Timeline& t, word w) {
  // Later code takes Frames.front() and a remainder by the frame count, so an empty timeline must
  // end here.
  if (t.Frames.empty()) return 0;
  if (w == word::sit) {
    // The sitting animation plays the first long nested sprite up to its stop.
    for (const swf::Object& o : t.Frames.front()) {
      const swf::Character* c = m.Character(o.Char);
      auto s = c ? std::get_if<std::shared_ptr<const swf::Sprite>>(c) : nullptr;
      if (s && (*s)->Timeline.Frames.size() >= 2 && (*s)->Timeline.Stop > 0) return (*s)->Timeline.Stop;
    }
    return 1;
  }
  if (t.Frames.size() != 1) return int(t.Frames.size());
  // A one-frame clip animates in the sprites it places.
  int g = 1;
  for (const swf::Object& o : t.Frames.front()) {
    const swf::Character* c = m.Character(o.Char);
    if (auto s = c ? std::get_if<std::shared_ptr<const swf::Sprite>>(c) : nullptr) {
      // The longest directly placed sprite sets the length; shorter ones do not cut it.
      g = std::max(g, int((*s)->Timeline.Frames.size()));
    }
  }
  return g;
}

// Frame l of a clip: a one-frame timeline runs its nested sprites instead.
base::Result<imaging::Image> renderFrame(const swf::Movie& m, const swf::Timeline& t, int l, const swf::Rect& area,
                                         int density, const raster::Colors& colors, raster::Work& work) {
  if (t.Frames.size() == 1) return raster::Render(m, t, 0, l, area, density, colors, work);
  // The remainder lets a front layer shorter than its clip repeat: with 4 frames, l = 5 shows
  // frame 1. The timeline must not be empty.
  return raster::Render(m, t, int(l % int(t.Frames.size())), 0, area, density, colors, work);
}

// Keeps references to the movie and to the set it fills, so both must outlive it.
class setRenderer {
 public:
  setRenderer(const swf::Movie& m, int gfx, int zoom, const raster::Colors& colors, int64_t clipWork, actors::Set& s)
      : m_(m), gfx_(gfx), zoom_(zoom), colors_(colors), clipWork_(clipWork), s_(s) {}

  base::Result<> render(wordInfo w) {
    if (w.w == word::sit && !IsPlayer(gfx_)) return {};
    std::vector<clip> clips = find(w);
    // A word without clips leaves its lists empty and is no error.
    for (const clip& c : clips) TRY(renderClip(w, c, clips));
    return {};
  }

 private:
  const swf::Sprite* sprite(std::string_view name) const { return m_.Sprite(name); }

  std::vector<clip> find(wordInfo w) const {
    std::vector<clip> clips;
    for (char letter : clipLetters) {
      const std::string l(1, letter);
      // Names are tried per letter: the plain word, then "Static" for idle only, then the "_Back"
      // form. If the sprite found has no frames, the letter is dropped without trying the next
      // name.
      const swf::Sprite* s = sprite(std::string(w.name) + l);
      if (!s && w.w == word::idle) s = sprite("Static" + l);
      if (!s) s = sprite(std::string(w.name) + l + "_Back");
      if (s && !s->Timeline.Frames.empty()) clips.push_back({letter, &s->Timeline, false});
    }
    if (clips.empty() && w.w == word::idle) clips.push_back({'R', &m_.Root, true});
    return clips;
  }

  // The directions that take the frames of clip c.
  std::vector<int> directions(wordInfo w, const clip& c, const std::vector<clip>& clips) const {
    std::vector<int> out;
    for (int d = 0; d < 8; ++d) {
      // Sitting fills the odd directions only.
      if (w.w == word::sit && d % 2 == 0) continue;
      const char letter = directionLetters[size_t(d)];
      auto own = std::find_if(clips.begin(), clips.end(), [&](const clip& k) { return k.suffix == letter; });
      // For graphics that are not players, a run is not borrowed from another letter; the
      // direction stays empty.
      if (w.w == word::run && !IsPlayer(gfx_) && own == clips.end()) continue;
      const clip& of = own != clips.end() ? *own : clips.front();
      // Compares addresses, so c must be an element of clips and not a copy. With walk clips R and
      // L, L takes directions 5 and 7 and R takes the other six.
      if (&of == &c) out.push_back(d);
    }
    return out;
  }

  base::Result<> renderClip(wordInfo w, const clip& c, const std::vector<clip>& clips) {
    swf::Rect bounds = c.root ? m_.Bounds : m_.TimelineBounds(*c.timeline);
    const swf::Sprite* front = sprite(std::string(w.name) + c.suffix + "_Front");
    if (front) {
      const swf::Rect f = m_.TimelineBounds(front->Timeline);
      // Both layers are drawn on one canvas, so it is sized for the union of their bounds.
      bounds = {std::min(bounds.XMin, f.XMin), std::max(bounds.XMax, f.XMax), std::min(bounds.YMin, f.YMin),
                std::max(bounds.YMax, f.YMax)};
    }
    const canvasSize cs = canvasFor(bounds, zoom_);
    // In twips, 20 to a pixel: 2H wide and 4Q high, with the foot point 3Q below the top. H = 24
    // and Q = 16 give 48 x 64 pixels at density 1.
    const swf::Rect area{-20 * cs.H, 20 * cs.H, -60 * cs.Q, 20 * cs.Q};
    const int frames = std::min(frameCount(m_, *c.timeline, w.w), maxFrames);
    const std::vector<int> dirs = directions(w, c, clips);
    imaging::Image lastVisible;
    // Each frame is bounded by the frame limit; together, up to 48 of
    // them and their front layers, by the clip's.
    raster::Work work{clipWork_};
    for (int l = 0; l < frames; ++l) {
      TRY_ASSIGN(imaging::Image img, renderFrame(m_, *c.timeline, l, area, cs.density, colors_, work));
      if (front && !front->Timeline.Frames.empty()) {
        TRY_ASSIGN(imaging::Image over, renderFrame(m_, front->Timeline, l, area, cs.density, colors_, work));
        img = layered(img, over);
      }
      // Blank frames are dropped, so a stored list can be shorter than frames.
      if (!visible(img)) continue;
      if (w.w != word::idle) {
        store(w, img, cs, dirs);
      } else if (l == 0) {
        store(w, img, cs, dirs);
        // One standing frame is enough, so the rest of the clip is not rendered.
        return {};
      } else {
        lastVisible = img;
      }
    }
    // A standing pose whose first frame is blank takes its last visible one.
    if (w.w == word::idle && !lastVisible.Empty()) store(w, lastVisible, cs, dirs);
    return {};
  }

  // Walks the front image by the size of the back one, so both must come from the same area and
  // density.
  static imaging::Image layered(const imaging::Image& back, const imaging::Image& front) {
    imaging::MutableImage out = imaging::MutableImage::From(back);
    for (int y = 0; y < out.Height(); ++y) {
      raster::Over(out.Row(y), front.Data() + size_t(y) * size_t(front.Stride()), out.Width());
    }
    return out.Freeze();
  }

  void store(wordInfo w, const imaging::Image& img, const canvasSize& cs, const std::vector<int>& dirs) {
    imaging::Image flipped;
    for (int d : dirs) {
      // The mirror image is made at the first direction that needs it, then shared by the others.
      if (mirrored(d) && flipped.Empty()) flipped = mirror(img);
      const actors::Frame f{mirrored(d) ? flipped : img, double(-cs.H), double(-3 * cs.Q), double(cs.density)};
      switch (w.w) {
        // Idle is overwritten, whereas the other words append, so calls must come in frame order.
        case word::idle: s_.Idle[size_t(d)] = f; break;
        case word::walk: s_.Walk[size_t(d)].push_back(f); break;
        case word::run: s_.Run[size_t(d)].push_back(f); break;
        case word::sit: s_.Sit[size_t(d)].push_back(f); break;
      }
    }
  }

  const swf::Movie& m_;
  int gfx_, zoom_;
  raster::Colors colors_;
  int64_t clipWork_;
  actors::Set& s_;
};

}  // namespace

bool IsPlayer(int gfx) { return gfx >= 10 && gfx <= 121 && (gfx % 10 == 0 || gfx % 10 == 1); }

canvasSize canvasFor(const swf::Rect& b, int zoom) {
  canvasSize c;
  // Widened to 64 bits so that negating the lowest 32-bit value cannot overflow. Bounds of -700 to
  // 400 give 700 / 20 + 3 = 38.
  c.H = int(std::clamp<int64_t>(std::max(-int64_t(b.XMin), int64_t(b.XMax)) / 20 + 3, 24, 160));
  // The canvas has three units above the foot point and one below, hence 60 and 20. YMin -3000 and
  // YMax 200 give max(10, 50) + 3 = 53.
  c.Q = int(std::clamp<int64_t>(std::max(int64_t(b.YMax) / 20, -int64_t(b.YMin) / 60) + 3, 16, 96));
  // A zoom of zero or less counts as 1. The loop then halves: 8 on a canvas 384 high goes to 4
  // (1536) and stops at 2 (768).
  c.density = std::max(zoom, 1);
  while (c.density > 1 && int64_t(c.density) * std::max(2 * c.H, 4 * c.Q) > maxSide) c.density /= 2;
  return c;
}

base::Result<actors::Set> RenderSet(const swf::Movie& m, int gfx, int zoom, bool animated, const raster::Colors& colors,
                                    int64_t clipWork) {
  actors::Set s;
  setRenderer r(m, gfx, zoom, colors, clipWork, s);
  TRY(r.render({word::idle, "static"}));
  if (animated) {
    TRY(r.render({word::walk, "walk"}));
    TRY(r.render({word::run, "run"}));
    TRY(r.render({word::sit, "emote1"}));
  }
  // Runs after all the words, on the set as a whole; an error from any step returns no set at all.
  TRY(actors::Complete(s));
  return s;
}

}  // namespace vector
