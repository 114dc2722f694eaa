// The product window's controls reached by name, with the few operations its code needs of
// check boxes, radio buttons and the product form's tab panel.
#include <QAbstractButton>

#include "platform/ComboBox.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "products/ProductWindow.h"

// Finds the window's controls by name and reads or changes their state. The typed finders pass on
// what control() returns, which can be null, so their callers must check it. The other methods
// check for themselves: a missing control reads as false or 0, and a change to it is silently
// dropped, so a misspelled name shows no error.
platform::EditField* ProductWindow::editField(const char* name) const {
    return control<platform::EditField>(name);
}

platform::StaticText* ProductWindow::staticText(const char* name) const {
    return control<platform::StaticText>(name);
}

platform::ListBox* ProductWindow::listBox(const char* name) const {
    return control<platform::ListBox>(name);
}

platform::ComboBox* ProductWindow::comboBox(const char* name) const {
    return control<platform::ComboBox>(name);
}

platform::PopupMenu* ProductWindow::popupMenu(const char* name) const {
    return control<platform::PopupMenu>(name);
}

bool ProductWindow::checked(const char* name) const {
    // QAbstractButton is Qt's common base for check boxes and radio buttons, so one method serves
    // both.
    auto* b = control<QAbstractButton>(name);
    return b && b->isChecked();
}

void ProductWindow::setChecked(const char* name, bool on) {
    if (auto* b = control<QAbstractButton>(name))
        b->setChecked(on);
}

void ProductWindow::setControlEnabled(const char* name, bool on) {
    if (QWidget* w = controlWidget(name))
        w->setEnabled(on);
}

void ProductWindow::setControlVisible(const char* name, bool on) {
    if (QWidget* w = controlWidget(name))
        w->setVisible(on);
}

int ProductWindow::tabValue() const {
    auto* tabs = control<platform::TabPanel>("TabPanelProductInfo");
    // A result of 0 can also mean that the panel was not found.
    return tabs ? tabs->value() : 0;
}

void ProductWindow::setTabValue(int tab) {
    if (auto* tabs = control<platform::TabPanel>("TabPanelProductInfo"))
        tabs->setValue(tab);
}

bool ProductWindow::tabsEnabled() const {
    QWidget* tabs = controlWidget("TabPanelProductInfo");
    // Qt also reports a widget as disabled while its parent is disabled.
    return tabs && tabs->isEnabled();
}

void ProductWindow::setTabsEnabled(bool on) {
    setControlEnabled("TabPanelProductInfo", on);
}
