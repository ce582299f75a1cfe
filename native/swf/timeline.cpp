/*
 * Builds a Timeline from tag bodies: placing and removing tags edit a display list keyed by depth,
 * and ShowFrame copies that list out as a frame. Definitions, JPEG tables and export names go into
 * the movie, which the root and its sprites share, while frames, labels, colors and the stop frame
 * belong to the timeline being read. A sprite tag calls read again on its own body with a fresh
 * list but the same budget, so nesting does not widen the limit.
 */
#include "native/swf/timeline.h"

#include <vector>

#include "internal/base/format.h"
#include "native/swf/actions.h"
#include "native/swf/tags.h"

namespace swf {
namespace {

enum : int {
  tagShowFrame = 1,
  tagDefineShape = 2,
  tagPlaceObject = 4,
  tagRemoveObject = 5,
  tagDefineBits = 6,
  tagJPEGTables = 8,
  tagDoAction = 12,
  tagDefineBitsLossless = 20,
  tagDefineBitsJPEG2 = 21,
  tagDefineShape2 = 22,
  tagPlaceObject2 = 26,
  tagRemoveObject2 = 28,
  tagDefineShape3 = 32,
  tagDefineBitsJPEG3 = 35,
  tagDefineBitsLossless2 = 36,
  tagDefineSprite = 39,
  tagFrameLabel = 43,
  tagDefineMorphShape = 46,
  tagExportAssets = 56,
  tagPlaceObject3 = 70,
  tagDefineShape4 = 83,
  tagDefineMorphShape2 = 84,
  tagDefineBitsJPEG4 = 90,
};

// read passes only the four DefineShape codes, so the default stands for DefineShape4.
int shapeVersion(int code) {
  switch (code) {
    case tagDefineShape: return 1;
    case tagDefineShape2: return 2;
    case tagDefineShape3: return 3;
    default: return 4;
  }
}

// The display list as the next frame; false when the movie's record
// budget cannot hold it.
bool snapshot(const std::map<uint16_t, Object>& list, budget& b, std::vector<Object>& frame) {
  // The cost is taken before anything is copied, so a refused frame reserves no memory. An empty
  // list still costs sizeof(frame), which bounds a long run of bare ShowFrame tags.
  size_t size = sizeof(frame) + list.size() * sizeof(Object);
  for (const auto& [depth, o] : list) size += o.Name.size();
  if (!b.take(size)) return false;
  frame.reserve(list.size());
  for (const auto& [depth, o] : list) frame.push_back(o);
  return true;
}

}  // namespace

void skipFilters(reader& r) {
  int n = r.u8();
  for (int i = 0; i < n && !r.failed(); ++i) {
    size_t skip = 0;
    switch (r.u8()) {
      case 0: skip = 23; break;
      case 1: skip = 9; break;
      case 2: skip = 15; break;
      case 3: skip = 27; break;
      case 4:
      // A count byte comes first: 4 gives 5 * 4 + 19 = 39 bytes to skip.
      case 7: skip = 5 * size_t(r.u8()) + 19; break;
      case 5: {
        size_t x = r.u8();
        size_t y = r.u8();
        // The matrix size decides the length: 3 by 3 gives 13 + 4 * 9 = 49 bytes after the two
        // size bytes.
        skip = 13 + 4 * x * y;
        break;
      }
      case 6: skip = 80; break;
      // An unknown filter has no known size, so the start of the next one, and of the blend byte
      // after the list, cannot be found.
      default: r.fail(); break;
    }
    r.bytes(skip);
  }
}

void place(std::span<const uint8_t> body, bool third, int f, std::map<uint16_t, Object>& list) {
  reader r(body);
  uint8_t flags = r.u8();
  uint8_t flags2 = third ? r.u8() : 0;
  uint16_t depth = r.u16();
  // The string is not kept, but it lies between the depth and the character id and must be read
  // for the later fields to line up.
  if (third && ((flags2 & 0x08) || ((flags2 & 0x10) && (flags & 0x02)))) r.str();
  auto at = list.find(depth);
  Object o;
  if (flags & 0x02) {
    uint16_t id = r.u16();
    // The same character on a move keeps its old state and Placed frame; a different one starts
    // clean. With character 7 placed at frame 2, a move at frame 6 naming 7 keeps Placed 2, one
    // naming 8 gets Placed 6.
    if (at != list.end() && (flags & 0x01) && id == at->second.Char) {
      o = at->second;
    } else {
      o.Placed = f;
      o.Char = id;
    }
  } else {
    // A move onto an empty depth has nothing to change.
    if (at == list.end()) return;
    o = at->second;
  }
  o.Depth = depth;
  if (flags & 0x04) o.Matrix = r.matrix();
  if (flags & 0x08) o.CX = r.cxform(true);
  if (flags & 0x10) o.Ratio = r.u16();
  if (flags & 0x20) o.Name = std::string(r.str());
  if (flags & 0x40) o.ClipDepth = r.u16();
  if (third) {
    if (flags2 & 0x01) skipFilters(r);
    if (flags2 & 0x02) o.Blend = r.u8();
  }
  // A move without a character that runs short leaves the old object as it was; a body that names
  // a character is stored even when later fields are cut off.
  if (!r.failed() || (flags & 0x02)) list[depth] = std::move(o);
}

base::Result<Timeline> timelineReader::read(std::span<const uint8_t> data, int level) {
  Timeline t;
  std::map<uint16_t, Object> list;
  // Index of the frame being built, which is also the number of ShowFrame tags seen so far.
  int f = 0;
  tags walk(data);
  tag tg;
  bool any = false;
  while (walk.next(tg)) {
    any = true;
    reader r(tg.body);
    switch (tg.code) {
      case tagShowFrame: {
        std::vector<Object> frame;
        if (!snapshot(list, b_, frame)) return base::Fail(ErrTooLarge());
        t.Frames.push_back(std::move(frame));
        ++f;
        break;
      }
      case tagDefineShape:
      case tagDefineShape2:
      case tagDefineShape3:
      case tagDefineShape4: {
        TRY_ASSIGN(Shape s, parseShape(r, shapeVersion(tg.code), b_));
        // Taken out first, because s is moved into the dictionary next.
        uint16_t id = s.ID;
        m_.chars[id] = std::make_shared<const Shape>(std::move(s));
        break;
      }
      case tagDefineMorphShape:
      case tagDefineMorphShape2: {
        TRY_ASSIGN(Morph mo, parseMorph(r, tg.code == tagDefineMorphShape2, b_));
        uint16_t id = mo.ID;
        m_.chars[id] = std::make_shared<const Morph>(std::move(mo));
        break;
      }
      case tagPlaceObject: {
        Object o;
        o.Char = r.u16();
        o.Depth = r.u16();
        o.Matrix = r.matrix();
        // The color transform is optional here and has no flag; leftover bytes are the sign of it.
        if (r.left() > 0) o.CX = r.cxform(false);
        o.Placed = f;
        list[o.Depth] = std::move(o);
        break;
      }
      case tagPlaceObject2:
      case tagPlaceObject3: place(tg.body, tg.code == tagPlaceObject3, f, list); break;
      case tagRemoveObject:
      case tagRemoveObject2: {
        // The older tag puts a character id before the depth. Removal goes by depth alone.
        if (tg.code == tagRemoveObject) r.u16();
        uint16_t depth = r.u16();
        if (!r.failed()) list.erase(depth);
        break;
      }
      case tagDefineBits:
      case tagDefineBitsLossless:
      case tagDefineBitsJPEG2:
      case tagDefineBitsJPEG3:
      case tagDefineBitsLossless2:
      case tagDefineBitsJPEG4: {
        // A body too short for its id defines nothing.
        if (tg.body.size() < 2) break;
        uint16_t id = r.u16();
        m_.chars[id] = std::make_shared<const Bitmap>(id, tg.code, tg.body.subspan(2), m_.bytes);
        break;
      }
      case tagJPEGTables: m_.bytes->tables = tg.body; break;
      case tagDoAction:
        colorCalls(tg.body, t.Colors);
        // The first frame with a lone stop wins. Stop counts from 1 so that 0 can mean none: a
        // stop in the third frame, f = 2, gives 3.
        if (t.Stop == 0 && loneStop(tg.body)) t.Stop = f + 1;
        break;
      case tagDefineSprite: {
        // Too deep, or a body too short for its header: no sprite.
        if (level > maxSpriteLevel || tg.body.size() < 4) break;
        uint16_t id = r.u16();
        r.u16();  // frame count: the ShowFrame tags decide
        auto inner = read(tg.body.subspan(4), level + 1);
        // Nested failures gather one sprite id per level on the way out.
        if (!inner) return base::Failf("sprite %d: %w", id, inner.error());
        auto sprite = std::make_shared<swf::Sprite>();
        sprite->ID = id;
        sprite->Timeline = std::move(*inner);
        // Stored after the body is read, so the sprite replaces a definition inside it that uses
        // the same id.
        m_.chars[id] = std::move(sprite);
        break;
      }
      case tagFrameLabel: {
        std::string_view name = r.str();
        // Charged per tag, even when the name is already there and only its frame changes.
        if (!b_.take(sizeof(std::pair<const std::string, int>) + name.size())) return base::Fail(ErrTooLarge());
        t.Labels[std::string(name)] = f;
        break;
      }
      case tagExportAssets: {
        unsigned n = r.u16();
        for (unsigned i = 0; i < n && !r.failed(); ++i) {
          uint16_t id = r.u16();
          std::string_view name = r.str();
          // Checked after both reads, so an entry cut short exports nothing and ends the loop.
          if (r.failed()) break;
          if (!b_.take(sizeof(std::pair<const std::string, uint16_t>) + name.size())) return base::Fail(ErrTooLarge());
          m_.exports[std::string(name)] = id;
        }
        break;
      }
      default: break;
    }
  }
  // Data cut off after at least one tag keeps what was read; an empty body is no error either.
  if (walk.truncated() && !any) return base::Fail(ErrTruncated());
  // Objects placed without any ShowFrame still make one frame. After a ShowFrame, trailing changes
  // are dropped.
  if (t.Frames.empty() && !list.empty()) {
    std::vector<Object> frame;
    if (!snapshot(list, b_, frame)) return base::Fail(ErrTooLarge());
    t.Frames.push_back(std::move(frame));
  }
  return t;
}

}  // namespace swf
