// The serial port control on a pseudo-terminal: listing, choosing by index, opening, writing.
#include <gtest/gtest.h>

#include "platform/PseudoTerminal.h"
#include "platform/SerialPort.h"

namespace {

// Runs the serial port control against the slave end of a pseudo-terminal while the test reads the
// master end. The extra ports are static and outlive a test, so they are cleared before and after
// each one. The terminal is registered under a name, and its index is looked up by that name
// because the system's ports come first and differ between machines.
class SerialPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        platform::SerialPort::clearExtraPorts();
        platform::SerialPort::addExtraPort("DrawerTest", pty.slavePath());
    }
    void TearDown() override { platform::SerialPort::clearExtraPorts(); }

    int drawerIndex() const {
        return static_cast<int>(platform::SerialPort::portNames().indexOf("DrawerTest"));
    }

    PseudoTerminal pty;
};

TEST_F(SerialPortTest, ExtraPortIsListedAfterTheSystemPorts) {
    const QStringList names = platform::SerialPort::portNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last(), "DrawerTest");
    EXPECT_EQ(platform::SerialPort::portCount(), names.size());
}

TEST_F(SerialPortTest, OpensAPseudoTerminalAndWritesText) {
    platform::SerialPort port;
    port.setPortIndex(drawerIndex());
    EXPECT_EQ(port.portName(), "DrawerTest");
    // A pseudo-terminal has no DTR line; that must not make the open fail.
    ASSERT_TRUE(port.open()) << port.errorString().toStdString();
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(port.write("7"));
    EXPECT_TRUE(port.write("7"));
    // Both writes come back joined, because readAll goes on until 20 ms pass without a further
    // byte.
    EXPECT_EQ(pty.readAll(), QByteArray("77"));
    port.close();
    EXPECT_FALSE(port.isOpen());
}

TEST_F(SerialPortTest, NoPortChosenNeitherOpensNorWrites) {
    // One index below the range and one just past it: with 3 ports the valid ones are 0 to 2, so
    // -1 and 3 are tried.
    for (int index : {-1, platform::SerialPort::portCount()}) {
        platform::SerialPort port;
        port.setPortIndex(index);
        EXPECT_EQ(port.portIndex(), -1) << index;
        EXPECT_FALSE(port.open()) << index;
        EXPECT_FALSE(port.write("7")) << index;
    }
    EXPECT_EQ(pty.readAll(50), QByteArray());
}

TEST_F(SerialPortTest, MissingDeviceFailsToOpen) {
    platform::SerialPort::addExtraPort("Gone", "/dev/does-not-exist-tillvik");
    platform::SerialPort port;
    port.setPortIndex(static_cast<int>(platform::SerialPort::portNames().indexOf("Gone")));
    EXPECT_FALSE(port.open());
    EXPECT_FALSE(port.isOpen());
}

} // namespace
