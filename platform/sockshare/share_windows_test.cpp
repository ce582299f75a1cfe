// The Windows form of the socket sharing. The test program is also the
// child that a socket is handed to: started with SOCKSHARE_TEST_CHILD set,
// it reads the offer's record from its input, takes the socket, talks on it
// and exits before any test runs.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "internal/base/system.h"
#include "platform/process/pipe_io.h"
#include "platform/process/process.h"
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
  auto [name, value] = ChildVariable(*ch);
  ASSERT_TRUE(base::sys::SetEnv(name.c_str(), value));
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
  base::sys::UnsetEnv(name.c_str());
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
  ASSERT_TRUE(process::WriteAll(child->Stdin(), std::to_string(info->Process) + " " + std::to_string(info->Handle) + "\n"));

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
