// swf info <movie>: the version, frame size, dictionary by kind, exports,
// and for the root and every sprite its labels, colour slots, stop frame,
// bounds and per-frame display lists, as the movie reader parsed them.
// swf render and swf scan draw frames (commands.h).
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/files.h"
#include "native/swf/movie.h"
#include "tools/swf/commands.h"

namespace {

// SWF coordinates are in twips, 20 to a pixel, so x 0..11000 prints as 550 px. The subtraction is
// done in 64 bits so that bounds far apart can't overflow, and dividing by 20.0 keeps fractions of
// a pixel.
std::string rect(const swf::Rect& r) {
  return fmt::format("x {}..{} y {}..{} twips ({}x{} px)", r.XMin, r.XMax, r.YMin, r.YMax,
                     (int64_t(r.XMax) - r.XMin) / 20.0, (int64_t(r.YMax) - r.YMin) / 20.0);
}

// Names the dictionary entry behind an id, or "missing" when the dictionary has none. The order of
// names must follow the alternatives of the swf::Character variant, because index() picks the
// word; a fifth alternative would read past the array.
std::string kind(const swf::Movie& m, uint16_t id) {
  const swf::Character* c = m.Character(id);
  if (c == nullptr) return "missing";
  static const char* names[] = {"shape", "morph", "bitmap", "sprite"};
  return names[c->index()];
}

// A matrix equal to the default one gives an empty string. The leading space belongs to the
// result, so printTimeline can append it without a separator; cxform works the same way.
std::string matrix(const swf::Matrix& x) {
  if (x == swf::Matrix{}) return "";
  return fmt::format(" matrix [{:g} {:g} {:g} {:g} {:g} {:g}]", x.A, x.B, x.C, x.D, x.TX, x.TY);
}

std::string cxform(const swf::ColorTransform& cx) {
  if (cx == swf::ColorTransform{}) return "";
  return fmt::format(" cx mul [{:g} {:g} {:g} {:g}] add [{:g} {:g} {:g} {:g}]", cx.Mul[0], cx.Mul[1], cx.Mul[2],
                     cx.Mul[3], cx.Add[0], cx.Add[1], cx.Add[2], cx.Add[3]);
}

void printTimeline(const swf::Movie& m, std::string_view title, const swf::Timeline& t) {
  fmt::print("\n{}: {} frame(s), bounds {}\n", title, t.Frames.size(), rect(m.TimelineBounds(t)));
  for (const auto& [name, frame] : t.Labels) fmt::print("  label {:?} -> frame {}\n", name, frame);
  for (const auto& [name, slot] : t.Colors) fmt::print("  colour slot {} <- {:?}\n", slot, name);
  // Stop is a count while the frames below are numbered from 0, so "stop after 3" covers frames 0
  // to 2. Zero prints nothing.
  if (t.Stop > 0) fmt::print("  stop after {} frame(s)\n", t.Stop);
  for (size_t f = 0; f < t.Frames.size(); ++f) {
    fmt::print("  frame {}:{}\n", f, t.Frames[f].empty() ? " empty" : "");
    for (const swf::Object& o : t.Frames[f]) {
      // Gathers only the fields that are set: a row without ratio, clip depth or blend means that
      // the value is 0.
      std::string extra;
      if (!o.Name.empty()) extra += fmt::format(" name {:?}", o.Name);
      if (o.Ratio) extra += fmt::format(" ratio {}", o.Ratio);
      if (o.ClipDepth) extra += fmt::format(" clips to {}", o.ClipDepth);
      if (o.Blend) extra += fmt::format(" blend {}", o.Blend);
      fmt::print("    depth {} {} {} placed {}{}{}{}\n", o.Depth, kind(m, o.Char), o.Char, o.Placed, extra,
                 matrix(o.Matrix), cxform(o.CX));
    }
  }
}

int info(const std::string& path) {
  auto data = base::ReadFile(path);
  if (!data) {
    fmt::print(stderr, "{}\n", data.error().Message());
    return 1;
  }
  // The view borrows the bytes held by data, which lives until info returns.
  auto movie = swf::Parse(std::string_view(*data));
  if (!movie) {
    fmt::print(stderr, "{}: {}\n", path, movie.error().Message());
    return 1;
  }
  const swf::Movie& m = *movie;
  fmt::print("version {}\nframe {}\n", m.Version, rect(m.Bounds));

  // Indexed by variant alternative, in the same order as the words in kind.
  size_t counts[4] = {};
  for (const auto& [id, c] : m.Characters()) ++counts[c.index()];
  fmt::print("dictionary: {} shape(s), {} morph(s), {} bitmap(s), {} sprite(s)\n", counts[0], counts[1], counts[2],
             counts[3]);
  for (const auto& [id, c] : m.Characters()) {
    if (auto s = std::get_if<std::shared_ptr<const swf::Shape>>(&c)) {
      size_t edges = 0;
      for (const auto& g : (*s)->Groups) edges += g.Edges.size();
      fmt::print("  shape {}: {} style set(s), {} edge(s), {}\n", id, (*s)->Groups.size(), edges, rect((*s)->Bounds));
    } else if (auto mo = std::get_if<std::shared_ptr<const swf::Morph>>(&c)) {
      // Edges pair up one start with one end, so the shorter list decides: 10 and 8 edges give 8
      // pairs.
      fmt::print("  morph {}: {} edge pair(s), start {}, end {}\n", id,
                 std::min((*mo)->StartEdges().size(), (*mo)->EndEdges().size()), rect((*mo)->StartBounds),
                 rect((*mo)->EndBounds));
    } else if (auto b = std::get_if<std::shared_ptr<const swf::Bitmap>>(&c)) {
      // A bitmap whose picture can't be had gets the error text in its row; the listing goes on
      // and info still returns 0.
      auto img = (*b)->Image();
      if (img) {
        fmt::print("  bitmap {}: tag {}, {}x{}\n", id, (*b)->Code(), img->Width(), img->Height());
      } else {
        fmt::print("  bitmap {}: tag {}, {}\n", id, (*b)->Code(), img.error().Message());
      }
    } else {
      // Reached only when the three tests above fail. std::get throws if the entry is not a
      // sprite, so a new kind needs its own branch before this one.
      const auto& sp = std::get<std::shared_ptr<const swf::Sprite>>(c);
      fmt::print("  sprite {}: {} frame(s)\n", id, sp->Timeline.Frames.size());
    }
  }
  if (!m.Exports().empty()) fmt::print("exports:\n");
  for (const auto& [name, id] : m.Exports()) fmt::print("  {:?} -> {} {}\n", name, kind(m, id), id);
  if (!m.Tables().empty()) fmt::print("JPEG tables: {} bytes\n", m.Tables().size());

  printTimeline(m, "root", m.Root);
  // A sprite placed inside another timeline is a single row there; its own frames are listed here,
  // once per dictionary entry.
  for (const auto& [id, c] : m.Characters()) {
    if (auto s = std::get_if<std::shared_ptr<const swf::Sprite>>(&c)) {
      printTimeline(m, fmt::format("sprite {}", id), (*s)->Timeline);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Skips the program name and the command. The min keeps the start of the range from passing its
  // end when no command is given.
  const std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
  const std::string_view command = argc >= 2 ? argv[1] : "";
  if (command == "info" && argc == 3) return info(argv[2]);
  if (command == "render") return tool::render(args);
  if (command == "scan") return tool::scan(args);
  fmt::print(stderr,
             "usage: swf info <movie>\n"
             "       swf render <movie> --sprite NAME --frame N --scale S [--colors a,b,c] [--canvas WxH "
             "--background RRGGBB] -o out.png\n"
             "       swf scan <folder>\n");
  return 2;
}
