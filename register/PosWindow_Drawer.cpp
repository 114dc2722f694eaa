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

namespace posbehaviour {

int findDrawerPort(const QString& storedName, QString* problem) {
    if (problem)
        problem->clear();
    const QString wanted = storedName.trimmed();
    if (wanted.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("No drawer port name is set.");
        return -1;
    }
    const QStringList names = platform::SerialPort::portNames();
    const QStringList paths = platform::SerialPort::portLocations();
    const auto path = [&paths](int i) { return i < paths.size() ? paths[i] : QString(); };
    // The default name was made for a USB serial adapter; on this system such an adapter is
    // called ttyUSBn or ttyACMn.
    const bool usbDefault = wanted.compare(QLatin1String("usbserial"), Qt::CaseInsensitive) == 0;

    QList<int> whole;
    QList<int> part;
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names[i];
        if (name.compare(wanted, Qt::CaseInsensitive) == 0 || path(i).compare(wanted, Qt::CaseInsensitive) == 0)
            whole << i;
        else if (name.contains(wanted, Qt::CaseInsensitive) || path(i).contains(wanted, Qt::CaseInsensitive) ||
                 (usbDefault && (name.startsWith(QLatin1String("ttyUSB"), Qt::CaseInsensitive) ||
                                 name.startsWith(QLatin1String("ttyACM"), Qt::CaseInsensitive))))
            part << i;
    }
    const QList<int>& found = whole.isEmpty() ? part : whole;
    if (found.size() == 1)
        return found.front();
    if (found.isEmpty() && problem)
        *problem = "No drawer port was found under the name \"" + wanted + "\".";
    // Several candidates: the drawer command must not reach a device picked by chance.
    if (found.size() > 1 && problem) {
        QStringList listed;
        for (int i : found)
            listed << names[i];
        *problem = "More than one serial port matches \"" + wanted + "\": " + listed.join(", ") + ".";
    }
    return -1;
}

QString drawerConnectionMessage() {
    QString problem;
    findDrawerPort(Prefs::Pref_drawerDeviceName, &problem);
    const QString message = QStringLiteral("Check usb connection");
    return problem.isEmpty() ? message : message + "\n\n" + problem;
}

} // namespace posbehaviour

bool PosWindow::initCashDrawerSerial() {
    auto* drawer = control<platform::SerialPortControl>("SerialCashDrawer");
    if (!drawer)
        return false;
    // Only the port of the configured name is ever used: the drawer command must not reach
    // whatever other device happens to be listed first.
    const int index = findDrawerPort(Prefs::Pref_drawerDeviceName);
    drawer->port().setPortIndex(index);
    return index >= 0 && drawer->port().open();
}

bool PosWindow::OpenDrawer() {
    return Prefs::Pref_UseCashdrawer && Prefs::cashDrawerStatus && writeDrawerCommand(*this);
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
        platform::msgBox(drawerConnectionMessage());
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
