// The unpacking. libzip handles are not shared between threads, so each
// worker opens the archive once for itself; the dispatch loop keeps its own
// handle for the names and sizes and alone creates folders, so a folder
// always exists before the worker that writes into it starts.
#include "cmd/quillane/unpack.h"

#include <zip.h>

#include <atomic>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "cmd/quillane/entry_name.h"
#include "cmd/quillane/worker_group.h"
#include "internal/base/clock.h"
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/path.h"
#include "platform/newfile/newfile.h"

namespace quillane {

namespace {

namespace fs = std::filesystem;

// The Unix file type bits of a mode, as archives made on Unix store them.
constexpr zip_uint32_t unixTypeMask = 0170000, unixRegular = 0100000;

struct zipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using archiveHandle = std::unique_ptr<zip_t, zipCloser>;

base::Result<archiveHandle> openArchive(const fs::path& path) {
  int code = 0;
  // The consistency check compares every local header with the central
  // directory, so the sizes the copy is held to are the archive's only ones.
  zip_t* z = zip_open(base::PathToUTF8(path).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    auto err = base::Errorf("open %s: %s", base::PathToUTF8(path), zip_error_strerror(&e));
    zip_error_fini(&e);
    return base::Fail(err);
  }
  return archiveHandle(z);
}

// A directory, link, device, pipe or socket as the entry's attributes say;
// entries of systems that keep no file type are files.
bool regularEntry(zip_t* z, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attr = 0;
  if (zip_file_get_external_attributes(z, index, 0, &opsys, &attr) != 0) return false;
  if (opsys == ZIP_OPSYS_UNIX || opsys == ZIP_OPSYS_MACINTOSH || opsys == ZIP_OPSYS_OS_X) {
    const zip_uint32_t type = (attr >> 16) & unixTypeMask;
    return type == 0 || type == unixRegular;
  }
  if (opsys == ZIP_OPSYS_DOS || opsys == ZIP_OPSYS_WINDOWS_NTFS || opsys == ZIP_OPSYS_VFAT) {
    return (attr & 0x10) == 0;  // the MS-DOS directory attribute
  }
  return true;
}

// The temporary folder: "prepare-" and a random number, made new.
base::Result<fs::path> makeTemporary(const fs::path& parent) {
  std::random_device rd;
  std::mt19937_64 gen((uint64_t(rd()) << 32) ^ rd());
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = parent / ("prepare-" + std::to_string(gen() >> 1));
    TRY_ASSIGN(bool made, newfile::MakeFolder(p));
    if (made) return p;
  }
  return base::Failf("mkdir %s: no free temporary name", base::PathToUTF8(parent / "prepare-*"));
}

// Copies the entry's data, held to the size that the archive announces for
// it: a stream that gives more or less than that is a broken archive, and
// more must never reach the disk.
base::Result<> copyEntry(zip_file_t* f, newfile::File& out, const std::string& name, uint64_t announced) {
  std::vector<char> buf(64 << 10);
  uint64_t copied = 0;
  for (;;) {
    uint64_t room = announced - copied;
    // One byte beyond the announced size is enough to see an overlong entry.
    zip_uint64_t want = zip_uint64_t(std::min<uint64_t>(buf.size(), room + 1));
    zip_int64_t n = zip_fread(f, buf.data(), want);
    if (n < 0) return base::Failf("read %q: %s", name, zip_file_strerror(f));
    if (n == 0) break;
    if (uint64_t(n) > room) return base::Failf("read %q: more data than the %d bytes announced", name, announced);
    TRY(out.Write(std::string_view(buf.data(), size_t(n))));
    copied += uint64_t(n);
  }
  if (copied != announced) {
    return base::Failf("read %q: %d bytes where %d were announced", name, copied, announced);
  }
  return {};
}

struct unpackRun {
  fs::path archive;
  uint64_t total = 0;
  std::atomic<uint64_t> count{0};
  std::vector<archiveHandle> perWorker = std::vector<archiveHandle>(unpackWorkers);

  base::Result<> writeEntry(int worker, zip_uint64_t index, const std::string& name, uint64_t announced,
                            const fs::path& dest) {
    archiveHandle& z = perWorker[size_t(worker)];
    if (!z) {
      TRY_ASSIGN(z, openArchive(archive));
    }
    zip_file_t* f = zip_fopen_index(z.get(), index, 0);
    if (!f) return base::Failf("open %q: %s", name, zip_strerror(z.get()));
    struct entryCloser {
      zip_file_t* f;
      ~entryCloser() { zip_fclose(f); }
    } closeLast{f};

    TRY_ASSIGN(newfile::File out, newfile::File::Create(dest));
    auto copied = copyEntry(f, out, name, announced);
    uint64_t n = count.fetch_add(1) + 1;
    if (n % progressEvery == 0) base::Logf("Prepared %d/%d files", n, total);
    auto closed = out.Close();
    base::Error joined = base::Join({copied ? base::Error() : copied.error(), closed ? base::Error() : closed.error()});
    if (joined) return base::Fail(joined);
    return {};
  }
};

// Everything after the temporary folder exists; the caller removes it.
base::Result<> unpackInto(zip_t* z, unpackRun& run, const fs::path& temp) {
  run.total = uint64_t(zip_get_num_entries(z, 0));
  base::Logf("Preparing %d files", run.total);
  workerGroup group(unpackWorkers);
  std::set<fs::path> made{temp};
  for (zip_uint64_t i = 0; i < run.total; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    const char* rawName = zip_get_name(z, i, 0);
    std::string name = rawName ? rawName : "";
    if (!rawName || !validEntryName(name) || !regularEntry(z, i) || zip_stat_index(z, i, 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE)) {
      (void)group.wait();
      return base::Failf("invalid file %q", name);
    }
    fs::path dest = temp / name;
    fs::path folder = dest.parent_path();
    if (!made.contains(folder)) {
      if (auto r = base::MakePrivateDir(folder); !r) {
        (void)group.wait();
        return r;
      }
      made.insert(folder);
    }
    uint64_t announced = st.size;
    group.run(
        [&run, i, name, announced, dest](int worker) { return run.writeEntry(worker, i, name, announced, dest); });
  }
  return group.wait();
}

}  // namespace

base::Result<> unpack(const fs::path& archive, const fs::path& runtime) {
  TRY_ASSIGN(archiveHandle z, openArchive(archive));
  TRY_ASSIGN(fs::path temp, makeTemporary(runtime.parent_path()));
  unpackRun run;
  run.archive = archive;
  auto r = unpackInto(z.get(), run, temp);
  run.perWorker.clear();
  if (r) {
    auto renamed = newfile::Rename(temp, runtime);
    if (renamed) {
      base::Logf("Runtime ready at %s", base::LocalRFC3339(base::SystemClock().Now()));
      return {};
    }
    std::error_code ec;
    if (fs::exists(runtime, ec)) {
      // Another launcher finished first: its folder is as good as ours.
      base::Logf("Runtime ready at %s", base::LocalRFC3339(base::SystemClock().Now()));
    } else {
      r = base::Fail(renamed.error());
    }
  }
  std::error_code ec;
  fs::remove_all(temp, ec);
  return r;
}

}  // namespace quillane
