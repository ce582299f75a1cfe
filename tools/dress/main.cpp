// dress <artwork> <gfx> <item ids...> -o <folder>
//
// Loads the pose set, the battle animations and the first emote of body
// <gfx> from the artwork folder, draws the accessories (up to five item ids,
// in the order of a look's accessory field) onto their frames and writes
// every frame as a PNG to the folder: pose-<kind>-<dir>-<index>.png,
// battle-<anim>-<dir>-<index>.png and emote<n>-<dir>-<index>.png, with a
// line per file giving the frame's offset from the foot point.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/path.h"
#include "internal/imaging/codec.h"
#include "native/actors/poses.h"
#include "native/battleart/battleart.h"
#include "native/wear/wear.h"

namespace {

namespace fs = std::filesystem;

// Status 2 marks a wrong command line; failures during the work end with 1.
int usage() {
  std::fprintf(stderr, "usage: dress <artwork> <gfx> <item ids...> -o <folder>\n");
  return 2;
}

// Reports only; whether the run goes on is up to the caller.
void warn(const std::string& what, const base::Error& err) {
  std::fprintf(stderr, "dress: %s: %s\n", what.c_str(), err.Message().c_str());
}

// Writes one frame; counts what was written.
bool writeFrame(const fs::path& out, const std::string& name, const actors::Frame& f, int& written) {
  // A frame without an image counts as success but not as written, so main can still tell when a
  // body produced nothing.
  if (f.Image.None()) return true;
  auto png = imaging::EncodePNG(f.Image.Base());
  if (!png) {
    warn(name, png.error());
    return false;
  }
  if (auto w = base::WriteFileAtomic(out / name, *png); !w) {
    warn(name, w.error());
    return false;
  }
  // Printed and counted only after the file is in place, so the listing names no file that failed.
  std::printf("%s %dx%d at (%g, %g)\n", name.c_str(), f.Image.Width(), f.Image.Height(), f.X, f.Y);
  ++written;
  return true;
}

bool writeList(const fs::path& out, const std::string& prefix, int dir, const std::vector<actors::Frame>& frames,
               int& written) {
  // The index is the frame's place in the list, so a skipped empty frame leaves a gap in the file
  // numbers instead of shifting the later ones.
  for (size_t i = 0; i < frames.size(); ++i) {
    if (!writeFrame(out, base::Sprintf("%s-%d-%d.png", prefix, dir, i), frames[i], written)) return false;
  }
  return true;
}

bool poses(const fs::path& art, int gfx, const wear::Accessories& ids, const fs::path& out, int& written) {
  auto set = actors::LoadColored(art, gfx, -1, -1, -1);
  if (!set) {
    warn("pose set", set.error());
    // A set that does not load is no reason to stop: the battle and emote frames may still exist.
    // In poses, battle and emote, false means that a frame could not be encoded or written.
    return true;
  }
  // When the overlays fail the frames are written all the same, after a warning.
  if (auto r = wear::Apply(art, gfx, *set, ids); !r) warn("pose set overlays", r.error());
  for (int d = 0; d < 8; ++d) {
    // Idle has one frame per direction, hence the fixed index 0.
    if (!writeFrame(out, base::Sprintf("pose-idle-%d-0.png", d), set->Idle[size_t(d)], written)) return false;
    if (!writeList(out, "pose-walk", d, set->Walk[size_t(d)], written)) return false;
    if (!writeList(out, "pose-run", d, set->Run[size_t(d)], written)) return false;
    if (!writeList(out, "pose-sit", d, set->Sit[size_t(d)], written)) return false;
  }
  return true;
}

bool battle(const fs::path& art, int gfx, const wear::Accessories& ids, const fs::path& out, int& written) {
  auto set = battleart::LoadColored(art, gfx, {-1, -1, -1});
  if (!set) {
    warn("battle set", set.error());
    return true;
  }
  // Battle poses take the first three accessories only; a fourth or fifth id has no effect on
  // these files.
  if (auto r = wear::ApplyBattle(art, gfx, &*set, {ids[0], ids[1], ids[2]}); !r) warn("battle overlays", r.error());
  for (const auto& [anim, dirs] : set->Poses) {
    for (int d : {1, 3, 5, 7}) {
      if (!dirs[size_t(d)]) continue;
      if (!writeList(out, base::Sprintf("battle-%d", anim), d, *dirs[size_t(d)], written)) return false;
    }
  }
  return true;
}

bool emote(const fs::path& art, int gfx, const wear::Accessories& ids, const fs::path& out, int& written) {
  // Takes the first emote from 2 to 21 that loads and has frames in direction 1 or 5, writes it
  // and stops. Numbers that fail to load are passed over without a warning.
  for (int n = 2; n <= 21; ++n) {
    auto e = battleart::LoadEmote(art, gfx, n, {-1, -1, -1});
    if (!e || (e->Frames[1].empty() && e->Frames[5].empty())) continue;
    if (auto r = wear::ApplyEmote(art, gfx, n, ids, e->Frames); !r) warn("emote overlays", r.error());
    for (int d : {1, 3, 5, 7}) {
      if (!writeList(out, base::Sprintf("emote%d", n), d, e->Frames[size_t(d)], written)) return false;
    }
    return true;
  }
  std::fprintf(stderr, "dress: no emote strips for body %d\n", gfx);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path out;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    // The option may stand anywhere among the arguments, and a repeated one replaces the earlier
    // folder.
    if (args[i] == "-o") {
      if (i + 1 == args.size()) return usage();
      out = args[++i];
    } else {
      rest.push_back(args[i]);
    }
  }
  // Two required arguments plus at most five item ids make seven; this bound also keeps ids[i - 2]
  // within index 4 below.
  if (out.empty() || rest.size() < 2 || rest.size() > 7) return usage();
  const fs::path art = rest[0];
  auto gfx = base::ParseInt32(rest[1]);
  if (!gfx) return usage();
  wear::Accessories ids{};
  for (size_t i = 2; i < rest.size(); ++i) {
    auto id = base::ParseInt(rest[i]);
    if (!id) return usage();
    ids[i - 2] = *id;
  }
  // Comes after all numbers are parsed, so a mistyped id leaves no new folder behind.
  if (auto r = base::MakePrivateDir(out); !r) {
    warn(base::PathToUTF8(out), r.error());
    return 1;
  }
  int written = 0;
  // The groups run in this order and the first write failure skips the rest; files already written
  // stay.
  if (!poses(art, *gfx, ids, out, written) || !battle(art, *gfx, ids, out, written) ||
      !emote(art, *gfx, ids, out, written)) {
    return 1;
  }
  if (written == 0) {
    std::fprintf(stderr, "dress: nothing to write for body %d\n", *gfx);
    return 1;
  }
  return 0;
}
