/*
 * Writes fixture files and folders below a root and turns failures into exceptions. The Write
 * methods for text and bytes choose a base folder and go through writeUnder to WriteFile, which
 * creates the parent folders; WritePNG encodes its image and then takes the same path.
 */
#include "testkit/fixture_tree.h"

#include <fstream>
#include <stdexcept>

#include "internal/base/path.h"
#include "testkit/png.h"

namespace testkit {

void WriteFile(const std::filesystem::path& path, std::string_view data) {
  std::error_code ec;
  // A bare file name has no parent, and creating an empty path would fail, so that step is
  // skipped.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) throw std::runtime_error("create folders for " + base::PathToUTF8(path) + ": " + ec.message());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(data.data(), std::streamsize(data.size()));
  // Closing flushes the buffer before the check below, so a late write error is caught as well as
  // a failed open.
  f.close();
  if (!f) throw std::runtime_error("write " + base::PathToUTF8(path) + " failed");
}

void WriteEmptyNPCData(const std::filesystem::path& root) {
  for (const char* rel : {"npc/dialog.tsv", "sql/donnees/07_pnj.sql", "sql/donnees/06_objets.sql"}) {
    WriteFile(root / rel, "");
  }
}

// Only stores the path; folders appear with the first write or Mkdir.
FixtureTree::FixtureTree(std::filesystem::path root) : root_(std::move(root)) {}

namespace {

std::filesystem::path writeUnder(const std::filesystem::path& dir, const std::string& rel, std::string_view data) {
  // rel has to be relative: joining an absolute path would replace dir altogether.
  std::filesystem::path p = dir / rel;
  WriteFile(p, data);
  return p;
}

}  // namespace

std::filesystem::path FixtureTree::Write(const std::string& rel, std::string_view data) const {
  return writeUnder(root_, rel, data);
}

std::filesystem::path FixtureTree::WriteClient(const std::string& rel, std::string_view data) const {
  return writeUnder(ClientDir(), rel, data);
}

std::filesystem::path FixtureTree::WriteArt(const std::string& rel, std::string_view data) const {
  return writeUnder(ArtDir(), rel, data);
}

std::filesystem::path FixtureTree::WriteSQL(const std::string& name, std::string_view data) const {
  return writeUnder(SQLDir(), name, data);
}

std::filesystem::path FixtureTree::WritePNG(const std::string& rel, const imaging::Image& img) const {
  return Write(rel, PNG(img));
}

std::filesystem::path FixtureTree::Mkdir(const std::string& rel) const {
  std::filesystem::path p = root_ / rel;
  std::error_code ec;
  // A folder that already exists is no error and keeps its contents.
  std::filesystem::create_directories(p, ec);
  if (ec) throw std::runtime_error("create " + base::PathToUTF8(p) + ": " + ec.message());
  return p;
}

}  // namespace testkit
