// Files and folders: whole-file reads, atomic replacement, owner-only
// permissions and the per-user configuration and cache folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"

namespace base {

// Reads a whole file; refuses files larger than maxBytes ("%s: file too large").
Result<std::string> ReadFile(const std::filesystem::path& path, uint64_t maxBytes = uint64_t(1) << 31);
// Writes data to a temporary file beside path (owner read/write), flushes
// it, then renames it over path; nothing partial is ever left at path, and
// the temporary file is gone on every way out. The temporary name follows
// tempName when given, its "*" replaced by a unique suffix ("login-*.tmp").
// Temporary files of that name left by an earlier save that never finished
// are removed first.
Result<> WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string_view tempName = {});
// Flushes the folder's own entries to the disk, so that a crash cannot
// forget a file just renamed or linked into it; failures are ignored.
void SyncDir(const std::filesystem::path& dir);
// Keeps the file at path, which its reader refused, as path + ".bad"
// (written like WriteFileAtomic with tempName) before a new file replaces
// it, and logs "<what>: the rejected file is kept as <path>.bad". A file
// that cannot be read is not kept, without an error.
Result<> KeepRejected(const std::filesystem::path& path, uint64_t maxBytes, std::string_view what,
                      std::string_view tempName = {});
// Creates the folder and its parents with owner-only permissions (0700 on
// Linux; on Windows the folders inherit the parent's access list).
Result<> MakePrivateDir(const std::filesystem::path& path);
// The names in a folder, sorted byte-wise.
Result<std::vector<std::string>> ListDir(const std::filesystem::path& path);

// $XDG_CONFIG_HOME, else $HOME/.config (%APPDATA% on Windows); an error
// when neither can be determined ("user config dir cannot be determined").
Result<std::filesystem::path> UserConfigDir();
// $XDG_CACHE_HOME, else $HOME/.cache (%LOCALAPPDATA% on Windows).
Result<std::filesystem::path> UserCacheDir();
// Creates a new folder, owner-only, named prefix and a unique suffix, in
// parent; returns its path.
Result<std::filesystem::path> MakeTempDir(const std::filesystem::path& parent, std::string_view prefix);

}  // namespace base
