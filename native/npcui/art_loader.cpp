// The shared line reader and the skin loader.
#include "native/npcui/art_loader.h"

#include "internal/base/files.h"
#include "internal/base/path.h"
#include "internal/base/scan.h"
#include "internal/imaging/codec.h"

namespace npcui {

base::Result<> scan(const std::filesystem::path& file, const std::function<void(std::string_view)>& line,
                    size_t maxLine) {
  TRY_ASSIGN(const std::string data, base::ReadFile(file));
  base::LineScanner lines(data, maxLine);
  for (;;) {
    auto next = lines.Next();
    if (!next) return base::FailWrap(base::PathToUTF8(file), next.error());
    if (!*next) return {};
    line(**next);
  }
}

base::Result<> scanIfPresent(const std::filesystem::path& file, const std::function<void(std::string_view)>& line,
                             size_t maxLine) {
  auto r = scan(file, line, maxLine);
  if (!r && r.error().Kind() == base::ErrorKind::NotFound) return {};
  return r;
}

base::Result<> loadSkin(view::Batch& b, const std::filesystem::path& folder, SkinMap& skins, std::string_view key,
                        std::string_view rel, bool widened, double density) {
  std::filesystem::path path = folder / "npc";
  path /= base::PathFromUTF8(std::string(rel) + ".png").lexically_normal();
  auto data = base::ReadFile(path);
  if (!data) {
    if (data.error().Is(base::ErrorKind::NotFound)) return {};
    return base::Fail(data.error());
  }
  auto img = imaging::DecodePNG({reinterpret_cast<const uint8_t*>(data->data()), data->size()});
  if (!img) return base::FailWrap(rel, img.error());
  Skin s;
  s.w = img->Width() / density;
  s.h = img->Height() / density;
  s.tile = b.Add(widened ? widen(*img) : *img, 0, 0);
  skins[std::string(key)] = std::move(s);
  return {};
}

imaging::Image widen(const imaging::Image& img) {
  const base::Rectangle& r = img.Bounds();
  auto out = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 512, r.Dy()));
  if (!out || r.Dx() <= 0) return {};
  const int mid = r.Min.X + (r.Max.X - r.Min.X) / 2;
  for (int y = 0; y < r.Dy(); ++y) {
    const imaging::RGBA c = img.At(mid, r.Min.Y + y);
    for (int x = 0; x < 512; ++x) out->Set(x, y, c);
  }
  return out->Freeze();
}

}  // namespace npcui
