// The top bar: its buttons placed by access level, the six back-office buttons that open their
// windows modally, and the logout button.
#include <algorithm>
#include <functional>

#include "app/ModAppProperties.h"
#include "model/ModDatabase.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/PagePanel.h"
#include "platform/WindowFrame.h"
#include "products/ProductWindow.h"
#include "register/PosWindow_Behaviour.h"
#include "reports/WindowReport.h"
#include "setup/WindowCompanySetup.h"
#include "setup/WindowUser.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

namespace {
constexpr int EventOpenDrawerAuto = 9;
constexpr int kFirstLeft = 18;
constexpr int kStep = 90;

const char* const kBackOfficeButtons[] = {"cmdProduct",      "cmdSupplier", "cmdPO",
                                          "cmdCompanySetup", "cmdReport",   "cmdUserSetup"};
const char* const kSaleButtons[] = {"cmdSave", "cmdFindInvoice", "cmdRefund", "cmdCustomer"};

// The back-office windows are for a logged-in manager, and never over the payment page.
bool backOfficeAllowed(const PosWindow& w) {
    if (Prefs::isPosLogin && Prefs::UserLevel >= 1 && !w.isPaymentBoxOn)
        return true;
    platform::beep();
    return false;
}

// Shows a back-office window modally. The register counts it as open while it is shown and
// no longer once it has closed, by whatever means (its button, the close box, a key).
void showBackOffice(PosWindow& w, QWidget* window, bool PosWindow::*openFlag) {
    w.*openFlag = true;
    // Centred over the register and wholly on the register's screen (its top left corner on
    // screen when it is larger than the screen).
    platform::placeOnScreen(window, &w, true);
    platform::showModal(window, &w);
    w.*openFlag = false;
    // A back-office window may have changed the tiles' products (edited, removed, imported,
    // stock received): the tiles are loaded anew, as the register's start over no longer does.
    w.loadProductShortCut();
}

// Shows the product window modally on one of its pages, with its title, after the page's own
// preparation; false when the button was refused.
bool showProductWindow(PosWindow& w, int page, const QString& title,
                       const std::function<void(ProductWindow*)>& prepare = {}) {
    if (!backOfficeAllowed(w))
        return false;
    ProductWindow* pw = ProductWindow::instance();
    if (auto* pages = pw->control<platform::PagePanel>("PagePanelFunction"))
        pages->setValue(page);
    pw->setWindowTitle(title);
    if (prepare)
        prepare(pw);
    showBackOffice(w, pw, &PosWindow::isProductWindowOpening);
    return true;
}
} // namespace

void PosWindow::setIconSpace() {
    for (const char* name : kBackOfficeButtons)
        showControl(*this, name, false);
    for (const char* name : kSaleButtons)
        showControl(*this, name, false);

    std::vector<const char*> shown;
    if (Prefs::UserLevel >= 1)
        shown.insert(shown.end(), std::begin(kBackOfficeButtons), std::end(kBackOfficeButtons));
    shown.insert(shown.end(), std::begin(kSaleButtons), std::end(kSaleButtons));
    int left = kFirstLeft;
    for (const char* name : shown) {
        setWindowLeft(*this, controlWidget(name), left);
        left += kStep;
    }
    for (const char* name : shown)
        showControl(*this, name, true);

    // The held-invoice badge rides on the hold button's upper right corner.
    QWidget* save = controlWidget("cmdSave");
    QWidget* badge = controlWidget("rrOnHoldItems");
    if (save && badge)
        setWindowLeft(*this, badge, windowLeft(*this, save) + save->width() - (badge->width() - 5));
}

bool PosWindow::cmdProduct_MouseDown(int, int) {
    return true;
}
bool PosWindow::cmdSupplier_MouseDown(int, int) {
    return true;
}
bool PosWindow::cmdPO_MouseDown(int, int) {
    return true;
}
bool PosWindow::cmdCompanySetup_MouseDown(int, int) {
    return true;
}
bool PosWindow::cmdReport_MouseDown(int, int) {
    return true;
}
bool PosWindow::cmdUserSetup_MouseDown(int, int) {
    return true;
}
bool PosWindow::cmdLogout_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdProduct_MouseUp(int, int) {
    showProductWindow(*this, 0, "Product Setup");
}

void PosWindow::cmdSupplier_MouseUp(int, int) {
    showProductWindow(*this, 1, "Supplier Setup", [](ProductWindow* pw) { pw->fillSupplierList("ALL"); });
}

void PosWindow::cmdPO_MouseUp(int, int) {
    showProductWindow(*this, 3, "Manage P.O.", [](ProductWindow* pw) { pw->clearPOSearch(); });
}

void PosWindow::cmdCompanySetup_MouseUp(int, int) {
    if (backOfficeAllowed(*this))
        showBackOffice(*this, WindowCompanySetup::instance(), &PosWindow::isCompanyWindowOpening);
}

void PosWindow::cmdReport_MouseUp(int, int) {
    if (backOfficeAllowed(*this))
        showBackOffice(*this, WindowReport::instance(), &PosWindow::isReportWindowOpening);
}

void PosWindow::cmdUserSetup_MouseUp(int, int) {
    if (backOfficeAllowed(*this))
        showBackOffice(*this, WindowUser::instance(), &PosWindow::isUserWindowOpening);
}

void PosWindow::cmdLogout_MouseUp(int, int) {
    if (isPaymentBoxOn) {
        platform::beep();
        return;
    }
    const bool wasLoggedIn = Prefs::isPosLogin;
    const int departingUser = Prefs::UserID;
    // startOver asks before it drops a sale in progress; a No keeps the sale and the user.
    auto lineCount = [this] {
        auto* lines = control<platform::ListBox>("ListBoxLine");
        return lines ? lines->rowCount() : 0;
    };
    const bool willAsk = !justCheckedOut && !isFindingInvoice && lineCount() > 0;
    startOver();
    if (willAsk && lineCount() > 0)
        return;
    logout();
    // The drawer opens for the cashier who leaves, never for a press on the login page, and
    // its row names that cashier: the shop's record of who had the drawer open.
    if (wasLoggedIn && OpenDrawer())
        ModDatabase::addUserEventOnItsOwn(EventOpenDrawerAuto, QString(), departingUser);
}
