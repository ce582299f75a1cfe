// Reading a pose folder into a Set and completing the directions it lacks.
#include "native/actors/poses.h"

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/regex.h"
#include "internal/imaging/codec.h"
#include "native/actors/colors.h"
#include "native/actors/complete.h"

namespace actors {
namespace {

// The most that ReadFile is asked to accept for one picture: 1 GiB.
constexpr uint64_t maxPictureFile = uint64_t(1) << 30;

// What to read and how to colour it. The defaults give standing poses only, with no colours;
// animated lets in the walk, run and emote1 files.
struct loadMode {
  bool animated = false;
  bool deferred = false;
  std::array<int32_t, 3> colors{-1, -1, -1};
};

// Puts the path in front of a decoding error, since the decoder sees only bytes.
base::Result<imaging::Image> decodePicture(const std::string& path) {
  TRY_ASSIGN(std::string data, base::ReadFile(path, maxPictureFile));
  auto img = imaging::DecodePNG(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
  if (!img) return base::Failf("%s: %w", path, img.error());
  return std::move(*img);
}

// One unreadable picture or mask fails the whole folder; names that do not fit the pattern are
// skipped.
base::Result<Set> readFolder(const std::filesystem::path& dir, const loadMode& mode) {
  // The three-digit frame number makes the order of names the order of frames: 002 comes before
  // 010.
  static const base::Regex pattern = base::Regex::Must(R"(^(static|walk|run|emote1)-([0-7])-([0-9]{3})[.]png$)");
  TRY_ASSIGN(std::vector<std::string> names, base::ListDir(dir));
  // Looked up once, as the mask folders are the same for each picture here.
  TRY_ASSIGN(std::vector<colorLayer> layers, findLayers(dir, mode.colors));
  Set s;
  for (const std::string& name : names) {
    auto m = pattern.FindFull(name);
    if (!m) continue;
    const std::string& pose = (*m)[1];
    const size_t dirIndex = size_t((*m)[2][0] - '0');
    const bool isStatic = pose == "static";
    // A standing pose is frame 000 alone; the other poses count only when animated.
    if (isStatic ? (*m)[3] != "000" : !mode.animated) continue;
    std::error_code ec;
    // A folder may bear a picture's name and must not reach the decoder.
    if (std::filesystem::is_directory(dir / name, ec)) continue;

    TRY_ASSIGN(imaging::Image img, decodePicture(base::PathToUTF8(dir / name)));
    Picture pic = img;
    if (!layers.empty()) {
      TRY_ASSIGN(pic, recolor(layers, name, img, mode.deferred));
    }
    // The foot point lies at half the width and three quarters of the height: a 40 x 80 picture
    // gets X = -20 and Y = -60.
    const Frame f{pic, -pic.Width() * 0.5, -pic.Height() * 3 * 0.25, 0};
    if (isStatic) {
      s.Idle[dirIndex] = f;
    } else if (pose == "walk") {
      // Frames are appended in listing order, so gaps in the numbering close up.
      s.Walk[dirIndex].push_back(f);
    } else if (pose == "run") {
      s.Run[dirIndex].push_back(f);
    } else {
      s.Sit[dirIndex].push_back(f);
    }
  }
  return s;
}

// Complete runs on what the mode let in: without animated the walk lists are still empty, so at
// least one static picture is required. Its error gets the actor number and folder, while errors
// from readFolder pass through as they are.
base::Result<Set> load(const std::filesystem::path& folder, int gfx, const loadMode& mode) {
  const std::filesystem::path dir = folder / "actors" / std::to_string(gfx);
  TRY_ASSIGN(Set s, readFolder(dir, mode));
  if (auto done = Complete(s); !done)
    return base::Failf("actor %d: %w in %s", gfx, done.error(), base::PathToUTF8(dir));
  return s;
}

}  // namespace

base::Result<Set> LoadIdle(const std::filesystem::path& folder, int gfx) { return load(folder, gfx, {}); }

base::Result<Set> LoadIdleColored(const std::filesystem::path& folder, int gfx, int32_t c1, int32_t c2, int32_t c3) {
  return load(folder, gfx, {false, false, {c1, c2, c3}});
}

base::Result<Set> LoadColored(const std::filesystem::path& folder, int gfx, int32_t c1, int32_t c2, int32_t c3) {
  return load(folder, gfx, {true, false, {c1, c2, c3}});
}

base::Result<Set> LoadDeferred(const std::filesystem::path& folder, int gfx, bool animated, int32_t c1, int32_t c2,
                               int32_t c3) {
  return load(folder, gfx, {animated, true, {c1, c2, c3}});
}

}  // namespace actors
