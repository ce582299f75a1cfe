/*
 * Writes the start screens' artwork into a fixture tree as plain coloured pictures, with the
 * tables and texts that go with them. A list of picture names and sizes is built from the options
 * and then filtered by them. The colours come from a hash of the names, so a test can compute the
 * colour to look for with StartColour. Icons, fonts, portraits and character bodies follow, each
 * under its own option.
 */
#include "testkit/start_writer.h"

#include <cmath>
#include <string_view>

#include "internal/base/format.h"
#include "internal/base/html.h"
#include "testkit/art_writer.h"
#include "testkit/character_writer.h"
#include "testkit/png.h"
#include "testkit/runtime_writer.h"

namespace testkit {
namespace {

// An optional picture is written only when the options ask for optional ones; a disc is round with
// transparent corners.
struct picture {
  std::string name;
  int w, h;
  bool optional;
  bool disc = false;
};

std::vector<picture> pictures(const StartArt& a) {
  std::vector<picture> out = {
      {"UI_Login", 742, 556, false},
      {"UI_ChooseCharacter", 742, 556, false},
      {"UI_CreateCharacter", 742, 556, false},
      {"ButtonLoginUp", 49, 40, false},
      {"ButtonLoginDown", 49, 40, false},
      {"ChooseCharacterBtnPlayUp", 90, 22, false},
      {"ChooseCharacterBtnPlayDown", 90, 22, false},
      {"halo", 64, 32, false},
      {"empty", 109, 145, false},
      {"BtnDeleteCharacterUp", 20, 20, false},
      {"BtnDeleteCharacterDown", 20, 20, false},
      {"ButtonNormalUp", 100, 18, false},
      {"ButtonNormalDown", 100, 18, false},
      {"LoginNewsRow", 300, 55, true},
      {"BtnChooseServerUp", 231, 24, true},
      {"BtnChooseServerDown", 231, 24, true},
      {"UI_HistoryViewerOnCreate", 742, 556, true},
      {"UI_SpellViewerOnCreate", 742, 556, true},
  };
  if (a.serverTable) {
    for (const char* n : {"UI_AutomaticServer", "UI_ChooseServer", "UI_ServerList", "UI_ServerInformations"}) {
      out.push_back({n, 742, 556, true});
    }
    out.push_back({"NewValid", 12, 12, true});
    out.push_back({"NewCross", 12, 12, true});
    out.push_back({"ServerLayer7", 109, 210, true});
    out.push_back({"ServerLayer12", 16, 16, true});
    out.push_back({"ServerEmpty", 113, 209, true});
    out.push_back({"server0", 109, 145, true});
    // Each server adds a picture named by its id, beside the server0 that is listed even without
    // servers.
    for (const StartServer& s : a.servers) out.push_back({base::Sprintf("server%d", s.id), 109, 145, true});
  }
  for (int i = 1; i <= 12; ++i) {
    out.push_back({base::Sprintf("symbol%d", i), 40, 40, true, true});
    // The last digit tells the two slides of a number apart: 1 gives slide10 and slide11, 12 gives
    // slide120 and slide121.
    out.push_back({base::Sprintf("slide%d0", i), 240, 240, true, true});
    out.push_back({base::Sprintf("slide%d1", i), 240, 240, true, true});
  }
  for (int n : a.banners) out.push_back({base::Sprintf("LoginBanner%d", n), 742, 556, false});
  return out;
}

// A disc filling the picture, transparent in its corners.
imaging::Image disc(int w, int h, imaging::RGBA c) {
  imaging::Image solid = SolidImage(w, h, c);
  imaging::MutableImage m = imaging::MutableImage::From(solid);
  // The radius stops one pixel short of the edge: a 40 pixel picture gets 19. Distances are taken
  // from pixel centres, so the outermost column, at least 19.5 away, is cleared.
  const double r = std::min(w, h) / 2.0 - 1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) > r) m.Set(x, y, {0, 0, 0, 0});
    }
  }
  return m.Freeze();
}

bool skipped(const StartArt& a, const std::string& name) {
  for (const std::string& s : a.skip) {
    if (s == name) return true;
  }
  return false;
}

}  // namespace

imaging::RGBA StartColour(const std::string& name) {
  // This is the 32-bit FNV-1a hash, so a name has the same colour in every run. The cast to
  // uint8_t keeps bytes above 127 from being sign-extended. Each channel lies between 64 and 223,
  // and alpha is full.
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
  return {uint8_t(64 + h % 160), uint8_t(64 + (h >> 8) % 160), uint8_t(64 + (h >> 16) % 160), 255};
}

std::string ServersTSV(const std::vector<StartServer>& rows) {
  std::string out;
  for (const StartServer& s : rows) {
    // Texts go in unescaped, so a tab or line feed in one would shift the columns or split the
    // row.
    out += base::Sprintf("%d\t%s\t%s\t%d\t%d\t%s\t%s\t%d\t%d\n", s.id, s.name, s.description, s.kind, s.community,
                         s.communityName, s.population, s.weight, s.openedMS);
  }
  return out;
}

std::string NewsXML(const std::vector<StartNews>& items) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>News</title>\n";
  for (const StartNews& n : items) {
    out += "<item><title>" + base::EscapeHTML(n.title) + "</title><pubDate>" + base::EscapeHTML(n.date) +
           "</pubDate><link>" + base::EscapeHTML(n.link) + "</link><icon>" + base::EscapeHTML(n.icon) +
           "</icon></item>\n";
  }
  return out + "</channel></rss>\n";
}

void WriteStart(const FixtureTree& tree, const StartArt& a) {
  for (const picture& p : pictures(a)) {
    // The skip list applies to required pictures too, which lets a test leave out a single one.
    if ((p.optional && !a.optional) || skipped(a, p.name)) continue;
    const imaging::RGBA c = StartColour(p.name);
    tree.WritePNG("outils/native-cache/start/" + p.name + ".png", p.disc ? disc(p.w, p.h, c) : SolidImage(p.w, p.h, c));
  }
  if (a.serverTable) tree.WriteArt("start/servers.tsv", ServersTSV(a.servers));
  if (!a.rules.empty()) tree.WriteArt("start/server-rules.txt", a.rules);
  if (!a.newsXML.empty() || !a.news.empty()) {
    // Ready-made XML wins over the item list. With both empty no news file is written.
    tree.WriteArt("start/news.xml", a.newsXML.empty() ? NewsXML(a.news) : a.newsXML);
  }
  for (const StartNews& n : a.news) {
    // Keeps what follows the last slash: "a/b/new.png" gives "new.png", and a name without a slash
    // stays whole. A link that ends in a slash gives an empty name and no picture.
    const std::string name = n.icon.substr(n.icon.rfind('/') == std::string::npos ? 0 : n.icon.rfind('/') + 1);
    if (n.iconWidth > 0 && !name.empty()) {
      tree.WritePNG("outils/native-cache/start/news/" + name,
                    SolidImage(n.iconWidth, n.iconHeight, StartColour("icon " + name)));
    }
  }
  if (a.breeds) {
    std::string rows;
    for (int c = 1; c <= 12; ++c) {
      rows += base::Sprintf("class\t%d\tClasse %d\tDescription %d\tHistoire %d\n", c, c, c, c);
    }
    // Extra lines come after the twelve generated rows and are copied as they stand.
    for (const std::string& line : a.breedLines) rows += line + "\n";
    tree.WriteArt("start/breeds.tsv", rows);
  }
  for (int64_t id : a.spellIcons) {
    tree.WritePNG(base::Sprintf("outils/native-cache/icons/%d.png", id),
                  SolidImage(32, 32, StartColour(base::Sprintf("icon %d", id))));
  }
  if (a.fonts) WriteFonts(tree);
  // Only portraits and bodies follow, so output that does not depend on the classes option belongs
  // above this line.
  if (!a.classes) return;
  for (int c = 1; c <= 12; ++c) {
    // Each class has two bodies: class 1 uses 10 and 11, class 12 uses 120 and 121.
    for (int gfx : {c * 10, c * 10 + 1}) {
      tree.WritePNG(base::Sprintf("outils/native-cache/portrait/%d.png", gfx),
                    SolidImage(148, 148, StartColour(base::Sprintf("portrait %d", gfx))));
      bool kept = false;
      for (int k : a.keepBodies) kept = kept || k == gfx;
      // A kept body is not written here, but its portrait already has been.
      if (kept) continue;
      CharacterArt body;
      body.gfx = gfx;
      body.width = 24;
      body.height = 40;
      body.walkFrames = a.walkFrames;
      body.runFrames = a.runFrames;
      body.sitFrames = 0;
      body.colorMask = true;
      body.inventoryPose = a.battlePose;
      WriteCharacter(tree, body);
      // These masks have the size of the body set above. Their green values differ, 120 for the
      // second and 180 for the third.
      for (int n = 2; n <= 3; ++n) {
        tree.WriteArt(base::Sprintf("actors/%d/color%d/static-2-000.png", gfx, n),
                      SolidMaskPNG(body.width, body.height, {0, uint8_t(n * 60), 0, 96}));
      }
    }
  }
}

}  // namespace testkit
