// The start-screen record: its art (Prepare), the stage and the choice of
// screen (Frame), the opening of a roster and the small methods the login
// flow calls.
#include "native/startui/startui.h"

#include <algorithm>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/imaging/codec.h"
#include "internal/imaging/image.h"
#include "native/actors/colors.h"
#include "native/actors/poses.h"
#include "native/portrait/portrait.h"

namespace startui {
namespace {

namespace fs = std::filesystem;

// A picture of the start folder: nothing when the file does not exist and
// it may be missing; an open or decoding error names the file.
base::Result<std::optional<imaging::Image>> readPicture(const fs::path& file, bool mayMiss = true) {
  auto data = base::ReadFile(file);
  if (!data) {
    if (mayMiss && data.error().Is(base::ErrorKind::NotFound)) return std::optional<imaging::Image>();
    return base::Fail(data.error());
  }
  // The span only views the bytes in data, so data has to stay alive until the decoder returns.
  auto img = imaging::DecodePNG(std::span(reinterpret_cast<const uint8_t*>(data->data()), data->size()));
  if (!img) return base::FailWrap(base::PathToUTF8(file), img.error());
  return std::optional<imaging::Image>(std::move(*img));
}

// The alpha of a colour mask as a white picture of that coverage, so that
// a tint paints the masked pixels in its colour.
imaging::Image alphaOnly(const imaging::Image& img) {
  imaging::MutableImage out = imaging::MutableImage::From(img);
  const base::Rectangle r = out.Bounds();
  for (int y = r.Min.Y; y < r.Max.Y; ++y) {
    uint8_t* row = out.Row(y);
    for (int x = 0; x < r.Max.X - r.Min.X; ++x) {
      // The alpha byte itself stays, so each pixel becomes white premultiplied by its coverage:
      // alpha 128 gives 128, 128, 128, 128, and alpha 0 gives four zeros.
      const uint8_t a = row[x * 4 + 3];
      row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = a;
    }
  }
  return out.Freeze();
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }

}  // namespace

// May run again on the same record: the maps are emptied and refilled, while banner, Class and
// Colors keep what they hold once set. A failed TRY returns at once and leaves the maps partly
// filled, so the record is ready to draw only after success.
base::Result<> UI::Prepare(view::Batch& b, const fs::path& art) {
  const fs::path start = art / "start";
  tiles.clear();
  // randomBelow(5) yields 0 to 4, hence 1 to 5. A banner already set is kept, so a later build
  // shows the same one.
  if (banner == 0) banner = 1 + int(randomBelow(5));
  news = loadNews(b, art);
  tiles["picker"] = b.Add(colorChart(), 0, 0);
  TRY(loadBreeds(b, art));
  TRY_ASSIGN(std::vector<std::string> serverArt, serverAssets(art));

  std::vector<std::string> optional = {"LoginNewsRow", "BtnChooseServerUp", "BtnChooseServerDown",
                                       "UI_HistoryViewerOnCreate", "UI_SpellViewerOnCreate"};
  optional.insert(optional.end(), serverArt.begin(), serverArt.end());
  // The slide suffix is class x 10 + sex, like the gfx ids below: class 12 gives slide120 and
  // slide121.
  for (int i = 1; i <= 12; ++i) {
    optional.push_back(base::Sprintf("symbol%d", i));
    optional.push_back(base::Sprintf("slide%d0", i));
    optional.push_back(base::Sprintf("slide%d1", i));
  }
  for (const std::string& name : optional) {
    TRY_ASSIGN(std::optional<imaging::Image> img, readPicture(start / (name + ".png")));
    if (!img) continue;
    // Class is still 0 on a fresh record, so its slides keep the colours of their files; the
    // default class is set only at the end.
    if (Class > 0 && startsWith(name, "slide")) {
      TRY_ASSIGN(*img, actors::ApplyColors(start, name + ".png", *img, int32_t(Colors[0]), int32_t(Colors[1]),
                                           int32_t(Colors[2])));
    }
    const bool centred = startsWith(name, "slide") || startsWith(name, "symbol");
    // The offset puts the drawing origin 120 pixels inside the picture from its left and top
    // edges.
    tiles[name] = b.Add(std::move(*img), centred ? -120 : 0, centred ? -120 : 0);
  }
  expandedSpellArt(b);

  for (std::string_view name :
       {"UI_Login", "UI_ChooseCharacter", "UI_CreateCharacter", "ButtonLoginUp", "ButtonLoginDown",
        "ChooseCharacterBtnPlayUp", "ChooseCharacterBtnPlayDown", "halo", "empty", "BtnDeleteCharacterUp",
        "BtnDeleteCharacterDown", "ButtonNormalUp", "ButtonNormalDown"}) {
    std::optional<imaging::Image> img;
    // Banner 1 is UI_Login.png itself. Banner 3 tries LoginBanner3.png first and, when that is
    // missing, img stays empty and the read below falls back to UI_Login.png.
    if (name == "UI_Login" && banner > 1) {
      TRY_ASSIGN(img, readPicture(start / base::Sprintf("LoginBanner%d.png", banner)));
    }
    // Only the delete and normal buttons may be absent here; any other missing picture makes
    // Prepare fail.
    const bool mayMiss = startsWith(name, "BtnDelete") || startsWith(name, "ButtonNormal");
    if (!img) {
      TRY_ASSIGN(img, readPicture(start / (std::string(name) + ".png"), mayMiss));
    }
    if (!img) continue;
    tiles[std::string(name)] = b.Add(std::move(*img), 0, 0);
  }

  sprites.clear();
  zones.clear();
  faces.clear();
  for (int64_t c = 1; c <= 12; ++c) {
    for (int64_t gfx : {c * 10, c * 10 + 1}) {
      TRY_ASSIGN(actors::Set set, actors::LoadIdle(art, int(gfx)));
      // Direction 2 has to match the static-2-000 masks read below, or the tints would not lie on
      // the figure.
      const actors::Frame& idle = set.Idle[2];
      view::TileRef sprite = b.Add(idle.Image, idle.X, idle.Y);
      sprite->Zoom = idle.Zoom;
      sprites[gfx] = sprite;
      std::array<view::TileRef, 3> masks;
      for (size_t n = 0; n < 3; ++n) {
        const fs::path file =
            art / "actors" / std::to_string(gfx) / base::Sprintf("color%d", n + 1) / "static-2-000.png";
        TRY_ASSIGN(std::optional<imaging::Image> mask, readPicture(file));
        // The slot stays empty instead of closing up, so masks[n] still belongs to colour n.
        if (!mask) continue;
        // Same offset and zoom as the figure, so that the mask covers it exactly.
        masks[n] = b.Add(alphaOnly(*mask), idle.X, idle.Y);
        masks[n]->Zoom = idle.Zoom;
      }
      zones[gfx] = masks;
      TRY_ASSIGN(imaging::Image face, portrait::LoadColored(art, gfx, -1, -1, -1));
      faces[gfx] = b.Add(std::move(face), 0, 0);
    }
  }
  if (Class == 0) {
    Class = 1;
    Colors = {-1, -1, -1};
  }
  return {};
}

Action UI::Frame(ui::Frame& f) {
  view::Batch& b = f.Batch;
  const window::Input raw = f.Input(this);
  const double width = double(raw.Width), height = double(raw.Height);
  // The smaller ratio keeps the whole stage visible. A 1484 x 834 window gives min(2, 1.5) = 1.5:
  // the stage is 1113 wide, with ox = 185.5 and oy = 0.
  const double s = std::min(width / StageWidth, height / StageHeight);
  // Written as a negation so that a NaN scale is refused along with zero, as for a window without
  // area.
  if (!(s > 0)) return Nothing;
  b.Rect(paint::background, {0, 0, width, height});
  // The background is already in window pixels; only vertices from this mark on are in stage
  // pixels and get placed at the end.
  const size_t mark = b.Vertices.size();
  const double ox = (width - StageWidth * s) / 2, oy = (height - StageHeight * s) / 2;
  static const window::Input frozen;
  const window::Input& in = Busy ? frozen : raw;
  // The stage in the window; a frozen screen sees no pointer.
  const ui::kit::Placement at{ox, oy, s};
  ui::kit::canvas k = ui::kit::CanvasAt(b, nullptr, texts.laid(), in, at, !Busy && f.Pointer(this));
  k.pictures = &tiles;
  screen sc{b, in, k, *this, f.Now};

  Action act = Nothing;
  // The order decides: the picker and login form need an absent roster, an empty roster leads
  // straight to creation, and creating wins over a pending deletion.
  if (servers.present && !Choices) {
    act = sc.pickServer();
  } else if (!Choices) {
    act = sc.login();
  } else if (Choices->empty() || creating) {
    act = sc.create();
  } else if (remove.id != 0) {
    // The list is drawn first, as the backdrop of the dialog, with neutral input and its action
    // dropped, so only the dialog can answer.
    inert(sc).choose();
    act = sc.deleteDialog();
  } else {
    act = sc.choose();
  }

  // The progress text hides Error while a step runs; Error itself is kept.
  if (Busy) {
    std::string_view busy = creating && Choices ? "Création du personnage..."
                            : remove.id != 0    ? "Suppression du personnage..."
                                                : "Connexion en cours...";
    sc.text(busy, paint::cream, 120, 539, 502, 0.9);
  } else if (!Error.empty()) {
    sc.text(Error, paint::gold, 80, 539, 582, 0.88);
  }
  // Has to follow all stage drawing, the status line included; anything added later would stay in
  // stage pixels.
  ui::kit::PlaceVertices(b.Vertices, mark, at);
  return act;
}

void UI::Roster(std::optional<std::vector<online::Character>> list) {
  remove = deletion{};
  last = base::Time();
  Selected.clear();
  // Read before the picker is reset below, which would lose the request to create.
  if (servers.create) {
    creating = true;
    servers.create = false;
  }
  // The chosen host outlives the reset because serverName and ServerID still read it.
  const int64_t keep = servers.selected;
  servers = serverPicker{};
  servers.selected = keep;
  // Present from here on even without a list, so Frame leaves the picker and the login form.
  Choices = list ? std::move(*list) : std::vector<online::Character>{};
  index = 0;
  first = 0;
  turn = rosterTurn{};
  pose = 0;
  // A roster that holds the typed name ends the creation and points index at that character;
  // otherwise the form stays open with its name.
  if (creating) {
    for (size_t i = 0; i < Choices->size(); ++i) {
      if ((*Choices)[i].Name == name) {
        index = int64_t(i);
        creating = false;
        name.clear();
        break;
      }
    }
  }
}

std::string_view UI::serverName() {
  // The returned view points into the host's row, so it is valid only as long as that row is.
  if (servers.selected != 0) return server(servers.selected).name;
  return Quillane ? "Quillane" : "Serveur local";
}

}  // namespace startui
