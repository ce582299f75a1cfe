// The kept atlas height: its file, read strictly, written atomically.
#include "native/view/atlas_size.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "internal/base/files.h"
#include "native/view/batch.h"

namespace view {

namespace {

// "432\n": decimal rows of one atlas, nothing else.
int parseRows(const std::string& text) {
  if (text.empty() || text.back() != '\n') return 0;
  int rows = 0;
  const char* end = text.data() + text.size() - 1;
  const auto [at, ec] = std::from_chars(text.data(), end, rows);
  // from_chars takes a minus sign but no leading space or plus; at != end catches trailing text as
  // in "4x2", and an overflowing number arrives as ec.
  if (ec != std::errc() || at != end || text[0] == '0' || rows < 1 || rows > MaxAtlasSide) return 0;
  return rows;
}

}  // namespace

int AtlasSizes::Last() const {
  if (file_.empty()) return 0;
  const base::Result<std::string> text = base::ReadFile(file_, 16);
  return text ? parseRows(*text) : 0;
}

void AtlasSizes::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  // Set even when the file is unusable (0), so Keep does not read it again.
  last_ = Last();
  PrepareAtlasMemory(last_);
}

base::Result<> AtlasSizes::Keep(int rows) {
  if (file_.empty() || rows < 1 || rows > MaxAtlasSide) return {};
  if (last_ < 0) last_ = Last();
  // With 300 in the file, Keep(300) then Keep(250) write nothing and Keep(420) writes; a first
  // Keep(200) would write too.
  if (kept_ == 0 ? rows == last_ : rows <= kept_) {
    kept_ = std::max(kept_, rows);
    return {};
  }
  // Raised before the write, so a height whose write failed is not tried again.
  kept_ = std::max(kept_, rows);
  TRY(base::MakePrivateDir(file_.parent_path()));
  return base::WriteFileAtomic(file_, std::to_string(rows) + "\n", "atlas-rows-*.tmp");
}

AtlasSizes& RunAtlasSizes(const std::filesystem::path& besideFile) {
  // Never deleted, so it stays usable while other statics are destroyed at exit.
  static AtlasSizes* sizes =
      new AtlasSizes(besideFile.empty() ? std::filesystem::path() : besideFile.parent_path() / AtlasSizeFileName);
  return *sizes;
}

}  // namespace view
