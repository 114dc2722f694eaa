// A serial port control: the system's ports listed by name in a fixed order, one chosen by its
// place in that list, opened with fixed line settings and written to as text.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

class QSerialPort;

namespace platform {

class SerialPort {
  public:
    SerialPort();
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // The system's serial ports by name, then the extra entries added by tests.
    static QStringList portNames();
    // The device path of each port of portNames(), in the same order ("/dev/ttyUSB0").
    static QStringList portLocations();
    static int portCount() { return static_cast<int>(portNames().size()); }

    // Test seam: pseudo-terminals are not listed by the system, so a test adds one under a
    // name of its choice with the device path to open (e.g. a posix_openpt slave).
    static void addExtraPort(const QString& name, const QString& devicePath);
    static void clearExtraPorts();

    // Chooses the port by its place in portNames(); -1 or an index past the end chooses none.
    // An open port that is not the new choice is closed.
    void setPortIndex(int index);
    int portIndex() const { return index_; }
    QString portName() const { return name_; }

    // Opens the chosen port for writing at 9600 baud, 8 data bits, no parity, 2 stop bits,
    // no flow control, DTR off. A device that cannot take the DTR line (a pseudo-terminal
    // answers "Inappropriate ioctl for device") still counts as opened.
    bool open();
    bool isOpen() const;
    void close();
    // Writes the text (UTF-8) and waits briefly for it to leave; false when nothing was written.
    bool write(const QString& text);
    QString errorString() const { return error_; }

    // Called with the new state each time the port opens or closes, whoever opened or closed
    // it, so what shows the port's state follows it in one place.
    void setOpenWatcher(std::function<void(bool open)> watcher) { watcher_ = std::move(watcher); }

  private:
    void tellOpen(bool open) const {
        if (watcher_)
            watcher_(open);
    }

    std::function<void(bool)> watcher_;
    std::unique_ptr<QSerialPort> port_;
    int index_ = -1;
    QString name_;
    QString path_;
    QString error_;
};

} // namespace platform
