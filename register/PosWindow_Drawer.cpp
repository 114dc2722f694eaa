// The cash drawer on a serial port: finding and opening the port named in the settings, F4's
// opening and the drawer glyph that asks for a password first.
#include "app/ModAppProperties.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/SerialPort.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "register/PosWindow_Behaviour.h"
#include "register/WindowPassword.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

bool PosWindow::initCashDrawerSerial() {
    auto* drawer = control<platform::SerialPortControl>("SerialCashDrawer");
    if (!drawer)
        return false;
    // Only the port of the configured name is ever used: the drawer command must not reach
    // whatever other device happens to be listed first.
    const QStringList ports = platform::SerialPort::portNames();
    int index = -1;
    for (int i = 0; i < ports.size(); ++i)
        if (ports[i].compare(Prefs::Pref_drawerDeviceName, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    drawer->port().setPortIndex(index);
    return index >= 0 && drawer->port().open();
}

void PosWindow::OpenDrawer() {
    if (Prefs::Pref_UseCashdrawer && Prefs::cashDrawerStatus)
        writeDrawerCommand(*this);
}

bool PosWindow::cmdOpenDrawer_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdOpenDrawer_MouseEnter() {
    setTextColor(*this, "cmdOpenDrawer", 0x545454);
}

void PosWindow::cmdOpenDrawer_MouseExit() {
    setTextColor(*this, "cmdOpenDrawer", 0xEBEBEB);
}

void PosWindow::cmdOpenDrawer_MouseUp(int, int) {
    if (!Prefs::isPosLogin) {
        platform::beep();
        return;
    }
    if (!Prefs::Pref_UseCashdrawer)
        return;
    if (!Prefs::cashDrawerStatus) {
        platform::beep();
        platform::msgBox("Check usb connection");
        return;
    }
    WindowPassword* dialog = WindowPassword::instance();
    dialog->setMessage("Open Drawer");
    platform::showModal(dialog, this);
    if (dialog->validPassword)
        writeDrawerCommand(*this);
    else
        platform::beep();
}
