/*
 * Builds archives through libzip and then, where a test needs a broken one, edits the finished
 * file as raw bytes. The patch functions work on a file that writeZip has already closed: they
 * read it whole, change bytes in place without moving any offset, and write it back. Failures are
 * thrown as std::runtime_error.
 */
#include "cmd/quillane/testing/zip_writer.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <stdexcept>

#include "cmd/quillane/testing/files.h"
#include "internal/base/bytes.h"
#include "internal/base/path.h"

namespace quillane {

namespace {

void writeBytes(const std::filesystem::path& path, const std::string& data) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << data;
  if (!f) throw std::runtime_error("cannot write " + base::PathToUTF8(path));
}

uint32_t le16(const std::string& b, size_t at) { return uint8_t(b[at]) | uint32_t(uint8_t(b[at + 1])) << 8; }

}  // namespace

void writeZip(const std::filesystem::path& path, const std::vector<zipEntry>& entries) {
  // libzip writes no file for an archive without entries: the end record alone.
  if (entries.empty()) return writeBytes(path, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  int code = 0;
  zip_t* z = zip_open(base::PathToUTF8(path).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!z) throw std::runtime_error("zip_open " + base::PathToUTF8(path));
  // Takes the message before zip_discard, which frees the handle that zip_strerror reads from. It
  // always throws, so the code after a call runs only on success.
  auto fail = [&](const std::string& what) {
    std::string msg = what + ": " + zip_strerror(z);
    zip_discard(z);
    throw std::runtime_error(msg);
  };
  for (const auto& e : entries) {
    zip_int64_t idx;
    if (e.kind == zipEntry::Kind::Directory) {
      idx = zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // The 0 leaves the buffer with the caller: libzip reads it only at zip_close, so entries
      // must stay alive until then.
      zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
      if (!src) fail("zip_source_buffer");
      idx = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
      // A source belongs to the archive only once zip_file_add succeeds; after a refusal it is
      // still ours to free.
      if (idx < 0) zip_source_free(src);
    }
    if (idx < 0) fail("add " + e.name);
    if (zip_set_file_compression(z, zip_uint64_t(idx), e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0) {
      fail("compression " + e.name);
    }
    // The Unix mode sits in the upper 16 bits, where regularEntry looks for the file type.
    if (e.kind == zipEntry::Kind::Symlink &&
        zip_file_set_external_attributes(z, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16) !=
            0) {
      fail("attributes " + e.name);
    }
  }
  if (zip_close(z) != 0) fail("zip_close");
}

std::vector<zipEntry> manyFiles(int n) {
  std::vector<zipEntry> out;
  out.reserve(size_t(n));
  for (int k = 0; k < n; ++k) {
    out.push_back({"d" + std::to_string(k / 100) + "/f" + std::to_string(k) + ".txt", "file " + std::to_string(k)});
  }
  return out;
}

void patchAnnouncedSize(const std::filesystem::path& path, const std::string& name, uint32_t size) {
  std::string b = readBack(path);
  int patched = 0;
  for (size_t at = 0; at + 46 <= b.size(); ++at) {
    // A local header has its name at 30, the name's length at 26 and the size at 22. Comparing the
    // length too keeps "a" from matching "a.txt".
    if (b.compare(at, 4, "PK\x03\x04") == 0 && b.compare(at + 30, name.size(), name) == 0 &&
        le16(b, at + 26) == name.size()) {
      base::StoreLE32(b, at + 22, size);
      ++patched;
    } else if (b.compare(at, 4, "PK\x01\x02") == 0 && b.compare(at + 46, name.size(), name) == 0 &&
               le16(b, at + 28) == name.size()) {
      base::StoreLE32(b, at + 24, size);
      ++patched;
    }
  }
  if (patched != 2) throw std::runtime_error("entry " + name + " not found twice");
  writeBytes(path, b);
}

void patchBytes(const std::filesystem::path& path, const std::string& from, const std::string& to) {
  // Equal length keeps the offsets and sizes stored in the archive true.
  if (from.size() != to.size()) throw std::runtime_error("patch changes the length");
  std::string b = readBack(path);
  bool found = false;
  for (size_t at = b.find(from); at != std::string::npos; at = b.find(from, at + to.size())) {
    b.replace(at, from.size(), to);
    found = true;
  }
  if (!found) throw std::runtime_error("nothing to patch");
  writeBytes(path, b);
}

}  // namespace quillane
