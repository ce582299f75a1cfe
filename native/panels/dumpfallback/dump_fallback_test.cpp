// The items dump is looked for in the working folder, then two folders up.
// The tables are read once per process, so each case runs in a process of
// its own (one CTest test per case, by filter).
#include <gtest/gtest.h>

#include "native/panels/items.h"
#include "native/panels/panels_test_support.h"

namespace panels {
namespace {

namespace fs = std::filesystem;

struct workFolder {
  testkit::TempDir dir;
  fs::path back = fs::current_path();
  fs::path work = dir.path() / "a" / "b";
  workFolder() { fs::create_directories(work); }
  ~workFolder() { fs::current_path(back); }
  void dump(const fs::path& root, int64_t super) const {
    testkit::SqlDump d;
    d.Columns("ITEM_TYPE", {"id", "name", "super", "zone"});
    d.Columns("ITEM_TEMPLATE", {"id", "type", "name", "level", "stats", "weight", "price"});
    d.Row("ITEM_TYPE", {7, "Anneau", super, 0});
    d.Row("ITEM_TEMPLATE", {100, 7, "Anneau", 12, "", 5, 0});
    d.Write(root / "sql" / "donnees" / "06_objets.sql");
  }
};

TEST(DumpFolder, FallsBackToTwoFoldersUp) {
  workFolder w;
  w.dump(w.dir.path(), 3);
  fs::current_path(w.work);
  EXPECT_EQ(superTypeOf(100), 3);
}

TEST(DumpFolder, PrefersTheWorkingFolder) {
  workFolder w;
  w.dump(w.dir.path(), 3);
  w.dump(w.work, 13);
  fs::current_path(w.work);
  EXPECT_EQ(superTypeOf(100), 13);
}

TEST(DumpFolder, AnUnreadableDumpIsNoFallback) {
  workFolder w;
  w.dump(w.dir.path(), 3);
  // A folder in the dump's place opens but does not read.
  fs::create_directories(w.work / "sql" / "donnees" / "06_objets.sql");
  fs::current_path(w.work);
  EXPECT_EQ(superTypeOf(100), 0);
  EXPECT_TRUE(itemTemplates().empty());
}

}  // namespace
}  // namespace panels
