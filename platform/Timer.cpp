// Non-visual controls: the timer around a Qt timer, the serial port holder.
#include "platform/Timer.h"

namespace platform {

// Runs Action from a Qt timer, once or repeatedly as the mode says, and gives both controls here a
// fixed size of zero.
Timer::Timer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DontShowOnScreen);
    setFixedSize(0, 0);
    timer_.setInterval(period_);
    connect(&timer_, &QTimer::timeout, this, &Timer::runAction);
}

void Timer::setMode(int mode) {
    mode_ = mode;
    if (mode_ == ModeOff) {
        timer_.stop();
        return;
    }
    timer_.setSingleShot(mode_ == ModeSingle);
    timer_.start(period_);
}

void Timer::setPeriod(int ms) {
    period_ = ms;
    timer_.setInterval(ms);
    // A running timer starts a full new period; a stopped one stays stopped.
    if (timer_.isActive())
        timer_.start(ms);
}

void Timer::runAction() {
    if (mode_ == ModeSingle) {
        // Turned off before Action runs, so Action may call setMode() to start again.
        mode_ = ModeOff;
        timer_.stop();
    }
    if (Action)
        Action();
}

SerialPortControl::SerialPortControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DontShowOnScreen);
    setFixedSize(0, 0);
}

} // namespace platform
