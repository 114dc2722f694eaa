// The next product after the register comes back to its selling page: the search field holds the
// focus, so what the cashier types or scans next lands in the sale on screen.
#include <QTableView>

#include "platform/KeyCodes.h"
#include "register/PosCheckoutFixture.h"

namespace {

class PosSearchFocusTest : public PosCheckoutTest {
  protected:
    void SetUp() override {
        PosCheckoutTest::SetUp();
        pos().show();
        pos().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    }
    QWidget* searchEditor() { return searchField().editor(); }
    // The monitor's tick with the key held, then released.
    void holdKey(int code) {
        platform::KeyboardState::setKeyDown(code, true);
        pos().TimerKeyboardMonitor_Action();
        platform::KeyboardState::setKeyDown(code, false);
    }
    void click(const char* name) { QTest::mouseClick(ctl(name), Qt::LeftButton); }
    void clickInvoiceRow(int row) {
        auto* view = pos().control<platform::ListBox>("ListBoxInvoice")->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, 0)).center());
    }
    // Puts the sale on hold, answering Yes to the hold and No to printing.
    void holdSale() {
        platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
        platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
        click("cmdSave");
    }
};

// Hold a sale typed in by code, resume it from the held list with the mouse, and type the next
// code and Return wherever the focus is: it becomes a new line of the resumed sale, which is
// stored again under its own number with both lines.
TEST_F(PosSearchFocusTest, AfterResumeTheNextTypedCodeLandsInTheResumedSale) {
    ASSERT_EQ(QApplication::focusWidget(), searchEditor()) << "the login leaves the focus in the search";
    QTest::keyClicks(QApplication::focusWidget(), "SH1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(lines().rowCount(), 1);
    holdSale();
    ASSERT_EQ(count("select count(*) from Invoice where InvoiceType = 4"), 1);
    const int held = count("select ID from Invoice");
    ASSERT_EQ(lines().rowCount(), 0);

    click("cmdFindInvoice");
    ASSERT_TRUE(pos().isFindingInvoice);
    click("cmdShowSavedInvoice");
    clickInvoiceRow(0);
    ASSERT_EQ(lines().rowCount(), 1);
    click("cmdResumeInvoice");
    ASSERT_TRUE(pos().isResumingInvoice);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(QApplication::focusWidget(), searchEditor());
    EXPECT_EQ(searchField().text(), "") << "the held sale's search text goes";
    EXPECT_EQ(results().rowCount(), 0);

    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, "HT2");
    QTest::keyClick(focus, Qt::Key_Return);
    ASSERT_EQ(lines().rowCount(), 2);
    EXPECT_EQ(rl().getProductID(0), 1);
    EXPECT_EQ(rl().getInvoiceItemType(0), 6) << "the held line as loaded";
    EXPECT_EQ(rl().getProductID(1), 2);
    EXPECT_EQ(rl().getInvoiceItemType(1), 0) << "a new line";
    EXPECT_EQ(label("StaticTextTotal"), "35.00");

    holdSale();
    EXPECT_EQ(rows("select ID, InvoiceType from Invoice"), QStringList{QString("%1|4").arg(held)});
    EXPECT_EQ(rows("select ProductID from InvoiceItem where InvoiceID = ? order by ID", {held}),
              (QStringList{"1", "2"}));
}

// Every other way back to the selling page, and the size/colour grid giving the search box back
// its results, leaves the focus in the search field, its text selected, so the first key of the
// next code replaces it.
TEST_F(PosSearchFocusTest, EveryWayBackToTheSellingPageFocusesTheSearch) {
    struct Case {
        const char* path;
        std::function<void()> open;  // the page or state the path starts from
        std::function<void()> close; // the path back to selling, with the focus elsewhere
    };
    const auto sale = [this] { sell(1); };
    const auto payPage = [this] {
        sell(1);
        pos().checkOutProcedure();
        ASSERT_TRUE(pos().isPaymentBoxOn);
    };
    const auto escape = [this] { holdKey(platform::KeyCodes::Escape); };
    const Case cases[] = {
        {"payment page closed by the check-out button", payPage, [this] { checkOutButton(); }},
        {"payment page closed by its close mark", payPage, [this] { click("ssQuitInvoicePanel11"); }},
        {"customer panel closed by Escape", [this] { pos().loadCustomerPanel(); }, escape},
        {"customer panel closed by its button", [this] { pos().loadCustomerPanel(); },
         [this] { click("cmdCustomer"); }},
        {"find page closed by Escape", [this] { pos().loadFindInvoicePanel(); }, escape},
        {"find page closed by its close mark", [this] { pos().loadFindInvoicePanel(); },
         [this] { click("ssQuitInvoicePanel"); }},
        {"refund page closed by Escape", [this] { pos().loadRefundPanel(); }, escape},
        {"refund stored with the screen kept, then Escape",
         [this] {
             pos().loadRefundPanel();
             pos().isRefunding = false; // as a stored refund leaves it
             pos().justCheckedOut = true;
         },
         escape},
        {"sale held", sale, [this] { holdSale(); }},
        {"sale paid and the screen cleared", payPage,
         [this] {
             tile("Cash");
             answers = {true, false};
             pay();
         }},
        {"size/colour grid closed by the chosen cell", [this] { addMatrixProduct(5, 2, Inventoried); },
         [this] { sellBlueM(5); }},
        {"start over", sale,
         [this] {
             platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
             click("cmdStartOver");
         }},
    };
    for (const Case& c : cases) {
        c.open();
        searchField().setText("old words");
        if (auto* away = pos().control<platform::ListBox>("ListBoxLine"))
            away->view()->setFocus();
        ASSERT_NE(QApplication::focusWidget(), searchEditor()) << c.path;
        c.close();
        EXPECT_EQ(page(), 1) << c.path;
        // The window's own focus: where the keys go once it is active again after a dialog,
        // whose closing is left to the window system.
        EXPECT_EQ(pos().focusWidget(), searchEditor()) << c.path;
        if (QApplication::activeWindow() != &pos()) {
            pos().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&pos())) << c.path;
        }
        EXPECT_EQ(searchField().text(), "old words") << c.path;
        EXPECT_EQ(searchField().selText(), "old words") << c.path;
        // The next code typed lands in the sale on screen.
        const int before = lines().rowCount();
        QTest::keyClicks(QApplication::focusWidget(), "HT2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(lines().rowCount(), before + 1) << c.path;
        // A clean register for the next case.
        pos().justCheckedOut = true;
        pos().startOver();
    }
}

// A click into a search field that shows only its hint, focused already with the hint selected
// or the caret after it, selects the hint whole: what the cashier types replaces it and never
// joins it. A click into a typed text puts the caret where it lands, as ever.
TEST_F(PosSearchFocusTest, AClickIntoAFieldShowingItsHintLetsTypingReplaceIt) {
    struct Case {
        const char* field;
        std::function<void()> open;
        const char* hint;
    };
    const Case cases[] = {
        {"EditFieldSearchTerm", [] {}, "Type here to search"},
        {"EditFieldSearchCustomer", [this] { pos().loadCustomerPanel(); }, "Type here to search"},
        {"EditFieldSearchInvoice", [this] { pos().loadFindInvoicePanel(); },
         "Type here to search for invoice"},
    };
    for (const Case& c : cases) {
        c.open();
        auto* f = pos().control<platform::EditField>(c.field);
        QWidget* editor = f->editor();
        for (const bool selected : {true, false}) {
            const std::string where =
                std::string(c.field) + (selected ? ", hint selected" : ", caret after it");
            f->setText(c.hint);
            editor->setFocus(Qt::MouseFocusReason);
            f->setSelection(selected ? 0 : static_cast<int>(f->text().size()),
                            selected ? f->text().size() : 0);
            QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() / 2, editor->height() / 2));
            EXPECT_EQ(f->selText(), c.hint) << where;
            QTest::keyClicks(editor, "MUGå");
            EXPECT_EQ(f->text(), "MUGå") << where;
        }
        // A typed text is no hint: the click puts the caret where it lands, inside the text.
        f->setText("Type here");
        f->setSelection(0, 4);
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() - 3, editor->height() / 2));
        EXPECT_EQ(f->selLength(), 0) << c.field;
    }
    // On the selling page the product typed after the click is found and sold.
    pos().justCheckedOut = true;
    pos().startOver();
    searchField().setText("Type here to search");
    searchEditor()->setFocus(Qt::MouseFocusReason);
    searchField().setSelection(static_cast<int>(searchField().text().size()), 0);
    QTest::mouseClick(searchEditor(), Qt::LeftButton, {}, QPoint(searchEditor()->width() / 2, 10));
    QTest::keyClicks(searchEditor(), "SH1");
    QTest::keyClick(searchEditor(), Qt::Key_Return);
    EXPECT_EQ(lines().rowCount(), 1);
}

} // namespace
