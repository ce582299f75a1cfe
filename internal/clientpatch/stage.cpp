/*
 * Fills an empty stage folder with a release in passes whose order matters. The base artwork is
 * mirrored first, minus the files the release overrides, so that the release's files find their
 * names free. Then each local source is checked and indexed, and artwork files that match are
 * hard-linked at once. The rest is rebuilt only after every source has been indexed, so a chunk
 * held by one local file can serve another and the download total is known beforehand.
 */
#include "internal/clientpatch/stage.h"

#include <cerrno>
#include <system_error>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/unicode.h"
#include "internal/clientpatch/chunk_index.h"
#include "internal/clientpatch/chunker.h"
#include "internal/clientpatch/patch_file.h"

namespace clientpatch {

namespace fs = std::filesystem;

namespace {

base::Result<> copyFile(const fs::path& from, const fs::path& to) {
  TRY_ASSIGN(diskFile in, diskFile::open(from));
  TRY_ASSIGN(diskFile out, diskFile::create(to));
  base::Result<> copied = copyAll(in, out);
  if (base::Error err = base::Join({errorOf(copied), errorOf(out.close())})) return base::Fail(err);
  return {};
}

// Walks the base recursively, with the target path and the slash-separated rel growing together;
// rel is empty only at the root.
struct mirrorWalk {
  const Context& ctx;
  const fslink::Identity& stageID;
  const std::unordered_set<std::string>& overrides;

  base::Result<> visit(const fs::path& path, const fs::path& target, const std::string& rel) const {
    if (base::Error err = ctx.Err()) return base::Fail(err);
    TRY_ASSIGN(fslink::Entry e, fslink::Lstat(path));
    if (e.kind == fslink::Kind::Directory) {
      // Compared by identity, not by path, so a stage reached under another name is caught too.
      // Descending into it would mirror the growing copy into itself.
      if (e.id == stageID) return base::Fail("stage is inside base cache");
      TRY(makeDir(target));
      TRY_ASSIGN(std::vector<std::string> names, base::ListDir(path));
      for (const std::string& name : names) {
        TRY(visit(path / name, target / name, rel.empty() ? name : rel + "/" + name));
      }
      return {};
    }
    // A link is refused, not followed, and an empty rel here means that the base itself is a
    // regular file.
    if (e.kind != fslink::Kind::Regular || rel.empty())
      return base::Failf("unsupported cache entry %q", base::PathToUTF8(path));
    if (overrides.contains(cacheKey(rel))) return {};
    if (fslink::HardLink(path, target)) return {};
    return copyFile(path, target);
  }
};

}  // namespace

// Empty elements are kept: "a//b" gives "a", "" and "b", and an empty path gives one empty
// element. The views point into path's memory and must not outlive it.
std::vector<std::string_view> splitSlash(std::string_view path) {
  std::vector<std::string_view> out;
  while (true) {
    size_t slash = path.find('/');
    out.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) return out;
    path.remove_prefix(slash + 1);
  }
}

std::string cacheKey(std::string_view relPath) { return base::ToLower(relPath); }

base::Result<> mirrorCache(const Context& ctx, const fs::path& base, const fs::path& stageCache,
                           const fslink::Identity& stageID, const std::unordered_set<std::string>& overrides) {
  return mirrorWalk{ctx, stageID, overrides}.visit(base, stageCache, "");
}

base::Result<> checkSource(const fs::path& root, std::string_view relPath) {
  std::vector<std::string_view> elements = splitSlash(relPath);
  fs::path at = root.empty() ? fs::path(".") : root;
  // One more entry is examined than there are elements. For "a/f.png", next 0 tests root and 1
  // tests root/a as folders, and 2, equal to the size, tests root/a/f.png as a regular file.
  for (size_t next = 0;; ++next) {
    auto e = fslink::Lstat(at);
    if (!e) {
      if (e.error().Is(base::ErrorKind::NotFound)) return {};
      return base::Fail(e.error());
    }
    bool last = next == elements.size();
    if (e->kind != (last ? fslink::Kind::Regular : fslink::Kind::Directory)) {
      return base::Failf("invalid update source %q", base::PathToUTF8(at));
    }
    if (last) return {};
    at /= base::PathFromUTF8(elements[next]);
  }
}

base::Result<> StageWithProgress(const Context& ctx, const fs::path& stage, const fs::path& program,
                                 const fs::path& currentCache, const ChunkFetcher& fetch, const fs::path& baseCache,
                                 const Manifest& manifest, const StageProgress& progress) {
  TRY(manifest.validate());
  TRY_ASSIGN(fslink::Entry st, fslink::Lstat(stage));
  if (st.kind != fslink::Kind::Directory) return base::Fail("stage must be a directory");
  TRY_ASSIGN(std::vector<std::string> present, base::ListDir(stage));
  if (!present.empty()) return base::Fail("stage must be empty");

  std::unordered_set<std::string> overrides;
  for (const File& f : manifest.Files) {
    // Paths other than the program's are taken to start with cachePrefix: "cache/icons/a.png"
    // gives the key "icons/a.png", which also covers a base file "icons/A.png".
    if (f.Path != programPath) overrides.insert(cacheKey(std::string_view(f.Path).substr(cachePrefix.size())));
  }
  // A release of the program alone gets no cache folder, and baseCache is not even looked at.
  if (!overrides.empty()) {
    if (auto ok = mirrorCache(ctx, baseCache, stage / "cache", st.id, overrides); !ok) {
      return base::Failf("mirror cache: %w", ok.error());
    }
  }

  chunkIndex index;
  std::vector<const File*> toRebuild;
  for (const File& f : manifest.Files) {
    if (base::Error err = ctx.Err()) return base::Fail(err);
    const bool isProgram = f.Path == programPath;
    fs::path source;
    if (isProgram && !program.empty()) {
      TRY(checkSource(program.has_parent_path() ? program.parent_path() : fs::path("."),
                      base::PathToUTF8(program.filename())));
      source = program;
    } else if (!isProgram && !currentCache.empty()) {
      std::string_view rel = std::string_view(f.Path).substr(cachePrefix.size());
      TRY(checkSource(currentCache, rel));
      source = currentCache / base::PathFromUTF8(rel);
    }
    const fs::path target = stage / base::PathFromUTF8(f.Path);
    TRY(base::MakePrivateDir(target.parent_path()));
    auto same = index.indexFile(ctx, source, f);
    if (!same) return base::Failf("index %s: %w", f.Path, same.error());
    // The program is always written anew: the running copy stays the
    // running copy's own.
    if (*same && !isProgram && fslink::HardLink(source, target)) continue;
    // Reached also when a matching file could not be hard-linked, for example across file systems:
    // that is no error, the file is just rebuilt.
    toRebuild.push_back(&f);
  }

  uint64_t total = 0;
  std::unordered_set<Chunk, chunkKey> missing;
  for (const File* f : toRebuild) {
    for (const Chunk& c : f->Chunks) {
      // insert reports whether the chunk was new, so one that two files share adds its size once.
      if (!index.holds(c) && missing.insert(c).second) total += uint64_t(c.Size);
    }
  }
  if (progress) progress(0, total);

  uint64_t downloaded = 0;
  byteProgress onChunk = [&](int64_t n) {
    downloaded += uint64_t(n);
    if (progress) progress(downloaded, total);
  };
  for (const File* f : toRebuild) {
    if (auto ok = index.rebuild(ctx, stage / base::PathFromUTF8(f->Path), fetch, onChunk, *f); !ok) {
      return base::Failf("stage %s: %w", f->Path, ok.error());
    }
  }
  return {};
}

}  // namespace clientpatch
