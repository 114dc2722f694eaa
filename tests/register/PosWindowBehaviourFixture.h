// Fixture of the register behaviour tests: the application started on a fresh encrypted
// database, with modal windows driven by the test, the keyboard set by the test and helpers
// to log in, add users and count user events.
#pragma once

#include <QVariantList>

#include "app/ModAppProperties.h"
#include "app/Secrets.h"
#include "platform/EditField.h"
#include "platform/KeyboardState.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/PagePanel.h"
#include "platform/SerialPort.h"
#include "products/ProductWindow.h"
#include "register/PosWindow.h"
#include "register/StockLineDialog.h"
#include "register/WindowPassword.h"
#include "reports/WindowReport.h"
#include "setup/WindowCompanySetup.h"
#include "setup/WindowDebug.h"
#include "setup/WindowImport.h"
#include "setup/WindowUser.h"
#include "support/AppFixture.h"

namespace Prefs = ModAppProperties;

class PosBehaviourTest : public AppFixture {
  protected:
    void SetUp() override {
        platform::ModalSeam::activate();
        platform::KeyboardState::instance();
        platform::KeyboardState::clear();
        platform::SerialPort::clearExtraPorts();
        AppFixture::SetUp();
    }
    void TearDown() override {
        WindowPassword::destroyInstance();
        WindowCompanySetup::destroyInstance();
        WindowUser::destroyInstance();
        WindowReport::destroyInstance();
        WindowImport::destroyInstance();
        WindowDebug::destroyInstance();
        WindowStockLinePreparation::destroyInstance();
        WindowStockLineUpdate::destroyInstance();
        AppFixture::TearDown();
        ProductWindow::destroyInstance();
        platform::SerialPort::clearExtraPorts();
        platform::KeyboardState::clear();
        platform::ModalSeam::deactivate();
    }

    PosWindow& pos() { return *PosWindow::instance(); }
    int page() { return pos().control<platform::PagePanel>("PagePanelRight")->value(); }
    QString fieldText(const char* name) { return pos().control<platform::EditField>(name)->text(); }
    QWidget* ctl(const QString& name, int index = -1) { return pos().controlWidget(name, index); }

    // Types the name and password into the login page and presses the login button.
    void login(const QString& name, const QString& password) {
        pos().control<platform::EditField>("EditFieldLogin")->setText(name);
        pos().control<platform::EditField>("EditFieldPwd")->setText(password);
        if (pos().cmdLogin_MouseDown(0, 0))
            pos().cmdLogin_MouseUp(0, 0);
    }
    void loginRoot() { login("root", Secrets::rootPassword()); }

    // Product 1, whose stock is not kept, sold as one line of the sale: every line dialog that
    // opens from now on is confirmed with Done.
    void sellOneLine(const QString& code, const QString& description, double price) {
        db().sqlExecute("insert into Product (ID, ProductCode, Description, SellingPrice, Inventoried, "
                        "Discontinued, MarkDelete) values (1, ?, ?, ?, 0, 0, 0)",
                        {code, description, price});
        db().commit();
        platform::ModalSeam::setDriver([](QWidget* w) {
            if (auto* d = qobject_cast<StockLineDialog*>(w))
                d->PushButtonDone_Action();
        });
        pos().sellProduct(1);
    }

    // A user row as the user window stores it; returns its ID.
    int addUser(const QString& login, const QString& password, int level, int deleted = 0,
                const QString& first = "Ann", const QString& last = "Lee") {
        const int id = count("select max(ID) from User") + 1;
        db().sqlExecute("insert into User (ID, FirstName, LastName, Login, Pwd, AccessLevel, deleted) "
                        "values (?, ?, ?, ?, ?, ?, ?)",
                        {id, first, last, login, Secrets::passwordHash(password), level, deleted});
        db().commit();
        return id;
    }

    int events(int type) { return count("select count(*) from UserEvent where EventType = ?", {type}); }
    int events(int type, int userID) {
        return count("select count(*) from UserEvent where EventType = ? and UserID = ?", {type, userID});
    }
    // Event types logged after the start, in order.
    QList<int> eventsAfterStart() {
        QList<int> out;
        auto rs = db().sqlSelect("select EventType from UserEvent where EventType <> 11 order by ID");
        for (; rs && !rs->eof(); rs->moveNext())
            out << rs->field("EventType").integerValue();
        return out;
    }
};
