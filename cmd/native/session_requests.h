// The request sets the screens are handed: the live session's own, or the
// null set's without a session (the offline demo world), where every
// request fails with "hors ligne" and asks nothing.
#pragma once

#include "native/online/requests.h"

namespace online {
class Session;
}

// The session when there is one, else the null set.
online::AllRequests& requestSets(online::Session* s);
