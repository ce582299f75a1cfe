// The artwork folder of a release reached by update steps: a tree that
// shares everything unchanged with the folder the running release uses.
// Only the folders on the way to a change are real; an unchanged subfolder
// becomes a junction to the real folder, an unchanged file beside a change
// a hard link, and a changed file is linked from what the steps extracted.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "internal/base/error.h"
#include "internal/clientpatch/context.h"
#include "internal/clientpatch/manifest.h"

namespace clientpatch {

// Exact release path to the file holding its content in the newest release
// the steps reached.
using extractedFiles = std::unordered_map<std::string, std::filesystem::path>;

// One element of the change tree; the root stands for the artwork folder.
struct cacheChange {
  // In the letter case of the first release path that reached it.
  std::string name;
  // True: a file of the new release; false: a folder on the way to changes.
  bool file = false;
  // For a file, where to link or copy it from; empty: left out.
  std::filesystem::path source;
  // By lower-cased element.
  std::map<std::string, cacheChange> children;

  // Enters a release path ("cache/..."), refusing a path that runs through
  // a file or ends on a folder ("conflicting asset paths at %q").
  base::Result<> add(std::string_view releasePath, const std::filesystem::path& source);

  // Makes target (new) a real folder holding source's entries: junctions
  // for folders, hard links for files, this node's changes in their place.
  // A link met in source is taken only when it leads into one of the
  // trusted folders; any other was not made by the updater.
  base::Result<> build(const Context& ctx, const std::filesystem::path& source, const std::filesystem::path& target,
                       const std::vector<std::filesystem::path>& trusted) const;
};

// Builds newCache (which must not exist) for the release next from the
// running release's artwork folder currentCache, the extracted artwork
// baseCache, the files the steps extracted and the running manifest.
base::Result<> stageCache(const Context& ctx, const std::filesystem::path& newCache,
                          const std::filesystem::path& currentCache, const std::filesystem::path& baseCache,
                          const extractedFiles& extracted, const Manifest& installed, const Manifest& next);

// A hard link of existing at newPath, else a copy written in place atomically.
base::Result<> shareAsset(const std::filesystem::path& existing, const std::filesystem::path& newPath);

}  // namespace clientpatch
