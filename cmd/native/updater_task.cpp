#include "cmd/native/updater_task.h"

#include <fmt/printf.h>

std::string downloadProgress(int64_t done, int64_t total) {
  if (total == 0) return "Fichiers vérifiés. Aucun téléchargement nécessaire.";
  if (total < 1000) return fmt::sprintf("Téléchargement %d/%d octets", done, total);
  if (total < 1000000) return fmt::sprintf("Téléchargement %.1f/%.1f kB", double(done) / 1000, double(total) / 1000);
  return fmt::sprintf("Téléchargement %.1f/%.1f MB", double(done) / 1000000, double(total) / 1000000);
}
