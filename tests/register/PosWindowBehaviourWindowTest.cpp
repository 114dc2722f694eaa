// The register window as a whole: layout for the window size, full screen and the clock, the
// close rule and closing, labels that dim while another window is active, the menus, the
// back-office buttons and the opening's captions.
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/ModLang.h"
#include "common/ccShadowButton.h"
#include "model/Product.h"
#include "platform/FormBuilder.h"
#include "platform/FullScreen.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/StaticText.h"
#include "products/WindowInputBox.h"
#include "products/WindowProductInfoEdit.h"
#include "register/PosWindowBehaviourFixture.h"

namespace {

// What a control shows on screen: its part of its window as last painted.
QImage onScreen(QWidget* w) {
    // grabWindow counts its offset from the top-level window's corner, so the control's own corner
    // is mapped there first.
    const QPoint at = w->mapTo(w->window(), QPoint());
    // Taken from the screen, not with the widget's grab(), which would paint it anew and hide a
    // repaint that never came.
    return w->screen()->grabWindow(w->window()->winId(), at.x(), at.y(), w->width(), w->height()).toImage();
}

// Whether any pixel has exactly the colour c.
bool shows(const QImage& image, const QColor& c) {
    // An exact match: smoothed edges of letters are blends of text and ground and do not count, so
    // it takes one solid pixel of a stroke to return true.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == c.rgb())
                return true;
    return false;
}

// How strongly a label's text stands out from its ground (its top-left pixel): the largest
// difference of a pixel from it, summed over red, green and blue.
int ink(const QImage& image) {
    // This holds only where no letter touches the corner.
    const QColor ground = image.pixelColor(0, 0);
    // Runs from 0 for an image of one colour to 765 for white on black. A text of 200, 200, 200 on
    // a ground of 41, 41, 41 gives 3 * 159 = 477.
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            most = std::max(most, std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                                      std::abs(c.blue() - ground.blue()));
        }
    return most;
}

class PosWindowTest : public PosBehaviourTest {
  protected:
    // An index of -1 is a control that stands alone; from 0 up it picks one of several controls
    // with the same name.
    int left(const QString& name, int index = -1) { return pos().form().windowRect(ctl(name, index)).x(); }
    // Sizes the register so that its content (the form's area) is w by h, as the user would.
    void setContentSize(int w, int h) {
        pos().show();
        // What the window needs beyond its content, such as a menu bar inside it, is measured and
        // not assumed, so the content comes out at exactly w by h.
        const QSize frame = pos().size() - pos().surface()->size();
        pos().resize(w + frame.width(), h + frame.height());
        // If the content does not reach the size, this leaves only the helper, with the test
        // marked as failed.
        ASSERT_EQ(pos().surface()->size(), QSize(w, h));
    }
    // A tile is a picture and a caption, and counts as shown only when both are.
    bool tileShown(int index) {
        return !ctl("ImageWellProductShortCut", index)->isHidden() &&
               !ctl("StaticTextProductShortCut", index)->isHidden();
    }
    void pressFullScreen() {
        if (pos().cmdGoFullScreen_MouseDown(0, 0))
            pos().cmdGoFullScreen_MouseUp(0, 0);
    }
    // The button's caption tells its state: "5" in a window, "6" in full screen.
    QString glyph() { return pos().control<platform::StaticText>("cmdGoFullScreen")->text(); }
    // Reads the table, not the Prefs globals, to tell a setting that was stored from one only held
    // in memory. The column goes into the SQL as plain text, so it must be a name written in the
    // test.
    int storedInt(const char* column) {
        return count(QString("select %1 from CompanyPreference").arg(column));
    }
};

TEST_F(PosWindowTest, DesignSizeLaysOutTheAmountPanelInTwoColumns) {
    setContentSize(1024, 750);
    // Qt sends no resize event when a window already has the size asked for, so the layout is
    // asked for directly.
    pos().resizeContent();
    struct Case {
        const char* name;
        int index;
        int left;
    };
    // Captions stand on the left and amounts on the right. The discount buttons form two columns
    // 140 pixels apart: indexes 0 and 2 in the first, 3 and 5 in the second.
    const Case cases[] = {
        {"StaticTextAmountPanelTotal", -1, 44},
        {"StaticTextAmountPanelSubtotal", -1, 72},
        {"StaticTextTaxName", -1, 32},
        {"StaticTextTax2Name", -1, 32},
        {"StaticTextTotal", -1, 224}, // grown to the left, see below
        {"StaticTextSubtotal", -1, 265},
        {"StaticTextTax", -1, 265},
        {"StaticText2Tax", -1, 265},
        {"cmdInvoiceDiscount1", 0, 145},
        {"cmdInvoiceDiscount1", 2, 145},
        {"cmdInvoiceDiscount1", 3, 285},
        {"cmdInvoiceDiscount1", 5, 285},
        {"StaticTextRefundPanelTotal", -1, 125},
        {"StaticTextRefundTotal", -1, 285},
        {"StaticTextRefundPanelTax", -1, 125},
        {"StaticTextReturnTax", -1, 285},
    };
    for (const Case& c : cases)
        EXPECT_EQ(left(c.name, c.index), c.left) << c.name << "(" << c.index << ")";
    // At this height the third and fourth rows of tiles are hidden. Tiles come in pages of twelve,
    // so 54 = 4 * 12 + 6 stands like 6, and 59 = 4 * 12 + 11 like 11.
    for (int i : {6, 11, 54, 59})
        EXPECT_FALSE(tileShown(i)) << i;
    EXPECT_TRUE(tileShown(0));
}

TEST_F(PosWindowTest, TheTotalIsNotCutAndStaysInLineWithTheAmounts) {
    // The narrow and a wide layout are both checked, as a label widened for one could lose its
    // line or meet its caption in the other.
    for (int width : {1024, 1500}) {
        setContentSize(width, 750);
        pos().resizeContent();
        QWidget* total = ctl("StaticTextTotal");
        QWidget* subtotal = ctl("StaticTextSubtotal");
        const QFontMetrics metrics(total->font());
        // Right edges are compared, since the total's label is wider than the subtotal's and
        // starts further left.
        EXPECT_EQ(left("StaticTextTotal") + total->width(), left("StaticTextSubtotal") + subtotal->width()) << width;
        // Measured in the label's own font, so the check still holds when the font or its size
        // changes.
        EXPECT_GE(total->width(), metrics.horizontalAdvance("9,999.99")) << width;
        EXPECT_GE(total->height(), metrics.height()) << width;
        EXPECT_GT(left("StaticTextTotal"), left("StaticTextAmountPanelTotal") + ctl("StaticTextAmountPanelTotal")->width())
            << width << ": clear of the caption";
    }
}

TEST_F(PosWindowTest, TheWindowIsNoLargerThanItsFormAndFillsTheRestWithTheFormsColour) {
    pos().show();
    // The menu bar adds to the height only when it stands in the window. Without one, or with it
    // hidden, the limit is the form's size alone.
    const int bar = pos().menuWidget() && !pos().menuWidget()->isHidden() ? pos().menuWidget()->sizeHint().height() : 0;
    // Beyond the limit in both directions, so width and height are each cut.
    pos().resize(2600, 1800);
    EXPECT_EQ(pos().size(), QSize(1920, 1200 + bar));
    EXPECT_EQ(pos().maximumSize(), QSize(1920, 1200 + bar));
    // Without this flag Qt would not paint the palette's window colour behind the form.
    EXPECT_TRUE(pos().autoFillBackground());
    EXPECT_EQ(pos().palette().color(QPalette::Window), QColor(0x29, 0x29, 0x29));
    // Child widgets inherit a parent's palette in Qt, so the menu bar needs a colour of its own or
    // it would turn as dark as the form.
    EXPECT_NE(pos().menuWidget()->palette().color(QPalette::Window), QColor(0x29, 0x29, 0x29));
    // Back from full screen the limit holds again.
    loginRoot();
    pressFullScreen();
    pressFullScreen();
    pos().resize(2600, 1800);
    EXPECT_EQ(pos().size(), QSize(1920, 1200 + bar));
}

TEST_F(PosWindowTest, CtrlQQuitsInFullScreenToo) {
    loginRoot();
    pressFullScreen();
    // In Qt an action reached only through a hidden menu bar can lose its shortcut, and this is
    // the state in which Ctrl+Q must still work.
    ASSERT_FALSE(platform::menuBarVisible(&pos()));
    pos().show();
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    QTest::keyClick(&pos(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(pos().isVisible()) << "the register closed: the program quits";
    ASSERT_TRUE(db().connect()) << "the database was closed by the quit";
    // Event 12 is the program's close. It comes after the logout, so the user leaves before the
    // program does.
    EXPECT_EQ(eventsAfterStart(), (QList<int>{0, 1, 12}));
}

// Ctrl+Q typed in a dialog in front of the register quits, with the dialog's bar hidden in full
// screen too: the dialog closes as its "x" would (what was typed is not stored), the register
// logs out and the program's close is written.
TEST_F(PosWindowTest, CtrlQOnADialogClosesItUnstoredAndQuits) {
    loginRoot();
    pressFullScreen();
    pos().show();
    auto* box = WindowProductInfoEdit::instance();
    // Points the dialog at the Color table, which is the one searched for the typed text at the
    // end.
    box->setTableName("Color", "Color");
    box->show();
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    ASSERT_FALSE(platform::menuBarVisible(box));
    // "QuitBlue" is a marker unlikely to be in the table already, and its plain letters let the
    // search work without the accented part.
    QTest::keyClicks(box->EditField1()->editor(), QString::fromUtf8("Blå QuitBlue"));
    // Makes sure the text did arrive; otherwise finding nothing in the table later would prove
    // nothing.
    ASSERT_EQ(box->EditField1()->text(), QString::fromUtf8("Blå QuitBlue"));
    // Sent to the field that has the keyboard, so the shortcut must also get past a text field
    // that is being edited.
    QTest::keyClick(box->EditField1()->editor(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(pos().isVisible()) << "the register closed: the program quits";
    ASSERT_TRUE(db().connect()) << "the database was closed by the quit";
    EXPECT_EQ(count("select count(*) from Color where item like '%QuitBlue%'"), 0);
    EXPECT_EQ(eventsAfterStart(), (QList<int>{0, 1, 12}));
}

// When only a manager may quit and a cashier is logged in, Quit from a dialog beeps and closes
// nothing: the dialog keeps what was typed and nobody is logged out.
TEST_F(PosWindowTest, QuitRefusedByTheRegisterLeavesEveryWindowOpen) {
    Prefs::Pref_ManagerQuitProgram = true;
    addUser("sam", "pw", 0);
    login("sam", "pw");
    pos().show();
    auto* box = WindowInputBox::instance();
    box->show();
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    QTest::keyClicks(box->EditField1()->editor(), "Red");
    ASSERT_EQ(box->EditField1()->text(), "Red");
    platform::MessageBoxSeam::activate();
    QTest::keyClick(box->EditField1()->editor(), Qt::Key_Q, Qt::ControlModifier);
    // One beep although two windows are open: the register is asked once, and no window closes
    // before it has agreed.
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), 1);
    platform::MessageBoxSeam::deactivate();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->EditField1()->text(), "Red");
    EXPECT_TRUE(pos().isVisible());
    EXPECT_TRUE(db().isConnected());
    // Neither a logout nor a close was written, so the refusal came before either had begun.
    EXPECT_EQ(eventsAfterStart(), (QList<int>{0}));
    // Prefs values are globals and outlive this test, so the setting is put back by hand. The box
    // is destroyed so that its text does not outlive the test either.
    Prefs::Pref_ManagerQuitProgram = false;
    box->hide();
    WindowInputBox::destroyInstance();
}

// A box the cashier types into keeps the text through a visit to another window, and is emptied
// when it is opened again: the product window's name box and the drawer's password prompt.
TEST_F(PosWindowTest, BoxesKeepWhatWasTypedThroughAnotherWindow) {
    loginRoot();
    pos().show();
    const struct Box {
        const char* name;
        QWidget* window;
        // The name box wraps its line edit and the password prompt holds one directly, so both are
        // brought down to the same type. The cast gives null for any other editor, which the loop
        // checks first.
        QLineEdit* field;
    } boxes[] = {
        {"the name box", WindowInputBox::instance(),
         qobject_cast<QLineEdit*>(WindowInputBox::instance()->EditField1()->editor())},
        {"the password prompt", WindowPassword::instance(), WindowPassword::instance()->control<QLineEdit>("EditField1")},
    };
    QWidget other;
    other.setWindowTitle("Another program");
    other.resize(200, 100);
    // Returns whether the window became active, so each step of the loop can stop when the window
    // system did not follow.
    const auto activate = [](QWidget* w) {
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        ASSERT_NE(b.field, nullptr);
        ASSERT_TRUE(activate(b.window));
        // Focus is given as by a mouse click. When it comes by Tab, a QLineEdit selects its whole
        // text, and the next key would replace it.
        b.field->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(b.field, "Red7");
        ASSERT_EQ(b.field->text(), "Red7");
        // Here the box loses and regains activation while staying open; further down it is hidden
        // and shown. Emptying the field on activation would pass the second check and fail this
        // one.
        ASSERT_TRUE(activate(&other));
        ASSERT_TRUE(activate(b.window));
        EXPECT_EQ(b.field->text(), "Red7") << "coming back keeps the text";
        other.hide();
        b.window->hide();
        ASSERT_TRUE(activate(b.window));
        EXPECT_EQ(b.field->text(), QString()) << "opened again, it starts empty";
        b.window->hide();
    }
    WindowInputBox::destroyInstance();
}

TEST_F(PosWindowTest, HeldInvoiceBadgeIsHiddenUntilAnInvoiceIsHeld) {
    EXPECT_TRUE(ctl("rrOnHoldItems")->isHidden());
    loginRoot();
    // A login lays out the top bar anew and moves the badge, and that must not make it appear.
    EXPECT_TRUE(ctl("rrOnHoldItems")->isHidden());
}

// Each back-office window opens centred over the register at the size it shows at, wherever
// the register stands; one that cannot be centred there stays wholly on the screen, or keeps
// its top left corner on it when it is larger than the screen.
TEST_F(PosWindowTest, BackOfficeWindowsOpenCentredOverTheRegisterOnScreen) {
    pos().show();
    loginRoot();
    // Wrapped in lambdas because the import is a menu action with a different signature from the
    // buttons. The names go into the failure texts.
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"Product Setup", [this] { pos().cmdProduct_MouseUp(0, 0); }},
        {"Company Setup", [this] { pos().cmdCompanySetup_MouseUp(0, 0); }},
        {"Reports", [this] { pos().cmdReport_MouseUp(0, 0); }},
        {"User Setup", [this] { pos().cmdUserSetup_MouseUp(0, 0); }},
        {"Import", [this] { pos()._ImportItem_Action(); }},
    };
    // The part of the screen left free by task bars and docks, so "on screen" means not under one
    // of those.
    const QRect screen = pos().screen()->availableGeometry();
    const QPoint middle = screen.center() - QPoint(pos().frameGeometry().width(), pos().frameGeometry().height()) / 2;
    // The middle leaves the most room for centring. The two corners push a centred window over the
    // left and top edges, or over the right and bottom ones, where it has to be moved back.
    for (const QPoint& at : {middle, QPoint(0, 0), QPoint(screen.right() - 100, screen.bottom() - 100)}) {
        pos().move(at);
        for (const auto& [name, open] : openers) {
            const std::string where = std::string(name) + " with the register at " + std::to_string(at.x()) + "," +
                                      std::to_string(at.y());
            QRect shownAt;
            // Set before the window is opened, because the call that opens it returns only after
            // the window is done with; its place has to be read from inside.
            platform::ModalSeam::setDriver([&](QWidget* w) {
                // As the user sees it, once its showing is done.
                QApplication::processEvents();
                shownAt = w->frameGeometry();
            });
            open();
            // shownAt starts invalid for each opener, so a window that never appeared stops here
            // and does not pass with an earlier window's place.
            ASSERT_TRUE(shownAt.isValid()) << where;
            // The left and top edges are checked at any size; the right and bottom ones only for a
            // window that fits the screen.
            EXPECT_GE(shownAt.left(), screen.left()) << where;
            EXPECT_GE(shownAt.top(), screen.top()) << where;
            if (shownAt.width() <= screen.width() && shownAt.height() <= screen.height()) {
                EXPECT_TRUE(screen.contains(shownAt)) << where << ": wholly on screen";
            }
            QRect centred(QPoint(), shownAt.size());
            centred.moveCenter(pos().frameGeometry().center());
            // Where the centred place would reach off the screen the window has been moved, and
            // its centre no longer says anything.
            if (screen.contains(centred)) {
                // QRect gives centres in whole pixels, so odd and even sizes can differ by one in
                // each direction, two in sum.
                EXPECT_LE((shownAt.center() - centred.center()).manhattanLength(), 2) << where << ": centred";
            }
        }
    }
}

TEST_F(PosWindowTest, SaleButtonsShareTheSaleBoxWidth) {
    setContentSize(1025, 750);
    // The button widths follow from this one, so a wrong box stops the test before it reports four
    // wrong buttons.
    ASSERT_EQ(ctl("RoundRectangleProductList")->width(), 448);
    // The first button ends at 29 + 219 = 248 and the second starts 8 pixels on, at 256, ending at
    // 256 + 224 = 480. At 1027 it runs from 257 to 482: one of the two added pixels moves it and
    // the other widens it.
    EXPECT_EQ(left("cmdStartOver"), 29);
    EXPECT_EQ(ctl("cmdStartOver")->width(), 219);
    EXPECT_EQ(left("cmdCheckOut"), 256);
    EXPECT_EQ(ctl("cmdCheckOut")->width(), 224);
    setContentSize(1027, 750);
    EXPECT_EQ(left("cmdCheckOut"), 257) << "two pixels wider moves the check-out button one";
    EXPECT_EQ(ctl("cmdCheckOut")->width(), 225);
}

TEST_F(PosWindowTest, TileRowsFollowTheShortcutBoxHeight) {
    struct Case {
        int height;
        bool row3;
        bool row4;
    };
    // Each limit is tried one pixel below and exactly at it: the third row comes at 902 and the
    // fourth 190 pixels later, at 1092. The last case goes back to 750, so rows that were shown
    // must also be hidden again.
    const Case cases[] = {{901, false, false}, {902, true, false}, {1091, true, false},
                          {1092, true, true},  {1200, true, true}, {750, false, false}};
    for (const Case& c : cases) {
        setContentSize(1024, c.height);
        // With twelve tiles to a page and three to a row, places 6 to 8 are the third row and 9 to
        // 11 the fourth. So 18 = 12 + 6 and 56 = 48 + 8 belong to the third, 45 = 36 + 9 and 59 =
        // 48 + 11 to the fourth.
        for (int i : {6, 8, 18, 56})
            EXPECT_EQ(tileShown(i), c.row3) << c.height << " tile " << i;
        for (int i : {9, 11, 45, 59})
            EXPECT_EQ(tileShown(i), c.row4) << c.height << " tile " << i;
    }
}

TEST_F(PosWindowTest, WindowedResizeIsStoredFullScreenResizeIsNot) {
    setContentSize(1280, 900);
    EXPECT_EQ(storedInt("screenWidth"), 1280);
    EXPECT_EQ(storedInt("screenHeight"), 900);
    // Setting the flag alone is enough to show that the resize looks at it. The stored size must
    // stay that of the window, because leaving full screen goes back to it.
    Prefs::Pref_FullScreen = true;
    setContentSize(1300, 950);
    EXPECT_EQ(storedInt("screenWidth"), 1280);
    EXPECT_EQ(storedInt("screenHeight"), 900);
}

TEST_F(PosWindowTest, FullScreenIsRefusedWithoutAManager) {
    addUser("sam", "pw", 0);
    const QString before = glyph();
    pressFullScreen();
    login("sam", "pw");
    pressFullScreen();
    pos().logout();
    loginRoot();
    // The third refusal is for a manager, who may normally switch, while the payment box is on.
    pos().isPaymentBoxOn = true;
    pressFullScreen();
    // One beep for each refusal: nobody logged in, a sales user, a payment going on. The logins
    // and the logout between them add none.
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), 3);
    EXPECT_EQ(glyph(), before);
    EXPECT_FALSE(Prefs::Pref_FullScreen);
    EXPECT_FALSE(platform::isFullScreen(&pos()));
}

TEST_F(PosWindowTest, FullScreenTogglesIsStoredAndRestoredAtTheNextStart) {
    loginRoot();
    ASSERT_EQ(glyph(), "5");
    pressFullScreen();
    EXPECT_EQ(glyph(), "6");
    EXPECT_TRUE(Prefs::Pref_FullScreen);
    EXPECT_TRUE(platform::isFullScreen(&pos()));
    EXPECT_FALSE(platform::menuBarVisible(&pos()));
    EXPECT_FALSE(platform::isResizable(&pos()));
    // Committed before the restart, so that the new start finds the setting in the database.
    db().commit();
    EXPECT_EQ(storedInt("fullScreen"), 1);

    ASSERT_TRUE(restartApp());
    // Full screen comes back before anybody has logged in: being a manager is needed to switch,
    // not to restore. pos() is asked anew because the restart may have made another window.
    EXPECT_TRUE(Prefs::Pref_FullScreen);
    EXPECT_EQ(glyph(), "6");
    EXPECT_TRUE(platform::isFullScreen(&pos()));

    loginRoot();
    pressFullScreen();
    EXPECT_EQ(glyph(), "5");
    EXPECT_FALSE(platform::isFullScreen(&pos()));
    EXPECT_TRUE(platform::menuBarVisible(&pos()));
    EXPECT_TRUE(platform::isResizable(&pos()));
    // Back at the windowed size, which full screen left untouched in the settings.
    EXPECT_EQ(pos().surface()->size(), QSize(Prefs::Pref_ScreenWidth, Prefs::Pref_ScreenHeight));
    db().commit();
    EXPECT_EQ(storedInt("fullScreen"), 0);
}

TEST_F(PosWindowTest, ClockShowsDateAndTimeOnlyInFullScreen) {
    auto* clock = pos().control<platform::StaticText>("stClock");
    // The timer's action is called directly, so the test does not wait for the clock to tick.
    pos().TimerClock_Action();
    EXPECT_EQ(clock->text(), "");
    Prefs::Pref_FullScreen = true;
    pos().TimerClock_Action();
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
    EXPECT_TRUE(clock->text().startsWith(date + " ")) << clock->text().toStdString();
    // More than the date and a blank means that a time follows. Its value is not compared, as it
    // could change between the two readings.
    EXPECT_GT(clock->text().size(), date.size() + 1);
}

TEST_F(PosWindowTest, CloseRuleForAShopThatLetsOnlyManagersQuit) {
    Prefs::Pref_ManagerQuitProgram = true;
    addUser("sam", "pw", 0);
    pos().show();
    // The handler returns true to refuse the close. The setting does not bind before the first
    // login, so a register just started can be closed by anyone.
    EXPECT_FALSE(pos().Event_CancelClose(false)) << "nobody has logged in yet";
    login("sam", "pw");
    // This goes through the window's real close event, where a refusal makes close() return false
    // and leaves the window open.
    EXPECT_FALSE(pos().close());
    EXPECT_TRUE(pos().isVisible());
    pos().logout();
    // The level is -1 here as it was before the first login, but a user has been logged in since,
    // and that turns the answer from allowed to refused.
    EXPECT_TRUE(pos().Event_CancelClose(true)) << "after a logout the level is -1";
    Prefs::Pref_ManagerQuitProgram = false;
    EXPECT_FALSE(pos().Event_CancelClose(false));
}

TEST_F(PosWindowTest, ClosingLogsOutSavesTheSettingsAndQuits) {
    loginRoot();
    Prefs::Pref_ShortcutBasketIndex = 5;
    Prefs::Pref_ShowDiscountButton = true;
    Prefs::Pref_CompanySettingTabPosition = 3;
    // Presets 1 and 3 are set and 2 is left alone, so values written to a neighbouring column
    // would show up below.
    Prefs::Pref_DiscountPreset_1 = 10;
    Prefs::Pref_DiscountPreset_3 = 7.5;
    pos().show();
    EXPECT_TRUE(pos().close());
    EXPECT_TRUE(pos().sellingProduct->sizeColorCancelled);
    ASSERT_TRUE(db().connect()) << "the database was closed by the quit";
    EXPECT_EQ(eventsAfterStart(), (QList<int>{0, 1, 12}));
    auto rs = db().sqlSelect("select * from PosSetting");
    ASSERT_TRUE(rs && !rs->eof());
    EXPECT_EQ(rs->field("ShortcutPanelIndex").integerValue(), 5);
    EXPECT_TRUE(rs->field("ShowDiscountButton").booleanValue());
    EXPECT_EQ(rs->field("CompanySettingTabPosition").integerValue(), 3);
    // Exact comparison works here because 10, 0 and 7.5 have exact binary values.
    EXPECT_EQ(rs->field("DiscountPreset1").doubleValue(), 10.0);
    EXPECT_EQ(rs->field("DiscountPreset2").doubleValue(), 0.0);
    EXPECT_EQ(rs->field("DiscountPreset3").doubleValue(), 7.5);
}

TEST_F(PosWindowTest, ClosingWithNobodyLoggedInWritesNoLogout) {
    pos().show();
    EXPECT_TRUE(pos().close());
    ASSERT_TRUE(db().connect());
    // The close alone, with no logout row before it, unlike the close with root logged in.
    EXPECT_EQ(eventsAfterStart(), (QList<int>{12}));
}

TEST_F(PosWindowTest, ActivationShowsTheCustomPaymentNames) {
    // Set after the window was built, so only the activation handler can have brought these names
    // to the labels.
    Prefs::Pref_CustomPaymentMethod = "Gift Card";
    Prefs::Pref_CustomPaymentMethod2 = "Voucher";
    pos().Event_Activate();
    EXPECT_EQ(pos().control<platform::StaticText>("StaticTextPaymentCustom")->text(), "Gift Card");
    EXPECT_EQ(pos().control<platform::StaticText>("StaticTextPaymentCustom2")->text(), "Voucher");
}

// The labels of the amount pages, the invoice frame and the top bar draw dimmer on screen while
// another window is active, and in their own colours again once the register is; the sale-line
// frame's labels and a disabled label draw alike either way.
TEST_F(PosWindowTest, AmountAndTopBarLabelsDimOnScreenWhileAnotherWindowIsActive) {
    struct Case {
        const char* name;
        bool disabled;
        bool dims;
    };
    // The first entry must be an enabled label that dims: the waits below watch it to learn when
    // the register has been painted and repainted.
    const Case cases[] = {
        {"StaticTextAmountPanelTotal", false, true}, // white on the dark amount panel
        {"cmdGoFullScreen", false, true},            // dark grey on the light top bar
        {"StaticTextTotal", false, false},           // a label of the sale-line frame
        {"stTaxExempt", true, false},                // disabled: greyed, active or not
    };
    loginRoot();
    std::vector<platform::StaticText*> labels;
    for (const Case& c : cases) {
        auto* st = pos().control<platform::StaticText>(c.name);
        ASSERT_NE(st, nullptr) << c.name;
        // Puts the label in the state its case describes, whatever the form or the login has made
        // of it.
        st->setEnabled(!c.disabled);
        labels.push_back(st);
    }
    pos().show();
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    // An active window need not be painted yet, and a picture taken too early would spoil the
    // comparisons that follow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(onScreen(labels[0]), labels[0]->textColor()); }))
        << "the register is painted";
    std::vector<QImage> active;
    std::vector<QColor> colours;
    for (size_t i = 0; i < labels.size(); ++i) {
        ASSERT_TRUE(labels[i]->isVisible()) << cases[i].name;
        active.push_back(onScreen(labels[i]));
        colours.push_back(labels[i]->textColor());
        // A disabled label is drawn greyed, so its own colour must be missing even while the
        // register is active.
        EXPECT_EQ(shows(active[i], colours[i]), !cases[i].disabled) << cases[i].name;
    }

    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_EQ(QApplication::activeWindow(), &other);
    // The repaint follows the change of window with some delay, so the test waits until the first
    // label looks different.
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen(labels[0]) != active[0]; }))
        << "the labels are repainted when the register is no longer active";
    for (size_t i = 0; i < labels.size(); ++i) {
        const QImage inactive = onScreen(labels[i]);
        // Dimming belongs to the painting alone. If it changed the stored colour, repeated visits
        // to other windows could darken the label for good.
        EXPECT_EQ(labels[i]->textColor(), colours[i]) << cases[i].name << ": the stored colour stays";
        if (cases[i].dims) {
            EXPECT_FALSE(shows(inactive, colours[i])) << cases[i].name;
            // Some text must still be there: a label that went blank would also count as weaker.
            EXPECT_GT(ink(inactive), 0) << cases[i].name;
            // Clearly weaker, not just different: with an ink of 600 while active, the dimmed
            // label must stay below 450.
            EXPECT_LT(ink(inactive), ink(active[i]) * 3 / 4) << cases[i].name;
        } else {
            EXPECT_EQ(inactive, active[i]) << cases[i].name;
        }
    }

    other.close();
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    // The same picture as before, pixel for pixel, waited for because this repaint takes its time
    // too.
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen(labels[i]) == active[i]; })) << cases[i].name;
    pos().hide();
}

TEST_F(PosWindowTest, UserGuideMissingIsReported) {
    // The action returns true though the guide is missing, so the message is the sign of what
    // happened. Comparing the whole list also shows that there was just one.
    EXPECT_TRUE(pos()._guideItem_Action());
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"User's Guide not found"});
}

TEST_F(PosWindowTest, MenuItemsAreReachedByTheirNames) {
    // Each accessor is a pointer to a member function, so a menu and an item are checked alike.
    // The "&" marks the letter that opens the entry by keyboard and is part of its text.
    const std::pair<QAction* (PosWindow::*)() const, const char*> items[] = {
        {&PosWindow::FileMenu, "&File"},     {&PosWindow::FileQuit, "&Quit"},
        {&PosWindow::ToolMenu, "Tool"},      {&PosWindow::ImportItem, "Import"},
        {&PosWindow::EditMenu, "&Edit"},     {&PosWindow::EditUndo, "&Undo"},
        {&PosWindow::EditCut, "Cu&t"},       {&PosWindow::EditCopy, "&Copy"},
        {&PosWindow::EditPaste, "&Paste"},   {&PosWindow::EditClear, "&Delete"},
        {&PosWindow::EditSelectAll, "Select &All"}, {&PosWindow::helpMenu, "Help"},
        {&PosWindow::guideItem, "User Guide"},
    };
    for (const auto& [accessor, text] : items) {
        QAction* item = (pos().*accessor)();
        ASSERT_NE(item, nullptr) << text;
        EXPECT_EQ(item->text(), text);
    }
    EXPECT_TRUE(pos().UntitledMenu0()->isSeparator());
    EXPECT_TRUE(pos().UntitledMenu1()->isSeparator());
    // An accessor for an entry that does not exist gives null, so callers have to be ready for
    // that.
    EXPECT_EQ(pos().UntitledSeparator(), nullptr) << "the help menu holds no separator";
}

TEST_F(PosWindowTest, ImportOpensOnlyForAManager) {
    addUser("sam", "pw", 0);
    // The action returns true whether the window opens or not, so the windows shown are what tells
    // a refusal.
    EXPECT_TRUE(pos()._ImportItem_Action());
    login("sam", "pw");
    EXPECT_TRUE(pos()._ImportItem_Action());
    EXPECT_TRUE(platform::ModalSeam::shown().isEmpty());
    pos().logout();
    loginRoot();
    EXPECT_TRUE(pos()._ImportItem_Action());
    EXPECT_EQ(platform::ModalSeam::shown(), QStringList{"WindowImport"});
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), 0) << "refused silently";
}

TEST_F(PosWindowTest, DebugMessagesStandNewestFirst) {
    // Each message goes in at the top, so the first one sent ends in the last row.
    for (const char* m : {"one", "two", "three"})
        pos().debug(m);
    platform::ListBox* list = WindowDebug::instance()->ListBoxDebug();
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->cell(0, 0), "three");
    EXPECT_EQ(list->cell(2, 0), "one");
}

TEST_F(PosWindowTest, BackOfficeButtonsOpenTheirWindowsForAManager) {
    // The database may hold suppliers already, so they are counted before two more are added.
    const int suppliersBefore = count("select count(*) from SupplierInfo");
    db().sqlExecute("insert into SupplierInfo (ID, SupplierName) values (901, 'Acme'), (902, 'Birch')");
    db().commit();
    struct Case {
        void (PosWindow::*release)(int, int);
        const char* window;
        const char* title;
        // The page the window must open on, or -1 for a window where no page is checked. A null
        // title is skipped in the same way.
        int productPage;
        // Points to the register's flag that is true while the window is open; the first three
        // cases share one, as they share a window class.
        bool PosWindow::*flag;
    };
    const Case cases[] = {
        {&PosWindow::cmdProduct_MouseUp, "ProductWindow", "Product Setup", 0,
         &PosWindow::isProductWindowOpening},
        {&PosWindow::cmdSupplier_MouseUp, "ProductWindow", "Supplier Setup", 1,
         &PosWindow::isProductWindowOpening},
        {&PosWindow::cmdPO_MouseUp, "ProductWindow", "Manage P.O.", 3, &PosWindow::isProductWindowOpening},
        {&PosWindow::cmdCompanySetup_MouseUp, "WindowCompanySetup", nullptr, -1,
         &PosWindow::isCompanyWindowOpening},
        {&PosWindow::cmdReport_MouseUp, "WindowReport", nullptr, -1, &PosWindow::isReportWindowOpening},
        {&PosWindow::cmdUserSetup_MouseUp, "WindowUser", nullptr, -1, &PosWindow::isUserWindowOpening},
    };
    addUser("sam", "pw", 0);
    login("sam", "pw");
    for (const Case& c : cases)
        (pos().*c.release)(0, 0);
    // Six buttons, one beep each: every entry of the table is refused to a sales user.
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), 6) << "a sales user";
    EXPECT_TRUE(platform::ModalSeam::shown().isEmpty());
    pos().logout();

    loginRoot();
    QStringList listed; // the supplier list while the supplier page is shown
    for (const Case& c : cases) {
        bool flagWhileOpen = false;
        // Turned on anew for each case, as the list of shown windows is then expected to hold just
        // this one.
        platform::ModalSeam::activate([&](QWidget* w) {
            // The flag can be seen as true only from in here, while the window is open; it is
            // cleared by the time the release returns.
            flagWhileOpen = pos().*c.flag;
            if (c.productPage == 1) {
                auto* suppliers = ProductWindow::instance()->control<platform::ListBox>("ListboxSupplierList");
                for (int r = 0; r < suppliers->rowCount(); ++r)
                    listed << suppliers->cell(r, 0) + " " + suppliers->cell(r, 1);
            }
            if (c.title) {
                EXPECT_EQ(w->windowTitle(), c.title);
            }
            if (c.productPage >= 0) {
                EXPECT_EQ(w->findChild<platform::PagePanel*>()->value(), c.productPage) << c.title;
            }
        });
        (pos().*c.release)(0, 0);
        EXPECT_EQ(platform::ModalSeam::shown(), QStringList{c.window});
        EXPECT_TRUE(flagWhileOpen) << c.window;
        EXPECT_FALSE(pos().*c.flag) << c.window << ": cleared however it closed";
    }
    // The list must hold the suppliers found before and the two added ones, with none left out.
    ASSERT_EQ(listed.size(), suppliersBefore + 2);
    EXPECT_TRUE(listed.contains("902 Birch")) << listed.join(", ").toStdString();

    pos().isPaymentBoxOn = true;
    platform::ModalSeam::activate();
    // The user is still root, so the open payment box alone can be the reason for this refusal.
    const int beeps = platform::MessageBoxSeam::beeps();
    pos().cmdProduct_MouseUp(0, 0);
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1) << "never over the payment page";
    EXPECT_TRUE(platform::ModalSeam::shown().isEmpty());
}

TEST_F(PosWindowTest, TheProductWindowOpensAgainOnEachPageAfterEscapeClosedIt) {
    // The real modal wait: each window is taken from inside it and closed by an Escape press.
    platform::ModalSeam::deactivate();
    loginRoot();
    struct Case {
        void (PosWindow::*release)(int, int);
        const char* title;
        int page;
    };
    // Supplier Setup comes twice, with another page in between, so that a page opened before is
    // also tried again.
    const Case cases[] = {
        {&PosWindow::cmdProduct_MouseUp, "Product Setup", 0},
        {&PosWindow::cmdSupplier_MouseUp, "Supplier Setup", 1},
        {&PosWindow::cmdPO_MouseUp, "Manage P.O.", 3},
        {&PosWindow::cmdSupplier_MouseUp, "Supplier Setup", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QString title;
        int shownPage = -1;
        bool closedByEscape = false;
        // Queued before the button is released: the release blocks in the modal wait, and this
        // runs from that wait's event loop. The locals it refers to stay alive because the release
        // has not returned yet.
        QTimer::singleShot(0, [&] {
            // With no window to find, the title stays empty and the page -1, so the case fails by
            // its checks.
            if (!ProductWindow::exists() || !ProductWindow::instance()->isVisible())
                return;
            ProductWindow* pw = ProductWindow::instance();
            title = pw->windowTitle();
            shownPage = pw->control<platform::PagePanel>("PagePanelFunction")->value();
            QTest::keyClick(pw, Qt::Key_Escape);
            closedByEscape = !pw->isVisible();
        });
        // Should Escape leave it open, the wait still ends and the case fails.
        QTimer fallback;
        // The timer lives for one round of the loop and is destroyed with it, so it cannot close
        // the window of a later case.
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [] {
            if (ProductWindow::exists())
                ProductWindow::instance()->close();
        });
        fallback.start(3000);
        (pos().*c.release)(0, 0);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(shownPage, c.page);
        EXPECT_TRUE(closedByEscape);
        // Checked after each case, since a flag left true would say that a window is open when
        // none is.
        EXPECT_FALSE(pos().isProductWindowOpening);
    }
    // The closed windows were only marked for deletion; the next button never reached them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ProductWindow::exists());
}

TEST_F(PosWindowTest, OpeningCaptionsFollowTheSettings) {
    // A preset above zero shows as a percentage without needless decimals: 10 gives "10%" and 7.5
    // gives "7.5%". Zero and the negative -5 both give "Empty".
    Prefs::Pref_DiscountPreset_1 = 10;
    Prefs::Pref_DiscountPreset_2 = 0;
    Prefs::Pref_DiscountPreset_3 = 7.5;
    Prefs::Pref_DiscountPreset_4 = -5;
    Prefs::Pref_DiscountPreset_5 = 100;
    Prefs::Pref_DiscountPreset_6 = 0;
    // Written straight to the table, so the captions below show that opening reads this name from
    // the database.
    db().sqlExecute("update CompanyPreference set productCustomizedField6 = 'SKU'");
    db().commit();
    pos().Event_Open();
    const QStringList expected = {"10%", "Empty", "7.5%", "Empty", "100%", "Empty"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pos().control<platform::StaticText>("cmdInvoiceDiscount1", i)->text(), expected[i]) << i;
    auto text = [this](const char* name) { return pos().control<platform::StaticText>(name)->text(); };
    EXPECT_EQ(text("stInvoiceProductCode"), "SKU");
    EXPECT_EQ(text("stSearchProductCode"), "SKU");
    EXPECT_EQ(text("stInvoiceDescription"), ModLang::L_Description());
    EXPECT_EQ(text("stSearchDesc"), ModLang::L_Desc());
    EXPECT_EQ(text("StaticTextServicePanelUser"), "Staff");
    EXPECT_TRUE(text("StaticTextPosVer").startsWith("Tillvik | "));
    // Two dots, so a version of three parts, without tying the test to one version.
    EXPECT_EQ(text("StaticTextPosVer").count('.'), 2);
    EXPECT_TRUE(ctl("cmdDiscount")->isHidden());
    EXPECT_EQ(text("stShowDiscount"), "3");
}

TEST_F(PosWindowTest, SearchListColumnsFollowTheColumnSettings) {
    struct Case {
        bool color;
        bool size;
        const char* widths;
    };
    // The fourth and fifth columns are colour and size. A column switched off gets width 0 and is
    // not removed, so the others keep their numbers.
    const Case cases[] = {
        {true, true, "0,60,,50,50,50"}, {true, false, "0,60,,50,0,50"}, {false, false, "0,60,,0,0,50"}};
    for (const Case& c : cases) {
        Prefs::Pref_ShowColorColumn = c.color;
        Prefs::Pref_ShowSizeColumn = c.size;
        // Shown by hand first, because an earlier case may have hidden them and opening must be
        // what hides them in this one.
        ctl("stSearchColorHeader")->show();
        ctl("stSearchSizeHeader")->show();
        pos().Event_Open();
        EXPECT_EQ(pos().control<platform::ListBox>("ListBoxSearch")->columnWidths(), c.widths);
        EXPECT_EQ(ctl("stSearchColorHeader")->isHidden(), !c.color) << c.widths;
        EXPECT_EQ(ctl("stSearchSizeHeader")->isHidden(), !c.size) << c.widths;
        // With both columns on, the colour header starts where the description ends. Otherwise it
        // stands at the size header's place, which closes the gap when size is off, and holds even
        // when both are hidden.
        const int expectedLeft = c.color && c.size ? left("stSearchDesc") + ctl("stSearchDesc")->width()
                                                   : left("stSearchSizeHeader");
        EXPECT_EQ(left("stSearchColorHeader"), expectedLeft) << c.widths;
    }
}

TEST_F(PosWindowTest, ButtonStylesFromTheTable) {
    struct Case {
        const char* name;
        QString caption;
        QRgb face;
        QRgb textColor;
        const char* font;
    };
    const Case cases[] = {
        {"cmdLogin", "Login", 0x53BC1D, 0xDDDDDD, "Arial"},
        {"cmdPay", "Pay", 0xF28E0F, 0xFFFFFF, "Arial"},
        {"cmdCustomerAdd", "Save", 0x53BC1D, 0x000000, "Arial"},
        {"cmdShowRecentInvoice", "Show recent invoice", 0x53BC1D, 0xFFFFFF, "System"},
        {"cmdProduct", ModLang::L_Product(), 0x454545, 0xDDDDDD, "Arial"},
    };
    for (const Case& c : cases) {
        auto* b = pos().control<ccShadowButton>(c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->buttonName(), c.caption) << c.name;
        // The six hex digits carry no alpha; QColor made from such a number ignores it and is
        // opaque, so the colours compare as equal.
        EXPECT_EQ(b->buttonColor, QColor(c.face)) << c.name;
        EXPECT_EQ(b->cmdButton()->palette().color(QPalette::WindowText), QColor(c.textColor)) << c.name;
        // "System" is not looked for as a family: it stands for the application's own font, which
        // differs between machines.
        const QString family = QString(c.font) == "System" ? QApplication::font().family() : QString(c.font);
        EXPECT_EQ(b->cmdButton()->font().family(), family) << c.name;
    }
    EXPECT_EQ(pos().control<ccShadowButton>("cmdCustomer")->cmdButton()->toolTip(),
              "Find or Create Customer Record");
    EXPECT_EQ(pos().control<ccShadowButton>("cmdLogout")->RRShadow()->fillColor(), QColor(0x696969))
        << "top-bar buttons keep the default shadow";
}

} // namespace
