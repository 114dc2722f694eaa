// The function-key monitor: keys act for a logged-in user only, Escape closes side panels or
// cancels a line dialog, and beeps while it may not act; a press that a menu, a message or a
// question of the register answers itself never reaches it.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "common/MenuBarMac.h"
#include "model/Product.h"
#include "platform/KeyCodes.h"
#include "platform/ListBox.h"
#include "platform/Timer.h"
#include "printing/ModPrinting.h"
#include "register/PosWindowBehaviourFixture.h"
#include "register/WindowConfirmation.h"
#include "register/WindowCalendar.h"
#include "register/WindowDiscountEdit.h"
#include "register/WindowInvoiceBackDate.h"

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
    pos().sellingProduct->qty = 2;
    pos().sellingProduct->confirmSell = true;
    pos().sellingProduct->discount = "5%";
    pos().isAddLineWindowOpened = true;
    WindowStockLinePreparation::instance()->show();
    tickWith(vk::Escape);
    EXPECT_FALSE(pos().isAddLineWindowOpened);
    EXPECT_FALSE(WindowStockLinePreparation::instance()->isVisible());
    EXPECT_EQ(pos().sellingProduct->qty, 0);
    EXPECT_FALSE(pos().sellingProduct->confirmSell);
    EXPECT_EQ(pos().sellingProduct->discount, "0");
    EXPECT_EQ(page(), 3) << "cancelling the dialog is all this Escape does";

    // A flag left set by a dialog that closed by its own buttons does not swallow Escape.
    pos().isUpdateLineWindowOpened = true;
    tickWith(vk::Escape);
    EXPECT_FALSE(pos().isUpdateLineWindowOpened);
    EXPECT_EQ(page(), 1);

    // Two Escapes typed before one tick do what two ticks would: the first cancels the
    // dialog, the second then finds none and shows the selling page.
    setPage(3);
    pos().isAddLineWindowOpened = true;
    WindowStockLinePreparation::instance()->show();
    QTest::keyClick(&pos(), Qt::Key_Escape);
    QTest::keyClick(&pos(), Qt::Key_Escape);
    pos().TimerKeyboardMonitor_Action();
    EXPECT_FALSE(WindowStockLinePreparation::instance()->isVisible());
    EXPECT_EQ(page(), 1);
}

// F3 pressed twice before a tick, on a sale: the first asks whether to hold it, and the second,
// typed before that question came up, is no answer to it and does not ask again after No.
TEST_F(PosKeysTest, APressTypedBeforeAnActionsQuestionDoesNotActOnceItIsAnswered) {
    loginRoot();
    sellOneLine("KB1", "Kanelbulle", 3.5);
    auto* lines = pos().control<platform::ListBox>("ListBoxLine");
    ASSERT_EQ(lines->rowCount(), 1);
    platform::MessageBoxSeam::deactivate(); // real questions, each answered No as it comes up
    QStringList asked;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&asked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked << box->text();
            box->button(QMessageBox::No)->click();
        }
    });
    answer.start(10);
    QTest::keyClick(&pos(), Qt::Key_F3);
    QTest::keyClick(&pos(), Qt::Key_F3);
    pos().TimerKeyboardMonitor_Action();
    pos().TimerKeyboardMonitor_Action();
    answer.stop();
    platform::MessageBoxSeam::activate();
    EXPECT_EQ(asked, QStringList{"Put this invoice on hold?"});
    EXPECT_EQ(lines->rowCount(), 1) << "No keeps the sale";
}

// Two different keys struck before one look of the register act in the order struck, each on
// what the one before it left, as they would a second apart: F2 then F1 shows the customer
// panel and then the payment page over it (the sale can be paid); F1 then F2 opens the payment
// page, where F2 does nothing.
TEST_F(PosKeysTest, DifferentKeysStruckBeforeOneLookActInTheirOrderEachAsIfAlone) {
    loginRoot();
    sellOneLine("KB1", "Kanelbulle", 3.5);
    ASSERT_EQ(pos().control<platform::ListBox>("ListBoxLine")->rowCount(), 1);

    QTest::keyClick(&pos(), Qt::Key_F2);
    QTest::keyClick(&pos(), Qt::Key_F1);
    pos().TimerKeyboardMonitor_Action();
    EXPECT_TRUE(pos().isPaymentBoxOn);
    EXPECT_EQ(page(), 4) << "F2 acted after F1: the customer panel covers the payment page";
    // The payment page is as F1 alone leaves it: Escape keeps it, F2 does nothing on it.
    QTest::keyClick(&pos(), Qt::Key_Escape);
    QTest::keyClick(&pos(), Qt::Key_F2);
    pos().TimerKeyboardMonitor_Action();
    EXPECT_EQ(page(), 4);
    pos().closeCheckoutWindow();
    pos().unloadCustomerPanel();
    ASSERT_EQ(page(), 1);
    ASSERT_FALSE(pos().isCustomerInfoEntering);

    QTest::keyClick(&pos(), Qt::Key_F1);
    QTest::keyClick(&pos(), Qt::Key_F2);
    pos().TimerKeyboardMonitor_Action();
    EXPECT_TRUE(pos().isPaymentBoxOn);
    EXPECT_EQ(page(), 4);
    EXPECT_FALSE(pos().isCustomerInfoEntering) << "F2 opened the customer panel over the payment page";
}

// F3 and then Return in the search field that still holds a code, or a click on Check Out, come
// before the monitor's look: the F3 acts first and asks to hold the sale; the later key or
// click, typed before that question came up, is no answer to it and does nothing once a key
// typed after it has answered No. The sale is as it was.
TEST_F(PosKeysTest, AKeyOrClickThatActsAtOnceLetsTheFunctionKeysStruckBeforeItActFirst) {
    loginRoot();
    pos().show();
    sellOneLine("MUG", "Mug", 7.5);
    db().sqlExecute("insert into SearchTable (id, weight) values (1, 0)"); // Return finds it
    db().commit();
    auto* lines = pos().control<platform::ListBox>("ListBoxLine");
    ASSERT_EQ(lines->rowCount(), 1);
    QLineEdit* search = pos().control<platform::EditField>("EditFieldSearchTerm")->lineEdit();
    QStringList shown; // what came up, in order, with the sale's lines at that moment
    platform::ModalSeam::setDriver([&](QWidget* w) {
        if (auto* d = qobject_cast<StockLineDialog*>(w)) {
            shown << "line dialog";
            d->PushButtonDone_Action();
        }
    });
    platform::MessageBoxSeam::deactivate(); // a real question, answered by a key typed into it
    QTimer answer;
    bool returnDue = false; // a Return typed before the question is read first
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (returnDue || !box || !box->isVisible())
            return;
        shown << QString("%1 (%2 line)").arg(box->text()).arg(lines->rowCount());
        QAbstractButton* no = box->button(QMessageBox::No);
        no->setFocus();
        QTest::keyClick(no, Qt::Key_Space);
    });
    answer.start(10);
    struct Case {
        const char* what;
        std::function<void()> later;
    };
    const Case cases[] = {
        {"Return in the search field", [&] { QTest::keyClick(search, Qt::Key_Return); }},
        {"a click on Check Out", [&] { QTest::mouseClick(ctl("cmdCheckOut"), Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        search->setFocus();
        search->setText("MUG");
        QTest::keyClick(search, Qt::Key_F3);
        c.later();
        pos().TimerKeyboardMonitor_Action();
        EXPECT_EQ(shown, QStringList{"Put this invoice on hold? (1 line)"});
        EXPECT_EQ(lines->rowCount(), 1);
        EXPECT_FALSE(pos().isPaymentBoxOn);
        EXPECT_EQ(page(), 1);
        EXPECT_EQ(search->text(), "MUG");
    }

    // The tick fell between F3 and Return: the question is up before the Return is read. The
    // window system's times say the Return was typed 15 ms after F3, before the question came
    // up 30 ms after it: it is no answer; a key typed into the question afterwards is.
    const auto typed = [](QWidget* to, Qt::Key k, quint64 time) {
        for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, k, Qt::NoModifier);
            event.setTimestamp(time);
            QApplication::sendEvent(to, &event);
        }
    };
    constexpr quint64 f3Time = 4'000'000'000; // near the top of the window system's clock
    bool returnTyped = false;
    returnDue = true;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!returnDue || !box || !box->isVisible())
            return;
        returnDue = false;
        returnTyped = true;
        typed(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return, f3Time + 15);
    });
    shown.clear();
    search->setFocus();
    search->setText("MUG");
    typed(search, Qt::Key_F3, f3Time);
    QThread::msleep(30);
    pos().TimerKeyboardMonitor_Action();
    EXPECT_TRUE(returnTyped);
    EXPECT_EQ(shown, QStringList{"Put this invoice on hold? (1 line)"});
    EXPECT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(search->text(), "MUG");
    answer.stop();
    platform::MessageBoxSeam::activate();
}

// The customer panel is open exactly while it is shown: after a page took its place and
// Check Out or the payment page's close mark brought back the selling page, F2 opens it and
// one click on Customer closes it again.
TEST_F(PosKeysTest, APageThatTookTheCustomerPanelsPlaceLeavesItClosed) {
    loginRoot();
    pos().show();
    sellOneLine("KB1", "Kanelbulle", 3.5);
    const auto key = [this](Qt::Key k) {
        QTest::keyClick(&pos(), k);
        pos().TimerKeyboardMonitor_Action();
    };
    const auto clickOn = [this](const char* name) { QTest::mouseClick(ctl(name), Qt::LeftButton); };
    struct Case {
        const char* what;
        std::function<void()> away;
    };
    const Case cases[] = {
        {"F2, F1, Check Out",
         [&] {
             key(Qt::Key_F2);
             key(Qt::Key_F1);
             clickOn("cmdCheckOut");
         }},
        {"F2, F1, the close mark",
         [&] {
             key(Qt::Key_F2);
             key(Qt::Key_F1);
             clickOn("ssQuitInvoicePanel11");
         }},
        {"F1, Customer, Check Out",
         [&] {
             key(Qt::Key_F1);
             clickOn("cmdCustomer");
             clickOn("cmdCheckOut");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.away();
        ASSERT_FALSE(pos().isPaymentBoxOn);
        ASSERT_EQ(page(), 1);
        EXPECT_FALSE(pos().isCustomerInfoEntering);
        key(Qt::Key_F2);
        EXPECT_EQ(page(), 3) << "F2 opened no panel";
        clickOn("cmdCustomer");
        EXPECT_EQ(page(), 1) << "one click on Customer left the panel open";
        clickOn("cmdCustomer");
        EXPECT_EQ(page(), 3) << "one click on Customer opened no panel";
        EXPECT_TRUE(pos().isCustomerInfoEntering);
        key(Qt::Key_Escape);
        ASSERT_EQ(page(), 1);
    }
}

// Escape typed into a back-office window, Import among them, beeps and leaves the register's
// page behind it; once the window is closed by its title bar's close box, Escape works again.
TEST_F(PosKeysTest, EscapeOverABackOfficeWindowBeepsAndWorksAgainOnceItIsClosedAnyWay) {
    loginRoot();
    struct Case {
        const char* what;
        std::function<void()> open;
        bool PosWindow::*flag;
    };
    const Case cases[] = {
        {"Company Setup", [this] { pos().cmdCompanySetup_MouseUp(0, 0); },
         &PosWindow::isCompanyWindowOpening},
        {"Import", [this] { pos()._ImportItem_Action(); }, &PosWindow::isImportWindowOpening},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool flagWhileOpen = false;
        int pageWhileOpen = -1, beepsWhileOpen = -1;
        platform::ModalSeam::setDriver([&](QWidget* w) {
            flagWhileOpen = pos().*c.flag;
            setPage(3);
            const int beeps = platform::MessageBoxSeam::beeps();
            QTest::keyClick(w, Qt::Key_Escape);
            pos().TimerKeyboardMonitor_Action();
            pageWhileOpen = page();
            beepsWhileOpen = platform::MessageBoxSeam::beeps() - beeps;
            w->close(); // the title bar's close box, not the window's own button
        });
        c.open();
        EXPECT_TRUE(flagWhileOpen);
        EXPECT_EQ(pageWhileOpen, 3) << "Escape in the window reached the register behind it";
        EXPECT_EQ(beepsWhileOpen, 1);
        EXPECT_FALSE(pos().*c.flag);
        tickWith(vk::Escape);
        EXPECT_EQ(page(), 1);
    }
}

TEST_F(PosKeysTest, OnlyPressesAimedAtTheRegisterItsLineDialogsOrBackOfficeReachTheMonitor) {
    loginRoot();
    pos().show();
    QWidget* search = pos().control<platform::EditField>("EditFieldSearchTerm")->lineEdit();
    const auto fieldOf = [](platform::Window* w, const char* name) {
        return w->control<platform::EditField>(name)->lineEdit();
    };
    QMessageBox message(QMessageBox::Warning, "Tillvik", "Please enter the customer's first or last name.");
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    QComboBox combo(&pos());
    combo.addItems({"One", "Two"});

    struct Case {
        const char* what;
        std::function<QWidget*()> open; // shows the window; returns the widget the keys go to
        bool f1Taken;
        bool escapeTaken;
    };
    // A window of ours that answers Escape keeps that key and leaves the function keys to the
    // register; a popup or a dialog of the toolkit keeps every key.
    const Case cases[] = {
        {"the register's search field", [&] { return search; }, true, true},
        {"the add-line dialog",
         [&] {
             WindowStockLinePreparation::instance()->show();
             return fieldOf(WindowStockLinePreparation::instance(), "textQty");
         },
         true, true},
        {"a back-office window",
         [&] {
             WindowCompanySetup::instance()->show();
             return static_cast<QWidget*>(WindowCompanySetup::instance());
         },
         true, true},
        // Escape closes the product window: that press is its own, F4 still the register's.
        {"the product window",
         [&] {
             ProductWindow::instance()->show();
             return static_cast<QWidget*>(ProductWindow::instance());
         },
         true, false},
        {"the register's open Edit menu",
         [&] {
             QMenu* edit = MenuBarMac::instance()->menu("EditMenu");
             edit->popup(pos().mapToGlobal(QPoint(80, 20)));
             return static_cast<QWidget*>(edit);
         },
         false, false},
        // Escape closing one of the bar's menus leaves the bar walked by the keys: the next
        // Escape leaves the bar, F1 passes it by.
        {"the register's menu bar, walked by the keys",
         [&] { return static_cast<QWidget*>(pos().menuBar()); }, true, false},
        {"a combo box's open list",
         [&] {
             combo.showPopup();
             return static_cast<QWidget*>(combo.view());
         },
         false, false},
        {"a message box",
         [&] {
             message.show();
             return static_cast<QWidget*>(&message);
         },
         false, false},
        {"a file dialog",
         [&] {
             files.show();
             return static_cast<QWidget*>(&files);
         },
         false, false},
        {"the Yes/No question",
         [&] {
             WindowConfirmation::instance()->show();
             return static_cast<QWidget*>(WindowConfirmation::instance()->control<QPushButton>("pbYes"));
         },
         true, false},
        {"the password prompt",
         [&] {
             WindowPassword::instance()->show();
             return static_cast<QWidget*>(WindowPassword::instance()->control<QLineEdit>("EditField1"));
         },
         true, false},
        {"the discount preset box",
         [&] {
             WindowDiscountEdit::instance()->show();
             return fieldOf(WindowDiscountEdit::instance(), "EditField1");
         },
         true, false},
        // Neither answers Escape, yet the register behind them must not close their page.
        {"the back-date box",
         [&] {
             WindowInvoiceBackDate::instance()->show();
             return fieldOf(WindowInvoiceBackDate::instance(), "EditFieldFromDate");
         },
         true, false},
        {"the date picker",
         [&] {
             Calendar::instance()->show();
             return static_cast<QWidget*>(Calendar::instance());
         },
         true, false},
    };
    for (const Case& c : cases) {
        platform::KeyboardState::clear();
        QPointer<QWidget> target = c.open();
        ASSERT_TRUE(target) << c.what;
        // The press goes to the window in front; a menu or message that it closes is gone by the
        // release, which then reaches the register.
        for (Qt::Key key : {Qt::Key_F1, Qt::Key_Escape}) {
            if (target)
                QTest::keyPress(target, key);
            QTest::keyRelease(search, key);
        }
        EXPECT_FALSE(platform::KeyboardState::asyncKeyDown(vk::F1)) << c.what;
        EXPECT_FALSE(platform::KeyboardState::asyncKeyDown(vk::Escape)) << c.what;
        EXPECT_EQ(platform::KeyboardState::takePress(vk::F1), c.f1Taken) << c.what;
        EXPECT_EQ(platform::KeyboardState::takePress(vk::Escape), c.escapeTaken) << c.what;
        if (target && target->window() != &pos())
            target->window()->hide();
    }
    WindowConfirmation::destroyInstance();
    WindowDiscountEdit::destroyInstance();
    WindowInvoiceBackDate::destroyInstance();
    Calendar::destroyInstance();

    // A key held in a menu is down for whoever asks (Shift for a modifier), yet not a press.
    QMenu* edit = MenuBarMac::instance()->menu("EditMenu");
    edit->popup(pos().mapToGlobal(QPoint(80, 20)));
    QTest::keyPress(edit, Qt::Key_F2);
    EXPECT_TRUE(platform::KeyboardState::asyncKeyDown(vk::F2));
    edit->hide();
    pos().TimerKeyboardMonitor_Action();
    EXPECT_FALSE(pos().isCustomerInfoEntering) << "F2 pressed into the open menu opened no customer panel";
    QTest::keyRelease(search, Qt::Key_F2);
    EXPECT_FALSE(platform::KeyboardState::asyncKeyDown(vk::F2));
}

} // namespace
