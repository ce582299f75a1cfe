#include "cmd/native/updater_task.h"

#include <gtest/gtest.h>

namespace {

TEST(DownloadProgress, TheUnitFollowsTheTotal) {
  struct testCase {
    int64_t done, total;
    std::string want;
  } cases[] = {
      {0, 0, "Fichiers vérifiés. Aucun téléchargement nécessaire."},
      {0, 1, "Téléchargement 0/1 octets"},
      {998, 999, "Téléchargement 998/999 octets"},
      {0, 1000, "Téléchargement 0.0/1.0 kB"},
      // One decimal as printf rounds it, never by hand.
      {1250, 999999, "Téléchargement 1.2/1000.0 kB"},
      {1350, 999999, "Téléchargement 1.4/1000.0 kB"},
      {999999, 1000000, "Téléchargement 1.0/1.0 MB"},
      {1500000, 25000000, "Téléchargement 1.5/25.0 MB"},
      {INT64_MAX, INT64_MAX, "Téléchargement 9223372036854.8/9223372036854.8 MB"},
  };
  for (const testCase& c : cases) EXPECT_EQ(downloadProgress(c.done, c.total), c.want) << c.done << "/" << c.total;
}

}  // namespace
