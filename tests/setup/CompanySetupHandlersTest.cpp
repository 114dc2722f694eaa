// The setup tabs' small handlers and the window's frame: the drawer test on a pseudo-terminal,
// the font size steps, the tax-rate keys (typed), the custom invoice number hint, the logo link
// and drops, and closing.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "platform/ControlEvents.h"
#include "platform/FormBuilder.h"
#include "platform/Picture.h"
#include "platform/PseudoTerminal.h"
#include "setup/CompanySetupFixture.h"

namespace {

// Drives the setup window's small handlers, mostly with real mouse and key events and in places by
// calling a handler directly, then reads the outcome from the controls, from Prefs and from the
// database. Prefs holds the settings in use and stored() reads the saved ones, so a test can see
// one change without the other. These tests open the window themselves, because some need a
// setting or the untouched form before it is shown; the drawer tests have it opened by their own
// fixture.
class CompanyHandlersTest : public CompanySetupTest {};

// Two pseudo-terminals stand in for serial ports, so a test can read what was sent to the drawer
// and see that the other port got nothing.
class CompanyDrawerTest : public CompanySetupTest {
  protected:
    void SetUp() override {
        CompanySetupTest::SetUp();
        ASSERT_TRUE(drawer.ok());
        ASSERT_TRUE(other.ok());
        platform::SerialPort::addExtraPort("Printer", other.slavePath());
        platform::SerialPort::addExtraPort("CashDrawer", drawer.slavePath());
        // The name differs from the port's in letter case, so the drawer is found only if the
        // match ignores case.
        Prefs::Pref_drawerDeviceName = "cashdrawer";
        Prefs::Pref_UseCashdrawer = true;
        open();
        tabs()->setValue(8);
        box("cbUSBCashDrawer")->setValue(true);
    }
    void test() { QTest::mouseClick(w().control<platform::PushButton>("pbCashDrawerOpen"), Qt::LeftButton); }

    PseudoTerminal drawer;
    PseudoTerminal other;
};

TEST_F(CompanyDrawerTest, OpenSendsTheCommandToTheNamedPortAndLogsOneEvent) {
    QWidget* button = PosWindow::instance()->controlWidget("cmdOpenDrawer");
    ASSERT_TRUE(button->isHidden()) << "the drawer's port is not open yet";
    test();
    // Reading takes the bytes away, so the same check after the second click sees only what that
    // click sent.
    EXPECT_EQ(drawer.readAll(), QByteArray("77"));
    EXPECT_EQ(other.readAll(50), QByteArray());
    EXPECT_TRUE(Prefs::cashDrawerStatus);
    EXPECT_FALSE(button->isHidden()) << "the register's drawer button shows once the test opened the port";
    EXPECT_EQ(rows("select EventType, Event from UserEvent where EventType = 2"), QStringList{"2|"});
    EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty());
    test();
    EXPECT_EQ(drawer.readAll(), QByteArray("77")) << "the port stays open";
    EXPECT_EQ(events(2), 2);
}

// A manager ticks the box and tries the drawer before saving: the test uses the drawer's port
// and saves nothing.
TEST_F(CompanyDrawerTest, OpenTestsTheDrawerWhileTheTickedBoxIsNotSavedYet) {
    // SetUp() switched the setting on; switching it off leaves the ticked box as the only reason
    // to send.
    Prefs::Pref_UseCashdrawer = false;
    ASSERT_EQ(stored("CompanyPreference", "useCashDrawer").toInt(), 0);
    test();
    EXPECT_EQ(drawer.readAll(), QByteArray("77"));
    EXPECT_EQ(other.readAll(50), QByteArray());
    EXPECT_EQ(events(2), 1);
    EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty());
    EXPECT_FALSE(Prefs::Pref_UseCashdrawer);
    EXPECT_EQ(stored("CompanyPreference", "useCashDrawer").toInt(), 0) << "the test saves nothing";
    EXPECT_TRUE(PosWindow::instance()->controlWidget("cmdOpenDrawer")->isHidden()) << "no drawer in use yet";
    // Unticked again, Open leaves the drawer alone.
    QTest::mouseClick(box("cbUSBCashDrawer"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 10));
    // The click aims at the left edge of the control, so this makes sure it did untick the box;
    // otherwise the silence below would prove nothing.
    ASSERT_FALSE(box("cbUSBCashDrawer")->value());
    test();
    EXPECT_EQ(drawer.readAll(50), QByteArray());
    EXPECT_EQ(events(2), 1);
}

TEST_F(CompanyDrawerTest, WithoutThePortNothingIsSentOrLogged) {
    struct Case {
        const char* what;
        const char* name;
        bool ticked;
        bool saved;
        const char* message; // null: no message
    };
    // The box decides, not the setting: unticked, both settings give silence, and ticked, a
    // missing port is reported even with the setting off. Part of a port's name is enough for a
    // match, so "r" fits Printer as well as CashDrawer and neither is used.
    const Case cases[] = {
        {"no port of the name", "NoSuchPort", true, true,
         "Check usb connection\n\nNo drawer port was found under the name \"NoSuchPort\"."},
        {"two ports of the name", "r", true, true,
         "Check usb connection\n\nMore than one serial port matches \"r\": Printer, CashDrawer."},
        {"setting on, box not ticked", "cashdrawer", false, true, nullptr},
        {"setting off, box not ticked", "cashdrawer", false, false, nullptr},
        {"box ticked but not saved, no port of the name", "NoSuchPort", true, false,
         "Check usb connection\n\nNo drawer port was found under the name \"NoSuchPort\"."},
    };
    for (const Case& c : cases) {
        platform::MessageBoxSeam::clearShown();
        Prefs::cashDrawerStatus = false;
        Prefs::Pref_drawerDeviceName = c.name;
        Prefs::Pref_UseCashdrawer = c.saved;
        box("cbUSBCashDrawer")->setValue(c.ticked);
        test();
        EXPECT_EQ(drawer.readAll(50), QByteArray()) << c.what;
        EXPECT_EQ(other.readAll(20), QByteArray()) << c.what;
        EXPECT_EQ(platform::MessageBoxSeam::shown(), c.message ? QStringList{c.message} : QStringList())
            << c.what;
        EXPECT_FALSE(Prefs::cashDrawerStatus) << c.what;
    }
    EXPECT_EQ(events(2), 0);
}

// The buttons step the adjustment by one, clicked, within the steps at which every printed form
// fits its paper; at either end that button is greyed and a click changes nothing.
TEST_F(CompanyHandlersTest, FontSizeStepsWithinTheStepsOffered) {
    open();
    tabs()->setValue(2);
    const auto press = [&](const char* button, int times) {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(w().control<platform::PushButton>(button), Qt::LeftButton);
        return label("stFontSizeAdjustment")->text() + " " + label("stFontIndicator")->text();
    };
    const auto offered = [&](const char* button) {
        return w().control<platform::PushButton>(button)->isEnabled();
    };
    // The clicks trace the limits: 1, then two more stop at 2 instead of 3, two down give 0, four
    // down stop at -2 instead of -4, and one up gives -1. Leaving an end enables its button again.
    EXPECT_EQ(press("pbFontBigger", 1), "1 bigger");
    EXPECT_EQ(press("pbFontBigger", 2), "2 bigger");
    EXPECT_FALSE(offered("pbFontBigger"));
    EXPECT_TRUE(offered("pbFontSmaller"));
    EXPECT_EQ(press("pbFontSmaller", 2), "0 = default");
    EXPECT_EQ(press("pbFontSmaller", 4), "-2 smaller");
    EXPECT_FALSE(offered("pbFontSmaller"));
    EXPECT_EQ(press("pbFontBigger", 1), "-1 smaller");
    EXPECT_TRUE(offered("pbFontSmaller"));
    ASSERT_EQ(save(), QStringList{"Company Saved"});
    EXPECT_EQ(stored("CompanyPreference", "InvoiceFontSizeAdjustment").toInt(), -1);
    EXPECT_EQ(Prefs::Pref_InvoiceFontSizeAdjustment, -1);
}

TEST_F(CompanyHandlersTest, TaxRateFieldsTakeAmountKeysOnly) {
    open();
    tabs()->setValue(3);
    for (const char* name : {"EditFieldTaxRate", "EditFieldTaxRate2"}) {
        QLineEdit* editor = field(name)->lineEdit();
        field(name)->setText(QString());
        // Of these keys 8, the point and 5 stay. Left, Space and Backspace after them must leave
        // the text at "8.5" too.
        QTest::keyClicks(editor, "8a.5 -x%");
        QTest::keyClick(editor, Qt::Key_Left);
        QTest::keyClick(editor, Qt::Key_Space);
        QTest::keyClick(editor, Qt::Key_Backspace);
        EXPECT_EQ(field(name)->text(), "8.5") << name;
    }
    // Called directly, the handler answers false for Return, character 3 and Tab, which means the
    // key is passed on and not swallowed.
    for (const QString& key : {QString("\r"), QString(QChar(3)), QString("\t")})
        EXPECT_FALSE(w().EditFieldTaxRate2_KeyDown(key)) << "passes: " << key.toStdString();
}

TEST_F(CompanyHandlersTest, CustomInvoiceBoxShowsTheHighestInvoiceWhenTicked) {
    open();
    // The this-> is needed because the new variable box hides the method of that name, even in its
    // own initialiser.
    auto* box = this->box("cbUseCustomInvoiceID");
    const auto click = [box] { QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, 10)); };
    click();
    EXPECT_TRUE(box->value());
    EXPECT_EQ(label("stInvoiceIDWarning")->text(), "Min Invoice No. :0");
    // The invoice arrives while the box is ticked, and the hint is read only on ticking: it stays
    // at 0 through the unticking and becomes 41 with the next tick.
    db().sqlExecute("insert into Invoice (ID) values (41)");
    db().commit();
    click();
    EXPECT_FALSE(box->value());
    EXPECT_EQ(label("stInvoiceIDWarning")->text(), "Min Invoice No. :0") << "unticking leaves the hint";
    click();
    EXPECT_EQ(label("stInvoiceIDWarning")->text(), "Min Invoice No. :41");
    // Nine digits at most in the start number.
    field("EditFieldInvoiceStartNumber")->setText(QString());
    field("EditFieldInvoiceStartNumber")->lineEdit()->setCursorPosition(0);
    QTest::keyClicks(field("EditFieldInvoiceStartNumber")->lineEdit(), "12a34567890");
    // Dropping the letter leaves ten digits, 1234567890, and the tenth no longer fits.
    EXPECT_EQ(field("EditFieldInvoiceStartNumber")->text(), "123456789");
}

TEST_F(CompanyHandlersTest, LogoLinkPicksAPictureFile) {
    open();
    Prefs::CompanyLogo = QImage();
    // Cancelled: nothing changes.
    EXPECT_FALSE(w().StaticText1_MouseDown(0, 0));
    EXPECT_EQ(platform::FileDialogSeam::shown(), QStringList{"Open your product's picture file"});
    EXPECT_FALSE(box("cbPrintCompanyLogo")->isEnabled());
    EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty());
    // Not a picture.
    const QString text = QDir(folder()).filePath("notes.txt");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hello");
    f.close();
    platform::FileDialogSeam::queueAnswer(text);
    w().StaticText1_MouseDown(0, 0);
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"The selected file is not a picture file."});
    EXPECT_TRUE(Prefs::CompanyLogo.isNull());
    EXPECT_FALSE(box("cbPrintCompanyLogo")->isEnabled());
    // A landscape picture.
    QImage wide(500, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const QString file = QDir(folder()).filePath("wide.jpg");
    ASSERT_TRUE(wide.save(file));
    platform::FileDialogSeam::queueAnswer(file);
    w().StaticText1_MouseDown(0, 0);
    // The logo keeps its full size; only the picture in the well is scaled. 500 by 100 is limited
    // by its width: 160 / 500 = 0.32, and 100 * 0.32 = 32.
    EXPECT_EQ(Prefs::CompanyLogo.size(), QSize(500, 100));
    EXPECT_EQ(w().control<platform::ImageWell>("ImageWellLogo")->image().size(), QSize(160, 32));
    EXPECT_TRUE(box("cbPrintCompanyLogo")->isEnabled());

    // Hovering underlines the link.
    w().StaticText1_MouseEnter();
    EXPECT_TRUE(label("StaticText1")->underline());
    w().StaticText1_MouseExit();
    EXPECT_FALSE(label("StaticText1")->underline());

    // A dropped picture is only shown: the logo in use stays.
    QMimeData mime;
    QImage tall(100, 300, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    mime.setImageData(tall);
    // The drop is played by calling the handler with a hand-made item. The item only points to
    // mime, which therefore has to live until the call returns.
    platform::DragItem item;
    item.mime = &mime;
    w().ImageWellLogo_DropObject(item, 0);
    // Here the height is the limit: 300 is halved to 150, so the width goes from 100 to 50.
    EXPECT_EQ(w().control<platform::ImageWell>("ImageWellLogo")->image().size(), QSize(50, 150));
    EXPECT_EQ(Prefs::CompanyLogo.size(), QSize(500, 100));
    ASSERT_EQ(save(), QStringList{"Company Saved"});
    EXPECT_EQ(platform::pictureFromBytes(stored("CompanyInfo", "Logo").toByteArray()).size(),
              QSize(500, 100));
}

TEST_F(CompanyHandlersTest, FormAndClosing) {
    // The form's own state, before the opening fills it.
    WindowCompanySetup::instance();
    for (const char* name : {"rdBarcodeSetting1", "rdShortcutSettingShowProductInfoWindow",
                             "rdSearchSettingShowProductInfoWindow", "rbSearchAuto", "rbPrintRowHeightLoose",
                             "rbLanguageDisable"})
        EXPECT_TRUE(radio(name)->value()) << name;
    for (const char* name : {"RadioButtonA4", "RadioButtonInvoiceTypeInvoice", "rbInvoiceShippmentTypeShipTo",
                             "radioDBBehaviorProductMarkAsDeleted", "radioDBBehaviorProductDeleteTheRecord"})
        EXPECT_FALSE(radio(name)->value()) << name;
    EXPECT_FALSE(box("cbPrintCompanyLogo")->isEnabled());
    EXPECT_EQ(tabs()->value(), 0);
    w().show();
    EXPECT_TRUE(pos().isCompanyWindowOpening);
    EXPECT_EQ(w().centralWidget()->size(), QSize(947, 739));
    EXPECT_EQ(w().minimumSize(), w().maximumSize()) << "not resizable";
    EXPECT_FALSE(w().windowFlags() & Qt::WindowMaximizeButtonHint);
    // The order matters beyond this test: the tests choose pages by index, such as 2 for Print, 3
    // for Tax and 8 for Cash Drawer.
    EXPECT_EQ(tabs()->tabs(),
              (QStringList{"General", "Payment", "Print", "Tax", "Database", "Barcode Scanner",
                           "Shortcut Basket", "Text Search", "Cash Drawer", "Language"}));
    // Return and Escape press no button.
    QTest::keyClick(field("EditFieldName")->lineEdit(), Qt::Key_Return);
    QTest::keyClick(field("EditFieldName")->lineEdit(), Qt::Key_Escape);
    EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty());
    EXPECT_TRUE(w().isVisible());
    // The field is left changed so that the last check can show that Cancel discards it and the
    // stored name stays.
    field("EditFieldName")->setText("Unsaved");
    QTest::mouseClick(w().control<platform::PushButton>("PushButtonCancel"), Qt::LeftButton);
    EXPECT_FALSE(pos().isCompanyWindowOpening);
    // Closing only schedules the deletion, and no event loop runs here to carry it out, so the
    // pending deletions are delivered by hand before exists() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowCompanySetup::exists()) << "the next opening starts afresh";
    EXPECT_EQ(stored("CompanyInfo", "Name").toString(), "Company Name");
}

} // namespace

namespace {

TEST_F(CompanyHandlersTest, MenuBarFollowsTheFullScreenSetting) {
    // The setting is in place before open(), which makes a new window each time, so each round
    // shows the window as built under it. The menu bar exists in both rounds and is merely hidden
    // in full screen.
    for (const bool fullScreen : {true, false}) {
        Prefs::Pref_FullScreen = fullScreen;
        open();
        ASSERT_NE(w().menuWidget(), nullptr);
        EXPECT_EQ(w().menuWidget()->isHidden(), fullScreen);
        EXPECT_EQ(w().centralWidget()->size(), QSize(947, 739)) << "the menu bar comes on top";
        closeWindow();
    }
}

// Controls of the company block and of the tabs stand at their form places (window
// coordinates, also inside group boxes and tab pages); a picture of each tab is kept with the
// test artifacts.
TEST_F(CompanyHandlersTest, ControlsStandAtTheirFormPlaces) {
    open();
    struct Case {
        const char* control;
        QRect place;
    };
    // Each rectangle is x, y, width and height, measured from the window and not from the
    // control's parent, so controls on different pages and in group boxes can be listed alike.
    const Case cases[] = {
        {"ImageWellLogo", {20, 21, 200, 200}},           {"StaticText1", {198, 221, 25, 25}},
        {"EditFieldName", {498, 21, 416, 22}},           {"EditFieldAddress", {498, 201, 416, 91}},
        {"TabPanelPreferencePane", {20, 325, 907, 361}}, {"PushButtonSave", {833, 698, 94, 21}},
        {"PushButtonCancel", {727, 698, 94, 21}},        {"EditFieldInvoiceStartNumber", {246, 480, 155, 22}},
        {"cbPrintCompanyLogo", {431, 421, 122, 20}},     {"efCustomInvoiceMargin", {793, 607, 103, 22}},
        {"EditFieldTaxRate2", {595, 477, 155, 22}},      {"pbCashDrawerOpen", {412, 549, 102, 20}},
        {"ListboxLanguage", {81, 399, 592, 259}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w().form().windowRect(w().controlWidget(c.control)), c.place) << c.control;

    // The pictures are written only when the variable is set; without it the loop still draws each
    // of the ten pages and checks its size.
    const QString artifacts = qEnvironmentVariable("TILLVIK_TEST_ARTIFACTS");
    for (int tab = 0; tab < 10; ++tab) {
        tabs()->setValue(tab);
        const QImage grab = w().centralWidget()->grab().toImage();
        // On a dense screen the picture has more pixels than the widget: at a ratio of 2 it is
        // 1894 by 1478.
        EXPECT_EQ(grab.size(), QSize(947, 739) * grab.devicePixelRatio());
        if (!artifacts.isEmpty()) {
            QDir().mkpath(artifacts);
            grab.save(QDir(artifacts).filePath(QStringLiteral("company-setup-tab%1.png").arg(tab)));
        }
    }
}

} // namespace
