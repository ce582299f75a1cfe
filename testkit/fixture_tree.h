// A tree of fixture files under one root, laid out like the working folder
// of the client: the client folder and the artwork folder at the program's
// default places, and the SQL dumps under sql/donnees/. A test that runs
// with the root as its working folder finds them with default options.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "internal/imaging/image.h"

namespace testkit {

class FixtureTree {
 public:
  explicit FixtureTree(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path ClientDir() const { return root_ / "outils/Brenlo-1.29.1"; }
  std::filesystem::path ArtDir() const { return root_ / "outils/native-cache"; }
  std::filesystem::path SQLDir() const { return root_ / "sql/donnees"; }

  // Writes text or bytes to rel under the root, creating the folders on the
  // way, and returns the file's path. Throws when the file cannot be written.
  std::filesystem::path Write(const std::string& rel, std::string_view data) const;
  std::filesystem::path WriteClient(const std::string& rel, std::string_view data) const;
  std::filesystem::path WriteArt(const std::string& rel, std::string_view data) const;
  std::filesystem::path WriteSQL(const std::string& name, std::string_view data) const;
  // An image as a PNG file under the root.
  std::filesystem::path WritePNG(const std::string& rel, const imaging::Image& img) const;
  // An empty folder under the root.
  std::filesystem::path Mkdir(const std::string& rel) const;

 private:
  std::filesystem::path root_;
};

// Writes data to path, creating its folders; throws on failure.
void WriteFile(const std::filesystem::path& path, std::string_view data);

// The data files the NPC windows' index needs, empty, under root (taken as
// both the artwork folder and the working folder).
void WriteEmptyNPCData(const std::filesystem::path& root);

}  // namespace testkit
