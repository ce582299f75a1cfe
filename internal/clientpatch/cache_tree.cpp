#include "internal/clientpatch/cache_tree.h"

#include <system_error>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/unicode.h"
#include "internal/clientpatch/patch_file.h"
#include "internal/clientpatch/stage.h"
#include "platform/fslink/fslink.h"
#include "platform/fslink/junction.h"

namespace clientpatch {

namespace fs = std::filesystem;

namespace {

bool inside(const fs::path& p, const fs::path& root) {
  auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
  return r == root.end();
}

// A link or junction in a source folder may stand only for a folder inside
// the trusted ones (the updater's own junctions always do).
base::Result<> checkLink(const fs::path& link, const std::vector<fs::path>& trusted) {
  auto final = fslink::FinalPath(link);
  std::error_code ec;
  if (final && fs::is_directory(*final, ec)) {
    for (const fs::path& root : trusted) {
      if (inside(*final, root)) return {};
    }
  }
  return base::Failf("unsupported cache entry %q", base::PathToUTF8(link));
}

// The entries of a folder by lower-cased name; a missing folder has none.
base::Result<std::map<std::string, std::string>> listFolder(const fs::path& dir) {
  std::map<std::string, std::string> out;
  auto names = base::ListDir(dir);
  if (!names) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(dir, ec))) return out;
    return base::Fail(names.error());
  }
  for (std::string& n : *names) out.emplace(cacheKey(n), std::move(n));
  return out;
}

}  // namespace

base::Result<> cacheChange::add(std::string_view releasePath, const fs::path& from) {
  std::string_view rel = releasePath;
  if (rel.starts_with(cachePrefix)) rel.remove_prefix(cachePrefix.size());
  cacheChange* node = this;
  for (std::string_view element : splitSlash(rel)) {
    if (node->file) return base::Failf("conflicting asset paths at %q", releasePath);
    auto [it, fresh] = node->children.try_emplace(cacheKey(element));
    if (fresh) it->second.name = std::string(element);
    node = &it->second;
  }
  if (!node->children.empty()) return base::Failf("conflicting asset paths at %q", releasePath);
  node->file = true;
  node->source = from;
  return {};
}

base::Result<> cacheChange::build(const Context& ctx, const fs::path& source, const fs::path& target,
                                  const std::vector<fs::path>& trusted) const {
  if (base::Error err = ctx.Err()) return base::Fail(err);
  TRY(makeDir(target));
  TRY_ASSIGN(auto listed, listFolder(source));
  for (const auto& [key, name] : listed) {
    if (children.contains(key)) continue;
    if (base::Error err = ctx.Err()) return base::Fail(err);
    const fs::path from = source / name;
    TRY_ASSIGN(fslink::Entry e, fslink::Lstat(from));
    switch (e.kind) {
      case fslink::Kind::Link: TRY(checkLink(from, trusted)); [[fallthrough]];
      case fslink::Kind::Directory: TRY(fslink::LinkDir(from, target / name)); break;
      case fslink::Kind::Regular: TRY(shareAsset(from, target / name)); break;
      case fslink::Kind::Other: return base::Failf("unsupported cache entry %q", base::PathToUTF8(from));
    }
  }
  for (const auto& [key, child] : children) {
    if (base::Error err = ctx.Err()) return base::Fail(err);
    if (child.file) {
      if (!child.source.empty()) TRY(shareAsset(child.source, target / child.name));
      continue;
    }
    // The source's own spelling of the folder, which may differ in case.
    auto it = listed.find(key);
    const fs::path below = source / (it == listed.end() ? child.name : it->second);
    if (it != listed.end()) {
      TRY_ASSIGN(fslink::Entry e, fslink::Lstat(below));
      if (e.kind == fslink::Kind::Link) TRY(checkLink(below, trusted));
    }
    TRY(child.build(ctx, below, target / child.name, trusted));
  }
  return {};
}

base::Result<> shareAsset(const fs::path& existing, const fs::path& newPath) {
  if (fslink::HardLink(existing, newPath)) return {};
  TRY_ASSIGN(diskFile in, diskFile::open(existing));
  return writePatchFile(newPath, [&](diskFile& out) { return copyAll(in, out); });
}

base::Result<> stageCache(const Context& ctx, const fs::path& newCache, const fs::path& currentCache,
                          const fs::path& baseCache, const extractedFiles& extracted, const Manifest& installed,
                          const Manifest& next) {
  if (base::Error err = ctx.Err()) return base::Fail(err);
  if (next.Files.size() == 1) return {};
  const fs::path& source = installed.Files.size() == 1 ? baseCache : currentCache;
  if (source.empty() || baseCache.empty()) return base::Fail("missing cache directory");

  std::map<std::string, const File*> before;
  for (const File& f : installed.Files) {
    if (f.Path != programPath) before.emplace(cacheKey(f.Path), &f);
  }
  cacheChange root;
  for (const File& f : next.Files) {
    if (f.Path == programPath) continue;
    auto it = before.find(cacheKey(f.Path));
    const File* old = it == before.end() ? nullptr : it->second;
    if (it != before.end()) before.erase(it);
    if (old && old->SHA256 == f.SHA256) continue;
    auto got = extracted.find(f.Path);
    if (got == extracted.end() || got->second.empty()) return base::Failf("missing extracted asset %q", f.Path);
    TRY(root.add(f.Path, got->second));
  }
  for (const auto& [key, f] : before) {
    std::string_view rel = std::string_view(f->Path).substr(cachePrefix.size());
    TRY(checkSource(baseCache, rel));
    const fs::path baseFile = baseCache / base::PathFromUTF8(rel);
    std::error_code ec;
    fs::file_status st = fs::status(baseFile, ec);
    fs::path from;
    if (ec && st.type() != fs::file_type::not_found) return base::Fail(pathError("stat", baseFile, ec.value()));
    if (fs::exists(st)) from = baseFile;
    TRY(root.add(f->Path, from));
  }
  if (root.children.empty()) return fslink::LinkDir(source, newCache);

  // The updater's junctions lead into the base artwork or into the folder
  // that holds every release, the one the new release is staged in.
  std::vector<fs::path> trusted;
  for (const fs::path& p : {baseCache, newCache.parent_path().parent_path()}) {
    if (auto final = fslink::FinalPath(p)) trusted.push_back(*final);
  }
  return root.build(ctx, source, newCache, trusted);
}

}  // namespace clientpatch
