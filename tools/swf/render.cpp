// swf render: one frame of an exported sprite (or of the root timeline) as
// a PNG. Frames count from 1, as on the movie's timeline. With --canvas
// the sprite's origin sits at the top-left corner of a W x H movie-pixel
// stage filled with the background colour, the way a player shows the
// sprite placed at the stage origin; without it the picture is the
// sprite's bounds.
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

#include "internal/base/files.h"
#include "internal/base/flags.h"
#include "internal/imaging/codec.h"
#include "native/raster/path.h"
#include "native/raster/render.h"
#include "tools/swf/commands.h"

namespace tool {
namespace {

// Reads exactly three comma-separated numbers into out, one slot at a time. A bad later part
// returns false with the earlier slots already overwritten, so out is only meaningful on true.
bool parseColors(const std::string& text, raster::Colors& out) {
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t end = text.find(',', at);
    const std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    char* stop = nullptr;
    // Base 0 lets the prefix pick the radix: 0x10 is 16, 010 is octal 8, and FF0000 without 0x is
    // rejected because parsing stops at the F.
    const long v = std::strtol(part.c_str(), &stop, 0);
    if (part.empty() || *stop != '\0' || v < -1 || v > 0xFFFFFF) return false;
    out[size_t(i)] = int32_t(v);
    // A comma must follow the first two parts and not the third: "1,2" fails at i = 1, "1,2,3,4"
    // at i = 2.
    if ((end == std::string::npos) != (i == 2)) return false;
    at = end + 1;
  }
  return true;
}

bool parseCanvas(const std::string& text, int& w, int& h) {
  return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

// Returns the exit status 1, so a caller can print and leave in one statement.
int fail(const std::string& message) {
  fmt::print(stderr, "{}\n", message);
  return 1;
}

}  // namespace

int render(const std::vector<std::string>& args) {
  base::FlagSet flags("swf render <movie>");
  std::string sprite, colors, canvas, background, out;
  int frame = 1;
  double scale = 1;
  flags.String("sprite", &sprite, "", "exported sprite to draw (the root timeline when empty)");
  flags.Int("frame", &frame, 1, "frame to draw, counted from 1");
  flags.Float("scale", &scale, 1, "output pixels per movie pixel");
  flags.String("colors", &colors, "-1,-1,-1", "colours of slots 1, 2 and 3 (0xRRGGBB, -1 for none)");
  flags.String("canvas", &canvas, "", "stage of WxH movie pixels with the sprite's origin at its top-left corner");
  flags.String("background", &background, "", "stage colour RRGGBB under the picture (with --canvas)");
  flags.String("o", &out, "", "PNG file to write");
  std::vector<std::string> rest = args;
  std::string movie;
  // A movie named before the flags is taken off here, so Parse sees only what follows it; a movie
  // named after them is picked up from flags.Args() below.
  if (!rest.empty() && !rest.front().starts_with("-")) {
    movie = rest.front();
    rest.erase(rest.begin());
  }
  std::string usage;
  // A negative status means carry on; zero or more ends the command with that status.
  if (int status = base::FlagSet::Report(flags.Parse(rest, &usage), usage); status >= 0) return status;
  if (movie.empty() && !flags.Args().empty()) movie = flags.Args().front();
  raster::Colors slots = raster::NoColors;
  int cw = 0, ch = 0;
  uint32_t bg = 0;
  bool hasBackground = false;
  if (movie.empty() || out.empty())
    return fail("usage: swf render <movie> --sprite NAME --frame N --scale S -o out.png");
  if (frame < 1) return fail("--frame counts from 1");
  if (!parseColors(colors, slots)) return fail("--colors takes three colours a,b,c (0xRRGGBB or -1)");
  if (!canvas.empty() && !parseCanvas(canvas, cw, ch)) return fail("--canvas takes WxH");
  // The stage colour is exactly six hex digits without a prefix, unlike --colors, and is refused
  // without --canvas.
  if (!background.empty()) {
    char* stop = nullptr;
    bg = uint32_t(std::strtoul(background.c_str(), &stop, 16));
    if (background.size() != 6 || *stop != '\0') return fail("--background takes RRGGBB");
    if (canvas.empty()) return fail("--background goes with --canvas");
    hasBackground = true;
  }

  auto data = base::ReadFile(movie);
  if (!data) return fail(data.error().Message());
  auto m = swf::Parse(std::string_view(*data));
  if (!m) return fail(fmt::format("{}: {}", movie, m.error().Message()));
  // timeline points into m, so m has to outlive the Render call.
  const swf::Timeline* timeline = &m->Root;
  swf::Rect area = m->Bounds;
  if (!sprite.empty()) {
    const swf::Sprite* s = m->Sprite(sprite);
    if (!s) return fail(fmt::format("{}: no exported sprite \"{}\"", movie, sprite));
    timeline = &s->Timeline;
    area = m->TimelineBounds(s->Timeline);
  }
  // Rect takes left, right, top, bottom in twentieths of a movie pixel: 550x400 becomes {0, 11000,
  // 0, 8000}. This replaces the bounds chosen above, for the root timeline as well as for a
  // sprite.
  if (!canvas.empty()) area = {0, cw * 20, 0, ch * 20};
  // Render counts frames from 0, so --frame 1 passes 0.
  auto img = raster::Render(*m, *timeline, frame - 1, 0, area, scale, slots);
  if (!img) return fail(img.error().Message());
  imaging::Image picture = *img;
  if (hasBackground) {
    // The stage takes the picture's bounds, so both have the same rows and width, already in
    // output pixels after scaling.
    auto stage = imaging::MutableImage::New(img->Bounds());
    if (!stage) return fail(stage.error().Message());
    // Each row is first filled with the opaque background, then the picture's row is composited
    // onto it; the order matters, as filling later would erase the drawing. A bg of 0x336699 gives
    // 51, 102, 153. Source rows are found through the stride, which need not equal the visible
    // width.
    for (int y = 0; y < stage->Height(); ++y) {
      for (int x = 0; x < stage->Width(); ++x)
        stage->Set(x, y, {uint8_t(bg >> 16), uint8_t(bg >> 8), uint8_t(bg), 255});
      raster::Over(stage->Row(y), img->Data() + size_t(y) * size_t(img->Stride()), stage->Width());
    }
    picture = stage->Freeze();
  }
  auto png = imaging::EncodePNG(picture);
  if (!png) return fail(png.error().Message());
  // Writing comes last, so a movie that fails to parse, draw or encode leaves an existing output
  // file untouched.
  if (auto w = base::WriteFileAtomic(out, *png); !w) return fail(w.error().Message());
  fmt::print("{}: {}x{} pixels, frame {} of {}\n", out, picture.Width(), picture.Height(), frame,
             timeline->Frames.size());
  return 0;
}

}  // namespace tool
