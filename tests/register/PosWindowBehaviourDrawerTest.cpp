// The cash drawer through a pseudo-terminal: the port found by name and opened at the start or
// at login, the drawer button shown while it is open, the logout button's opening, F4, the
// password-guarded drawer glyph, no port of that name, and the matching of the stored name
// against the ports' names and device paths.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>
#include <utility>

#include "app/App.h"
#include "model/Invoice.h"
#include "model/InvoiceItem.h"
#include "model/ModDatabase.h"

#include "platform/KeyCodes.h"
#include "platform/ListBox.h"
#include "platform/PseudoTerminal.h"
#include "platform/Timer.h"
#include "products/StockDialogs.h"
#include "register/PosWindowBehaviourFixture.h"
#include "register/PosWindow_Behaviour.h"
#include "register/StockLineDialog.h"
#include "support/PasteRoads.h"

namespace {

namespace vk = platform::KeyCodes;

class PosDrawerTest : public PosBehaviourTest {
  protected:
    void SetUp() override {
        PosBehaviourTest::SetUp();
        ASSERT_TRUE(drawer.ok());
        ASSERT_TRUE(decoy.ok());
        // A port of another name comes first: the drawer command must never reach it.
        platform::SerialPort::addExtraPort("OtherDevice", decoy.slavePath());
        platform::SerialPort::addExtraPort("CashDrawer", drawer.slavePath());
        Prefs::Pref_UseCashdrawer = true;
        Prefs::Pref_drawerDeviceName = "cashdrawer";
    }
    void tick() { pos().TimerKeyboardMonitor_Action(); }
    void pressF4() {
        platform::KeyboardState::setKeyDown(vk::F4, true);
        tick();
        platform::KeyboardState::setKeyDown(vk::F4, false);
        tick();
    }
    void logoutButton() {
        if (pos().cmdLogout_MouseDown(0, 0))
            pos().cmdLogout_MouseUp(0, 0);
    }

    PseudoTerminal drawer;
    PseudoTerminal decoy;
};

TEST_F(PosDrawerTest, LoginOpensTheNamedPortAndLogoutButtonOpensTheDrawer) {
    const int cashier = addUser("cashier", "pw", 0);
    login("cashier", "pw");
    EXPECT_TRUE(Prefs::cashDrawerStatus) << "the name matches without regard to case";
    EXPECT_FALSE(ctl("cmdOpenDrawer")->isHidden());
    logoutButton();
    EXPECT_EQ(drawer.readAll(), QByteArray("77"));
    EXPECT_EQ(eventsAfterStart(), (QList<int>{0, 1, 9}));
    EXPECT_EQ(events(9, cashier), 1) << "the drawer event follows the logout, for the cashier who left";
    EXPECT_EQ(Prefs::UserID, 0);
    EXPECT_EQ(decoy.readAll(50), QByteArray());
}

TEST_F(PosDrawerTest, NoPortOfTheConfiguredNameKeepsTheDrawerShut) {
    Prefs::Pref_drawerDeviceName = "NoSuchPort";
    loginRoot();
    EXPECT_FALSE(Prefs::cashDrawerStatus);
    EXPECT_TRUE(ctl("cmdOpenDrawer")->isHidden());
    pressF4();
    logoutButton();
    EXPECT_EQ(drawer.readAll(50), QByteArray());
    EXPECT_EQ(decoy.readAll(50), QByteArray()) << "no fallback to the first port of the system";
    EXPECT_EQ(eventsAfterStart(), (QList<int>{0, 1}));
}

TEST_F(PosDrawerTest, DrawerSettingOffNeverOpensThePort) {
    Prefs::Pref_UseCashdrawer = false;
    loginRoot();
    EXPECT_FALSE(Prefs::cashDrawerStatus);
    pressF4();
    pos().cmdOpenDrawer_MouseUp(0, 0);
    logoutButton();
    EXPECT_EQ(drawer.readAll(50), QByteArray());
    EXPECT_EQ(eventsAfterStart(), (QList<int>{0, 1}));
}

TEST_F(PosDrawerTest, ALogoutOpeningThePortDidNotTakeIsNotLogged) {
    loginRoot();
    ASSERT_TRUE(Prefs::cashDrawerStatus);
    Prefs::Pref_drawerDeviceName = "NoSuchPort"; // renamed after the port opened
    logoutButton();
    EXPECT_EQ(drawer.readAll(50), QByteArray());
    EXPECT_EQ(events(9), 0) << "no port took the command, so the drawer stayed shut";
}

TEST_F(PosDrawerTest, LogoutButtonOnTheLoginPageOpensNothing) {
    loginRoot();
    pos().logout();
    drawer.readAll(20);
    logoutButton();
    EXPECT_EQ(drawer.readAll(50), QByteArray());
    EXPECT_EQ(events(9), 0);
}

TEST_F(PosDrawerTest, F4OpensOncePerPressForALoggedInUser) {
    // Open the port through a failed attempt: every attempt tries the port.
    login("root", "wrong");
    ASSERT_TRUE(Prefs::cashDrawerStatus);
    pressF4();
    EXPECT_EQ(drawer.readAll(50), QByteArray()) << "nobody is logged in";

    loginRoot();
    platform::KeyboardState::setKeyDown(vk::F4, true);
    tick();
    tick();
    tick();
    EXPECT_EQ(drawer.readAll(), QByteArray("77")) << "held down, the key acts once";
    platform::KeyboardState::setKeyDown(vk::F4, false);
    tick();
    pressF4();
    EXPECT_EQ(drawer.readAll(), QByteArray("77"));
    EXPECT_EQ(events(2, 1), 2) << "each opening logs Open Drawer (Manual)";
    EXPECT_TRUE(pos().control<platform::Timer>("TimerKeyboardMonitor")->running()) << "the monitor runs on";
}

TEST_F(PosDrawerTest, RealF4KeyEventsOpenOncePerTapHoweverFastAndOncePerHold) {
    loginRoot();
    ASSERT_TRUE(Prefs::cashDrawerStatus);
    // A tap whose press and release both fall between two ticks.
    QTest::keyClick(&pos(), Qt::Key_F4);
    tick();
    tick();
    EXPECT_EQ(drawer.readAll(), QByteArray("77")) << "a quick tap";
    // A held key: the press, then auto-repeats, across several ticks.
    QTest::keyPress(&pos(), Qt::Key_F4);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier, QString(), /*autorep=*/true);
        QApplication::sendEvent(&pos(), &repeat);
        tick();
    }
    QTest::keyRelease(&pos(), Qt::Key_F4);
    tick();
    EXPECT_EQ(drawer.readAll(), QByteArray("77")) << "held down, once";
    // Three taps before the next tick, as on a busy machine: three openings.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&pos(), Qt::Key_F4);
    tick();
    EXPECT_EQ(drawer.readAll(), QByteArray("777777")) << "quick taps are not merged";
    tick();
    EXPECT_EQ(drawer.readAll(50), QByteArray()) << "each tap acts once";
    EXPECT_EQ(events(2, 1), 5);
}

// F4 and F3 struck before one look of the register, on a one-line sale, each question answered
// No: the keys act in the order struck, each as if pressed alone. F4 then F3 opens the drawer at
// once, before the hold question is up; F3 then F4 asks, and the F4 typed before the question
// came up opens nothing, neither while it is up nor after No.
TEST_F(PosDrawerTest, F4AndF3StruckBeforeOneLookActInTheirOrderEachAsIfAlone) {
    loginRoot();
    ASSERT_TRUE(Prefs::cashDrawerStatus);
    sellOneLine("TC1", "Teacup", 4.25);
    ASSERT_EQ(pos().control<platform::ListBox>("ListBoxLine")->rowCount(), 1);
    drawer.readAll(20);

    struct Case {
        const char* what;
        Qt::Key first, second;
        QByteArray whileAsked;
        QByteArray afterNo;
    };
    const Case cases[] = {{"F4 then F3", Qt::Key_F4, Qt::Key_F3, "77", ""},
                          {"F3 then F4", Qt::Key_F3, Qt::Key_F4, "", ""}};
    platform::MessageBoxSeam::deactivate(); // real questions, each answered No as it comes up
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList asked;
        QByteArray sentWhileAsked;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked << box->text();
                sentWhileAsked = drawer.readAll(20);
                box->button(QMessageBox::No)->click();
            }
        });
        answer.start(10);
        QTest::keyClick(&pos(), c.first);
        QTest::keyClick(&pos(), c.second);
        tick();
        tick();
        answer.stop();
        EXPECT_EQ(asked, QStringList{"Put this invoice on hold?"});
        EXPECT_EQ(sentWhileAsked, c.whileAsked);
        EXPECT_EQ(drawer.readAll(50), c.afterNo);
    }
    platform::MessageBoxSeam::activate();
    EXPECT_EQ(events(2, 1), 1) << "one opening, by the F4 struck first";
    EXPECT_EQ(pos().control<platform::ListBox>("ListBoxLine")->rowCount(), 1) << "No keeps the sale";
}

TEST_F(PosDrawerTest, F4WhileTheErrorBoxIsUpWritesNothingAndTheFailedWorkIsGoneFirst) {
    loginRoot();
    ASSERT_TRUE(Prefs::cashDrawerStatus);
    db().sqlExecute("create trigger refuse_line before insert on InvoiceItem begin "
                    "select raise(abort, 'line refused'); end");
    db().commit();
    platform::MessageBoxSeam::deactivate(); // a real, blocking message box
    int invoicesWhileShown = -1;
    QString boxText;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        boxText = box->findChild<QLabel*>("qt_msgbox_label") ? box->findChild<QLabel*>("qt_msgbox_label")->text()
                                                              : QString();
        invoicesWhileShown = count("select count(*) from Invoice");
        QTest::keyClick(&pos(), Qt::Key_F4);
        tick();
        box->close();
    });
    bool stored = true;
    {
        platform::Database::SaveScope scope(db());
        stored &= ModDatabase::addInvoice(Invoice(), 1);
        stored &= ModDatabase::addInvoiceItem(InvoiceItem());
        stored &= scope.finish();
    }
    platform::MessageBoxSeam::activate();
    EXPECT_FALSE(stored);
    EXPECT_TRUE(boxText.contains("line refused")) << boxText.toStdString();
    EXPECT_EQ(invoicesWhileShown, 0) << "the half-done sale was rolled back before the box showed";
    tick();
    EXPECT_EQ(drawer.readAll(50), QByteArray()) << "the press during the box does not act later";
    EXPECT_EQ(events(2), 0);
    ASSERT_TRUE(restartApp());
    EXPECT_EQ(count("select count(*) from Invoice"), 0);
}

// F4 pressed in a field of a line dialog or a back-office window, each opened as the register
// opens it: the drawer opens at once with one event, and the window stays as it was, what was
// typed in it unsaved. A save under way in the window stays whole: the event is stored after
// it, and also when that save is taken back.
TEST_F(PosDrawerTest, F4OpensTheDrawerOverTheLineDialogsAndEveryBackOfficeWindow) {
    loginRoot();
    ASSERT_TRUE(Prefs::cashDrawerStatus);
    const auto selectFirstLine = [this] { pos().control<platform::ListBox>("ListBoxLine")->setListIndex(0); };
    const auto openProducts = [this] { pos().cmdProduct_MouseUp(0, 0); };
    // The product window's stock dialogs, each shown over it as its buttons show them.
    const auto newStock = [] {
        WindowStock* d = WindowStock::instance();
        d->setProductID(1);
        d->show();
        d->fillProductFields();
        return static_cast<platform::Window*>(d);
    };
    const auto layerDialog = [](StockLayerDialog* d) {
        d->show();
        d->setStockInfo(1, 1, 4, 1.5);
        d->fillProductFields();
        return static_cast<platform::Window*>(d);
    };
    struct Case {
        const char* what;
        std::function<void()> open;
        bool saveUnderWay = false;
        std::function<platform::Window*()> over = {}; // a dialog the opened window shows over itself
    };
    const Case cases[] = {
        {"Product Setup", openProducts},
        {"Product Setup with a save under way", openProducts, true},
        {"New Stock over Product Setup", openProducts, false, newStock},
        {"Void Stock over Product Setup", openProducts, false,
         [&] { return layerDialog(WindowStockVoid::instance()); }},
        {"Stock Adjustment over Product Setup", openProducts, false,
         [&] { return layerDialog(WindowStockAdjust::instance()); }},
        {"Supplier Setup", [this] { pos().cmdSupplier_MouseUp(0, 0); }},
        {"Manage P.O.", [this] { pos().cmdPO_MouseUp(0, 0); }},
        {"Company Setup", [this] { pos().cmdCompanySetup_MouseUp(0, 0); }},
        {"User Setup", [this] { pos().cmdUserSetup_MouseUp(0, 0); }},
        {"Reports", [this] { pos().cmdReport_MouseUp(0, 0); }},
        {"Import, from the Tool menu", [this] { pos()._ImportItem_Action(); }},
        {"the add-line dialog", [this] { pos().sellProduct(1); }},
        {"the edit-line dialog",
         [&] {
             selectFirstLine();
             pos().updateLine();
         }},
    };
    // The edit-line dialog needs a line: one Teacup, confirmed in its dialog.
    sellOneLine("TC1", "Teacup", 4.25);
    ASSERT_EQ(pos().control<platform::ListBox>("ListBoxLine")->rowCount(), 1);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int events = this->events(2, 1);
        const int products = count("select count(*) from Product");
        QString typed, kept;
        QByteArray sent;
        bool onTop = false;
        int eventsWhileSaving = -1, productsAfter = -1;
        platform::ModalSeam::setDriver([&](QWidget* opened) {
            platform::Window* box = c.over ? c.over() : nullptr;
            QWidget* w = box ? box : opened;
            onTop = QApplication::activeModalWidget() == w;
            // An edit the window has not stored: the first field that takes typing.
            QLineEdit* field = nullptr;
            for (QLineEdit* f : w->findChildren<QLineEdit*>())
                if (!field && f->isVisible() && f->isEnabled() && !f->isReadOnly())
                    field = f;
            // Reports takes no typing until a report is chosen: there the window has the key.
            QWidget* target = field ? static_cast<QWidget*>(field) : w;
            if (field) {
                field->setFocus();
                QTest::keyClicks(field, "42");
                typed = field->text();
            }
            std::optional<platform::Database::SaveScope> save;
            if (c.saveUnderWay) {
                save.emplace(db());
                db().sqlExecute(
                    "insert into Product (ID, ProductCode, Description) values (2, 'SM1', 'Smörgås')");
            }
            QTest::keyClick(target, Qt::Key_F4);
            tick();
            sent = drawer.readAll();
            kept = field ? field->text() : QString();
            if (save) {
                eventsWhileSaving = this->events(2, 1);
                save.reset(); // the save is taken back
            }
            productsAfter = count("select count(*) from Product");
            if (box)
                box->close();
        });
        c.open();
        EXPECT_TRUE(onTop);
        EXPECT_EQ(sent, QByteArray("77")) << "the drawer opens at once";
        EXPECT_EQ(kept, typed) << "what was typed stays";
        EXPECT_EQ(this->events(2, 1), events + 1);
        EXPECT_EQ(productsAfter, products) << "nothing the window held was stored";
        if (c.saveUnderWay) {
            EXPECT_EQ(eventsWhileSaving, events) << "the event waits for the save to end";
        }
    }
    EXPECT_EQ(decoy.readAll(50), QByteArray());
    // Stored, not only written on the connection.
    ASSERT_TRUE(restartApp());
    EXPECT_EQ(events(2, 1), 13);
}

TEST_F(PosDrawerTest, DrawerGlyphAsksForAManagersPassword) {
    addUser("gone", "gonepw", 1, /*deleted=*/1);
    addUser("sam", "sampw", 0);
    addUser("max", "maxpw", 1);
    // A manager whose password is still in the form older files hold.
    const int olle = addUser("olle", "öllepw", 1);
    db().sqlExecute("update User set Pwd = ? where ID = ?", {Secrets::legacyPasswordHash("öllepw"), olle});
    db().commit();
    struct Case {
        const char* what;
        QString typed;
        QByteArray sent;
    };
    const Case cases[] = {
        {"a manager's password", "maxpw", "77"},
        {"a sales user's password", "sampw", ""},
        {"wrong password", "nope", ""},
        {"wrong case", "MAXPW", ""},
        {"a deleted manager's password", "gonepw", ""},
        {"quotes reach SQL only as a value", "' or '1'='1", ""},
        {"wrong password against the older form", "öllepw2", ""},
        {"an older-form manager's password", "öllepw", "77"},
        {"the same password once rewritten", "öllepw", "77"},
    };
    loginRoot();
    for (const Case& c : cases) {
        platform::ModalSeam::setDriver([&c](QWidget* w) {
            auto* dialog = qobject_cast<WindowPassword*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->validPassword, false) << "each showing starts with no valid password";
            auto* field = dialog->control<QLineEdit>("EditField1");
            EXPECT_EQ(field->echoMode(), QLineEdit::Password);
            EXPECT_TRUE(field->text().isEmpty());
            field->setText(c.typed);
            QTest::keyClick(field, Qt::Key_Return);
        });
        const int beeps = platform::MessageBoxSeam::beeps();
        if (pos().cmdOpenDrawer_MouseDown(0, 0))
            pos().cmdOpenDrawer_MouseUp(0, 0);
        EXPECT_EQ(drawer.readAll(c.sent.isEmpty() ? 50 : 200), c.sent) << c.what;
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + (c.sent.isEmpty() ? 1 : 0)) << c.what;
    }
    // Escape and the close mark cancel without a check, even with the right password typed.
    for (int way = 0; way < 2; ++way) {
        platform::ModalSeam::setDriver([way](QWidget* w) {
            auto* dialog = qobject_cast<WindowPassword*>(w);
            auto* field = dialog->control<QLineEdit>("EditField1");
            field->setText("maxpw");
            if (way == 0)
                QTest::keyClick(field, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog->controlWidget("cmdExit"), Qt::LeftButton);
        });
        if (pos().cmdOpenDrawer_MouseDown(0, 0))
            pos().cmdOpenDrawer_MouseUp(0, 0);
        EXPECT_EQ(drawer.readAll(50), QByteArray()) << way;
        EXPECT_FALSE(WindowPassword::instance()->validPassword);
    }
    const QStringList rewritten = rows("select Pwd from User where ID = ?", {olle});
    ASSERT_EQ(rewritten.size(), 1);
    EXPECT_TRUE(Secrets::isCurrentPasswordHash(rewritten.front()));
    EXPECT_TRUE(Secrets::passwordMatches("öllepw", rewritten.front()));
    EXPECT_EQ(platform::ModalSeam::shown().count("WindowPassword"), 11);
    EXPECT_EQ(events(2), 0) << "the glyph logs no event";
}

// The password prompt's own field takes a pasted password as typed: its line end is dropped, so
// the paste presses nothing, and the Return typed after it opens the drawer.
TEST_F(PosDrawerTest, APastedPasswordIsTypedAndOnlyTheReturnAfterItChecksIt) {
    addUser("max", "maxpw", 1);
    loginRoot();
    for (const auto road : {pasteroads::Road::CtrlV, pasteroads::Road::FieldMenu}) {
        SCOPED_TRACE(pasteroads::roadName(road));
        platform::ModalSeam::setDriver([road](QWidget* w) {
            auto* dialog = qobject_cast<WindowPassword*>(w);
            ASSERT_NE(dialog, nullptr);
            auto* field = dialog->control<QLineEdit>("EditField1");
            pasteroads::pasteBy(road, field, field, "maxpw\r\n");
            EXPECT_EQ(field->text(), "maxpw");
            EXPECT_TRUE(dialog->isVisible()) << "the paste pressed nothing";
            QTest::keyClick(field, Qt::Key_Return);
        });
        if (pos().cmdOpenDrawer_MouseDown(0, 0))
            pos().cmdOpenDrawer_MouseUp(0, 0);
        EXPECT_EQ(drawer.readAll(200), QByteArray("77"));
    }
}

// The drawer button shows exactly while the drawer's port is open: on a till whose port opens
// at the start it is there before anybody logs in, and its password prompt opens the drawer.
TEST_F(PosDrawerTest, ThePortOpenedAtTheStartShowsTheButtonAndItsPromptOpensTheDrawer) {
    db().sqlExecute("update CompanyPreference set useCashDrawer = 1, drawerDeviceName = 'cashdrawer'");
    db().commit();
    ASSERT_TRUE(restartApp());
    ASSERT_TRUE(Prefs::cashDrawerStatus);
    EXPECT_FALSE(ctl("cmdOpenDrawer")->isHidden()) << "shown on the login page already";
    addUser("max", "maxpw", 1);
    loginRoot();
    EXPECT_FALSE(ctl("cmdOpenDrawer")->isHidden()) << "a login leaves an open port alone";
    pos().show();
    for (const auto& [typed, sent] : {std::pair<QString, QByteArray>{"maxpw", "77"}, {"nope", ""}}) {
        platform::ModalSeam::setDriver([typed](QWidget* w) {
            auto* dialog = qobject_cast<WindowPassword*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->control<QLabel>("stMessage")->text(), "Open Drawer");
            auto* field = dialog->control<QLineEdit>("EditField1");
            field->setText(typed);
            QTest::keyClick(field, Qt::Key_Return);
        });
        const int beeps = platform::MessageBoxSeam::beeps();
        QTest::mouseClick(ctl("cmdOpenDrawer"), Qt::LeftButton);
        EXPECT_EQ(drawer.readAll(sent.isEmpty() ? 50 : 200), sent) << typed.toStdString();
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + (sent.isEmpty() ? 1 : 0)) << typed.toStdString();
    }
    EXPECT_EQ(platform::ModalSeam::shown(), (QStringList{"WindowPassword", "WindowPassword"}));
    pos().hide();
    // Switched off and on in the settings, the port staying open.
    for (const int on : {0, 1}) {
        db().sqlExecute("update CompanyPreference set useCashDrawer = ?", {on});
        db().commit();
        App::instance()->loadVariables();
        EXPECT_EQ(ctl("cmdOpenDrawer")->isHidden(), on == 0) << on;
    }
}

TEST_F(PosDrawerTest, DrawerGlyphRefusals) {
    pos().cmdOpenDrawer_MouseUp(0, 0);
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), 1) << "logged out";
    Prefs::Pref_drawerDeviceName = "NoSuchPort";
    loginRoot();
    const int beeps = platform::MessageBoxSeam::beeps();
    pos().cmdOpenDrawer_MouseUp(0, 0);
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
    EXPECT_EQ(platform::MessageBoxSeam::shown(),
              QStringList{"Check usb connection\n\nNo drawer port was found under the name \"NoSuchPort\"."});
    EXPECT_TRUE(platform::ModalSeam::shown().isEmpty());
}

} // namespace

namespace {

// The stored device name against the ports of the machine, by name and device path.
TEST_F(PosDrawerTest, DrawerPortIsTheOneMatchOfTheStoredName) {
    platform::SerialPort::clearExtraPorts();
    const int systemPorts = platform::SerialPort::portCount();
    struct Case {
        const char* stored;
        QList<QPair<QString, QString>> ports; // name, device path
        const char* chosen;                   // null: none
        const char* problem;
    };
    const Case cases[] = {
        {"cashdrawer", {{"OtherDevice", "/dev/pts/90"}, {"CashDrawer", "/dev/pts/91"}}, "CashDrawer", ""},
        {"/DEV/PTS/91", {{"OtherDevice", "/dev/pts/90"}, {"CashDrawer", "/dev/pts/91"}}, "CashDrawer", ""},
        {"usbserial", {{"cu.usbserial-1410", "/dev/cu.usbserial-1410"}, {"ttyS0", "/dev/ttyS0"}},
         "cu.usbserial-1410", ""},
        {"usbserial", {{"ttyS0", "/dev/ttyS0"}, {"ttyUSB0", "/dev/ttyUSB0"}}, "ttyUSB0", ""},
        {"USBSERIAL", {{"ttyACM2", "/dev/ttyACM2"}}, "ttyACM2", ""},
        {"usbserial", {{"ttyUSB0", "/dev/ttyUSB0"}, {"ttyACM0", "/dev/ttyACM0"}}, nullptr,
         "More than one serial port matches \"usbserial\": ttyUSB0, ttyACM0."},
        {"ttyUSB1", {{"ttyUSB10", "/dev/ttyUSB10"}, {"ttyUSB1", "/dev/ttyUSB1"}}, "ttyUSB1", ""},
        {"drawer", {{"CashDrawer", "/dev/pts/91"}, {"DrawerTwo", "/dev/pts/92"}}, nullptr,
         "More than one serial port matches \"drawer\": CashDrawer, DrawerTwo."},
        {"ttyUSB0", {{"ttyS0", "/dev/ttyS0"}}, nullptr, "No drawer port was found under the name \"ttyUSB0\"."},
        {"", {{"ttyUSB0", "/dev/ttyUSB0"}}, nullptr, "No drawer port name is set."},
    };
    for (const Case& c : cases) {
        platform::SerialPort::clearExtraPorts();
        for (const auto& [name, path] : c.ports)
            platform::SerialPort::addExtraPort(name, path);
        QString problem = "stale";
        const int index = posbehaviour::findDrawerPort(c.stored, &problem);
        const QString chosen = index < 0 ? QString() : platform::SerialPort::portNames().value(index);
        EXPECT_EQ(chosen, QString(c.chosen ? c.chosen : "")) << c.stored;
        EXPECT_TRUE(index < 0 || index >= systemPorts) << "never a port of the machine: " << c.stored;
        EXPECT_EQ(problem, QString(c.problem)) << c.stored;
    }
}

TEST_F(PosDrawerTest, SeveralMatchingPortsOpenNoneAndSaySo) {
    Prefs::Pref_drawerDeviceName = "device";
    platform::SerialPort::clearExtraPorts();
    platform::SerialPort::addExtraPort("DeviceOne", drawer.slavePath());
    platform::SerialPort::addExtraPort("DeviceTwo", decoy.slavePath());
    loginRoot();
    EXPECT_FALSE(Prefs::cashDrawerStatus);
    pos().cmdOpenDrawer_MouseUp(0, 0);
    EXPECT_EQ(platform::MessageBoxSeam::shown(),
              QStringList{"Check usb connection\n\nMore than one serial port matches \"device\": DeviceOne, "
                          "DeviceTwo."});
    EXPECT_EQ(drawer.readAll(50), QByteArray());
    EXPECT_EQ(decoy.readAll(50), QByteArray());
}

// The port follows the stored name: a changed name closes the port opened under the old one,
// and the command goes only to the port the name chooses now.
TEST_F(PosDrawerTest, AChangedDrawerNameClosesTheOldPortAndTheCommandGoesToTheNewOne) {
    loginRoot();
    ASSERT_TRUE(Prefs::cashDrawerStatus);
    auto& port = pos().control<platform::SerialPortControl>("SerialCashDrawer")->port();
    ASSERT_EQ(port.portName(), "CashDrawer");
    struct Case {
        const char* what;
        const char* name;
        bool throughSettings; // the settings load follows the name at once; else the next opening does
        const char* openPort; // after the change; empty: none
        QByteArray toDrawer, toDecoy;
    };
    const Case cases[] = {
        {"renamed to the other device, at the next F4", "otherdevice", false, "OtherDevice", "", "77"},
        {"to a name no port has, at the next F4", "NoSuchPort", false, "", "", ""},
        {"back to the drawer, by the settings load", "cashdrawer", true, "CashDrawer", "77", ""},
        {"to a name no port has, by the settings load", "NoSuchPort", true, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::cashDrawerStatus = true; // as the earlier opening left it
        Prefs::Pref_drawerDeviceName = c.name;
        if (c.throughSettings) {
            db().sqlExecute("update CompanyPreference set drawerDeviceName = ?, useCashDrawer = 1", {c.name});
            db().commit();
            App::instance()->loadVariables();
            ASSERT_EQ(Prefs::Pref_drawerDeviceName, c.name);
            EXPECT_EQ(port.isOpen() ? port.portName() : QString(), QString(c.openPort));
        }
        const int opened = events(2);
        pressF4();
        EXPECT_EQ(drawer.readAll(50), c.toDrawer);
        EXPECT_EQ(decoy.readAll(50), c.toDecoy);
        EXPECT_EQ(events(2) - opened, c.toDrawer.size() + c.toDecoy.size() > 0 ? 1 : 0)
            << "an opening is logged only when a port took the command";
        EXPECT_EQ(port.isOpen() ? port.portName() : QString(), QString(c.openPort));
        EXPECT_EQ(Prefs::cashDrawerStatus, QString(c.openPort) != "");
        EXPECT_EQ(ctl("cmdOpenDrawer")->isHidden(), QString(c.openPort) == "")
            << "the button follows the port";
    }
}

} // namespace
