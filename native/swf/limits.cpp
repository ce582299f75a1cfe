/*
 * Builds the error once and returns that same object each time.
 */
#include "native/swf/limits.h"

namespace swf {

const base::Error& ErrTooLarge() {
  static const base::Error err = base::Error::New("swf: movie too large");
  return err;
}

}  // namespace swf
