/*
 * Walks from the running release to the target one release at a time, each step downloaded and
 * extracted against the release before it. Across the loop, prev and current stand for the release
 * reached so far, and extracted maps paths changed since the installed release to their newest
 * copy on disk. Only once the digest equals the target are the artwork folder, the program and the
 * release file put into the stage. The steps' files live in a temporary folder inside the stage
 * that is deleted on return.
 */
#include "internal/clientpatch/stage_steps.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/clientpatch/cache_tree.h"
#include "internal/clientpatch/patch_file.h"
#include "internal/clientpatch/step.h"

namespace clientpatch {

namespace fs = std::filesystem;

namespace {

base::Error removeFile(const fs::path& p) {
  std::error_code ec;
  // An absent file counts as removed: remove then returns false with ec clear.
  if (!fs::remove(p, ec) && ec) return pathError("remove", p, ec.value());
  return {};
}

// The folder for the steps' files, removed with all in it on the way out.
class stepsFolder {
 public:
  static base::Result<std::unique_ptr<stepsFolder>> make(const fs::path& stage) {
    TRY_ASSIGN(fs::path made, base::MakeTempDir(stage, "steps-"));
    // Held by pointer so that the destructor, which deletes the folder, runs once; a copied object
    // would delete it while still in use.
    auto f = std::make_unique<stepsFolder>();
    f->path_ = std::move(made);
    return f;
  }
  ~stepsFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

base::Result<> StageSteps(const PublicKeys& keys, const Context& ctx, std::string_view address, const fs::path& stage,
                          const fs::path& program, const fs::path& currentCache, const fs::path& baseCache,
                          std::string_view running, const std::string& target, const StepProgress& progress,
                          const feedTimes& times) {
  TRY_ASSIGN(Manifest installed, keys.Verify(running));
  signedRelease prev{installed, std::string(running)};
  std::string current = ManifestHash(running);
  if (!ValidHash(target) || target == current) return base::Fail("expected a different release digest");

  TRY_ASSIGN(std::unique_ptr<stepsFolder> steps, stepsFolder::make(stage));
  TRY_ASSIGN(feed f, newFeed(address, keys, times));
  const fs::path archive = steps->path() / "step.zip";
  extractedFiles extracted;

  while (current != target) {
    const uint64_t n = prev.manifest.Sequence + 1;
    if (progress) progress(n);
    const fs::path stepDir = steps->path() / std::to_string(n);
    TRY(makeDir(stepDir));
    if (auto got = f.downloadStep(ctx, current, archive, prev); !got) {
      return base::Failf("download release %d: %w", n, got.error());
    }
    auto step = ExtractStep(keys, ctx, archive, stepDir, prev);
    if (!step) return base::Failf("install release %d: %w", n, step.error());
    if (base::Error err = base::Join({removeFile(archive), removeFile(stepDir / "latest.json")})) {
      return base::Fail(err);
    }

    // The views point into prev.manifest, so prev may be replaced only after this comparison is
    // done.
    std::unordered_map<std::string_view, std::string_view> before;
    for (const File& file : prev.manifest.Files) before[file.Path] = file.SHA256;
    extractedFiles now;
    for (const File& file : step->manifest.Files) {
      auto it = before.find(file.Path);
      if (it != before.end() && it->second == file.SHA256) {
        // Unchanged in this step: a copy from an earlier step is carried over, and no entry means
        // the installed file still holds.
        if (auto old = extracted.find(file.Path); old != extracted.end()) now.insert(*old);
      } else {
        now[file.Path] = stepDir / base::PathFromUTF8(file.Path);
      }
    }
    // Deletes copies that were replaced or dropped. If releases 2 and 3 both change a file, now
    // points into folder 3 and the copy in folder 2 goes.
    for (const auto& [path, file] : extracted) {
      auto kept = now.find(path);
      if (kept != now.end() && kept->second == file) continue;
      if (base::Error err = removeFile(file)) return base::Fail(err);
    }
    extracted = std::move(now);
    prev = std::move(*step);
    current = ManifestHash(prev.bytes);
  }

  if (auto built = stageCache(ctx, stage / "cache", currentCache, baseCache, extracted, installed, prev.manifest);
      !built) {
    return base::Failf("prepare cache: %w", built.error());
  }
  const fs::path stagedProgram = stage / std::string(programPath);
  if (auto it = extracted.find(std::string(programPath)); it != extracted.end()) {
    std::error_code ec;
    fs::rename(it->second, stagedProgram, ec);
    if (ec) return base::Fail(pathError("rename " + base::PathToUTF8(it->second), stagedProgram, ec.value()));
  } else {
    TRY(shareAsset(program, stagedProgram));
  }
  // Written last. The loop ended with current equal to target, so these are the very bytes whose
  // digest was asked for.
  return writeNewFile(stage / "latest.json", prev.bytes);
}

}  // namespace clientpatch
