#include "cmd/native/session_requests.h"

#include "native/online/session.h"

online::AllRequests& requestSets(online::Session* s) {
  // The null set holds nothing, so one serves every game record.
  static online::Offline offline;
  if (s) return *s;
  return offline;
}
