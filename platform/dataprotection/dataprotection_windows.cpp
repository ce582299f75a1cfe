// Windows data protection for the current user: CryptProtectData and
// CryptUnprotectData with no description, no extra entropy and no prompt
// (CRYPTPROTECT_UI_FORBIDDEN). The system's output buffer is wiped before
// LocalFree gives it back.
#include "platform/dataprotection/dataprotection.h"

#include <windows.h>
#include <dpapi.h>

#include "internal/base/format.h"

namespace dataprotection {
namespace {

// A blob the system allocated, wiped and freed when it goes.
struct systemBlob {
  DATA_BLOB b{};
  ~systemBlob() {
    if (b.pbData != nullptr) {
      SecureZeroMemory(b.pbData, b.cbData);
      LocalFree(b.pbData);
    }
  }
};

DATA_BLOB input(std::string_view bytes) {
  // The system reads nothing of an empty blob but wants a pointer.
  static BYTE none = 0;
  DATA_BLOB in{};
  in.cbData = DWORD(bytes.size());
  in.pbData = bytes.empty() ? &none : reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
  return in;
}

}  // namespace

base::Result<std::string> Protect(std::string_view clear) {
  if (clear.size() > MAXDWORD) return base::Fail("data protection: value too large");
  DATA_BLOB in = input(clear);
  systemBlob out;
  if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.b)) {
    return base::Failf("data protection: CryptProtectData: Win32 error %d", int64_t(GetLastError()));
  }
  return std::string(reinterpret_cast<const char*>(out.b.pbData), out.b.cbData);
}

base::Result<base::Secret> Unprotect(std::string_view sealed) {
  if (sealed.empty() || sealed.size() > MAXDWORD) return base::Fail("data protection: not a protected value");
  DATA_BLOB in = input(sealed);
  systemBlob out;
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.b)) {
    return base::Failf(
        "data protection: CryptUnprotectData: the value was not protected by this user or is damaged (Win32 error %d)",
        int64_t(GetLastError()));
  }
  return base::Secret(std::string_view(reinterpret_cast<const char*>(out.b.pbData), out.b.cbData));
}

}  // namespace dataprotection
