// Drives a box through the program's real modal wait: each step runs from inside the wait, one
// pass of its event loop apart (10 ms), as a user acts on a box one thing at a time. A wait that
// ends too early returns to its caller with steps still unrun, which done() then shows. Should
// the box outlast its steps by far, the last resort closes the window then active, so that a
// failure ends the test instead of hanging it.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

class ModalSteps {
  public:
    explicit ModalSteps(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (running_)
                return; // a step waiting in its own loop finishes before the next begins
            if (next_ < steps_.size()) {
                running_ = true;
                steps_[next_++]();
                running_ = false;
            } else if (++idle_ > 300) {
                if (QWidget* w = QApplication::activeModalWidget())
                    w->close();
            }
        });
        timer_.start();
    }
    // Stops at once: steps not run by now stay unrun.
    ~ModalSteps() { timer_.stop(); }
    // Call right after the waiting call returns: how many steps ran inside the wait.
    size_t done() {
        timer_.stop();
        return next_;
    }
    size_t count() const { return steps_.size(); }

  private:
    std::vector<std::function<void()>> steps_;
    QTimer timer_;
    size_t next_ = 0;
    int idle_ = 0;
    bool running_ = false;
};

// Another program's window, as a step visits it: it takes the keys from the box and goes away.
// Modal, so that the box behind it gives the keys up as it would to another program.
class AnotherProgram {
  public:
    AnotherProgram() {
        window_.setWindowTitle("Another program");
        window_.resize(200, 100);
        window_.setWindowModality(Qt::ApplicationModal);
    }
    void visit() {
        window_.show();
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        window_.hide();
    }

  private:
    QWidget window_;
};
