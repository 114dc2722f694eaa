// Letting the event loop run for a while from inside a handler (a handler that waits for the
// user without a modal window), with a test seam that answers the wait.
#pragma once

#include <functional>

namespace platform {

// Runs pending events and waits for new ones for up to `ms` milliseconds, then returns.
void pauseForEvents(int ms);

// Test seam: while a hook is set, each pause calls it first (a test answers the wait there:
// presses keys, clicks cells) and then processes the events already pending without waiting.
namespace EventLoopPauseSeam {
void setHook(std::function<void()> hook);
void clear();
// Pauses made since the last clear.
int pauses();
} // namespace EventLoopPauseSeam

} // namespace platform
