// Signed update steps: the archive that leads from one release to the next
// with only the changed files, the message its signature covers, and the
// checks that bind a step to the exact release it starts from.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "internal/clientpatch/context.h"
#include "internal/clientpatch/feed.h"
#include "internal/clientpatch/keys.h"
#include "internal/clientpatch/manifest.h"
#include "internal/clientpatch/patch_file.h"
#include "internal/clientpatch/stream.h"

namespace clientpatch {

// The first line of every step message; whoever signs steps writes the same.
inline constexpr std::string_view stepFormat = "brenlo-update-v001\n";
inline constexpr std::string_view stepManifestName = "latest.json";
inline constexpr std::string_view stepSignatureName = "step.sig";
inline constexpr size_t stepSignatureSize = 64;

// The format line, both release digests and line feeds: 149 bytes.
std::string stepMessage(std::string_view prevBytes, std::string_view newBytes);

// The files of next that prev lacks under the same exact path or holds
// with another digest, in next's order: what a step archive carries.
std::vector<const File*> stepFiles(const Manifest& prev, const Manifest& next);

// Checks that a step's verified release file latest (with its manifest
// next) is signed to follow exactly the release prev.
base::Result<> checkStepLink(const PublicKeys& keys, const signedRelease& prev, std::string_view latest,
                             const Manifest& next, std::string_view signature);

// Copies exactly file.Size bytes of content into dst (when given) and
// checks them against the file's digest ("invalid step file %q").
base::Result<> copyStepFile(diskFile* dst, Reader& content, const File& file);

// Checks the step archive at path against prev and, with a destination
// folder (empty: check only), extracts the changed files below it and the
// new release file as dest/latest.json.
base::Result<signedRelease> ExtractStep(const PublicKeys& keys, const Context& ctx, const std::filesystem::path& path,
                                        const std::filesystem::path& dest, const signedRelease& prev);

}  // namespace clientpatch
