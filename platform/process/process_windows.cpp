// Child processes through CreateProcessW: the program file named by its
// full path (never a search, never a shell), the arguments quoted into one
// command line as the C runtime splits it again, a UTF-16 environment block
// and the three standard handles.
//
// The child inherits the handles of this process that are inheritable: the
// copies made here for its standard streams, and what the caller marked so
// on purpose (the socket channel). Those copies exist only while the child
// is being made, under one lock, so that no other child started meanwhile
// keeps a pipe end open.
#include "platform/process/process.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <map>
#include <mutex>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/syserror.h"
#include "platform/process/handles_windows.h"

namespace process {

namespace {

namespace fs = std::filesystem;

void closeFd(int& fd) {
  if (fd >= 0) _close(fd);
  fd = -1;
}

std::mutex& startMu() {
  static std::mutex mu;
  return mu;
}

// Handles made inheritable for one start, closed when it is done.
struct startHandles {
  std::vector<HANDLE> handles;
  ~startHandles() {
    for (HANDLE h : handles) CloseHandle(h);
  }
  HANDLE inheritable(HANDLE h) {
    HANDLE copy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), h, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
      return nullptr;
    }
    handles.push_back(copy);
    return copy;
  }
};

std::string lastErrorText() { return base::ErrnoText(errnoOf(GetLastError())); }

// Environment names are compared without case, as Windows does.
std::wstring upper(std::wstring_view name) {
  std::wstring u(name);
  for (wchar_t& c : u) c = wchar_t(std::towupper(c));
  return u;
}

// The caller's environment with the options' changes, sorted by name
// without case as Windows wants the block, each entry ended by a NUL and
// the block by another.
std::wstring childEnv(const Options& opts) {
  std::map<std::wstring, std::wstring> env;  // by upper-case name: "name=value"
  if (wchar_t* block = GetEnvironmentStringsW()) {
    for (const wchar_t* e = block; *e; e += wcslen(e) + 1) {
      std::wstring_view kv = e;
      // Entries such as "=C:=C:\folder" have a name that starts with '='.
      const size_t eq = kv.find(L'=', 1);
      env[upper(kv.substr(0, eq))] = std::wstring(kv);
    }
    FreeEnvironmentStringsW(block);
  }
  for (const auto& [name, value] : opts.setEnv) {
    const std::wstring n = wideText(name);
    env[upper(n)] = n + L"=" + wideText(value);
  }
  for (const auto& name : opts.unsetEnv) env.erase(upper(wideText(name)));
  std::wstring block;
  for (const auto& [name, kv] : env) {
    block += kv;
    block += L'\0';
  }
  if (env.empty()) block += L'\0';
  block += L'\0';
  return block;
}

// One argument as the C runtime's command-line splitting reads it back:
// quoted when it holds blanks or quotes, backslashes doubled before a quote.
void appendArg(std::wstring& line, std::wstring_view arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) {
    line += arg;
    return;
  }
  line += L'"';
  size_t slashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    line.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
    slashes = 0;
    line += c;
  }
  line.append(2 * slashes, L'\\');
  line += L'"';
}

// The handle the child gets for one standard stream; for a pipe, mine gets
// the parent's end as a descriptor.
base::Result<HANDLE> setStream(const Stream& s, DWORD stdId, startHandles& tmp, int& mine) {
  const bool input = stdId == STD_INPUT_HANDLE;
  switch (s.kind) {
    case Stream::Kind::Inherit: {
      HANDLE h = GetStdHandle(stdId);
      if (h == nullptr || h == INVALID_HANDLE_VALUE) return nullptr;
      return tmp.inheritable(h);
    }
    case Stream::Kind::Null: {
      SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
      HANDLE h = CreateFileW(L"NUL", input ? GENERIC_READ : GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                             OPEN_EXISTING, 0, nullptr);
      if (h == INVALID_HANDLE_VALUE) return base::Failf("open NUL: %s", lastErrorText());
      tmp.handles.push_back(h);
      return h;
    }
    case Stream::Kind::Fd: {
      HANDLE h = handleOf(s.fd);
      HANDLE copy = h == INVALID_HANDLE_VALUE ? nullptr : tmp.inheritable(h);
      if (!copy) return base::Failf("dup %d: %s", s.fd, lastErrorText());
      return copy;
    }
    case Stream::Kind::Pipe: {
      HANDLE read = nullptr, write = nullptr;
      if (!CreatePipe(&read, &write, nullptr, 0)) return base::Failf("pipe: %s", lastErrorText());
      HANDLE childEnd = input ? read : write;
      HANDLE myEnd = input ? write : read;
      HANDLE copy = tmp.inheritable(childEnd);
      CloseHandle(childEnd);
      if (!copy) {
        CloseHandle(myEnd);
        return base::Failf("pipe: %s", lastErrorText());
      }
      mine = descriptorOf(myEnd, input ? 0 : _O_RDONLY);
      if (mine < 0) return base::Fail("pipe: no descriptor left");
      return copy;
    }
  }
  return nullptr;
}

// The C runtime's block of inherited descriptors (STARTUPINFOW's
// lpReserved2, as its spawn functions fill it): a count, a flag byte per
// descriptor, then the handles. The child's runtime opens its descriptors
// 0 to 2 from it; without the text flag they are binary, so the bytes on
// the child's standard streams go through untranslated, as on Linux.
std::string runtimeDescriptors(const HANDLE (&std)[3]) {
  constexpr unsigned char open = 0x01, pipe = 0x08, device = 0x40;
  const int count = 3;
  std::string block(sizeof count, '\0');
  std::memcpy(block.data(), &count, sizeof count);
  for (HANDLE h : std) {
    unsigned char flags = 0;
    if (h) {
      const DWORD type = GetFileType(h);
      flags = open | (type == FILE_TYPE_PIPE ? pipe : type == FILE_TYPE_CHAR ? device : 0);
    }
    block += char(flags);
  }
  for (HANDLE h : std) {
    const intptr_t v = h ? intptr_t(h) : intptr_t(INVALID_HANDLE_VALUE);
    block.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  return block;
}

}  // namespace

Process::~Process() {
  closeFd(in_);
  closeFd(out_);
  closeFd(err_);
  if (handle_) CloseHandle(handle_);
}

Process::Process(Process&& o) noexcept
    : pid_(std::exchange(o.pid_, -1)),
      handle_(std::exchange(o.handle_, nullptr)),
      waited_(std::exchange(o.waited_, false)),
      in_(std::exchange(o.in_, -1)),
      out_(std::exchange(o.out_, -1)),
      err_(std::exchange(o.err_, -1)) {}

Process& Process::operator=(Process&& o) noexcept {
  if (this != &o) {
    closeFd(in_);
    closeFd(out_);
    closeFd(err_);
    if (handle_) CloseHandle(handle_);
    pid_ = std::exchange(o.pid_, -1);
    handle_ = std::exchange(o.handle_, nullptr);
    waited_ = std::exchange(o.waited_, false);
    in_ = std::exchange(o.in_, -1);
    out_ = std::exchange(o.out_, -1);
    err_ = std::exchange(o.err_, -1);
  }
  return *this;
}

void Process::CloseStdin() { closeFd(in_); }
void Process::CloseStdout() { closeFd(out_); }
void Process::CloseStderr() { closeFd(err_); }

base::Result<Process> Process::Start(const Options& opts) {
  const std::string name = base::PathToUTF8(opts.program);
  // The working folder is the child's own: a relative program is taken
  // from the caller's folder, so it is made absolute here. A program given
  // as an open file (programFd) runs from its path: the open file lets
  // nobody write, rename or delete it meanwhile, so the file checked is
  // the one that runs.
  std::error_code ec;
  fs::path program = fs::absolute(opts.program, ec);
  if (ec) return base::Failf("start %s: %s", name, ec.message());

  std::wstring line;
  appendArg(line, opts.program.wstring());
  for (const auto& a : opts.args) appendArg(line, wideText(a));
  std::wstring env = childEnv(opts);
  const std::wstring dir = opts.dir.empty() ? std::wstring() : opts.dir.wstring();

  Process p;
  std::lock_guard lock(startMu());
  startHandles tmp;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  TRY_ASSIGN(si.hStdInput, setStream(opts.in, STD_INPUT_HANDLE, tmp, p.in_));
  TRY_ASSIGN(si.hStdOutput, setStream(opts.out, STD_OUTPUT_HANDLE, tmp, p.out_));
  TRY_ASSIGN(si.hStdError, setStream(opts.err, STD_ERROR_HANDLE, tmp, p.err_));
  std::string descriptors = runtimeDescriptors({si.hStdInput, si.hStdOutput, si.hStdError});
  si.cbReserved2 = WORD(descriptors.size());
  si.lpReserved2 = reinterpret_cast<BYTE*>(descriptors.data());

  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(program.wstring().c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                      env.data(), dir.empty() ? nullptr : dir.c_str(), &si, &pi)) {
    return base::Failf("start %s: %s", name, lastErrorText());
  }
  CloseHandle(pi.hThread);
  p.pid_ = int(pi.dwProcessId);
  p.handle_ = pi.hProcess;
  return p;
}

base::Result<Exit> Process::Wait() {
  if (!handle_ || waited_) return base::Fail("wait: process not started or already waited for");
  if (WaitForSingleObject(handle_, INFINITE) != WAIT_OBJECT_0) {
    return base::Failf("wait %d: %s", pid_, lastErrorText());
  }
  DWORD code = 0;
  if (!GetExitCodeProcess(handle_, &code)) return base::Failf("wait %d: %s", pid_, lastErrorText());
  waited_ = true;
  return Exit{int(code), 0};
}

base::Result<> Process::Kill() {
  if (!handle_ || waited_) return {};
  if (!TerminateProcess(handle_, 1)) {
    // A child that has ended already cannot be terminated; that is no error.
    DWORD code = 0;
    if (GetExitCodeProcess(handle_, &code) && code != STILL_ACTIVE) return {};
    return base::Failf("kill %d: %s", pid_, lastErrorText());
  }
  return {};
}

base::Result<AppendFile> AppendFile::Open(const fs::path& path) {
  // Not inheritable: a child gets it through a Stream only.
  HANDLE h = CreateFileW(path.wstring().c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    return base::Fail(base::SysError("open " + base::PathToUTF8(path), errnoOf(GetLastError())));
  }
  const int fd = descriptorOf(h, _O_APPEND);
  if (fd < 0) return base::Fail(base::SysError("open " + base::PathToUTF8(path), EMFILE));
  return AppendFile(fd);
}

AppendFile::AppendFile(AppendFile&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }

AppendFile& AppendFile::operator=(AppendFile&& o) noexcept {
  if (this != &o) {
    closeFd(fd_);
    fd_ = o.fd_;
    o.fd_ = -1;
  }
  return *this;
}

AppendFile::~AppendFile() { closeFd(fd_); }

base::Result<fs::path> SelfPath() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), DWORD(buf.size()));
    if (n == 0) return base::Failf("GetModuleFileNameW: %s", lastErrorText());
    if (n < buf.size()) {
      buf.resize(n);
      return fs::path(buf);
    }
    buf.resize(buf.size() * 2);
  }
}

}  // namespace process
