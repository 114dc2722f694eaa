// The function-key monitor: a 50 ms timer takes the presses of F1 to F4 and Escape whatever
// control of the register, a line dialog or a back-office window has the focus. A press that
// another window answers itself (a menu, a message, the register's questions and boxes, the
// product window's Escape) stays there: the key record never hands it out
// (platform::KeyboardState::keptWhereAimed). Over a line dialog or a back-office window only F4
// and Escape act.
#include <QApplication>
#include <QGuiApplication>
#include <QScopedValueRollback>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "model/ModDatabase.h"
#include "platform/KeyCodes.h"
#include "platform/KeyboardState.h"
#include "platform/MessageBox.h"
#include "platform/PagePanel.h"
#include "platform/Timer.h"
#include "printing/ModPrinting.h"
#include "products/ProductWindow.h"
#include "products/StockDialogs.h"
#include "register/PosWindow_Behaviour.h"
#include "register/StockLineDialog.h"
#include "reports/WindowReport.h"
#include "setup/WindowCompanySetup.h"
#include "setup/WindowImport.h"
#include "setup/WindowUser.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;
namespace vk = platform::KeyCodes;

namespace {
constexpr int EventOpenDrawerManual = 2;
// The monitor's keys, in the order a tick with several down tests them.
constexpr int kMonitoredKeys[] = {vk::F1, vk::F2, vk::F3, vk::F4, vk::Escape};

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

template <class W> bool isShownWindow(const QWidget* window) {
    return window && W::exists() && window == W::instance();
}

// Whether F4 opens the drawer while this window is the modal one on top (none: the register):
// the line dialogs and the back-office windows leave the key to the register, as the README
// promises, Import and the product window's stock dialogs among them; a box or question over
// them does not.
bool drawerKeyActsOver(const QWidget* top) {
    return !top || isShownWindow<WindowStockLinePreparation>(top) ||
           isShownWindow<WindowStockLineUpdate>(top) || isShownWindow<ProductWindow>(top) ||
           isShownWindow<WindowStock>(top) || isShownWindow<WindowStockVoid>(top) ||
           isShownWindow<WindowStockAdjust>(top) || isShownWindow<WindowCompanySetup>(top) ||
           isShownWindow<WindowUser>(top) || isShownWindow<WindowReport>(top) ||
           isShownWindow<WindowImport>(top);
}
} // namespace

void PosWindow::pollKeyPresses() {
    platform::KeyboardState::setPoller(this, kMonitoredKeys, [this] { runWaitingKeyPresses(); });
}

void PosWindow::TimerKeyboardMonitor_Action() {
    // Input the window system already holds, typed after the presses that wait (Return a few
    // milliseconds after F3), is delivered first: delivering it runs those presses before it,
    // so it finds what they left and is no answer to a question they ask.
    if (!runningKeyPresses && platform::KeyboardState::pollerPressWaits())
        QGuiApplication::sync();
    auto* timer = control<platform::Timer>("TimerKeyboardMonitor");
    // No tick may start inside this one while an action waits in a modal dialog.
    if (timer)
        timer->setMode(platform::Timer::ModeOff);
    runWaitingKeyPresses();
    if (timer)
        timer->setMode(platform::Timer::ModeMultiple);
}

void PosWindow::runWaitingKeyPresses() {
    // A key or click that comes while an action waits for the user's answer is that answer's,
    // or waits for the next run: never a run inside this one.
    if (runningKeyPresses)
        return;
    const QScopedValueRollback<bool> running(runningKeyPresses, true);
    const platform::KeyboardState::PressesActing acting;
    // Each key acts once per press: a held key does not repeat, and every press counts, also
    // several since the last tick (a busy machine stretches the ticks). They act one at a time
    // in the order they were struck, as ticks of their own would, each on what the one before
    // it left: F2 then F1 gives the customer panel, then the payment page over it; F4 then F3
    // opens the drawer before the hold question comes up. An action that put a message, a
    // question or a window to the user ends the run: the presses typed before it came up were
    // no answers to it and act no more once it is answered (two quick F3 presses ask once
    // whether to hold the sale; F4 typed just after F3 opens no drawer after No). A key that
    // acts at once (Return in the search field, a letter, a click) first runs the presses
    // that wait (platform::KeyboardState::setPoller), so F3 then Return asks to hold the sale
    // and the Return, typed before the question, neither answers it nor sells the code.
    for (;;) {
        const int key = platform::KeyboardState::takeNextPress(kMonitoredKeys);
        if (key < 0)
            break;
        const quint64 asked = platform::KeyboardState::modalWindowsShown();
        actOnKeyPress(key);
        if (platform::KeyboardState::modalWindowsShown() != asked) {
            platform::KeyboardState::forgetPresses();
            break;
        }
    }
}

void PosWindow::actOnKeyPress(int virtualKey) {
    // What the press finds is read afresh for it, never shared with the presses before it.
    // While a message box or another modal window waits for the user, or a save is under way,
    // F1 to F3 start nothing: their writes would commit what that work left pending.
    App* app = App::instance();
    QWidget* top = QApplication::activeModalWidget();
    const bool busy = top != nullptr || (app && app->posDB && app->posDB->inSaveScope());

    // The function keys serve a logged-in user only, and never while the payment page is open.
    if (virtualKey != vk::Escape) {
        if (isPaymentBoxOn || !Prefs::isPosLogin)
            return;
        if (virtualKey == vk::F1 && !busy)
            checkOutProcedure();
        else if (virtualKey == vk::F2 && !busy)
            loadCustomerPanel();
        else if (virtualKey == vk::F3 && !busy)
            executeSaveInvoice();
        // The drawer opens at once, also over a line dialog or a back-office window. Its event
        // is stored by itself, after whatever the window on top still holds pending: the drawer
        // did open, even if that work is taken back, and no work may be committed by it.
        else if (virtualKey == vk::F4 && drawerKeyActsOver(top) && OpenDrawer())
            ModDatabase::addUserEventOnItsOwn(EventOpenDrawerManual, QString());
        return;
    }

    // Over a back-office window Escape is that window's key, never the register's behind it.
    const bool mayAct = Prefs::isPosLogin && !ModPrinting::isPrinting && !isProductWindowOpening &&
                        !isCompanyWindowOpening && !isUserWindowOpening && !isReportWindowOpening &&
                        !isImportWindowOpening;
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
