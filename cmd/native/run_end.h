// The errors that end a run without a fault, which the run's steps return
// and the exit status reads as success.
#pragma once

#include "internal/base/error.h"

// The error of a run that ended normally: the smoke run is done, the player
// quit, or the live session went to a new release.
const base::Error& FinishedSmokeTest();
// The release updater ran the installed release, which has ended.
const base::Error& InstalledReleaseExited();
