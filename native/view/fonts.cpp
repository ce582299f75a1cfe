// Loading the interface fonts and staging their glyphs.
#include "native/view/fonts.h"

namespace view {

base::Result<> Fonts::Stage(Batch& b, const std::filesystem::path& folder) {
  for (int i = 0; i < 2; ++i) {
    if (!faces[size_t(i)]) {
      TRY_ASSIGN(faces[size_t(i)], fontart::Load(folder, i + 1));
    }
    auto glyphs = std::make_shared<GlyphMap>();
    for (const auto& [c, g] : *faces[size_t(i)]) (*glyphs)[c] = {b.Add(g.Image, g.X, g.Y), g.Advance};
    (i == 0 ? b.letters : b.bold) = std::move(glyphs);
    if (i == 0) b.fallbackLetters = false;
  }
  return {};
}

base::Result<> Fonts::Pack(Batch& b, const std::filesystem::path& folder) {
  // Stage goes first: Pack adds the fallback font when the batch has no regular glyphs.
  TRY(Stage(b, folder));
  return b.Pack();
}

}  // namespace view
