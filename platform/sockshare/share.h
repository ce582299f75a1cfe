// Socket sharing between processes for the session hand-off.
//
// The old process takes the socket out of its connection object as a second
// handle (Take), offers it to the new process (Offer), and either forgets it
// once the new process has it (Release) or rebuilds its own connection from
// it (Connect). The new process opens the offered socket from the Info that
// the transfer record carries (Open).
//
// On Linux the socket travels over a private Unix socket pair made before
// the child starts (NewChannel): the parent keeps one end, attached to the
// child's process id once it runs (Attach), the child inherits the other
// and finds it through ChildVariable. A Windows version implements the same
// calls with socket duplication: Take duplicates the handle for the own
// process and detaches it from the completion port, Offer fills Info with
// the duplicate for the target process, Open makes the socket from it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "internal/base/error.h"
#include "platform/net/conn.h"

namespace sockshare {

// What the new process needs to find the offered socket.
struct Info {
  // The offering process.
  int64_t Process = 0;
  // The offered handle's number in the offering process; names the offer.
  int64_t Handle = 0;
};

// The two ends of a private channel to a child process.
struct Channel {
  int Parent = -1;
  int Child = -1;
};

// A channel whose child end is inherited by processes started next (close
// it in the parent once the child runs) and whose parent end is not.
base::Result<Channel> NewChannel();
// The variable to set in the child's environment so that Open finds its end.
std::pair<std::string, std::string> ChildVariable(const Channel& c);
// Offers to process pid go over parent; the channel is closed on the next
// Attach for the same pid.
void Attach(int pid, int parent);

// A second handle of the connection's socket, which the connection no longer
// uses: its own calls fail from here on and closing it never ends the
// stream. The caller owns the handle.
base::Result<int> Take(net::Conn& conn);
// Hands a copy of the handle to process pid.
base::Result<Info> Offer(int handle, int pid);
// In the new process: the socket offered as info, waiting up to timeout.
base::Result<int> Open(const Info& info, std::chrono::milliseconds timeout);
// A connection object over a copy of the handle; the handle stays the
// caller's.
base::Result<std::unique_ptr<net::Conn>> Connect(int handle);
// Closes a handle of this process; the stream stays open elsewhere.
void Release(int handle);

}  // namespace sockshare
