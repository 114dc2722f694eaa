// The event-loop pause of handlers that wait for the user, and its test seam.
#include "platform/EventLoopPause.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace platform {

namespace {
struct PauseSeam {
    std::function<void()> hook;
    int pauses = 0;
};
PauseSeam& seam() {
    static PauseSeam s;
    return s;
}
} // namespace

namespace EventLoopPauseSeam {
void setHook(std::function<void()> hook) {
    seam().hook = std::move(hook);
}
void clear() {
    seam() = PauseSeam{};
}
int pauses() {
    return seam().pauses;
}
} // namespace EventLoopPauseSeam

void pauseForEvents(int ms) {
    ++seam().pauses;
    if (seam().hook) {
        // A copy: the hook may clear the seam while it runs.
        const std::function<void()> hook = seam().hook;
        hook();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // The timer wakes the wait at the latest after `ms`; any earlier event ends it sooner.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(ms);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace platform
