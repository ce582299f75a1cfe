// Runtime archives for the launcher's tests, written with libzip, and the
// byte patches that make the broken ones no writer would produce.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quillane {

struct zipEntry {
  enum class Kind { File, Directory, Symlink };
  std::string name;
  std::string data;
  Kind kind = Kind::File;
  bool deflate = false;
};

// Writes the entries in order; throws when libzip refuses.
void writeZip(const std::filesystem::path& path, const std::vector<zipEntry>& entries);

// n files "d<k/100>/f<k>.txt" of a few bytes each.
std::vector<zipEntry> manyFiles(int n);

// Rewrites the uncompressed size that both headers of the named entry
// announce.
void patchAnnouncedSize(const std::filesystem::path& path, const std::string& name, uint32_t size);
// Replaces every occurrence of one byte string by another of the same
// length (a name in both headers, a run of stored data).
void patchBytes(const std::filesystem::path& path, const std::string& from, const std::string& to);

}  // namespace quillane
