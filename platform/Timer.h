// The non-visual controls of the forms. The timer: off, single or repeating, with a period in
// milliseconds; each firing raises Action to the window (a test calls runAction() instead of
// waiting). The serial port control: holds the window's serial port under a control name.
#pragma once

#include <QTimer>
#include <QWidget>

#include "platform/ControlEvents.h"
#include "platform/SerialPort.h"

namespace platform {

class Timer : public QWidget, public ControlEvents {
    Q_OBJECT
  public:
    enum Mode { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

    explicit Timer(QWidget* parent = nullptr);

    int mode() const { return mode_; }
    // Off stops the timer; single and multiple (re)start it with the period.
    void setMode(int mode);
    int period() const { return period_; }
    // A new period restarts a running timer.
    void setPeriod(int ms);
    bool running() const { return timer_.isActive(); }

    // One firing: a single timer turns itself off first, then Action runs.
    void runAction();

  private:
    QTimer timer_;
    int mode_ = ModeOff;
    int period_ = 1000;
};

// A form's serial port as a control: registered by name like the others, never shown.
class SerialPortControl : public QWidget {
    Q_OBJECT
  public:
    explicit SerialPortControl(QWidget* parent = nullptr);
    SerialPort& port() { return port_; }

  private:
    SerialPort port_;
};

} // namespace platform
