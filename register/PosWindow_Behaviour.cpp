// The shared helpers of the register's behaviour files.
#include "register/PosWindow_Behaviour.h"

#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "platform/EditField.h"
#include "platform/FormBuilder.h"
#include "platform/FullScreen.h"
#include "platform/PagePanel.h"
#include "platform/Shapes.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "products/ProductWindow.h"

namespace posbehaviour {

int windowLeft(const PosWindow& w, const QWidget* control) {
    return w.form().windowRect(control).x();
}

void setWindowLeft(PosWindow& w, QWidget* control, int left) {
    if (!control)
        return;
    // The offset between the control's own x and its window x is that of its containers.
    const int offset = windowLeft(w, control) - control->x();
    control->move(left - offset, control->y());
}

void showControl(const PosWindow& w, const QString& name, bool visible, int index) {
    if (QWidget* c = w.controlWidget(name, index))
        c->setVisible(visible);
}

void enableControl(const PosWindow& w, const QString& name, bool enabled) {
    if (QWidget* c = w.controlWidget(name))
        c->setEnabled(enabled);
}

void setControlText(const PosWindow& w, const QString& name, const QString& text) {
    if (auto* st = w.control<platform::StaticText>(name))
        st->setText(text);
    else if (auto* ef = w.control<platform::EditField>(name))
        ef->setText(text);
}

void setTextColor(const PosWindow& w, const QString& name, QRgb color) {
    if (auto* st = w.control<platform::StaticText>(name))
        st->setTextColor(QColor(color));
}

bool isKey(const QString& key, ushort code) {
    return key.size() == 1 && key.at(0).unicode() == code;
}

bool isReturnKey(const QString& key) {
    return isKey(key, 13) || isKey(key, 3);
}

void setFillColor(const PosWindow& w, const QString& name, QRgb color) {
    if (auto* shape = w.control<platform::Shape>(name))
        shape->setFillColor(QColor(color));
}

void lightCloseMark(const PosWindow& w, const QString& name, bool lit) {
    setFillColor(w, name, lit ? 0xFF930E : 0xF28E0F);
}

void setPanelPage(const PosWindow& w, const QString& name, int value) {
    if (auto* panel = w.control<platform::PagePanel>(name))
        panel->setValue(value);
}

void focusField(const PosWindow& w, const QString& name, bool selectAll) {
    auto* field = w.control<platform::EditField>(name);
    if (!field)
        return;
    field->setFocus();
    if (QWidget* editor = field->editor())
        editor->setFocus();
    if (selectAll)
        field->selectAll();
}

void focusProductSearch(const PosWindow& w, bool empty) {
    // Emptied through its text-change handling, which clears the result list and picture too.
    if (empty)
        setControlText(w, "EditFieldSearchTerm", QString());
    focusField(w, "EditFieldSearchTerm", true);
}

bool writeDrawerCommand(PosWindow& w) {
    auto* drawer = w.control<platform::SerialPortControl>("SerialCashDrawer");
    if (!drawer || !drawer->port().isOpen() || !followDrawerName(w))
        return false;
    const bool first = drawer->port().write("7");
    const bool second = drawer->port().write("7");
    return first && second;
}

bool followDrawerName(PosWindow& w) {
    auto* drawer = w.control<platform::SerialPortControl>("SerialCashDrawer");
    if (!drawer)
        return false;
    // The stored name may have changed since the port was opened (Company Setup saves it): a
    // port the name no longer chooses must not receive the command.
    if (findDrawerPort(ModAppProperties::Pref_drawerDeviceName) != drawer->port().portIndex())
        ModAppProperties::cashDrawerStatus = w.initCashDrawerSerial();
    return drawer->port().isOpen();
}

void limitWindowSize(PosWindow& w) {
    const QWidget* surface = w.centralWidget();
    if (!surface)
        return;
    const int bar = w.menuWidget() && !w.menuWidget()->isHidden() ? w.menuWidget()->sizeHint().height() : 0;
    // Both limits are stated from the first showing, so the window manager never offers a
    // size smaller than the form.
    w.setMinimumSize(surface->minimumWidth(), surface->minimumHeight() + bar);
    w.setMaximumSize(surface->maximumWidth(), surface->maximumHeight() + bar);
}

void applyScreenMode(PosWindow& w, bool fullScreen) {
    if (fullScreen) {
        platform::setFullScreen(&w, true);
        platform::setResizable(&w, false);
        MenuBarMac::instance()->showOn(&w, false);
        return;
    }
    platform::setFullScreen(&w, false);
    MenuBarMac::instance()->showOn(&w, true);
    // The stored size is the size of the register's content; the menu bar comes on top of it.
    platform::setResizable(&w, true);
    limitWindowSize(w);
    const int bar = w.menuWidget() && !w.menuWidget()->isHidden() ? w.menuWidget()->sizeHint().height() : 0;
    w.resize(ModAppProperties::Pref_ScreenWidth, ModAppProperties::Pref_ScreenHeight + bar);
    showMenuBarOnProductWindow(false);
}

void showMenuBarOnProductWindow(bool fullScreen) {
    // A start makes the product window after the settings are applied; it then calls this itself.
    if (!fullScreen && ProductWindow::exists())
        MenuBarMac::instance()->showOn(ProductWindow::instance(), true);
}

} // namespace posbehaviour
