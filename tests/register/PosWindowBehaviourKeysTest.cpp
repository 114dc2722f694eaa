// The function-key monitor: keys act for a logged-in user only, Escape closes side panels or
// cancels a line dialog, and beeps while it may not act.
#include "model/Product.h"
#include "platform/KeyCodes.h"
#include "platform/Timer.h"
#include "printing/ModPrinting.h"
#include "register/PosWindowBehaviourFixture.h"

namespace {

namespace vk = platform::KeyCodes;

class PosKeysTest : public PosBehaviourTest {
  protected:
    void TearDown() override {
        ModPrinting::isPrinting = false;
        PosBehaviourTest::TearDown();
    }
    // One tick with only this key down.
    void tickWith(int key) {
        platform::KeyboardState::setKeyDown(key, true);
        pos().TimerKeyboardMonitor_Action();
        platform::KeyboardState::setKeyDown(key, false);
    }
    void setPage(int value) { pos().control<platform::PagePanel>("PagePanelRight")->setValue(value); }
};

TEST_F(PosKeysTest, EscapeBeepsWhileItMayNotAct) {
    struct Case {
        const char* what;
        bool PosWindow::*flag;
    };
    const Case windows[] = {{"product window", &PosWindow::isProductWindowOpening},
                            {"company setup", &PosWindow::isCompanyWindowOpening},
                            {"user window", &PosWindow::isUserWindowOpening},
                            {"report window", &PosWindow::isReportWindowOpening}};
    tickWith(vk::Escape);
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), 1) << "logged out";
    EXPECT_EQ(page(), 0);

    loginRoot();
    setPage(3);
    for (const Case& c : windows) {
        const int beeps = platform::MessageBoxSeam::beeps();
        pos().*c.flag = true;
        tickWith(vk::Escape);
        pos().*c.flag = false;
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1) << c.what;
        EXPECT_EQ(page(), 3) << c.what;
    }
    ModPrinting::isPrinting = true;
    tickWith(vk::Escape);
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), 6) << "while printing";
    EXPECT_EQ(page(), 3);
}

TEST_F(PosKeysTest, EscapeReturnsToTheSellingPageButNotFromPayment) {
    loginRoot();
    setPage(3);
    tickWith(vk::Escape);
    EXPECT_EQ(page(), 1);

    setPage(4);
    pos().isPaymentBoxOn = true;
    const int beeps = platform::MessageBoxSeam::beeps();
    tickWith(vk::Escape);
    EXPECT_EQ(page(), 4) << "Escape does not close the payment page";
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps);
    EXPECT_TRUE(pos().control<platform::Timer>("TimerKeyboardMonitor")->running());
}

TEST_F(PosKeysTest, EscapeCancelsAnOpenLineDialog) {
    loginRoot();
    setPage(3);
    pos().searchedProduct->qty = 2;
    pos().searchedProduct->confirmSell = true;
    pos().searchedProduct->discount = "5%";
    pos().isAddLineWindowOpened = true;
    WindowStockLinePreparation::instance()->show();
    tickWith(vk::Escape);
    EXPECT_FALSE(pos().isAddLineWindowOpened);
    EXPECT_FALSE(WindowStockLinePreparation::instance()->isVisible());
    EXPECT_EQ(pos().searchedProduct->qty, 0);
    EXPECT_FALSE(pos().searchedProduct->confirmSell);
    EXPECT_EQ(pos().searchedProduct->discount, "0");
    EXPECT_EQ(page(), 3) << "cancelling the dialog is all this Escape does";

    // A flag left set by a dialog that closed by its own buttons does not swallow Escape.
    pos().isUpdateLineWindowOpened = true;
    tickWith(vk::Escape);
    EXPECT_FALSE(pos().isUpdateLineWindowOpened);
    EXPECT_EQ(page(), 1);
}

TEST_F(PosKeysTest, BackOfficeWindowClosedAnyWayLetsEscapeWorkAgain) {
    loginRoot();
    bool flagWhileOpen = false;
    platform::ModalSeam::setDriver([&](QWidget* w) {
        flagWhileOpen = pos().isCompanyWindowOpening;
        w->close(); // the title bar's close box, not the window's own button
    });
    pos().cmdCompanySetup_MouseUp(0, 0);
    EXPECT_TRUE(flagWhileOpen);
    EXPECT_FALSE(pos().isCompanyWindowOpening);
    setPage(3);
    tickWith(vk::Escape);
    EXPECT_EQ(page(), 1);
}

} // namespace
