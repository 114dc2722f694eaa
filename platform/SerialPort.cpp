// Serial ports over Qt SerialPort, with test-supplied extra ports for pseudo-terminals.
#include "platform/SerialPort.h"

#include <QSerialPort>
#include <QSerialPortInfo>
#include <utility>
#include <vector>

namespace platform {

namespace {
// Builds one list of ports, the system's first and then the added ones, from which a port is
// chosen by its place. setPortIndex() copies the entry's name and path, open() creates a
// QSerialPort for that path, and write() works only while it is open. Both open() and close()
// report a change of state through tellOpen().
struct PortEntry {
    QString name;
    QString path;
};
std::vector<PortEntry>& extraPorts() {
    static std::vector<PortEntry> extra;
    return extra;
}
// Built anew on each call, so an index holds only while the ports stay the same: with two system
// ports the first added one is at 2, and at 3 once another device is plugged in.
std::vector<PortEntry> allPorts() {
    std::vector<PortEntry> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.push_back({info.portName(), info.systemLocation()});
    for (const PortEntry& e : extraPorts())
        ports.push_back(e);
    return ports;
}
} // namespace

SerialPort::SerialPort() = default;
// Defined here, where QSerialPort is a complete type, as unique_ptr needs to delete it.
// Destruction does not call close(), so the watcher hears nothing of it.
SerialPort::~SerialPort() = default;

QStringList SerialPort::portNames() {
    QStringList names;
    for (const PortEntry& e : allPorts())
        names << e.name;
    return names;
}

QStringList SerialPort::portLocations() {
    QStringList paths;
    for (const PortEntry& e : allPorts())
        paths << e.path;
    return paths;
}

void SerialPort::addExtraPort(const QString& name, const QString& devicePath) {
    extraPorts().push_back({name, devicePath});
}

void SerialPort::clearExtraPorts() {
    extraPorts().clear();
}

void SerialPort::setPortIndex(int index) {
    const std::vector<PortEntry> ports = allPorts();
    const bool none = index < 0 || index >= static_cast<int>(ports.size());
    // An open port that is no longer the choice is closed, so nothing more is written to it.
    if (isOpen() && (none || ports[static_cast<size_t>(index)].path != path_))
        close();
    if (none) {
        index_ = -1;
        name_.clear();
        path_.clear();
        return;
    }
    // Name and path are copied, so open() uses the chosen device even if the list has changed
    // since.
    index_ = index;
    name_ = ports[static_cast<size_t>(index)].name;
    path_ = ports[static_cast<size_t>(index)].path;
}

bool SerialPort::open() {
    if (isOpen())
        return true;
    if (path_.isEmpty()) {
        error_ = QStringLiteral("No serial port chosen");
        return false;
    }
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(path_);
    port_->setBaudRate(QSerialPort::Baud9600);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::TwoStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::WriteOnly)) {
        // The message must be read before reset() destroys the object that holds it.
        error_ = port_->errorString();
        port_.reset();
        return false;
    }
    // Only a real serial line has a DTR wire; a terminal without one refuses the request,
    // and the port is no less usable for writing.
    if (!port_->setDataTerminalReady(false))
        port_->clearError();
    error_.clear();
    tellOpen(true);
    return true;
}

bool SerialPort::isOpen() const {
    return port_ && port_->isOpen();
}

void SerialPort::close() {
    // Taken before the port is reset, so the watcher is told only when an open port closes; a
    // second close() tells nothing.
    const bool wasOpen = isOpen();
    if (port_)
        port_->close();
    port_.reset();
    if (wasOpen)
        tellOpen(false);
}

bool SerialPort::write(const QString& text) {
    if (!isOpen())
        return false;
    const QByteArray bytes = text.toUtf8();
    const qint64 n = port_->write(bytes);
    // Gives the buffered bytes up to one second to go out without needing the event loop.
    port_->waitForBytesWritten(1000);
    // Counted in bytes, not characters: "é" is one character but two bytes in UTF-8.
    if (n != bytes.size()) {
        error_ = port_->errorString();
        return false;
    }
    return true;
}

} // namespace platform
