// The function-key monitor: a 50 ms timer takes the presses of F1 to F4 and Escape whatever
// control of the register, a line dialog or a back-office window has the focus. A press that
// another window answers itself (a menu, a message, the register's questions and boxes, the
// product window's Escape) stays there: the key record never hands it out
// (platform::KeyboardState::keptWhereAimed).
#include <QApplication>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "model/ModDatabase.h"
#include "platform/KeyCodes.h"
#include "platform/KeyboardState.h"
#include "platform/MessageBox.h"
#include "platform/PagePanel.h"
#include "platform/Timer.h"
#include "printing/ModPrinting.h"
#include "register/PosWindow_Behaviour.h"
#include "register/StockLineDialog.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;
namespace vk = platform::KeyCodes;

namespace {
constexpr int EventOpenDrawerManual = 2;

bool pressed(int code) {
    return platform::KeyboardState::takePress(code);
}

// True when the dialog behind a set flag is still on screen. A flag whose dialog has already
// closed by its own buttons is cleared, so that Escape goes on to the panels at once.
template <class Dialog> bool dialogStillOpen(bool& flag) {
    if (!flag)
        return false;
    if (Dialog::exists() && Dialog::instance()->isVisible())
        return true;
    flag = false;
    return false;
}
} // namespace

void PosWindow::TimerKeyboardMonitor_Action() {
    auto* timer = control<platform::Timer>("TimerKeyboardMonitor");
    // No tick may start inside this one while an action waits in a modal dialog.
    if (timer)
        timer->setMode(platform::Timer::ModeOff);
    // Each key acts once per press: a quick tap between two ticks counts, a held key does not
    // repeat. Every press is taken, also one that is ignored below, so none acts later.
    const bool f1 = pressed(vk::F1);
    const bool f2 = pressed(vk::F2);
    const bool f3 = pressed(vk::F3);
    const bool f4 = pressed(vk::F4);
    const bool escape = pressed(vk::Escape);

    // While a message box or another modal window waits for the user, or a save is under way,
    // the function keys start nothing: their writes would commit what that work left pending.
    App* app = App::instance();
    const bool busy = QApplication::activeModalWidget() != nullptr ||
                      (app && app->posDB && app->posDB->inSaveScope());

    // The function keys serve a logged-in user only, and never while the payment page is open.
    if (!isPaymentBoxOn && Prefs::isPosLogin && !busy) {
        if (f1)
            checkOutProcedure();
        if (f2)
            loadCustomerPanel();
        if (f3)
            executeSaveInvoice();
        // Each opening of the drawer is logged.
        if (f4 && Prefs::Pref_UseCashdrawer && Prefs::cashDrawerStatus) {
            OpenDrawer();
            ModDatabase::addUserEvent(EventOpenDrawerManual, QString());
        }
    }

    if (escape) {
        const bool mayAct = Prefs::isPosLogin && !ModPrinting::isPrinting && !isProductWindowOpening &&
                            !isCompanyWindowOpening && !isUserWindowOpening && !isReportWindowOpening;
        if (!mayAct) {
            platform::beep();
        } else if (dialogStillOpen<WindowStockLinePreparation>(isAddLineWindowOpened)) {
            WindowStockLinePreparation::instance()->cancelSell();
            isAddLineWindowOpened = false;
        } else if (dialogStillOpen<WindowStockLineUpdate>(isUpdateLineWindowOpened)) {
            WindowStockLineUpdate::instance()->cancelSell();
            isUpdateLineWindowOpened = false;
        } else if (!isPaymentBoxOn) {
            auto* right = control<platform::PagePanel>("PagePanelRight");
            const bool elsewhere = right && right->value() != 1;
            // Each flag is read just before its own test: an earlier close may start the sale
            // over and clear the later ones.
            if (isRefunding)
                unloadRefundPanel();
            if (isFindingInvoice)
                unloadFindInvoicePanel();
            if (isCustomerInfoEntering)
                unloadCustomerPanel();
            setPanelPage(*this, "PagePanelRight", 1);
            // A page left in no mode (a refund stored with the screen kept) had the focus on
            // it. A refund the cashier kept stays in refund mode and gets no product search.
            if (elsewhere && !isRefunding && !isFindingInvoice && !isCustomerInfoEntering)
                focusProductSearch(*this);
        }
    }

    if (timer)
        timer->setMode(platform::Timer::ModeMultiple);
}
