// Login and logout at the register: the login page's handlers, the password check against the
// user table, the logged-in user's globals and the drawer port's opening at each attempt.
#include <QKeyEvent>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "model/ModDatabase.h"
#include "platform/CaseFold.h"
#include "platform/EditField.h"
#include "platform/MessageBox.h"
#include "platform/PagePanel.h"
#include "register/PosWindow_Behaviour.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

namespace {
constexpr int EventLogin = 0;
constexpr int EventLogout = 1;

// Tab on the login page: between the two login fields only. The selling page's controls stay
// in the window's focus chain (hidden, but a logout can leave focus where the chain passes
// them), so the two fields' own keys decide.
class LoginTabChain : public QObject {
  public:
    LoginTabChain(PosWindow& w, QWidget* login, QWidget* password)
        : QObject(&w), window_(w), login_(login), password_(password) {
        login_->installEventFilter(this);
        password_->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
            return false;
        auto* page = window_.control<platform::PagePanel>("PagePanelRight");
        if (!page || page->value() != 0)
            return false;
        QWidget* next = watched == login_ ? password_ : login_;
        focusField(window_, next == login_ ? "EditFieldLogin" : "EditFieldPwd", true);
        return true;
    }

  private:
    PosWindow& window_;
    QWidget* login_;
    QWidget* password_;
};

QString fieldText(const PosWindow& w, const QString& name) {
    auto* field = w.control<platform::EditField>(name);
    return field ? field->text() : QString();
}
} // namespace

void posbehaviour::closeLoginTabChain(PosWindow& w) {
    auto* login = w.control<platform::EditField>("EditFieldLogin");
    auto* password = w.control<platform::EditField>("EditFieldPwd");
    if (login && password && login->editor() && password->editor())
        new LoginTabChain(w, login->editor(), password->editor());
}

bool PosWindow::cmdLogin_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdLogin_MouseUp(int, int) {
    login();
}

bool PosWindow::EditFieldLogin_KeyDown(const QString& key) {
    if (isReturnKey(key))
        focusField(*this, "EditFieldPwd", true);
    return false;
}

bool PosWindow::EditFieldPwd_KeyDown(const QString& key) {
    if (isReturnKey(key))
        login();
    return false;
}

void PosWindow::login() {
    platform::Database& db = *App::instance()->posDB;
    // The typed name reaches SQL only as a bound value; a deleted user is refused. A login is
    // found by its name key, so " Anna" is the account "anna"; User Setup lets no two users share
    // a key, but an older file may hold "anna" and "anna ": each logs in by its own password, and
    // where their passwords are alike the one typed exactly as stored comes first.
    const QString typed = fieldText(*this, "EditFieldLogin");
    const int userID = ModDatabase::checkUserPassword("casefold(login) = ? and coalesce(deleted, 0) <> 1",
                                                      {platform::nameKey(typed), typed},
                                                      fieldText(*this, "EditFieldPwd"), "login is not ?, ID");
    if (userID < 0 && db.error()) {
        Prefs::isPosLogin = false;
        platform::beep();
    } else if (userID >= 0) {
        auto user = db.sqlSelect("Select * from User where ID = ?", {userID});
        if (user && !user->eof()) {
            Prefs::isPosLogin = true;
            hasLoggedIn = true;
            Prefs::UserID = user->field("ID").integerValue();
            Prefs::UserLogin = user->field("Login").stringValue();
            Prefs::UserName =
                user->field("FirstName").stringValue() + " " + user->field("LastName").stringValue();
            Prefs::UserLevel = user->field("AccessLevel").integerValue();
            setControlText(*this, "StaticTextLoginUserName", "Tillvik | login: " + Prefs::UserName);
            enableControl(*this, "RoundRectangleProductShortCut", true);
            enableControl(*this, "RoundRectangleProductSearch", true);
            showControl(*this, "RoundRectangleProductSearch", true);
            enableControl(*this, "RoundRectangleProductList", true);
            setControlText(*this, "EditFieldLogin", QString());
            setControlText(*this, "EditFieldPwd", QString());
            setPanelPage(*this, "PagePanelRight", 1);
            focusProductSearch(*this);
            setIconSpace();
            ModDatabase::addUserEvent(EventLogin, QString());
        } else {
            // The row went away between the two reads: treated as a failed attempt.
            platform::beep();
        }
    } else {
        focusField(*this, "EditFieldLogin", true);
        platform::beep();
    }

    // Every attempt, successful or not, tries once more to open a drawer port not yet open.
    if (Prefs::Pref_UseCashdrawer && !Prefs::cashDrawerStatus)
        Prefs::cashDrawerStatus = initCashDrawerSerial();
}

void PosWindow::logout() {
    // Logged before the globals are cleared, so the row carries the departing user; a logout
    // on the login page has nobody to log out.
    if (Prefs::isPosLogin)
        ModDatabase::addUserEvent(EventLogout, QString());
    // A sale paid just before an automatic logout leaves the payment page open behind the login
    // page; the next user would find the page marked open but not shown, and the top bar
    // refusing them. The sale itself stays on view, closed to changes, until the next start.
    if (isPaymentBoxOn)
        closeCheckoutWindow();
    Prefs::isPosLogin = false;
    Prefs::UserID = 0;
    Prefs::UserLogin.clear();
    Prefs::UserName.clear();
    Prefs::UserLevel = -1;
    showControl(*this, "RoundRectangleProductSearch", false);
    enableControl(*this, "RoundRectangleProductSearch", false);
    enableControl(*this, "RoundRectangleProductShortCut", false);
    setPanelPage(*this, "PagePanelRight", 0);
    focusField(*this, "EditFieldLogin", false);
    setIconSpace();
}
