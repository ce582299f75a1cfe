// startui <artwork folder> -o <folder>
//
// Prepares the start screens from the artwork folder (with its fonts when
// it has them, else the fallback glyphs) and writes a picture of each
// screen it can draw, at 1484 x 1112 (stage scale 2): login.png,
// servers-favourites.png, servers-automatic.png, servers-list.png,
// server-dialog.png, characters.png (a roster of seven, each character its
// own built figure), creation.png (the creation form), popup.png (its
// class spells unfolded) and deletion.png (the deletion dialog asking for
// the secret answer). The hosts and the roster are samples built in; the
// figures come from the preview builder, the pictures from the CPU
// reference renderer.
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/path.h"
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

// Seven characters of several classes, two of them dressed in their own
// colours, one high enough that deleting it needs the secret answer.
std::vector<online::Character> sampleRoster() {
  const struct {
    int64_t gfx, level;
    const char* name;
    std::array<int64_t, 3> colours;
  } rows[] = {
      {10, 12, "Voyageur", {-1, -1, -1}},      {11, 45, "Brume", {0xE0C090, 0x8040C0, -1}},
      {20, 3, "Caillou", {-1, -1, -1}},        {21, 27, "Lune", {-1, 0x30A050, 0x202020}},
      {30, 8, "Orage", {-1, -1, -1}},          {41, 60, "Ombre", {-1, -1, -1}},
      {120, 1, "Tonneau", {0xF0D0A0, -1, -1}},
  };
  std::vector<online::Character> out;
  int64_t id = 1;
  for (const auto& r : rows) {
    online::Character c;
    c.ID = id++;
    c.GFX = r.gfx;
    c.Class = r.gfx / 10;
    c.Sex = r.gfx % 10;
    c.Level = r.level;
    c.Name = r.name;
    c.Colors = r.colours;
    out.push_back(c);
  }
  return out;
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
  if (ec) return fail("create " + base::PathToUTF8(out) + ": " + ec.message());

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
    ui.Frame(f);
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
  // Takes each preview build into use, as the login flow does between
  // frames, until the figures on screen are built.
  auto refresh = [&] {
    for (int i = 0; i < 3; ++i) {
      if (std::optional<view::Batch> next = ui.Refresh(art)) b = std::move(*next);
      if (!ui.loading) return;
      ui.loading->wait();
    }
  };
  ui.SecretQuestion = "Le nom de mon premier familier ?";
  ui.Roster(sampleRoster());
  refresh();
  if (!ui.Error.empty()) std::fprintf(stderr, "startui: %s\n", ui.Error.c_str());
  if (!shot("characters")) return 1;
  ui.creating = true;
  ui.Class = 1;
  ui.Colors = {0xC03030, -1, 0x3050A0};
  ui.name = "Nouvelle";
  refresh();
  if (!shot("creation")) return 1;
  ui.details.page = "Sorts";
  ui.details.all = true;
  ui.details.expandAt = clock.Now();
  clock.Advance(std::chrono::seconds(1));
  if (!shot("popup")) return 1;
  ui.details = startui::breedPopup{};
  ui.creating = false;
  refresh();
  ui.remove.id = (*ui.Choices)[1].ID;
  ui.remove.name = (*ui.Choices)[1].Name;
  ui.remove.ask = true;
  if (!shot("deletion")) return 1;
  return 0;
}
