// Fixture of the company setup tests: the application started on a fresh encrypted database
// (with the register's helpers), the setup window opened as the register opens it, and
// look-ups of its controls by their form names.
#pragma once

#include <QCoreApplication>
#include <QEvent>

#include "platform/CheckBox.h"
#include "platform/EditField.h"
#include "platform/FileDialog.h"
#include "platform/ImageWell.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "register/PosWindowBehaviourFixture.h"
#include "setup/WindowCompanySetup.h"

class CompanySetupTest : public PosBehaviourTest {
  protected:
    void SetUp() override {
        platform::FileDialogSeam::activate();
        PosBehaviourTest::SetUp();
    }
    void TearDown() override {
        PosBehaviourTest::TearDown();
        platform::FileDialogSeam::deactivate();
    }

    // Opens a new setup window as the register's button shows it (filled, on the last tab).
    WindowCompanySetup& open() {
        WindowCompanySetup::destroyInstance();
        WindowCompanySetup* w = WindowCompanySetup::instance();
        w->show();
        return *w;
    }
    // Closes the window with its Close button; the next open() makes a new one.
    void closeWindow() {
        if (!WindowCompanySetup::exists())
            return;
        w().PushButtonCancel_Action();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WindowCompanySetup& w() { return *WindowCompanySetup::instance(); }

    platform::EditField* field(const QString& name) { return w().control<platform::EditField>(name); }
    platform::CheckBox* box(const QString& name) { return w().control<platform::CheckBox>(name); }
    platform::RadioButton* radio(const QString& name) { return w().control<platform::RadioButton>(name); }
    platform::StaticText* label(const QString& name) { return w().control<platform::StaticText>(name); }
    platform::TabPanel* tabs() { return w().control<platform::TabPanel>("TabPanelPreferencePane"); }
    platform::ListBox* words() { return w().control<platform::ListBox>("ListboxLanguage"); }

    // Sets one column of a settings row as a test's starting point.
    void store(const QString& table, const QString& column, const QVariant& value) {
        db().sqlExecute("update " + table + " set " + column + " = ?", {value});
        ASSERT_FALSE(db().error()) << db().errorMessage().toStdString();
        db().commit();
    }
    QVariant stored(const QString& table, const QString& column) {
        auto rs = db().sqlSelect("select " + column + " from " + table);
        return rs && !rs->eof() ? rs->idxField(1).value() : QVariant();
    }
    // Presses Save; the messages it showed.
    QStringList save() {
        platform::MessageBoxSeam::clearShown();
        w().PushButtonSave_Action();
        return platform::MessageBoxSeam::shown();
    }
};
