// Socket sharing on Windows: Winsock's duplication between processes. The
// offering process fills a WSAPROTOCOL_INFOW for the target process
// (WSADuplicateSocketW) and sends it with the offer's name over the child's
// private channel, an anonymous pipe whose read end the child inherits; the
// child makes its socket from it (WSASocketW). A handle made for another
// use is detached from any I/O completion port first.
#include <winsock2.h>
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "internal/base/format.h"
#include "platform/net/wait.h"
#include "platform/sockshare/detach_windows.h"
#include "platform/sockshare/share.h"

namespace sockshare {

namespace {

constexpr const char* channelVariable = "BRENLO_SOCKET_CHANNEL";
// How often a child waiting for its offer looks at the channel: anonymous
// pipes have no wait with a time limit.
constexpr auto channelPoll = std::chrono::milliseconds(5);

std::mutex channelsMu;
std::map<int, int>& channels() {
  static std::map<int, int> m;
  return m;
}

std::string offerName(int64_t process, int64_t handle) { return base::Sprintf("%d:%d", process, handle); }

std::string lastErrorText() { return net::socketErrorText(WSAGetLastError()); }

// An offer on the channel: the length of the name, the name, the protocol
// information of the duplicated socket.
struct offerHead {
  uint32_t nameSize;
};
constexpr size_t maxName = 64;

LONG NTAPI systemSetInformationFile(HANDLE handle, void* status, void* info, ULONG length, int infoClass) {
  using call = LONG(NTAPI*)(HANDLE, void*, void*, ULONG, int);
  static const auto ntdll = reinterpret_cast<call>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtSetInformationFile")));
  constexpr LONG notImplemented = LONG(0xC0000002);
  return ntdll ? ntdll(handle, status, info, length, infoClass) : notImplemented;
}

std::atomic<setInformationFile> detachCall{systemSetInformationFile};

// Detaches handle from the I/O completion port it may be bound to: a
// zeroed completion record (port and key) of class
// FileReplaceCompletionInformation. The status is not looked at: a handle
// bound to no port has nothing to detach.
void detachFromCompletionPort(SOCKET handle) {
  constexpr int fileReplaceCompletionInformation = 61;
  struct {
    void* status;
    ULONG_PTR information;
  } block{};
  struct {
    void* port;
    void* key;
  } completion{};
  static_assert(sizeof completion == 16);
  detachCall.load()(reinterpret_cast<HANDLE>(handle), &block, &completion, sizeof completion,
                    fileReplaceCompletionInformation);
}

// A socket of this process made from protocol information.
base::Result<SOCKET> socketFrom(WSAPROTOCOL_INFOW& info) {
  SOCKET s = WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &info, 0,
                        WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
  if (s == INVALID_SOCKET) return base::Failf("WSASocketW: %s", lastErrorText());
  return s;
}

base::Result<> readExactly(HANDLE h, void* p, DWORD n) {
  auto* at = static_cast<char*>(p);
  while (n > 0) {
    DWORD got = 0;
    if (!ReadFile(h, at, n, &got, nullptr) || got == 0) return base::Fail("channel closed");
    at += got;
    n -= got;
  }
  return {};
}

}  // namespace

setInformationFile SetDetachCallForTests(setInformationFile call) {
  return detachCall.exchange(call ? call : systemSetInformationFile);
}

base::Result<Channel> NewChannel() {
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, nullptr, 0)) return base::Failf("CreatePipe: error %d", int(GetLastError()));
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  const int parent = _open_osfhandle(intptr_t(write), 0);
  const int child = _open_osfhandle(intptr_t(read), _O_RDONLY);
  if (parent < 0 || child < 0) {
    if (parent >= 0) _close(parent);
    else CloseHandle(write);
    if (child >= 0) _close(child);
    else CloseHandle(read);
    return base::Fail("channel: no descriptor left");
  }
  _setmode(parent, _O_BINARY);
  _setmode(child, _O_BINARY);
  return Channel{parent, child};
}

std::pair<std::string, std::string> ChildVariable(const Channel& c) {
  // The child inherits the pipe's handle under the same number.
  return {channelVariable, std::to_string(_get_osfhandle(c.Child))};
}

void Attach(int pid, int parent) {
  std::lock_guard lock(channelsMu);
  auto [it, added] = channels().try_emplace(pid, parent);
  if (!added) {
    _close(it->second);
    it->second = parent;
  }
}

base::Result<int> Take(net::Conn& conn) {
  TRY_ASSIGN(int second, net::takeSocket(conn));
  detachFromCompletionPort(SOCKET(second));
  return second;
}

base::Result<Info> Offer(int handle, int pid) {
  int channel;
  {
    std::lock_guard lock(channelsMu);
    auto it = channels().find(pid);
    if (it == channels().end()) return base::Failf("no channel to process %d", pid);
    channel = it->second;
  }
  WSAPROTOCOL_INFOW protocol{};
  if (WSADuplicateSocketW(SOCKET(handle), DWORD(pid), &protocol) != 0) {
    return base::Failf("WSADuplicateSocketW: %s", lastErrorText());
  }
  Info info{int64_t(GetCurrentProcessId()), handle};
  const std::string name = offerName(info.Process, info.Handle);
  std::string message(sizeof(offerHead), '\0');
  const offerHead head{uint32_t(name.size())};
  std::memcpy(message.data(), &head, sizeof head);
  message += name;
  message.append(reinterpret_cast<const char*>(&protocol), sizeof protocol);
  const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(channel));
  DWORD wrote = 0;
  if (!WriteFile(h, message.data(), DWORD(message.size()), &wrote, nullptr) || wrote != message.size()) {
    return base::Failf("offer socket to process %d: error %d", pid, int(GetLastError()));
  }
  return info;
}

base::Result<int> Open(const Info& info, std::chrono::milliseconds timeout) {
  net::startWinsock();
  const char* var = std::getenv(channelVariable);
  char* end = nullptr;
  long long value = var ? std::strtoll(var, &end, 10) : -1;
  if (!var || *end != 0 || value <= 0) return base::Failf("no socket channel (%s)", channelVariable);
  const HANDLE channel = reinterpret_cast<HANDLE>(intptr_t(value));
  const std::string want = offerName(info.Process, info.Handle);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    DWORD available = 0;
    if (!PeekNamedPipe(channel, nullptr, 0, nullptr, &available, nullptr)) {
      if (GetLastError() == ERROR_BROKEN_PIPE) return base::Failf("socket %s not offered: channel closed", want);
      return base::Failf("wait for socket: error %d", int(GetLastError()));
    }
    if (available == 0) {
      if (std::chrono::steady_clock::now() >= deadline) return base::Failf("socket %s not offered", want);
      std::this_thread::sleep_for(channelPoll);
      continue;
    }
    // The offering process writes each offer whole, so its rest follows.
    offerHead head{};
    auto r = readExactly(channel, &head, sizeof head);
    if (r && head.nameSize > maxName) r = base::Fail("offer name too long");
    std::string name(r ? head.nameSize : 0, '\0');
    if (r) r = readExactly(channel, name.data(), DWORD(name.size()));
    WSAPROTOCOL_INFOW protocol{};
    if (r) r = readExactly(channel, &protocol, sizeof protocol);
    if (!r) return base::Failf("receive socket: %w", r.error());
    // An earlier offer that was cancelled is not the one the record names:
    // its socket is opened only to let the duplicate go, if it still can be.
    if (name != want) {
      if (auto stale = socketFrom(protocol)) closesocket(*stale);
      continue;
    }
    TRY_ASSIGN(SOCKET s, socketFrom(protocol));
    return int(s);
  }
}

base::Result<std::unique_ptr<net::Conn>> Connect(int handle) {
  net::startWinsock();
  detachFromCompletionPort(SOCKET(handle));
  WSAPROTOCOL_INFOW protocol{};
  if (WSADuplicateSocketW(SOCKET(handle), GetCurrentProcessId(), &protocol) != 0) {
    return base::Failf("WSADuplicateSocketW: %s", lastErrorText());
  }
  TRY_ASSIGN(SOCKET copy, socketFrom(protocol));
  return net::Conn::Adopt(int(copy));
}

void Release(int handle) {
  if (handle >= 0) closesocket(SOCKET(handle));
}

}  // namespace sockshare
