// The release driver of start-up: whether this process runs at all or runs
// the release installed beside it instead, which release it is, which
// artwork folder it uses, and the process-wide release sequence. An
// installed release is checked (its signed release file, then the digest
// of its program) and run from the very file that was checked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "internal/base/error.h"
#include "internal/clientpatch/keys.h"
#include "internal/clientpatch/manifest.h"
#include "platform/process/open_file.h"
#include "platform/process/process.h"

struct options;
struct updates;

// The release sequence this process runs: the one it was started as, else
// -bundled-sequence; 0 until the updater starts, and without one.
uint64_t releaseSequence();

// The version text of bug reports: the release this process runs, else
// the one the launcher installed (bundled), else "dev", with the
// revision the program was built from.
std::string versionText(uint64_t running, uint64_t bundled);
// versionText of this process.
std::string clientVersionText(const options& opt);

// An installed release that checked out.
struct installedRelease {
  std::filesystem::path dir;
  uint64_t sequence = 0;
  std::vector<clientpatch::File> files;
  // Its program, open: the file whose digest matched, which a run starts.
  process::OpenFile program;
};

// Checks the release in dir: its latest.json verified with the keys, and
// its native.exe, read once through one open file, with the digest the
// signed file list gives "native.exe" ("installed executable does not
// match signed release" otherwise).
base::Result<installedRelease> installed(const std::filesystem::path& dir, const clientpatch::PublicKeys& keys);

// The release to run: the one named generation, else the one the release
// folder's current file names (taken whole), checked. None without a
// current file; "invalid installed release" for a name that is no
// "release-*" folder of its own.
base::Result<std::optional<installedRelease>> selectedRelease(const std::filesystem::path& releases,
                                                              const std::string& generation,
                                                              const clientpatch::PublicKeys& keys);

// The start of a release's program with this process's arguments: the
// release's folder name as BRENLO_GENERATION, and for a hand-over
// BRENLO_HANDOFF=1 and a blank BRENLO_PASSWORD.
process::Options replacement(const installedRelease& r, bool handover, const std::vector<std::string>& args);

// The key transition list of this build (the keys' option format), empty
// unless the build names one: then no transition ever happens.
std::string_view transitionKeys();

// Moves a client of the one key in use to the two keys of the transition
// list, whose first must be that key ("transition keys do not match the
// installed owner" otherwise): the release folder becomes its v2
// subfolder (made owner-only), the feed its "/v2" path and the key option
// the list. Returns the new keys.
base::Result<clientpatch::PublicKeys> enterTransition(const clientpatch::PublicKeys& current,
                                                      std::string_view transition, options& opt);

// The updater for these options, or none with -smoke or when neither
// -updates nor -update-key is set. One without the other, or keys that do
// not parse, fail with "set both -updates and a valid -update-key". Creates
// the update folder with owner-only permissions and takes BRENLO_GENERATION
// and BRENLO_HANDOFF out of the environment. A process started directly
// that finds an installed release runs it to its end and returns
// InstalledReleaseExited; one that finds a damaged release logs it and goes
// on as the bundled client. A process started as a release takes its
// sequence and, for a release with artwork, its cache folder; a damaged
// one stops it. A launcher release of one key with a transition list moves
// to the new keys and runs a newer release signed under them.
base::Result<std::unique_ptr<updates>> startUpdates(std::stop_token cancel, options& opt,
                                                    std::string_view transition = transitionKeys());
