/*
 * Combines the release sequence, source revision and modified flag into the client's version text.
 */
#include "cmd/native/build_version.h"

#include <cstdint>

#include "build_info.h"
#include "cmd/native/release_driver.h"
#include "native/menus/news.h"

std::string buildVersion() {
  return menus::clientVersion(int64_t(releaseSequence()), BRENLO_VCS_REVISION, BRENLO_VCS_MODIFIED != 0);
}
