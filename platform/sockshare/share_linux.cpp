// Socket sharing on Linux: descriptors found by their addresses, swapped
// for an unconnected placeholder, and passed with SCM_RIGHTS over the
// child's private Unix socket pair.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "internal/base/format.h"
#include "internal/base/syserror.h"
#include "platform/net/wait.h"
#include "platform/sockshare/share.h"

namespace sockshare {

namespace {

constexpr const char* channelVariable = "BRENLO_SOCKET_CHANNEL";

std::mutex channelsMu;
std::map<int, int>& channels() {
  static std::map<int, int> m;
  return m;
}

std::string sockAddress(int fd, bool peer) {
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  auto* sa = reinterpret_cast<sockaddr*>(&ss);
  if ((peer ? getpeername(fd, sa, &len) : getsockname(fd, sa, &len)) != 0) return {};
  return net::addressText(sa);
}

// The descriptor of this process whose socket has these two ends.
base::Result<int> findSocket(const std::string& local, const std::string& remote) {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return base::Failf("list descriptors: %s", base::ErrnoText(errno));
  int found = -1;
  const int own = dirfd(dir);
  while (dirent* e = readdir(dir)) {
    char* end = nullptr;
    long fd = std::strtol(e->d_name, &end, 10);
    if (*end != 0 || end == e->d_name || fd == own) continue;
    struct stat st {};
    if (fstat(int(fd), &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    if (sockAddress(int(fd), false) == local && sockAddress(int(fd), true) == remote) {
      found = int(fd);
      break;
    }
  }
  closedir(dir);
  if (found < 0) return base::Failf("socket %s->%s not found", local, remote);
  return found;
}

// One message of the channel: a name in data and room for one descriptor.
struct offerMessage {
  iovec iov;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr msg{};
  offerMessage(const offerMessage&) = delete;
  offerMessage(char* data, size_t size) : iov{data, size} {
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
  }
};

std::string offerName(int64_t process, int64_t handle) { return base::Sprintf("%d:%d", process, handle); }

}  // namespace

base::Result<Channel> NewChannel() {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds) != 0) return base::Failf("socketpair: %s", base::ErrnoText(errno));
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  return Channel{fds[0], fds[1]};
}

std::pair<std::string, std::string> ChildVariable(const Channel& c) {
  return {channelVariable, std::to_string(c.Child)};
}

void Attach(int pid, int parent) {
  std::lock_guard lock(channelsMu);
  auto [it, added] = channels().try_emplace(pid, parent);
  if (!added) {
    ::close(it->second);
    it->second = parent;
  }
}

base::Result<int> Take(net::Conn& conn) {
  TRY_ASSIGN(int fd, findSocket(conn.LocalAddress(), conn.RemoteAddress()));
  int second = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (second < 0) return base::Failf("dup: %s", base::ErrnoText(errno));
  // The connection object keeps its descriptor number, now on a socket that
  // was never connected: its calls fail and its shutdown ends nothing.
  int placeholder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (placeholder < 0 || dup3(placeholder, fd, O_CLOEXEC) < 0) {
    int err = errno;
    if (placeholder >= 0) ::close(placeholder);
    ::close(second);
    return base::Failf("detach socket: %s", base::ErrnoText(err));
  }
  ::close(placeholder);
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
  Info info{getpid(), handle};
  std::string name = offerName(info.Process, info.Handle);
  offerMessage m(name.data(), name.size());
  cmsghdr* c = CMSG_FIRSTHDR(&m.msg);
  c->cmsg_level = SOL_SOCKET;
  c->cmsg_type = SCM_RIGHTS;
  c->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(c), &handle, sizeof(int));
  if (sendmsg(channel, &m.msg, MSG_NOSIGNAL) < 0) {
    return base::Failf("offer socket to process %d: %s", pid, base::ErrnoText(errno));
  }
  return info;
}

base::Result<int> Open(const Info& info, std::chrono::milliseconds timeout) {
  const char* var = std::getenv(channelVariable);
  char* end = nullptr;
  long channel = var ? std::strtol(var, &end, 10) : -1;
  if (!var || *end != 0 || channel < 0) return base::Failf("no socket channel (%s)", channelVariable);
  const std::string want = offerName(info.Process, info.Handle);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{int(channel), POLLIN, 0};
    int n = poll(&p, 1, int(std::max<int64_t>(left.count(), 0)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return base::Failf("wait for socket: %s", base::ErrnoText(errno));
    if (n == 0) return base::Failf("socket %s not offered", want);
    char name[64];
    offerMessage m(name, sizeof name);
    msghdr& msg = m.msg;
    ssize_t got = recvmsg(int(channel), &msg, MSG_CMSG_CLOEXEC);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return base::Failf("receive socket: %s", base::ErrnoText(errno));
    if (got == 0) return base::Failf("socket %s not offered: channel closed", want);
    int fd = -1;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
      if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS && c->cmsg_len == CMSG_LEN(sizeof(int))) {
        std::memcpy(&fd, CMSG_DATA(c), sizeof(int));
      }
    }
    if (fd < 0) continue;
    // An earlier offer that was cancelled is not the one the record names.
    if ((msg.msg_flags & MSG_TRUNC) || std::string(name, size_t(got)) != want) {
      ::close(fd);
      continue;
    }
    return fd;
  }
}

base::Result<std::unique_ptr<net::Conn>> Connect(int handle) {
  int copy = fcntl(handle, F_DUPFD_CLOEXEC, 3);
  if (copy < 0) return base::Failf("dup: %s", base::ErrnoText(errno));
  return net::Conn::Adopt(copy);
}

void Release(int handle) {
  if (handle >= 0) ::close(handle);
}

}  // namespace sockshare
