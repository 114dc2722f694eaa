// A pseudo-terminal pair for tests: the slave end is handed to the code under test as a serial
// port, and the test reads from the master end what was sent.
#pragma once

#include <QByteArray>
#include <QString>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

class PseudoTerminal {
  public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0)
            slavePath_ = QString::fromLocal8Bit(ptsname(master_));
    }
    ~PseudoTerminal() {
        if (master_ >= 0)
            ::close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return !slavePath_.isEmpty(); }
    QString slavePath() const { return slavePath_; }

    // Everything written to the slave end so far, waiting up to waitMs for the first byte.
    QByteArray readAll(int waitMs = 200) {
        QByteArray out;
        pollfd p{master_, POLLIN, 0};
        int timeout = waitMs;
        while (::poll(&p, 1, timeout) > 0 && (p.revents & POLLIN)) {
            char buf[256];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0)
                break;
            out.append(buf, static_cast<int>(n));
            timeout = 20;
        }
        return out;
    }

  private:
    int master_ = -1;
    QString slavePath_;
};
