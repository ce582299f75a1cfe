// The owner-only access list that newfile gives CreateDirectoryW and
// CreateFileW on Windows: one entry, full access for the current user,
// nothing inherited from the parent. wine keeps no access lists on files,
// so the descriptor is checked as it is built.
#include <windows.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/newfile/security_windows.h"

namespace newfile {
namespace {

std::vector<unsigned char> currentUser() {
  HANDLE token = nullptr;
  EXPECT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buf(size);
  EXPECT_TRUE(GetTokenInformation(token, TokenUser, buf.data(), size, &size));
  CloseHandle(token);
  return buf;
}

TEST(NewfileWindows, FoldersAndFilesAreTheUsersAlone) {
  const std::vector<unsigned char> user = currentUser();
  for (bool folder : {true, false}) {
    auto security = ownerOnly::make("test", folder);
    ASSERT_TRUE(security) << security.error().Message();
    EXPECT_EQ(security->attributes()->lpSecurityDescriptor, security->descriptor());
    EXPECT_FALSE(security->attributes()->bInheritHandle);

    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(security->descriptor(), &control, &revision));
    EXPECT_NE(control & SE_DACL_PROTECTED, 0) << folder;
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(security->descriptor(), &present, &dacl, &defaulted));
    ASSERT_TRUE(present && dacl != nullptr) << folder;
    ASSERT_EQ(dacl->AceCount, 1) << folder;
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, 0, &ace));
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    EXPECT_EQ(allowed->Mask, DWORD(FILE_ALL_ACCESS));
    EXPECT_TRUE(EqualSid(&allowed->SidStart, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid));
    const BYTE inherit = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    EXPECT_EQ(allowed->Header.AceFlags & inherit, folder ? inherit : 0) << folder;
  }
}

}  // namespace
}  // namespace newfile
