// The fight screen's art: the static pictures staged once per atlas built
// from scratch, and per build the fighters' thumbnails (cached by look),
// fight portraits and monster icons. Fighters are walked by ascending id,
// so that the caches fill and the tiles pack the same way on every run.
#include <algorithm>
#include <cmath>

#include "internal/base/format.h"
#include "internal/imaging/codec.h"
#include "internal/imaging/scale.h"
#include "native/actors/poses.h"
#include "native/fightui/fight_screen.h"
#include "native/icons/icons.h"

namespace fightui {

const std::array<const char*, 22> RequiredArt = {
    "UI_ChallengeMenu",
    "ChallengeUnchecked",
    "ButtonNextTurnUp",
    "ButtonNextTurnDown",
    "TimelinePointer",
    "TimelineItem",
    "TimelineItemSummonedBg",
    "PointsViewerAP",
    "PointsViewerMP",
    "Eye2",
    "ButtonGiveUpUp",
    "ButtonGiveUpDown",
    "UI_FightOptionBlockSpectatorUp",
    "UI_FightOptionBlockJoinerUp",
    "UI_FightOptionNeedHelpUp",
    "DucatSymbol",
    "ButtonNormalUp",
    "ButtonNormalDown",
    "UI_GameResultSeparator",
    "ProgressBarDefaultRenderer",
    "ResultSkull",
    "BannerSpriteInfos",
};

namespace {

constexpr size_t maxThumbnails = 64;

base::Result<imaging::Image> fightPicture(const std::filesystem::path& art, const std::string& name) {
  return openPNG(art / "fight" / (name + ".png"));
}

imaging::MutableImage blank(int w, int h) {
  auto m = imaging::MutableImage::New(imaging::Rectangle::Rect(0, 0, w, h));
  return m ? std::move(*m) : imaging::MutableImage{};
}

}  // namespace

imaging::Image thumbnail(const imaging::Image& img, double offsetX, double offsetY) {
  imaging::MutableImage out = blank(84, 124);
  if (!img.Empty()) {
    const double x0 = img.Bounds().Min.X, y0 = img.Bounds().Min.Y;
    imaging::CatmullRom(out, img, {-3.2, 52 - 3.2 * (offsetX - x0), 3.2, 120 + 3.2 * (offsetY - y0)});
  }
  return out.Freeze();
}

imaging::Image fitIcon(const imaging::Image& icon) {
  imaging::MutableImage out = blank(250, 100);
  if (!icon.Empty()) {
    const double w = icon.Width(), h = icon.Height();
    const double c = std::min(250 / w, 100 / h);
    // The whole part, kept whole where the product lands a hair below it.
    const int d = std::max(1, int(w * c + 1e-9)), e = std::max(1, int(h * c + 1e-9));
    const int dx = (250 - d) / 2, dy = (100 - e) / 2;
    const double sx = d / w, sy = e / h;
    imaging::CatmullRom(out, icon, {sx, dx - sx * icon.Bounds().Min.X, sy, dy - sy * icon.Bounds().Min.Y});
  }
  return out.Freeze();
}

base::Result<> UI::PrepareStatic(view::Batch& b, const std::filesystem::path& folder) {
  thumbnails.clear();
  art.clear();
  prepareChallenges(b, folder);
  prepareCourse(b, folder);
  partyLock.Prepare(b, folder);
  for (const char* name : RequiredArt) {
    auto img = fightPicture(folder, name);
    if (!img) return std::unexpected(img.error());
    if (std::string_view(name) == "TimelinePointer") pointerCropped = img->Height() <= 48;
    art[name] = b.Add(*img, 0, 0);
  }
  art["Highlight"] = nullptr;
  art["UI_QuestsBubble"] = nullptr;
  if (auto img = fightPicture(folder, "UI_QuestsBubble")) art["UI_QuestsBubble"] = b.Add(*img, 0, 0);
  if (auto img = hudart::Open(folder, "UI_BannerContainerHighLight")) art["Highlight"] = b.Add(*img, 0, 0);
  // Without the numerals the counters fall back to plain digits.
  (void)numerals.Prepare(b, folder);
  return {};
}

void UI::prepareArtwork(view::Batch& b, const std::filesystem::path& folder, const online::Fighter& f) {
  if (f.Kind == online::KindMonster) {
    if (!monsters.contains(f.Template)) {
      monsters[f.Template] = nullptr;
      if (auto icon = icons::Monster(folder, f.Template)) monsters[f.Template] = b.Add(fitIcon(*icon), 0, 0);
    }
    if (monsters[f.Template]) return;
  }
  if (artwork.contains(f.GFX)) return;
  artwork[f.GFX] = nullptr;
  // The path is made of the number alone, never of server text.
  auto img = openPNG(folder / "fight" / "art" / base::Sprintf("%d.png", f.GFX));
  if (img) artwork[f.GFX] = b.Add(*img, 0, 0);
}

bool UI::NeedsPack(const online::State& st) const {
  // Every fighter of a build has its entry in course, null when it has no
  // portrait; the fighters' looks may all be known already, so the actors'
  // own check does not see them.
  for (const auto& [id, f] : st.combat().Fighters) {
    if (!course.contains(id)) return true;
  }
  return false;
}

base::Result<> UI::PrepareFighters(view::Batch& b, const std::filesystem::path& folder, const online::State& st) {
  const online::Combat& c = st.combat();
  resultsView.prepare(b, folder, c);
  heads.clear();
  artwork.clear();
  monsters.clear();
  course.clear();
  std::map<headKey, view::TileRef> portraits;
  for (const auto& [id, f] : c.Fighters) {
    const headKey key{f.GFX, f.Colors};
    if (!portraits.contains(key)) portraits[key] = courseTile(b, folder, f);
    course[id] = portraits[key];
    prepareArtwork(b, folder, f);
    imaging::Image thumb;
    if (auto it = thumbnails.find(key); it != thumbnails.end()) {
      thumb = it->second;
    } else {
      if (f.GFX < 0 || f.GFX > INT32_MAX) continue;
      auto set =
          actors::LoadIdleColored(folder, int(f.GFX), int32_t(f.Colors[0]), int32_t(f.Colors[1]), int32_t(f.Colors[2]));
      if (!set) continue;
      const actors::Frame& fr = set->Idle[0];
      thumb = thumbnail(fr.Image.Base(), fr.X, fr.Y);
      if (thumbnails.size() < maxThumbnails) thumbnails[key] = thumb;
    }
    heads[id] = b.Add(thumb, 0, 0);
  }
  return {};
}

}  // namespace fightui
