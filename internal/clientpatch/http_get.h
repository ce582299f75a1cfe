// One HTTP GET over libcurl whose body is read as a stream, at the pace of
// the reader: never a redirect followed, no time limit of its own (the
// context carries them), and cancellation seen within a fraction of a
// second even while the peer sends nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "internal/base/error.h"
#include "internal/clientpatch/context.h"
#include "internal/clientpatch/stream.h"

namespace clientpatch {

struct httpResponse {
  long status = 0;
  // Open until closed; reads fail once the context ends.
  std::unique_ptr<ReadCloser> body;
};

// Sends the request and waits for the response head. Transport failures
// read "GET <url>: <reason>"; an ended context is the reason and the cause.
base::Result<httpResponse> httpGet(const Context& ctx, const std::string& url, const std::vector<std::string>& headers);

}  // namespace clientpatch
