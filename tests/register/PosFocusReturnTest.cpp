// A field's focus handler (the payment page's fields select their whole text, the customer form's
// put the caret at the end) runs when the cashier moves into the field, by a click or Tab, and not
// when the focus only comes back to it: after its own right-click menu or a menu of the menu bar
// closes, or when the register is activated again. The menus' Paste then acts on the cashier's
// own selection, and the memo keeps what was typed through a visit to another window.
#include <QClipboard>
#include <QFocusEvent>
#include <QPlainTextEdit>

#include "common/MenuBarMac.h"
#include "register/PosCustomerFixture.h"
#include "register/StockLineDialog.h"
#include "support/PasteRoads.h"

namespace {

class PosFocusReturnTest : public PosCustomerTest {
  protected:
    void SetUp() override {
        PosCustomerTest::SetUp();
        pos().show();
        activate(&pos());
    }
    void TearDown() override {
        pasteroads::closePopups();
        delete other;
        PosCustomerTest::TearDown();
    }
    static void activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Another top-level window taking the keys for a while, then the register again.
    void visitAnotherWindow() {
        if (!other) {
            other = new QWidget;
            other->setWindowTitle("Another program");
            other->resize(200, 100);
        }
        other->show();
        activate(other);
        ASSERT_EQ(QApplication::focusWidget(), nullptr) << "the register's field no longer has the keys";
        activate(&pos());
    }
    // Opens the payment page of a one-line sale.
    void openPaymentPage() {
        sell(1);
        pos().checkOutProcedure();
        ASSERT_TRUE(pos().isPaymentBoxOn);
    }
    // Opens the customer panel with a new customer's form.
    void openCustomerForm() {
        openPanel();
        click(&PosWindow::cmdCustomerNewCustomer_MouseDown, &PosWindow::cmdCustomerNewCustomer_MouseUp);
        ASSERT_TRUE(formEnabled());
    }
    // The field with the focus given and the cashier's own text and selection.
    void typedAndSelected(platform::EditField& f, const QString& text, int start, int length) {
        f.editor()->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(f.editor()->hasFocus());
        f.setText(text);
        f.setSelection(start, length);
    }
    QString selection(platform::EditField& f) {
        return QString("%1+%2").arg(f.selStart()).arg(f.selLength());
    }

    QWidget* other = nullptr;
};

// The roads into and back into a field, for a field of each kind of handler: a click and Tab
// run the handler, the menus and a return to the window leave the cashier's selection.
TEST_F(PosFocusReturnTest, OnlyMovingIntoAFieldRunsItsFocusHandler) {
    struct FieldCase {
        const char* name;
        std::function<void()> open;
        const char* before; // a field whose Tab leads into this one
        QString handled;    // the selection after the handler ran (start+length)
    };
    const QString text = QStringLiteral("Åsa Öberg ");
    const FieldCase fields[] = {
        {"EditFieldPaymentMemo", [this] { openPaymentPage(); }, nullptr, "0+10"},
        {"EditFieldCustomerLastName", [this] { openCustomerForm(); }, "EditFieldCustomerFirstName", "10+0"},
    };
    enum class Road { Click, Tab, FieldMenu, MenuBarMenu, MenuBarKeys, WindowAgain };
    struct RoadCase {
        Road road;
        const char* name;
        bool runs;
    };
    const RoadCase roads[] = {
        {Road::Click, "a click", true},
        {Road::Tab, "Tab", true},
        {Road::FieldMenu, "its right-click menu closed", false},
        {Road::MenuBarMenu, "the Edit menu closed", false},
        {Road::MenuBarKeys, "the menu bar's keys left", false},
        {Road::WindowAgain, "the window activated again", false},
    };
    for (const FieldCase& fc : fields) {
        fc.open();
        platform::EditField& f = field(fc.name);
        // The field a Tab leads from into this one, or (for the memo) one to click away to.
        QWidget* from = nullptr;
        if (fc.before) {
            from = field(fc.before).editor();
        } else {
            f.editor()->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(f.editor(), Qt::Key_Backtab, Qt::ShiftModifier);
            from = QApplication::focusWidget();
            ASSERT_NE(from, f.editor());
        }
        const auto away = [from] { return from; };
        for (const RoadCase& rc : roads) {
            if (rc.road == Road::Tab && !fc.before)
                continue; // the payment page's Tab order is its form's, not the memo's to tell
            const std::string where = std::string(fc.name) + ", " + rc.name;
            typedAndSelected(f, text, 4, 5); // "Öberg"
            QWidget* editor = f.editor();
            switch (rc.road) {
            case Road::Click:
                away()->setFocus(Qt::MouseFocusReason);
                ASSERT_FALSE(editor->hasFocus()) << where;
                QTest::mouseClick(qobject_cast<QPlainTextEdit*>(editor)
                                      ? static_cast<QPlainTextEdit*>(editor)->viewport()
                                      : editor,
                                  Qt::LeftButton, {}, QPoint(3, 3));
                break;
            case Road::Tab:
                away()->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(away(), Qt::Key_Tab);
                break;
            case Road::FieldMenu:
                ASSERT_NE(pasteroads::fieldMenuItem(editor, "edit-paste"), nullptr) << where;
                EXPECT_EQ(selection(f), "4+5") << where << ": the menu open";
                pasteroads::closePopups();
                break;
            case Road::MenuBarMenu: {
                QMenu* edit = MenuBarMac::instance()->menu("EditMenu");
                ASSERT_NE(edit, nullptr);
                edit->popup(pos().mapToGlobal(QPoint(10, 10)));
                ASSERT_EQ(QApplication::activePopupWidget(), edit) << where;
                edit->close();
                break;
            }
            case Road::MenuBarKeys: {
                // Alt takes the keys to the menu bar and Escape gives them back, each with the
                // menu bar's reason (the offscreen window has no menu bar to press, so the focus
                // events are sent as that bar sends them).
                QFocusEvent out(QEvent::FocusOut, Qt::MenuBarFocusReason);
                QApplication::sendEvent(editor, &out);
                QFocusEvent in(QEvent::FocusIn, Qt::MenuBarFocusReason);
                QApplication::sendEvent(editor, &in);
                break;
            }
            case Road::WindowAgain:
                visitAnotherWindow();
                break;
            }
            EXPECT_EQ(QApplication::focusWidget(), editor) << where;
            EXPECT_EQ(f.text(), text) << where;
            EXPECT_EQ(selection(f), rc.runs ? fc.handled : QString("4+5")) << where;
        }
    }
}

// The memo typed, part of it selected, then Paste from its own menu, from the Edit menu and with
// Ctrl+V after a visit to another window: each replaces just the selection.
TEST_F(PosFocusReturnTest, APasteAfterAMenuOrAnotherWindowReplacesJustTheSelection) {
    openPaymentPage();
    platform::EditField& memo = field("EditFieldPaymentMemo");
    QWidget* editor = memo.editor();
    const auto pasteInto = [&](const char* road) {
        memo.editor()->setFocus(Qt::MouseFocusReason);
        memo.setText(QString());
        QTest::keyClicks(editor, "Call before noon");
        memo.setSelection(5, 6); // "before"
        QGuiApplication::clipboard()->setText("555-1234");
        const QString r = road;
        if (r == "its menu") {
            QAction* paste = pasteroads::fieldMenuItem(editor, "edit-paste");
            ASSERT_NE(paste, nullptr);
            // A menu closes before its chosen item runs.
            pasteroads::closePopups();
            paste->trigger();
        } else if (r == "the Edit menu") {
            QMenu* edit = MenuBarMac::instance()->menu("EditMenu");
            edit->popup(pos().mapToGlobal(QPoint(10, 10)));
            emit edit->aboutToShow();
            edit->close();
            MenuBarMac::instance()->item("EditPaste")->trigger();
        } else {
            visitAnotherWindow();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(memo.text(), "Call 555-1234 noon") << road;
    };
    pasteInto("its menu");
    pasteInto("the Edit menu");
    pasteInto("Ctrl+V after another window");

    // Cut from the Edit menu takes the selected word alone.
    memo.setSelection(5, 9); // "555-1234 "
    QMenu* edit = MenuBarMac::instance()->menu("EditMenu");
    edit->popup(pos().mapToGlobal(QPoint(10, 10)));
    emit edit->aboutToShow();
    edit->close();
    MenuBarMac::instance()->item("EditCut")->trigger();
    EXPECT_EQ(memo.text(), "Call noon");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "555-1234 ");
}

// The product search: "ABCDEF" typed, "CD" selected, another program's window and the register
// again, "x" typed: only the selection is replaced. A search entered from another control of the
// register still has its whole text selected, and the register activated with the focus on the
// login page (nobody logged in) leaves it there.
TEST_F(PosFocusReturnTest, TheSearchKeepsItsSelectionWhenTheRegisterComesBack) {
    platform::EditField& search = field("EditFieldSearchTerm");
    QWidget* editor = search.editor();
    editor->setFocus(Qt::MouseFocusReason);
    search.setText(QString());
    QTest::keyClicks(editor, "ABCDEF");
    search.setSelection(2, 2);
    visitAnotherWindow();
    ASSERT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(selection(search), "2+2");
    QTest::keyClick(editor, Qt::Key_X);
    EXPECT_EQ(search.text(), "ABxEF");

    // From the sale lines to another window and back: the search is entered anew.
    auto* linesView = pos().control<platform::ListBox>("ListBoxLine")->view();
    linesView->setFocus(Qt::MouseFocusReason);
    visitAnotherWindow();
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(selection(search), "0+5");

    pos().logout();
    QWidget* login = field("EditFieldLogin").editor();
    ASSERT_EQ(QApplication::focusWidget(), login);
    visitAnotherWindow();
    EXPECT_EQ(QApplication::focusWidget(), login);
}

// The line dialog is a step of the sale, not a visit elsewhere: a product found by its typed name
// and sold through the dialog leaves its name selected, so the next scan replaces it.
TEST_F(PosFocusReturnTest, AfterTheLineDialogTheNextScanReplacesTheWordSold) {
    addProduct({40, "Teacup", 4.50, "7310865004703"});
    Prefs::Pref_DontShowProductWindowForSearch = false;
    Prefs::Pref_DontShowProductWindowForBarcode = true;
    platform::ModalSeam::setDriver([](QWidget* w) {
        if (auto* d = qobject_cast<WindowStockLinePreparation*>(w))
            d->PushButtonDone_Action();
    });
    platform::EditField& search = field("EditFieldSearchTerm");
    QWidget* editor = search.editor();
    editor->setFocus(Qt::MouseFocusReason);
    search.setText(QString());
    QTest::keyClicks(editor, "teacup");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(lines().rowCount(), 1);
    activate(&pos());
    EXPECT_EQ(selection(search), "0+6");
    QTest::keyClicks(editor, "7310865004703");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(lines().cell(0, RegisterLine::ColQty), "2") << "the scan merged into the teacup's line";
}

} // namespace
