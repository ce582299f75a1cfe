// startui <artwork folder> -o <folder>
//
// Prepares the start screens from the artwork folder (with its fonts when
// it has them, else the fallback glyphs) and writes a picture of each
// screen it can draw, at 1484 x 1112 (stage scale 2): login.png,
// servers-favourites.png, servers-automatic.png, servers-list.png,
// server-dialog.png and classes.png. The hosts and the roster are samples
// built in; the pictures come from the CPU reference renderer.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "internal/base/files.h"
#include "internal/imaging/codec.h"
#include "native/catalog/catalog.h"
#include "native/online/state.h"
#include "native/startui/startui.h"
#include "native/ui/capture.h"
#include "native/view/fonts.h"
#include "testkit/reference_render.h"

namespace {

namespace fs = std::filesystem;

constexpr int width = 1484, height = 1112;

int fail(const std::string& what) {
  std::fprintf(stderr, "startui: %s\n", what.c_str());
  return 1;
}

std::vector<online::Host> sampleHosts() {
  return {
      {.ID = 1, .State = 1, .Completion = 40, .Characters = 2, .CanLog = true},
      {.ID = 2, .State = 1, .Completion = 90, .Characters = 1, .CanLog = false},
      {.ID = 3, .State = 2, .Completion = 0, .Characters = 0, .CanLog = false},
      {.ID = 4, .State = 0, .Completion = 0, .Characters = 0, .CanLog = false},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || std::string(argv[2]) != "-o") {
    std::fprintf(stderr, "usage: startui <artwork folder> -o <folder>\n");
    return 2;
  }
  const fs::path art = argv[1], out = argv[3];
  startui::UI ui;
  ui.Username = "voyageur";
  view::Batch b;
  if (auto r = ui.Prepare(b, art); !r) return fail(r.error().Message());
  view::Fonts fonts;
  if (auto r = fonts.Pack(b, art); !r) {
    std::fprintf(stderr, "startui: %s; drawing with the fallback glyphs\n", r.error().Message().c_str());
    view::Batch plain;
    ui = startui::UI{};
    ui.Username = "voyageur";
    if (auto again = ui.Prepare(plain, art); !again) return fail(again.error().Message());
    if (auto packed = plain.Pack(); !packed) return fail(packed.error().Message());
    b = std::move(plain);
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) return fail("create " + out.string() + ": " + ec.message());

  online::State state;
  catalog::Catalog cat;
  base::FakeClock clock;
  auto shot = [&](const std::string& name) -> bool {
    window::Input in;
    in.Width = width;
    in.Height = height;
    in.X = -1;
    in.Y = -1;
    b.Vertices.clear();
    ui::Capture owner(in);
    ui::Frame f{in, state, b, cat, nullptr, ui::StageFor(width, height), clock.Now(), owner};
    ui.Draw(f);
    const imaging::Image img =
        testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, width, height);
    auto png = imaging::EncodePNG(img);
    if (!png) return fail(png.error().Message()), false;
    if (auto w = base::WriteFileAtomic(out / (name + ".png"), *png); !w) return fail(w.error().Message()), false;
    std::printf("%s\n", (out / (name + ".png")).c_str());
    return true;
  };

  if (!shot("login")) return 1;
  if (ui.HasServerPicker()) {
    ui.Servers(sampleHosts(), 3 * 86'400'000 + 5 * 3'600'000, "Voyageur");
    if (!shot("servers-favourites")) return 1;
    ui.servers.page = startui::automaticPage;
    if (!shot("servers-automatic")) return 1;
    ui.servers.page = startui::listPage;
    ui.servers.allCommunities = true;
    if (!shot("servers-list")) return 1;
    ui.servers.confirm = true;
    if (!shot("server-dialog")) return 1;
  }
  online::Character c;
  c.ID = 1;
  c.Level = 12;
  c.GFX = 10;
  c.Class = 1;
  c.Name = "Voyageur";
  ui.Roster(std::vector{c});
  ui.creating = true;
  if (!shot("classes")) return 1;
  return 0;
}
