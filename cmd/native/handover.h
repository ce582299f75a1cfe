// The parent's side of the hand-over to a staged release: the release
// checked again and started from the file that was checked, the live
// session paused and sent with its socket, the wait for the child's first
// frame, the release recorded in "current" and the go-ahead. Any failure
// after the start stops the child and resumes the session, so the player
// plays on in this process.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <string>
#include <vector>

#include "internal/base/error.h"
#include "native/online/session.h"

struct options;

// The largest session record either side accepts.
inline constexpr uint32_t maxSessionRecord = 67'108'864;

// Hands s over to the release in dir, a folder of the update folder. None:
// the child has taken over and this process must end.
base::Result<> switchGame(const std::string& dir, online::Session& s, const options& opt);

// The hand-over child's arguments: this process's own, and after a key
// transition (the build's list is the key option now) the update options
// as they now are.
std::vector<std::string> handoverArgs(const options& opt, std::string_view transition);

// How long the child has from the first byte written to its ready byte
// (45 seconds); tests shorten it.
void setHandoverTimeoutForTests(std::chrono::nanoseconds d);

// Tests only: called on the window thread as the hand-over passes each of
// its steps: "started" (the child runs), "record" (the session record is
// made), "ready" (the child answered), "current" (the release is recorded).
void setHandoverStepHookForTests(std::function<void(std::string_view step)> hook);
