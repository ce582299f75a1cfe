// The owner-only form of modes 0700 and 0600 on Windows, given to
// CreateDirectoryW and CreateFileW: a protected access list (nothing
// inherited from the parent folder) with one entry, full access for the
// current user. A folder's entry passes to what is made inside it.
#pragma once

#include <windows.h>

#include <string>

#include "internal/base/error.h"

namespace newfile {

class ownerOnly {
 public:
  // what names the operation in an error.
  static base::Result<ownerOnly> make(const std::string& what, bool folder);
  ownerOnly(ownerOnly&& o) noexcept;
  ownerOnly& operator=(ownerOnly&&) = delete;
  ~ownerOnly();

  SECURITY_ATTRIBUTES* attributes() { return &attributes_; }
  PSECURITY_DESCRIPTOR descriptor() const { return sd_; }

 private:
  ownerOnly() = default;
  PSECURITY_DESCRIPTOR sd_ = nullptr;
  SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace newfile
