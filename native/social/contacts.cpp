#include "native/social/contacts.h"

namespace social {

ui::Outcome Contacts::Frame(ui::Frame&, Requests&) {
  return {};
}

}  // namespace social
