// The function-key monitor: a 50 ms timer polls F1 to F4 and Escape whatever control has the
// focus, also while a dialog or back-office window is shown over the register.
#include "app/ModAppProperties.h"
#include "model/ModDatabase.h"
#include "platform/KeyCodes.h"
#include "platform/KeyboardState.h"
#include "platform/MessageBox.h"
#include "platform/Timer.h"
#include "printing/ModPrinting.h"
#include "register/PosWindow_Behaviour.h"
#include "register/StockLineDialog.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;
namespace vk = platform::KeyCodes;

namespace {
constexpr int EventOpenDrawerManual = 2;
constexpr const char* kF4WasDown = "tillvikF4WasDown";

bool keyDown(int code) {
    return platform::KeyboardState::asyncKeyDown(code);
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
    // Whether F4 was down at the last tick, kept on the window.
    const bool f4WasDown = property(kF4WasDown).toBool();
    const bool f4 = keyDown(vk::F4);
    setProperty(kF4WasDown, f4);

    // The function keys serve a logged-in user only, and never while the payment page is open.
    if (!isPaymentBoxOn && Prefs::isPosLogin) {
        if (keyDown(vk::F1))
            checkOutProcedure();
        if (keyDown(vk::F2))
            loadCustomerPanel();
        if (keyDown(vk::F3))
            executeSaveInvoice();
        // The drawer opens once per press of F4, not on every tick the key is held, and
        // each opening is logged.
        if (f4 && !f4WasDown && Prefs::Pref_UseCashdrawer && Prefs::cashDrawerStatus) {
            OpenDrawer();
            ModDatabase::addUserEvent(EventOpenDrawerManual, QString());
        }
    }

    if (keyDown(vk::Escape)) {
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
            // Each flag is read just before its own test: an earlier close may start the sale
            // over and clear the later ones.
            if (isRefunding)
                unloadRefundPanel();
            if (isFindingInvoice)
                unloadFindInvoicePanel();
            if (isCustomerInfoEntering)
                unloadCustomerPanel();
            setPanelPage(*this, "PagePanelRight", 1);
        }
    }

    if (timer)
        timer->setMode(platform::Timer::ModeMultiple);
}
