// The register window's form: window attributes, the hidden totals fields, the page panel and
// login page, the amount pages, invoice frame labels, top bar, clock and drawer controls, the
// control arrays, the whole form's kinds and counts, and the wiring of every event.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QMouseEvent>
#include <QPalette>
#include <gtest/gtest.h>

#include "common/MenuBarMac.h"
#include "common/ccShadowButton.h"
#include "platform/EditField.h"
#include "platform/FormBuilder.h"
#include "platform/ImageWell.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/PageGraphics.h"
#include "platform/PagePanel.h"
#include "platform/Shapes.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "register/PosWindow.h"
#include "support/AppFixture.h"

using platform::Event;
using platform::FormBuilder;

namespace {

// One control of the form tables: kind (class name), logical parent (empty: the window),
// designer page within the nearest page panel (0: none), place in window coordinates, the
// text of a static text or edit field, and whether it starts shown.
struct Row {
    const char* name;
    // -1 marks a control that stands alone; 0 and up is its place in a control array, and keyOf
    // turns the pair into the key the window lists it under.
    int index;
    // Compared with QObject::inherits, so it must be the class name as the meta-object spells it,
    // namespace included. The name of a base class would pass too.
    const char* kind;
    const char* parent;
    // Counted from 1, because 0 means no page. The panel's own value counts from 0, so the login
    // frame is on page 1 here and shows when PagePanelRight has value 0.
    int page;
    int left, top, width, height;
    // A null pointer leaves the text unchecked, while "" demands an empty one, as for
    // EditFieldPwd. Give a text only to static texts and edit fields, since textOf reads no other
    // kind.
    const char* text;
    // The state recorded while the form was built, not what is visible at the time of the test:
    // pages, logins and handlers may change that later.
    bool shown;
};

const char* const ST = "platform::StaticText";
const char* const EF = "platform::EditField";
const char* const RR = "platform::RoundRectangle";
const char* const SB = "ccShadowButton";

// The controls this share of the form creates, in creation order.
const std::vector<Row>& ownRows() {
    // Built once, on the first call, and handed out by reference. The order of the rows matters as
    // much as their values: the creation order test cuts the 56 rows into runs of 5, 10 and 41, so
    // a new row belongs in its run and changes the numbers there.
    static const std::vector<Row> rows = {
        // hidden totals fields, outside the design area
        {"StaticText5", -1, ST, "", 0, 264, 769, 96, 20, "Discount", false},
        {"EditFieldDiscount", -1, EF, "", 0, 1265, 1194, 146, 29, "0", false},
        {"StaticTextInvoiceTotal", -1, ST, "", 0, 1256, 1243, 145, 20, "0.00", false},
        {"StaticText42", -1, ST, "", 0, 1094, 1237, 118, 20, "Invoice Total", false},
        {"PagePanelRight", -1, "platform::PagePanel", "", 0, 504, 83, 512, 663, nullptr, true},
        // login page
        {"rrLoginPanelFrame", -1, RR, "PagePanelRight", 1, 505, 85, 505, 643, nullptr, true},
        {"StaticTextPosVer", -1, ST, "rrLoginPanelFrame", 1, 825, 97, 164, 20, nullptr, true},
        {"StaticText21", -1, ST, "rrLoginPanelFrame", 1, 523, 96, 234, 20, "Login", true},
        {"RoundRectangleProductSearch2", -1, RR, "rrLoginPanelFrame", 1, 516, 117, 482, 541, nullptr, true},
        {"cmdLogin", -1, SB, "RoundRectangleProductSearch2", 1, 710, 309, 87, 36, nullptr, true},
        {"StaticText33", -1, ST, "RoundRectangleProductSearch2", 1, 622, 235, 67, 20, "Password", true},
        {"EditFieldPwd", -1, EF, "RoundRectangleProductSearch2", 1, 701, 235, 162, 21, "", true},
        {"StaticText34", -1, ST, "RoundRectangleProductSearch2", 1, 622, 187, 67, 20, "Login", true},
        {"EditFieldLogin", -1, EF, "RoundRectangleProductSearch2", 1, 701, 187, 162, 21, "", true},
        {"StaticTextLoginNote", -1, ST, "RoundRectangleProductSearch2", 1, 584, 431, 347, 207, nullptr, true},
        // amount pages (the first page's own labels come with the sale-line frame)
        {"StaticTextAmountPanelTotal", -1, ST, "PagePanelAmount", 1, 53, 619, 176, 20, nullptr, true},
        {"StaticTextRefundTotal", -1, ST, "PagePanelAmount", 2, 249, 626, 67, 20, "0.00", true},
        {"StaticTextRefundPanelTotal", -1, ST, "PagePanelAmount", 2, 134, 626, 95, 20, nullptr, true},
        {"StaticTextReturnTax", -1, ST, "PagePanelAmount", 2, 249, 582, 67, 20, "0.00", true},
        {"StaticTextRefundValue", -1, ST, "PagePanelAmount", 2, 249, 545, 67, 20, "0.00", true},
        {"StaticTextRefundPanelRefund", -1, ST, "PagePanelAmount", 2, 134, 546, 95, 20, nullptr, true},
        {"StaticTextRefundPanelTax", -1, ST, "PagePanelAmount", 2, 134, 582, 95, 20, nullptr, true},
        {"stTaxExempt", -1, ST, "PagePanelAmount", 1, 371, 626, 100, 20, nullptr, true},
        {"StaticText2Tax", -1, ST, "PagePanelAmount", 1, 258, 584, 57, 20, nullptr, true},
        {"cmdInvoiceDiscount1", 0, ST, "PagePanelAmount", 3, 139, 524, 75, 22, nullptr, true},
        {"cmdInvoiceDiscount1", 1, ST, "PagePanelAmount", 3, 139, 569, 75, 22, nullptr, true},
        {"cmdInvoiceDiscount1", 3, ST, "PagePanelAmount", 3, 279, 524, 75, 22, nullptr, true},
        {"cmdInvoiceDiscount1", 4, ST, "PagePanelAmount", 3, 279, 569, 75, 22, nullptr, true},
        {"cmdInvoiceDiscount1", 5, ST, "PagePanelAmount", 3, 279, 614, 75, 22, nullptr, true},
        {"cmdInvoiceDiscount1", 2, ST, "PagePanelAmount", 3, 139, 614, 75, 22, nullptr, true},
        {"cmdDiscountReset", -1, SB, "PagePanelAmount", 3, 396, 619, 62, 19, nullptr, true},
        {"cmdDiscountClose", -1, SB, "PagePanelAmount", 3, 396, 525, 62, 19, nullptr, true},
        {"cmdDiscount", -1, SB, "PagePanelAmount", 1, 396, 525, 62, 19, nullptr, true},
        {"stShowDiscount", -1, ST, "PagePanelAmount", 1, 455, 524, 25, 23, nullptr, true},
        {"stInvoiceCustomer", -1, ST, "rrInvoiceFrame", 0, 103, 96, 239, 20, nullptr, true},
        {"stFunctionF1", -1, ST, "rrInvoiceFrame", 0, 435, 700, 36, 17, "F1", false},
        // top bar, clock and drawer
        {"Rectangle1", -1, "platform::RectangleShape", "", 0, 0, -1, 1024, 65, nullptr, true},
        {"cmdLogout", -1, SB, "Rectangle1", 0, 918, 10, 87, 45, nullptr, true},
        {"cmdProduct", -1, SB, "Rectangle1", 0, 18, 10, 87, 45, nullptr, true},
        {"cmdSupplier", -1, SB, "Rectangle1", 0, 107, 10, 87, 45, nullptr, true},
        {"cmdPO", -1, SB, "Rectangle1", 0, 197, 10, 87, 45, nullptr, true},
        {"cmdCompanySetup", -1, SB, "Rectangle1", 0, 287, 10, 87, 45, nullptr, true},
        {"cmdReport", -1, SB, "Rectangle1", 0, 376, 10, 87, 45, nullptr, true},
        {"cmdUserSetup", -1, SB, "Rectangle1", 0, 466, 10, 87, 45, nullptr, true},
        {"cmdSave", -1, SB, "Rectangle1", 0, 556, 10, 87, 45, nullptr, true},
        {"cmdFindInvoice", -1, SB, "Rectangle1", 0, 645, 10, 87, 45, nullptr, true},
        {"cmdCustomer", -1, SB, "Rectangle1", 0, 825, 10, 87, 45, nullptr, true},
        {"cmdRefund", -1, SB, "Rectangle1", 0, 735, 10, 87, 45, nullptr, true},
        {"ProgressWheelBusy", -1, "platform::ProgressWheel", "Rectangle1", 0, 1006, 25, 19, 20, nullptr,
         false},
        {"rrOnHoldItems", -1, RR, "Rectangle1", 0, 620, 0, 28, 23, nullptr, true},
        {"stOnHoldItems", -1, ST, "rrOnHoldItems", 0, 623, 3, 22, 18, nullptr, true},
        {"cmdGoFullScreen", -1, ST, "Rectangle1", 0, 1005, 3, 19, 20, nullptr, true},
        {"stClock", -1, ST, "", 0, 778, 68, 225, 15, "mmm-dd HH:nn", true},
        {"TimerClock", -1, "platform::Timer", "", 0, 0, 0, 0, 0, nullptr, true},
        {"SerialCashDrawer", -1, "platform::SerialPortControl", "", 0, 0, 0, 0, 0, nullptr, true},
        {"cmdOpenDrawer", -1, ST, "", 0, 26, 724, 25, 20, ";", false},
    };
    return rows;
}

// Gives the same keys as the window's controlOrder: "cmdLogin" for a single control,
// "cmdInvoiceDiscount1(3)" for member 3 of an array. The closing bracket is also how the kind
// count tells members from single controls.
QString keyOf(const char* name, int index) {
    return index < 0 ? QString(name) : QStringLiteral("%1(%2)").arg(name).arg(index);
}

// Any other kind gives a null string, which Qt holds equal to an empty one, so a row expecting ""
// would pass on a control that has no text at all.
QString textOf(QWidget* w) {
    if (auto* st = qobject_cast<platform::StaticText*>(w))
        return st->text();
    if (auto* ef = qobject_cast<platform::EditField*>(w))
        return ef->text();
    return {};
}

// Lets the tests look at the form in two ways: through the window, which finds live controls by
// name, and through its FormBuilder, which still knows what was built. The trace set on
// FormBuilder is static, so it must be cleared after a test that sets it.
class PosWindowFormTest : public AppFixture {
  protected:
    PosWindow& win() { return *PosWindow::instance(); }
    FormBuilder& form() { return win().form(); }
    // Without an index this finds single controls only; the bare name of a control array gives
    // null.
    QWidget* control(const QString& name, int index = -1) { return win().controlWidget(name, index); }
    platform::PagePanel* rightPanel() { return win().control<platform::PagePanel>("PagePanelRight"); }

    // Handlers that open a dialog (a preset button that reads "Empty") get it closed at once.
    void SetUp() override {
        // Activated before the base fixture sets up, so that a dialog opened during that set-up is
        // caught as well. TearDown goes the other way round and drops the two seams last.
        platform::ModalSeam::activate();
        // Raised handlers reach the checkout, which prints: no printer dialog in a test.
        platform::PrintSeam::answerCancelled();
        AppFixture::SetUp();
    }
    void TearDown() override {
        // The trace lambdas hold references to local variables of the test body, which are gone by
        // now. Clearing the trace first keeps a handler raised during the base fixture's teardown
        // from writing through them.
        FormBuilder::setTrace({});
        AppFixture::TearDown();
        platform::ModalSeam::deactivate();
        platform::PrintSeam::deactivate();
    }
};

TEST_F(PosWindowFormTest, WindowHasItsDesignAttributesAndOpensOnTheLoginPage) {
    PosWindow& w = win();
    EXPECT_EQ(w.windowTitle(), "Tillvik");
    // Sizes are read from the surface, the content area that the controls are placed on, and not
    // from the window, which can be larger by its frame.
    EXPECT_EQ(w.surface()->size(), QSize(1024, 750));
    EXPECT_EQ(w.surface()->minimumSize(), QSize(1024, 750));
    EXPECT_EQ(w.surface()->maximumSize(), QSize(1920, 1200));
    EXPECT_EQ(w.surface()->palette().color(QPalette::Window), QColor("#292929"));
    ASSERT_NE(rightPanel(), nullptr);
    EXPECT_EQ(rightPanel()->pageCount(), 5);
    EXPECT_EQ(rightPanel()->value(), 0);
    EXPECT_EQ(w.productShortCut.size(), 61u);
    EXPECT_FALSE(w.isPaymentBoxOn);
    EXPECT_EQ(w.currentCustomerID, 0);
    EXPECT_EQ(w.posTotal, platform::Currency());
}

TEST_F(PosWindowFormTest, WindowCannotBeSizedOutsideItsLimits) {
    PosWindow& w = win();
    w.show();
    // What the window adds around its surface. resize() sets the size of the whole window, so this
    // is added to the content size asked for; without it the case of 1300 by 900, which lies
    // within the limits, would miss its exact size wherever the frame is not zero.
    const QSize frame = w.size() - w.surface()->size();
    struct Case {
        QSize asked, content;
    };
    // One case below the minimum, one above the maximum and one between: 300 by 200 grows to 1024
    // by 750, 5000 by 4000 shrinks to 1920 by 1200, and 1300 by 900 is kept.
    for (const Case& c :
         {Case{{300, 200}, {1024, 750}}, Case{{5000, 4000}, {1920, 1200}}, Case{{1300, 900}, {1300, 900}}}) {
        w.resize(c.asked + frame);
        EXPECT_EQ(w.surface()->size(), c.content) << c.asked.width() << "x" << c.asked.height();
    }
    w.hide();
}

TEST_F(PosWindowFormTest, TheGuideItemOfTheMenuBarReachesTheWindowsCommand) {
    win();
    // The list of shown messages is compared whole below, so messages from before the trigger must
    // go first. A second message would then fail the test just as a missing one would.
    platform::MessageBoxSeam::clearShown();
    QAction* guide = MenuBarMac::instance()->item("guideItem");
    ASSERT_NE(guide, nullptr);
    guide->trigger();
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"User's Guide not found"});
}

TEST_F(PosWindowFormTest, OwnControlsHaveTheKindParentPagePlaceAndTextOfTheTables) {
    for (const Row& r : ownRows()) {
        SCOPED_TRACE(keyOf(r.name, r.index).toStdString());
        QWidget* w = control(r.name, r.index);
        // Ends the whole test at the first control that is missing, because the checks after it
        // would use a null pointer. The other checks only record a failure and let the loop go on.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->inherits(r.kind)) << w->metaObject()->className();
        QWidget* parent = form().logicalParent(w);
        // A control placed directly on the window has no logical parent, which becomes the empty
        // name the table uses for it.
        EXPECT_EQ(parent ? parent->objectName() : QString(), QString(r.parent));
        EXPECT_EQ(form().designerPage(w), r.page);
        // Places count from the window's corner, not the parent's. cmdLogin is at 710, 309 and its
        // parent at 516, 117, so inside that parent it lies at 194, 192.
        EXPECT_EQ(form().builtRect(w), QRect(r.left, r.top, r.width, r.height));
        if (r.text) {
            EXPECT_EQ(textOf(w), QString(r.text));
        }
        EXPECT_EQ(form().builtShown(w), r.shown);
    }
}

TEST_F(PosWindowFormTest, OwnControlsAreCreatedInTheirOrderAfterThePages) {
    const QVector<QString>& order = win().controlOrder();
    QStringList own;
    for (const Row& r : ownRows())
        own << keyOf(r.name, r.index);
    // The hidden fields and the panel open the form; the login page follows the invoice service
    // page; the last 41 controls close it.
    EXPECT_EQ(QStringList(order.begin(), order.begin() + 5), own.mid(0, 5));
    const qsizetype login = order.indexOf("rrLoginPanelFrame");
    // indexOf gives -1 for a missing key, and 0 would leave nothing before the login frame; either
    // would make the next line read outside the list.
    ASSERT_GT(login, 0);
    EXPECT_EQ(order[login - 1], "cmdBackDate");
    EXPECT_EQ(QStringList(order.begin() + login, order.begin() + login + 10), own.mid(5, 10));
    EXPECT_EQ(order[login + 10], "RoundRectanglePOSProcessing");
    // The 41 rows left after the first 5 and the 10 of the login page. They are counted from the
    // end of the window's order, so a control created after cmdOpenDrawer shifts them and fails
    // here.
    EXPECT_EQ(QStringList(order.end() - 41, order.end()), own.mid(15));
}

TEST_F(PosWindowFormTest, DesignerValuesThatBehaviourReadsAreInPlace) {
    auto* note = win().control<platform::StaticText>("StaticTextLoginNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->multiline());
    EXPECT_TRUE(note->text().startsWith("Dear customer:\r\r"));
    EXPECT_FALSE(note->text().contains("907182"));
    EXPECT_TRUE(win().control<platform::EditField>("EditFieldPwd")->password());
    EXPECT_FALSE(win().control<platform::EditField>("EditFieldLogin")->password());
    auto* clock = win().control<platform::Timer>("TimerClock");
    EXPECT_EQ(clock->period(), 1000);
    EXPECT_EQ(clock->mode(), platform::Timer::ModeMultiple);
    EXPECT_TRUE(clock->running());
    // Symbol glyphs keep their stored text for the handlers and draw as Unicode symbols.
    struct Glyph {
        const char* name;
        const char* stored;
        QString drawn;
    };
    // The third glyph is the counterexample: "<" is drawn as it is stored, while "3" and ";" are
    // drawn as other characters. Code that compares a label must therefore use text() and not
    // displayText().
    for (const Glyph& g :
         {Glyph{"stShowDiscount", "3", QString(QChar(0x25C0))},
          Glyph{"cmdOpenDrawer", ";", QString(QChar(0x25A4))}, Glyph{"stTaxExempt", "<", "<"}}) {
        auto* st = win().control<platform::StaticText>(g.name);
        EXPECT_EQ(st->text(), g.stored) << g.name;
        EXPECT_EQ(st->displayText(), g.drawn) << g.name;
    }
    // Shadow buttons are designed black; the window's opening gives them their colours.
    for (const char* name : {"cmdLogin", "cmdLogout", "cmdDiscount"}) {
        auto* b = win().control<ccShadowButton>(name);
        // rowOf gives the colours the button was designed with. The live button may already carry
        // others by now, so its own colours would not do for this check.
        EXPECT_EQ(form().rowOf(b)->fill, QColor(Qt::black)) << name;
        EXPECT_EQ(form().rowOf(b)->border, QColor(Qt::black)) << name;
        // With NoFocus neither a click nor the Tab key moves the keyboard focus to the button, so
        // the field being typed in keeps it.
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << name;
    }
}

TEST_F(PosWindowFormTest, FormHoldsTheKindsAndCountsOfTheWholeWindow) {
    struct Kind {
        const char* className;
        int count;
    };
    const std::vector<Kind> singles = {
        {"platform::StaticText", 104},     {"ccShadowButton", 34},     {"platform::EditField", 23},
        {"platform::RoundRectangle", 18},  {"platform::Separator", 7}, {"platform::ListBox", 6},
        {"platform::PagePanel", 6},        {"platform::Timer", 3},     {"platform::Oval", 3},
        {"platform::RectangleShape", 2},   {"platform::ImageWell", 1}, {"platform::ProgressWheel", 1},
        {"platform::SerialPortControl", 1}};
    QMap<QString, int> counted;
    int members = 0;
    for (const QString& key : win().controlOrder()) {
        // Array members are tallied together and skipped here, because looking up such a key as a
        // single control's name would find nothing.
        if (key.endsWith(')')) {
            ++members;
            continue;
        }
        QWidget* w = control(key);
        ASSERT_NE(w, nullptr) << key.toStdString();
        // Counts under the exact class name, unlike inherits, so a control of a derived class with
        // its own meta-object would be counted apart from its base.
        counted[w->metaObject()->className()]++;
    }
    for (const Kind& k : singles)
        EXPECT_EQ(counted.value(k.className), k.count) << k.className;
    // The four arrays hold 6 + 60 + 60 + 6 = 132 members, and the single kinds above add up to
    // 209. Together they make the 341 checked below, so a control of a kind missing from the list
    // still shows up in that total.
    EXPECT_EQ(members, 132);
    // 340 as designed, and the payment page's note on a press its card amount refuses.
    EXPECT_EQ(win().controlCount(), 341);
}

TEST_F(PosWindowFormTest, ControlArraysHoldTheirMembersByIndex) {
    struct Array {
        const char* name;
        int members;
        const char* kind;
    };
    for (const Array& a : {Array{"stShortcutBasketPage", 6, "platform::StaticText"},
                           Array{"StaticTextProductShortCut", 60, "platform::StaticText"},
                           Array{"ImageWellProductShortCut", 60, "platform::ImageWell"},
                           Array{"cmdInvoiceDiscount1", 6, "platform::StaticText"}}) {
        const QVector<QWidget*> members = win().controlArray(a.name);
        // Must stop the test on a wrong size, since the loop indexes the list up to the expected
        // count.
        ASSERT_EQ(members.size(), a.members) << a.name;
        for (int i = 0; i < a.members; ++i) {
            ASSERT_NE(members[i], nullptr) << a.name << " " << i;
            EXPECT_TRUE(members[i]->inherits(a.kind));
            EXPECT_EQ(members[i], control(a.name, i));
        }
        // The index one past the last member gives null rather than the last member or a failure,
        // and so does the name without an index.
        EXPECT_EQ(control(a.name, a.members), nullptr) << a.name;
        EXPECT_EQ(control(a.name), nullptr) << a.name;
    }
    for (int i = 0; i < 6; ++i) {
        // The form creates these in the order 0, 1, 3, 4, 5, 2, so this proves that Index is the
        // designed number and not the order of creation. dynamic_cast goes by the C++ type, so it
        // works whether or not the element class has a meta-object of its own.
        auto* e = dynamic_cast<PosWindow::cmdInvoiceDiscount1*>(control("cmdInvoiceDiscount1", i));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Index, i);
        EXPECT_EQ(e->text(), "Empty");
    }
}

TEST_F(PosWindowFormTest, EveryWiredEventReachesTheHandlerNamedAfterControlAndEvent) {
    QStringList reached;
    QVector<QWidget*> senders;
    // Notes both the handler's name and the control it was called for. The name alone could not
    // tell the members of an array apart, because they share one handler.
    FormBuilder::setTrace([&](const QString& handler, QWidget* c) {
        reached << handler;
        senders << c;
    });
    QMap<Event, int> byKind;
    QSet<QString> handlers;
    const auto& wirings = form().wirings();
    for (const FormBuilder::Wiring& w : wirings) {
        // For an array member the name carries no index: all six presets expect
        // "cmdInvoiceDiscount1_MouseDown".
        const QString expected = w.name + "_" + platform::eventName(w.event);
        EXPECT_EQ(w.handler, expected);
        // A running timer (the 50 ms key monitor) could fire inside a handler that lets events
        // through and be counted as this wiring's: only the event raised may reach a handler.
        for (auto* timer : win().findChildren<platform::Timer*>())
            timer->setMode(platform::Timer::ModeOff);
        // Emptied for each wiring, so the comparison after the raise demands exactly one call: an
        // event that reaches nothing and one that reaches two handlers both fail.
        reached.clear();
        senders.clear();
        FormBuilder::raise(w);
        ASSERT_EQ(reached, QStringList{expected}) << expected.toStdString();
        // Checks that the right element was passed on. Were the wirings of two array members
        // swapped, the handler's name would still match and only this would notice.
        EXPECT_EQ(senders.front(), w.control.data());
        byKind[w.event]++;
        handlers << w.handler;
    }
    EXPECT_EQ(wirings.size(), 396);
    // Fewer than the 396 wirings because the members of an array are wired one by one but share a
    // handler's name.
    EXPECT_EQ(handlers.size(), 204);
    const QMap<Event, int> expected = {{Event::Action, 3},          {Event::CellBackgroundPaint, 6},
                                       {Event::CellClick, 1},       {Event::CellTextPaint, 5},
                                       {Event::Change, 4},          {Event::DoubleClick, 5},
                                       {Event::DragReorderRows, 1}, {Event::DropObject, 61},
                                       {Event::GotFocus, 21},       {Event::KeyDown, 28},
                                       {Event::LostFocus, 5},       {Event::MouseDown, 131},
                                       {Event::MouseEnter, 6},      {Event::MouseExit, 6},
                                       {Event::MouseUp, 45},        {Event::Open, 61},
                                       {Event::SortColumn, 1},      {Event::TextChange, 6}};
    // Whole maps are compared, so an event kind missing from the expected list fails too. The
    // expected counts add up to the 396 wirings; a new wiring changes both numbers.
    EXPECT_EQ(byKind, expected);
}

TEST_F(PosWindowFormTest, PressOnAPresetReachesItsHandlersWithThatElement) {
    QWidget* preset = control("cmdInvoiceDiscount1", 4);
    ASSERT_NE(preset, nullptr);
    // The sale frame holding the presets is greyed until a login; a greyed preset takes no press.
    control("RoundRectangleProductList")->setEnabled(true);
    QStringList reached;
    int index = -1;
    FormBuilder::setTrace([&](const QString& handler, QWidget* c) {
        reached << handler;
        if (auto* e = dynamic_cast<PosWindow::cmdInvoiceDiscount1*>(c))
            index = e->Index;
    });
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, preset->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press goes in as a real mouse event and so passes through the control's own event
    // handling. The release below calls MouseUp directly on the control's events instead.
    QApplication::sendEvent(preset, &press);
    ASSERT_EQ(reached.value(0), "cmdInvoiceDiscount1_MouseDown");
    EXPECT_EQ(index, 4);
    // Reset so that the 4 expected after the release must come from the release itself and not be
    // left over from the press.
    index = -1;
    platform::ControlEvents::of(preset)->MouseUp(5, 5);
    // The release being second in the list also shows that the press reached one handler only.
    // value() gives an empty string for a missing entry, so a lost call fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(reached.value(1), "cmdInvoiceDiscount1_MouseUp");
    EXPECT_EQ(index, 4);
}

TEST_F(PosWindowFormTest, EachRightPageShowsOnlyItsOwnFrame) {
    PosWindow& w = win();
    // isVisible() is true only when the window and every parent are shown as well, so with the
    // window hidden no frame would count as visible.
    w.show();
    // The position in this list is the panel's value for that page, counted from 0, so the frames
    // must stay in page order.
    const QStringList frames = {"rrLoginPanelFrame", "RoundRectangleProductSearch",
                                "RoundRectanglePOSService", "RoundRectangleCustomerInformation",
                                "RoundRectanglePOSProcessing"};
    const QString artifacts = qEnvironmentVariable("TILLVIK_TEST_ARTIFACTS");
    for (int page = 0; page < frames.size(); ++page) {
        rightPanel()->setValue(page);
        // Tries every frame on every page, 25 pairs in all, so a frame that stays visible after
        // its page was left is caught too.
        for (int f = 0; f < frames.size(); ++f) {
            QWidget* frame = control(frames[f]);
            ASSERT_NE(frame, nullptr) << frames[f].toStdString();
            // A frame shows only on its own page (and not when the logged-out register hides it).
            EXPECT_EQ(frame->isVisible(), f == page && !frame->isHidden())
                << frames[f].toStdString() << " on page " << page;
        }
        const QImage grab = w.surface()->grab().toImage();
        // A grab is measured in device pixels: at a pixel ratio of 2 the surface of 1024 by 750
        // gives an image of 2048 by 1500.
        EXPECT_EQ(grab.size(), QSize(1024, 750) * grab.devicePixelRatio());
        // Pictures are written only when the environment variable names a folder, which is created
        // if need be. Without it the grabs are checked for size and dropped.
        if (!artifacts.isEmpty()) {
            QDir().mkpath(artifacts);
            grab.save(QDir(artifacts).filePath(QStringLiteral("poswindow-page%1.png").arg(page)));
        }
    }
    // Puts the panel back on the login page, where it starts, before the window is hidden again.
    rightPanel()->setValue(0);
    w.hide();
}

} // namespace
