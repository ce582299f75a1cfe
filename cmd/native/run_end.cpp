#include "cmd/native/run_end.h"

const base::Error& FinishedSmokeTest() {
  static const base::Error e = base::Error::New("finished smoke test");
  return e;
}

const base::Error& InstalledReleaseExited() {
  static const base::Error e = base::Error::New("installed release exited");
  return e;
}
