// The FreeType library and face live and die together: one library per
// face, so that faces used on different threads share nothing.
#include "internal/typeface/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"

namespace typeface {

// The destructor closes the face before the library that owns it. Its body runs before the members
// are destroyed, so bytes is still there while FreeType lets go of the face. Null handles are
// skipped, which covers an open that failed halfway.
struct Face::state {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  std::string bytes;  // a face read from a file, which FreeType reads in place
  ~state() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};

namespace {

base::Error ftError(const char* what, FT_Error e) { return base::Errorf("freetype: %s failed (%d)", what, int(e)); }

}  // namespace

Face::Face(std::unique_ptr<state> s) : s_(std::move(s)) {}
// Defaulted here because unique_ptr needs the complete state type. A move hands over the pointer
// and leaves the state where it is, so FreeType's pointers into bytes stay valid. A moved-from
// face has no state and may only be destroyed or assigned to.
Face::Face(Face&&) noexcept = default;
Face& Face::operator=(Face&&) noexcept = default;
Face::~Face() = default;

base::Result<Face> Face::FromMemory(std::span<const unsigned char> data) {
  auto s = std::make_unique<state>();
  if (FT_Error e = FT_Init_FreeType(&s->lib)) return base::Fail(ftError("init", e));
  if (FT_Error e = FT_New_Memory_Face(s->lib, data.data(), FT_Long(data.size()), 0, &s->face)) {
    return base::Fail(ftError("open", e));
  }
  return Face(std::move(s));
}

base::Result<Face> Face::FromFile(const std::string& path) {
  auto s = std::make_unique<state>();
  if (FT_Error e = FT_Init_FreeType(&s->lib)) return base::Fail(ftError("init", e));
  // Read here rather than by FreeType, whose file names are not UTF-8 everywhere.
  if (path.empty()) return base::Failf("font %q cannot be read", path);
  auto bytes = base::ReadFile(base::PathFromUTF8(path));
  if (!bytes) return base::Failf("font %q cannot be read", path);
  // The bytes must reach their final place before FreeType sees their address, and must not change
  // afterwards.
  s->bytes = *std::move(bytes);
  if (FT_New_Memory_Face(s->lib, reinterpret_cast<const FT_Byte*>(s->bytes.data()), FT_Long(s->bytes.size()), 0,
                         &s->face) != 0) {
    return base::Failf("font %q cannot be read", path);
  }
  return Face(std::move(s));
}

base::Result<void> Face::SetPixelSize(int pixels) {
  // A width of 0 tells FreeType to use the height for both.
  if (FT_Error e = FT_Set_Pixel_Sizes(s_->face, 0, FT_UInt(pixels))) return base::Fail(ftError("size", e));
  return {};
}

int Face::Ascent() const { return int(s_->face->size->metrics.ascender >> 6); }
// Metrics are in 1/64 pixel and the descender is negative. Shifting before negating rounds away
// from the baseline: -200 becomes -4, so 4 pixels.
int Face::Descent() const { return int(-(s_->face->size->metrics.descender >> 6)); }

base::Result<long> Face::Advance64(char32_t c) {
  if (FT_Error e = FT_Load_Char(s_->face, c, FT_LOAD_DEFAULT)) return base::Fail(ftError("glyph", e));
  return long(s_->face->glyph->advance.x);
}

base::Result<Glyph> Face::Render(char32_t c) {
  if (FT_Error e = FT_Load_Char(s_->face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) {
    return base::Fail(ftError("glyph", e));
  }
  // The slot belongs to the face and the next FT_Load_Char overwrites it, so the bitmap is copied
  // into the Glyph.
  const FT_GlyphSlot g = s_->face->glyph;
  const FT_Bitmap& bm = g->bitmap;
  Glyph out;
  out.width = int(bm.width);
  out.rows = int(bm.rows);
  out.left = g->bitmap_left;
  out.top = g->bitmap_top;
  out.advance64 = long(g->advance.x);
  out.coverage.resize(size_t(bm.width) * size_t(bm.rows));
  for (unsigned row = 0; row < bm.rows; ++row) {
    // Pitch is signed and may exceed the width through padding, so rows are copied one at a time
    // into a tightly packed buffer.
    const uint8_t* src = bm.buffer + ptrdiff_t(row) * bm.pitch;
    uint8_t* dst = out.coverage.data() + size_t(row) * bm.width;
    for (unsigned col = 0; col < bm.width; ++col) {
      // Monochrome rows pack eight pixels to a byte, leftmost in the highest bit: column 10 is bit
      // 5 of byte 1.
      dst[col] = bm.pixel_mode == FT_PIXEL_MODE_MONO ? uint8_t(((src[col / 8] >> (7 - col % 8)) & 1) * 255) : src[col];
    }
  }
  return out;
}

}  // namespace typeface
