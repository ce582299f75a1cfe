#include "cmd/native/saved_logins.h"

#include <nlohmann/json.hpp>

#include "internal/base/base64.h"
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/path.h"
#include "platform/dataprotection/dataprotection.h"

base::Result<base::Secret> protectSecret(base::Secret& input, bool protect) {
  if (input.Empty()) return base::Secret();
  base::Result<base::Secret> out;
  if (protect) {
    auto sealed = dataprotection::Protect(input.View());
    if (sealed) {
      out = base::Secret(*sealed);
    } else {
      out = base::Fail(sealed.error());
    }
  } else {
    out = dataprotection::Unprotect(input.View());
  }
  input.Clear();
  return out;
}

std::filesystem::path loginPath(bool service) {
  auto dir = base::UserCacheDir();
  if (!dir) return {};
  return *dir / "brenlo-native" / (service ? "login-quillane.dat" : "login-local.dat");
}

savedAccount loadLogin(const std::filesystem::path& path, bool service) {
  // Each file turned away says why, as the other settings files do; a
  // missing one is the usual first run and says nothing.
  auto rejected = [&](const auto& why) {
    base::Logf("saved login %s ignored: %v", base::PathToUTF8(path), why);
    return savedAccount{};
  };
  auto content = base::ReadFile(path, 1 << 20);
  if (!content) {
    if (content.error().Is(base::ErrorKind::NotFound)) return {};
    return rejected(content.error());
  }
  base::Secret sealed(*content);
  auto clear = protectSecret(sealed, false);
  if (!clear) return rejected(clear.error());
  savedAccount out;
  auto doc = nlohmann::json::parse(clear->View(), nullptr, false);
  if (doc.is_object() && doc.size() == 3 && doc.contains("User") && doc["User"].is_string() && doc.contains("Secret") &&
      doc["Secret"].is_string() && doc.contains("Remote") && doc["Remote"].is_boolean() &&
      doc["Remote"].get<bool>() == service && !doc["Secret"].get_ref<const std::string&>().empty() &&
      base::DecodeBase64(doc["Secret"].get_ref<const std::string&>(), out.secret)) {
    out.user = doc["User"].get<std::string>();
    out.remote = service;
  } else {
    return rejected("not a saved login of this sign-in mode");
  }
  if (out.user.empty() || out.secret.Empty()) return rejected("no user or no password");
  return out;
}

base::Result<> saveLogin(const std::filesystem::path& path, std::string_view user, const base::Secret& secret,
                         bool service) {
  if (path.empty() || user.empty() || secret.Empty()) return base::Fail("login storage unavailable");
  nlohmann::ordered_json record;
  record["User"] = std::string(user);
  record["Secret"] = base::EncodeBase64(secret.View());
  record["Remote"] = service;
  std::string text;
  try {
    text = record.dump();
  } catch (const nlohmann::json::exception& e) {
    return base::Fail(base::Sprintf("encode saved login: %s", e.what()));
  }
  base::Secret json(text);
  base::Wipe(text.data(), text.size());
  auto sealed = protectSecret(json, true);
  if (!sealed || sealed->Empty()) return base::Fail("cannot protect login");

  TRY(base::MakePrivateDir(path.parent_path()));
  return base::WriteFileAtomic(path, sealed->View(), "login-*.tmp");
}
