// The contacts window as the world screen holds it. The window itself (the
// friends and enemies lists, adding and removing) fills it in; a whisper
// asked for there comes back in the outcome.
#pragma once

#include "native/online/requests.h"
#include "native/ui/frame.h"

namespace social {

// What the contacts window asks of the session.
class Requests : public online::ContactRequests {};

struct Contacts {
  bool Open = false;

  ui::Want Wants(const ui::Frame&) const { return Open ? ui::Everything : ui::Want{}; }
  ui::Outcome Frame(ui::Frame& f, Requests& r);
};

}  // namespace social
