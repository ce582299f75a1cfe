// The Windows form of the socket sharing. The test program is also the
// child that a socket is handed to: started with SOCKSHARE_TEST_CHILD set,
// it reads the offer's record from its input, takes the socket, talks on it
// and exits before any test runs.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "internal/base/system.h"
#include "platform/process/pipe_io.h"
#include "platform/process/process.h"
#include "platform/sockshare/detach_windows.h"
#include "platform/sockshare/share.h"
#include "platform/sockshare/share_test_support.h"

namespace sockshare {
namespace {

std::string readLine(HANDLE h) {
  std::string line;
  char c;
  DWORD n = 0;
  while (ReadFile(h, &c, 1, &n, nullptr) && n == 1 && c != '\n') line += c;
  return line;
}

// The child: "<process> <handle>" on its input names the offer.
int childMain() {
  const std::string line = readLine(GetStdHandle(STD_INPUT_HANDLE));
  Info info;
  if (std::sscanf(line.c_str(), "%lld %lld", &info.Process, &info.Handle) != 2) return 10;
  auto handle = Open(info, std::chrono::seconds(5));
  if (!handle) return 11;
  auto conn = Connect(*handle);
  Release(*handle);
  if (!conn) return 12;
  if (!(*conn)->Write("from the child")) return 13;
  if (readSome(**conn) != "reply") return 14;
  if (!(*conn)->Write("child got the reply")) return 15;
  return 0;
}

const int childRun = [] {
  if (base::sys::GetEnv("SOCKSHARE_TEST_CHILD")) std::exit(childMain());
  return 0;
}();

TEST(SockShare, OfferedOverTheChannelWithinTheProcess) {
  pair p, other;
  auto ch = NewChannel();
  ASSERT_TRUE(ch);
  auto [variable, value] = ChildVariable(*ch);
  ASSERT_TRUE(base::sys::SetEnv(variable.c_str(), value));
  const int self = int(GetCurrentProcessId());
  Attach(self, ch->Parent);

  EXPECT_FALSE(Offer(3, self + 100000)) << "no channel to that process";
  // A stale offer on the channel is skipped; the named one is taken.
  auto handle = Take(*p.client);
  ASSERT_TRUE(handle);
  auto stale = Take(*other.client);
  ASSERT_TRUE(stale) << stale.error().Message();
  ASSERT_TRUE(Offer(*stale, self));
  Release(*stale);
  // So is one whose socket can no longer be made: a name and protocol
  // information of nothing.
  const std::string name = "1:2";
  const uint32_t nameSize = uint32_t(name.size());
  std::string garbled(reinterpret_cast<const char*>(&nameSize), sizeof nameSize);
  garbled += name + std::string(sizeof(WSAPROTOCOL_INFOW), '\0');
  ASSERT_TRUE(process::WriteAll(ch->Parent, garbled));
  auto info = Offer(*handle, self);
  ASSERT_TRUE(info) << info.error().Message();
  Release(*handle);
  auto opened = Open(*info, std::chrono::seconds(2));
  ASSERT_TRUE(opened) << opened.error().Message();
  auto conn = Connect(*opened);
  Release(*opened);
  ASSERT_TRUE(conn);
  ASSERT_TRUE((*conn)->Write("over the channel"));
  EXPECT_EQ(readSome(*p.server), "over the channel");

  auto none = Open(*info, std::chrono::milliseconds(50));
  ASSERT_FALSE(none);
  EXPECT_NE(none.error().Message().find("not offered"), std::string::npos);
  process::Close(ch->Child);
  base::sys::UnsetEnv(variable.c_str());
}

// Whether NtSetInformationFile knows FileReplaceCompletionInformation here.
bool systemDetaches() {
  pair p;
  auto taken = Take(*p.client);
  if (!taken) return false;
  struct {
    void* status;
    ULONG_PTR information;
  } block{};
  char zero[16] = {};
  const auto call = SetDetachCallForTests(nullptr);
  const LONG status = call(reinterpret_cast<HANDLE>(intptr_t(*taken)), &block, zero, sizeof zero, 61);
  Release(*taken);
  return status != LONG(0xC0000002);
}

struct detachCall {
  HANDLE handle;
  ULONG length;
  int infoClass;
  bool zeroed;
};
std::vector<detachCall> detachCalls;

LONG NTAPI recordDetach(HANDLE handle, void*, void* info, ULONG length, int infoClass) {
  const auto* bytes = static_cast<const unsigned char*>(info);
  detachCalls.push_back(
      {handle, length, infoClass, std::all_of(bytes, bytes + length, [](unsigned char b) { return b == 0; })});
  return LONG(0xC0000002);  // what wine answers: the status is not looked at
}

// The detach that wine cannot show: the handle taken, and the one that a
// connection is rebuilt from, each get a zeroed 16-byte completion record
// of class 61 (FileReplaceCompletionInformation), and a system that refuses
// the call fails neither Take nor Connect.
TEST(SockShare, TakeAndConnectDetachTheHandleFromItsCompletionPort) {
  pair p;
  detachCalls.clear();
  SetDetachCallForTests(recordDetach);
  auto taken = Take(*p.client);
  auto rebuilt = taken ? Connect(*taken) : base::Result<std::unique_ptr<net::Conn>>(base::Fail("not taken"));
  SetDetachCallForTests(nullptr);
  ASSERT_TRUE(taken) << taken.error().Message();
  ASSERT_TRUE(rebuilt) << rebuilt.error().Message();
  const HANDLE h = reinterpret_cast<HANDLE>(intptr_t(*taken));
  ASSERT_EQ(detachCalls.size(), 2u);
  for (const detachCall& c : detachCalls) {
    EXPECT_EQ(c.handle, h);
    EXPECT_EQ(c.length, 16u);
    EXPECT_EQ(c.infoClass, 61);
    EXPECT_TRUE(c.zeroed);
  }
  Release(*taken);
  ASSERT_TRUE((*rebuilt)->Write("after the detach"));
  EXPECT_EQ(readSome(*p.server), "after the detach");
}

// A socket belongs to one completion port at most: a runtime that binds the
// taken handle to its own port (as the one that rebuilds a connection may)
// can do so only once Take has detached it from the port of the old one.
TEST(SockShare, TakenHandleIsDetachedFromTheCompletionPort) {
  pair p;
  if (!systemDetaches()) GTEST_SKIP() << "this system cannot detach a handle from its completion port (wine 8.0)";
  const HANDLE oldPort = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
  const HANDLE newPort = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0);
  ASSERT_TRUE(oldPort && newPort);
  auto first = Take(*p.client);
  ASSERT_TRUE(first) << first.error().Message();
  ASSERT_EQ(CreateIoCompletionPort(reinterpret_cast<HANDLE>(intptr_t(*first)), oldPort, 1, 0), oldPort);
  auto rebuilt = Connect(*first);
  ASSERT_TRUE(rebuilt) << rebuilt.error().Message();
  auto second = Take(**rebuilt);
  ASSERT_TRUE(second) << second.error().Message();
  EXPECT_EQ(CreateIoCompletionPort(reinterpret_cast<HANDLE>(intptr_t(*second)), newPort, 2, 0), newPort)
      << "still bound to the old port: error " << GetLastError();
  Release(*first);
  Release(*second);
  CloseHandle(oldPort);
  CloseHandle(newPort);
}

TEST(SockShare, HandedToAChildThatTalksOnIt) {
  pair p;
  auto ch = NewChannel();
  ASSERT_TRUE(ch);
  process::Options o;
  o.program = *process::SelfPath();
  o.setEnv = {ChildVariable(*ch), {"SOCKSHARE_TEST_CHILD", "1"}};
  o.in = process::Stream::Pipe();
  auto child = process::Process::Start(o);
  process::Close(ch->Child);
  ASSERT_TRUE(child) << child.error().Message();
  Attach(child->Pid(), ch->Parent);

  auto handle = Take(*p.client);
  ASSERT_TRUE(handle) << handle.error().Message();
  auto info = Offer(*handle, child->Pid());
  ASSERT_TRUE(info) << info.error().Message();
  // The old connection object goes; the stream lives on in the handle.
  ASSERT_TRUE(p.client->Close());
  p.client.reset();
  ASSERT_TRUE(
      process::WriteAll(child->Stdin(), std::to_string(info->Process) + " " + std::to_string(info->Handle) + "\n"));

  EXPECT_EQ(readSome(*p.server), "from the child");
  ASSERT_TRUE(p.server->Write("reply"));
  EXPECT_EQ(readSome(*p.server), "child got the reply");
  Release(*handle);
  auto e = child->Wait();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->status, 0);
  // The child's end was the last handle: the stream ends with it.
  char buf[8];
  p.server->SetReadDeadline(std::chrono::steady_clock::now() + std::chrono::seconds(2));
  auto r = p.server->Read(buf);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(net::ErrEOF())) << r.error().Message();
}

}  // namespace
}  // namespace sockshare
