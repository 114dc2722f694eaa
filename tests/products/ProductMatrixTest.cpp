// The size/colour matrix tab on the real database: the grid's painting, picks, typed quantities,
// context menu, new colours and sizes through the text input box, templates and the enable box.
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "ProductWindowFixture.h"
#include "app/App.h"
#include "model/InventoryManager.h"
#include "model/SizeColorMatrix.h"
#include "platform/ContextMenu.h"
#include "products/StockDialogs.h"
#include "products/WindowInputBox.h"
#include "support/PasteRoads.h"

namespace {

// Answers the next text input box: types the text and presses Return (or clicks "+").
platform::ModalSeam::Driver answer(const QString& text, bool clickPlus = false) {
    // The driver copies the text and the flag into itself, because it runs after answer() has
    // returned. The cast fails the test if the dialog that opens is some other window.
    return [text, clickPlus](QWidget* w) {
        auto* box = qobject_cast<WindowInputBox*>(w);
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box->EditField1()->lineEdit(), text);
        if (clickPlus)
            QTest::mouseClick(box->controlWidget("cmdAdd"), Qt::LeftButton);
        else
            QTest::keyClick(box->EditField1()->lineEdit(), Qt::Key_Return);
    };
}

} // namespace

// Each test starts with two stored products and the first one open on the matrix tab. Throughout,
// a cell is named by row and column: rows are colours from 0, column 0 holds the colour names, and
// sizes begin at column 1. The cell (0, 1) is thus the first colour in the first size.
class ProductMatrixTest : public ProductWindowTest {
  protected:
    void SetUp() override {
        ProductWindowTest::SetUp();
        // Active from here until TearDown, so that showContextualMenu takes its choice from the
        // queue and records the items it offered instead of waiting for a user.
        platform::ContextMenuSeam::activate();
        addProduct({1, "TS-RED", "Red shirt", "Red", "M", 15});
        addProduct({2, "JN-01", "Jeans", "Blue", "32", 60});
        win().show();
        open(1);
    }
    void TearDown() override {
        // The stock dialog is a single shared instance that a test may leave behind, so it goes
        // before the base fixture is taken down.
        WindowStock::destroyInstance();
        platform::ContextMenuSeam::deactivate();
        ProductWindowTest::TearDown();
    }
    void open(int productID) {
        show(productID);
        win().setTabValue(3);
    }
    platform::ListBox* grid() { return list("ListboxMatrix"); }
    void addColor(const QString& name) {
        // The driver has to be in place before the click, since the box runs modally inside it and
        // has already been answered when mouseClick returns.
        platform::ModalSeam::setDriver(answer(name, true));
        QTest::mouseClick(static_cast<QAbstractButton*>(ctl("pbAddColor")), Qt::LeftButton);
    }
    void addSize(const QString& name) {
        platform::ModalSeam::setDriver(answer(name));
        // Sizes go in by a direct call and the Return key, colours by a real button click and the
        // box's "+". Between them the two helpers cover both ways to confirm the box.
        win().pbAddSize_Action();
    }
    QStringList headings() {
        QStringList out;
        // Column 0 is included, so a matrix with sizes S and M gives " ", "S", "M".
        for (int c = 0; c < grid()->columnCount(); ++c)
            out << grid()->heading(c);
        return out;
    }
    // Each grid row as its cells joined by "|".
    QStringList cells() {
        // A colour Red with 6 in S and nothing in M reads "Red|6|0". An empty list means that
        // there are no colours, whatever sizes exist.
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid()->columnCount(); ++c)
                row << grid()->cell(r, c);
            out << row.join('|');
        }
        return out;
    }
    QColor background(int row, int column) {
        QImage cell(20, 20, QImage::Format_RGB32);
        QPainter g(&cell);
        EXPECT_TRUE(win().ListboxMatrix_CellBackgroundPaint(g, row, column));
        // Painting ends before the pixel is read, so the image holds all that was drawn. The point
        // (1, 1) lies near the corner of a cell that the handler is expected to have filled
        // itself, as its true result says.
        g.end();
        return QColor(cell.pixel(1, 1));
    }
    // Types into a quantity cell with real clicks and keys (or pastes the text with Ctrl+V).
    void type(int row, int column, const QString& text, bool pasted = false) {
        auto* view = grid()->view();
        // Item views take their mouse events on the viewport, and visualRect is in the viewport's
        // coordinates, so the centre of this rectangle is where the cell is really clicked.
        const QRect r = view->visualRect(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(view->model()->index(row, column)));
        // A failed ASSERT returns from this helper only. The calling test goes on, and its later
        // checks may fail as a consequence of this one.
        ASSERT_NE(editor, nullptr) << "the cell opens for typing";
        // With the old quantity selected, the new text replaces it instead of being added to it.
        // For an empty text the Delete key removes the selection.
        editor->selectAll();
        if (pasted)
            pasteroads::pasteBy(pasteroads::Road::CtrlV, editor, editor, text);
        else if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Runs what the Return key has posted before the caller looks at the grid, the labels or
        // the messages.
        QCoreApplication::processEvents();
    }
    QStringList menu() {
        const auto offered = platform::ContextMenuSeam::shown();
        // Gives the items of the latest menu. The check for an empty list is needed because last()
        // may not be called on one.
        return offered.isEmpty() ? QStringList{} : offered.last();
    }
};

// Sizes are added both before and after the first colour exists, and refused or cancelled names
// must leave the grid exactly as it was.
TEST_F(ProductMatrixTest, NewColoursAndSizesFillTheGridWithZeroCells) {
    addSize("S");
    EXPECT_EQ(headings(), (QStringList{" ", "S"}));
    EXPECT_EQ(grid()->rowCount(), 0) << "a size without colours has no cells";
    addSize("M");
    addColor("Red");
    addColor("Blue");
    EXPECT_EQ(cells(), (QStringList{"Red|0|0", "Blue|0|0"}));
    EXPECT_EQ(platform::ModalSeam::shown().last(), "WindowInputBox");
    // Cells are stored even while they hold 0: two colours by two sizes make 4 rows. The join
    // keeps the count to the profile of product 1.
    EXPECT_EQ(count("select count(*) from MatrixData a, MatrixProfile p where a.ProfileID = p.id and "
                    "p.ProductID = 1"),
              4);

    platform::MessageBoxSeam::clearShown();
    // The beeps are compared as a difference, so those made earlier do not matter. The two
    // duplicates below must add one each.
    const int beeps = platform::MessageBoxSeam::beeps();
    addColor("Blue");
    addSize("M");
    EXPECT_EQ(shown(), (QStringList{"Same color description found", "Same size description found"}));
    EXPECT_EQ(platform::MessageBoxSeam::beeps() - beeps, 2);
    // A cancelled box adds nothing, without a message.
    platform::ModalSeam::setDriver([](QWidget* w) {
        // A name is typed before Escape, so the test shows that text left in a cancelled box is
        // dropped and not merely that an empty box adds nothing.
        QTest::keyClicks(static_cast<WindowInputBox*>(w)->EditField1()->lineEdit(), "Green");
        QTest::keyClick(static_cast<WindowInputBox*>(w)->EditField1()->lineEdit(), Qt::Key_Escape);
    });
    win().pbAddColor_Action();
    EXPECT_EQ(cells(), (QStringList{"Red|0|0", "Blue|0|0"}));
    EXPECT_EQ(shown().size(), 2);
    EXPECT_FALSE(win().isEditing) << "matrix changes are no product input";
}

// "Assigned Inventory" is the sum of the cells whenever the grid shows them: after stock is
// received into a cell, and after a sale made in the register once the tab is shown again.
TEST_F(ProductMatrixTest, AssignedInventoryFollowsTheCellsAfterNewStockAndASale) {
    addSize("S");
    addSize("M");
    addColor("Red");
    addColor("Blue");
    // Both labels are read as one text, "assigned|total", so that a single comparison shows
    // whether they agree.
    const auto totals = [&] { return label("stAssignedInventory") + "|" + label("stTotalInventory"); };
    EXPECT_EQ(totals(), "0|0");

    // New Stock of 6 into Red/S, the cell picked with keys.
    exec("update Product set sizeColorMatrixEnabled = 1 where ID = 1");
    win().PushButtonNewStock_Action();
    WindowStock& d = *WindowStock::instance();
    auto* pick = d.control<platform::ListBox>("ListboxMatrix");
    // The key press is queued first, so that it arrives after pbSelectSizeColor_Action has begun.
    // Return is pressed without moving, which takes the cell the picker starts on, Red/S. With the
    // list as context, the timer does nothing if the list is gone.
    QTimer::singleShot(0, pick, [pick] { QTest::keyClick(pick->view(), Qt::Key_Return); });
    d.pbSelectSizeColor_Action();
    d.control<platform::EditField>("textImportQty")->setText("6");
    d.control<platform::EditField>("textImportCost")->setText("2");
    d.PushButtonBuild_Action();
    flushDeletes();
    EXPECT_EQ(cells(), (QStringList{"Red|6|0", "Blue|0|0"}));
    EXPECT_EQ(totals(), "6|6");

    // A register sale of 2 Red/S stores this stock and cell; the tab shows it when shown again,
    // by choosing it or by coming back to the product page.
    const auto sellTwoRedS = [&] {
        // Two pieces at 15 make the 30, and the closing 0 and 1 are the row and column of Red/S.
        ASSERT_TRUE(App::instance()->im->makeSell(1, 2, 15, 30, true, 0, 1));
        // The cell is lowered through a matrix object of its own, not the window's. The window
        // therefore still shows 6 after the sale, until it reads the stored cells again.
        SizeColorMatrix m;
        m.loadSizeColorMatrix(1);
        m.decrementData(0, 1, 2);
        db().commit();
    };
    sellTwoRedS();
    EXPECT_EQ(totals(), "6|6") << "nothing is read while the tab stays as it is";
    // Going to another tab and back counts as showing the tab again: 6 less the 2 sold gives 4.
    win().setTabValue(2);
    win().setTabValue(3);
    EXPECT_EQ(cells(), (QStringList{"Red|4|0", "Blue|0|0"}));
    EXPECT_EQ(totals(), "4|4");
    sellTwoRedS();
    // The matrix tab stays chosen while the whole page changes, so coming back to the page must
    // read the cells too: 4 less 2 gives 2.
    win().cmdPurchaseOrderManage_MouseDown(0, 0);
    win().cmdProduct_MouseDown(0, 0);
    EXPECT_EQ(totals(), "2|2");
}

// Unpicked rows alternate, even ones white and odd ones blue, and a picked row or column is orange
// over either. Three colours are added so that row 2 shows the pattern starting again.
TEST_F(ProductMatrixTest, PaintingFollowsThePicks) {
    addSize("S");
    addSize("M");
    addColor("Red");
    addColor("Blue");
    addColor("Green");
    const QColor white(255, 255, 255), blue(238, 244, 254), orange(236, 122, 65);
    EXPECT_EQ(background(0, 1), white);
    EXPECT_EQ(background(1, 1), blue);
    EXPECT_EQ(background(2, 2), white);

    // A heading press picks the size column.
    const QHeaderView* header = grid()->view()->horizontalHeader();
    // The five pixels put the press inside the section, away from the border, where a header takes
    // a press as the start of a resize.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    EXPECT_EQ(win().selectedMatrixColumn, 2);
    EXPECT_EQ(background(1, 2), orange);
    EXPECT_EQ(background(1, 1), blue);
    EXPECT_EQ(cells(), (QStringList{"Red|0|0", "Blue|0|0", "Green|0|0"})) << "never sorted";

    // A click on a colour name picks its row and clears the column.
    win().ListboxMatrix_CellClick(0, 0, 1, 1);
    // Only one of the two picks holds at a time. Choosing row 0 sets the column to -1, so cell (1,
    // 2), orange a moment ago, goes back to its row's blue.
    EXPECT_EQ(win().selectedMatrixRow, 0);
    EXPECT_EQ(win().selectedMatrixColumn, -1);
    EXPECT_EQ(background(0, 1), orange);
    EXPECT_EQ(background(1, 2), blue);

    // The text handler is judged by its return value and by the text colour the list has
    // afterwards, not by pixels.
    QImage cell(20, 20, QImage::Format_RGB32);
    QPainter g(&cell);
    EXPECT_FALSE(win().ListboxMatrix_CellTextPaint(g, 0, 1, 0, 0));
    EXPECT_EQ(grid()->textColor(), QColor(50, 50, 50));
}

// The quantities 5 in Red/M and 7 in Blue/S make the 12 expected throughout. Neither refused entry
// may change it.
TEST_F(ProductMatrixTest, TypedQuantitiesAreStoredAndCommittedAndNonNumbersRefused) {
    addSize("S");
    addSize("M");
    addColor("Red");
    addColor("Blue");
    type(0, 2, "5");
    EXPECT_EQ(win().selectedMatrixRow, -1);
    // A leading zero is read as part of a decimal number, so "07" counts as 7 in the sum although
    // the cell still shows it as typed.
    type(1, 1, "07");
    EXPECT_EQ(label("stAssignedInventory"), "12");
    EXPECT_EQ(grid()->cell(1, 1), "07") << "the typed text stays until the next draw";
    // Committed when stored: a rollback elsewhere cannot take it back.
    db().rollback();
    EXPECT_EQ(win().scMatrix->getTotalInventoryCount(), 12);

    platform::MessageBoxSeam::clearShown();
    // A word and an emptied cell are refused alike. Emptying a cell is not a way to enter 0.
    type(0, 1, "abc");
    type(0, 1, "");
    EXPECT_EQ(shown(), (QStringList{"Please enter a numeric figure", "Please enter a numeric figure"}));
    EXPECT_EQ(win().scMatrix->getTotalInventoryCount(), 12);
    win().ListboxMatrix_LostFocus();
}

// A colour and a quantity copied from a spreadsheet, each with its line end, are pasted as typed:
// the input box adds the colour only at the Return typed after the paste, and the cell's editor
// takes the number as one line, stored when the cell is left.
TEST_F(ProductMatrixTest, PastedNamesAndQuantitiesAreTakenAsTyped) {
    addSize("S");
    platform::ModalSeam::setDriver([](QWidget* w) {
        auto* box = qobject_cast<WindowInputBox*>(w);
        ASSERT_NE(box, nullptr);
        QWidget* field = box->EditField1()->lineEdit();
        pasteroads::pasteBy(pasteroads::Road::CtrlV, field, field, "Grön\r\n");
        // The paste ends in CR and LF. Had either acted as the Return key, the box would have
        // closed with the name before this check.
        EXPECT_TRUE(box->isVisible()) << "the line end pressed nothing";
        QTest::keyClick(field, Qt::Key_Return);
    });
    win().pbAddColor_Action();
    ASSERT_EQ(cells(), QStringList{"Grön|0"});
    platform::MessageBoxSeam::clearShown();
    type(0, 1, "12\n", true);
    EXPECT_EQ(shown(), QStringList{});
    EXPECT_EQ(win().scMatrix->getTotalInventoryCount(), 12);
    win().ListboxMatrix_LostFocus();
}

// The first entry stores 4, the value that the refused texts must leave in place. The matrix has a
// single cell, so the total is that cell's quantity.
TEST_F(ProductMatrixTest, TypedQuantitiesOutsideWhatACellHoldsAreRefusedAndBothDecimalMarksRead) {
    addSize("S");
    addColor("Red");
    type(0, 1, "4");
    const QString range = "Quantity must be between -999,999 and 999,999.";
    // The order matters, since each case starts from what the one before it left: five refusals
    // keep the 4, then each accepted text replaces it. "1e999" is too large for a double and
    // counts as no number, while "3000000000" is a number but out of range. "2,6" rounds up to 3
    // and "2.4" down to 2. -1000000 is one step past the limit and 999999 is the limit itself,
    // which is still stored.
    const struct {
        const char* typed;
        const char* message; // empty: stored
        int stored;
    } cases[] = {
        {"nan", "Please enter a numeric figure", 4},
        {"inf", "Please enter a numeric figure", 4},
        {"1e999", "Please enter a numeric figure", 4},
        {"3000000000", "range", 4},
        {"-1000000", "range", 4},
        {"2,6", "", 3},
        {"2.4", "", 2},
        {"-7", "", -7},
        {"999999", "", 999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        platform::MessageBoxSeam::clearShown();
        type(0, 1, c.typed);
        // The word "range" in the table stands for the full message above, and an empty text means
        // that no message is expected.
        const QString message = QString(c.message) == "range" ? range : QString(c.message);
        EXPECT_EQ(shown(), message.isEmpty() ? QStringList{} : QStringList{message});
        EXPECT_EQ(win().scMatrix->getTotalInventoryCount(), c.stored);
        // The table itself is asked as well, so a refused quantity cannot have been stored while
        // the total still looks right.
        EXPECT_EQ(count("select count(*) from MatrixData where abs(data) > 999999"), 0);
    }
    win().ListboxMatrix_LostFocus();
}

// Red/M holds 4 and Blue/S holds 3, so the assigned sum tells which one was removed: 7 falls to 3
// without M, and to 0 without Blue.
TEST_F(ProductMatrixTest, ContextMenuRemovesThePickedSizeOrColour) {
    addSize("S");
    addSize("M");
    addColor("Red");
    addColor("Blue");
    type(0, 2, "4");
    type(1, 1, "3");
    // Nothing picked: no item.
    grid()->showContextualMenu(5, 5);
    EXPECT_TRUE(platform::ContextMenuSeam::shown().isEmpty());

    win().ListboxMatrix_HeaderPressed(2);
    // The answer and the choice are both queued before the menu is shown, because showing it,
    // choosing the item and asking the question all happen within that one call.
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    platform::ContextMenuSeam::queueChoice("Delete size: M");
    grid()->showContextualMenu(5, 5);
    EXPECT_EQ(menu(), QStringList{"Delete size: M"});
    EXPECT_EQ(shown().last(), "Are you sure you want to remove this size?");
    EXPECT_EQ(headings(), (QStringList{" ", "S", "M"}));
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    platform::ContextMenuSeam::queueChoice("Delete size: M");
    grid()->showContextualMenu(5, 5);
    EXPECT_EQ(headings(), (QStringList{" ", "S"}));
    EXPECT_EQ(label("stAssignedInventory"), "3");

    // The blank heading over the colour names removes nothing.
    win().ListboxMatrix_HeaderPressed(0);
    // The heading of column 0 is a single space, so its item ends in two: one from the label and
    // one from the heading.
    platform::ContextMenuSeam::queueChoice("Delete size:  ");
    grid()->showContextualMenu(5, 5);
    EXPECT_EQ(headings(), (QStringList{" ", "S"}));

    win().ListboxMatrix_CellClick(1, 0, 1, 1);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    platform::ContextMenuSeam::queueChoice("Delete color: Blue");
    grid()->showContextualMenu(5, 5);
    EXPECT_EQ(shown().last(), "Are you sure you want to remove this color");
    // Red has 0 left, because its 4 was stored under M and went with that size.
    EXPECT_EQ(cells(), QStringList{"Red|0"});
    EXPECT_EQ(label("stAssignedInventory"), "0");
    // The pick named the last row, which is gone: the menu reads nothing outside the grid.
    EXPECT_EQ(win().selectedMatrixRow, -1);
    grid()->showContextualMenu(5, 5);
    // Four menus were shown: two for M, one for the blank heading and one for Blue. The first and
    // the last request had no pick and added none.
    EXPECT_EQ(platform::ContextMenuSeam::shown().size(), 4) << "no menu with no item";
}

// The item for this colour reads "Delete color: Delete size: S". A handler that looked for "Delete
// size:" anywhere in the text would remove size S, so the size has to survive and the row has to
// go.
TEST_F(ProductMatrixTest, AColourNamedLikeASizeItemRemovesTheColour) {
    addSize("S");
    addColor("Delete size: S");
    win().ListboxMatrix_CellClick(0, 0, 1, 1);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    platform::ContextMenuSeam::queueChoice("Delete color: Delete size: S");
    grid()->showContextualMenu(5, 5);
    EXPECT_EQ(headings(), (QStringList{" ", "S"}));
    EXPECT_EQ(grid()->rowCount(), 0);
}

// Follows one template through saving, a refused second save under the same name, and its use on
// an empty and on a filled matrix.
TEST_F(ProductMatrixTest, TemplatesAreSavedAndAppliedOnlyByName) {
    addSize("S");
    addSize("M");
    addColor("Red");
    type(0, 1, "6");
    platform::ModalSeam::setDriver(answer("Basic"));
    win().pbSaveAsTemple_Action();
    auto* templates = combo("cbMatrixTemplate");
    ASSERT_EQ(templates->listCount(), 1);
    EXPECT_EQ(templates->list(0), "Basic");
    EXPECT_EQ(label("stAssignedInventory"), "6") << "the product keeps its quantities";
    EXPECT_EQ(win().scMatrix->getTotalInventoryCount(), 6);
    platform::MessageBoxSeam::clearShown();
    platform::ModalSeam::setDriver(answer("Basic"));
    win().pbSaveAsTemple_Action();
    EXPECT_EQ(shown(), QStringList{"Same profile name found."});
    EXPECT_EQ(templates->listCount(), 1);

    // An empty matrix takes the template without a question.
    open(2);
    // Product 2 has no matrix yet, so the choice below must apply at once. Its cells come out as 0
    // although the matrix the template was saved from held 6 in Red/S.
    platform::MessageBoxSeam::clearShown();
    templates->setListIndex(0);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(cells(), QStringList{"Red|0|0"});
    EXPECT_EQ(headings(), (QStringList{" ", "S", "M"}));

    // A matrix with sizes asks; No keeps it, Yes replaces it with every quantity 0.
    open(1);
    addSize("L");
    type(0, 3, "2");
    // The choice is cleared first, so that setting row 0 is a new choice and not a repeat of the
    // current one.
    templates->setListIndex(-1);
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    templates->setListIndex(0);
    EXPECT_EQ(shown().last(), "Are you sure you want to replace your current matrix with this template?");
    EXPECT_EQ(cells(), QStringList{"Red|6|0|2"});
    templates->setListIndex(-1);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    templates->setListIndex(0);
    EXPECT_EQ(cells(), QStringList{"Red|0|0"});
    EXPECT_EQ(label("stAssignedInventory"), "0");

    // An emptied or unknown text applies nothing and leaves the matrix alone.
    addColor("Blue");
    // The handler is called directly below, with no answer queued. An unchanged message count
    // shows that it did not even ask.
    const int asked = shown().size();
    templates->setText(QString());
    win().cbMatrixTemplate_Change();
    templates->setText("Nothing");
    win().cbMatrixTemplate_Change();
    EXPECT_EQ(shown().size(), asked);
    EXPECT_EQ(cells(), (QStringList{"Red|0|0", "Blue|0|0"}));

    // A new window lists the templates without choosing one.
    reopen();
    // The box is looked up again, because the templates pointer belongs to the window that
    // reopen() replaced.
    EXPECT_EQ(combo("cbMatrixTemplate")->list(0), "Basic");
    EXPECT_EQ(combo("cbMatrixTemplate")->listIndex(), -1);
    EXPECT_EQ(shown().size(), asked);
}

// An older file may hold two templates of one name: each row of the list, chosen with the keys,
// applies its own template, by the ID the row keeps.
TEST_F(ProductMatrixTest, TwoTemplatesOfOneNameEachApplyTheirOwn) {
    // Templates are profiles with ProductID 0. The two share a name but not their contents: 50 has
    // S, M and Red, 51 has XL and Grön, so the grid shows which one was applied.
    exec("insert into MatrixProfile (id, ProductID, ProfileName) values (50, 0, 'Basic'), (51, 0, 'Basic')");
    exec("insert into MatrixSize (id, ProfileID, Position, Size) values (60, 50, 1, 'S'), (61, 50, 2, 'M'), "
         "(62, 51, 1, 'XL')");
    exec("insert into MatrixColor (id, ProfileID, Color) values (70, 50, 'Red'), (71, 51, 'Grön')");
    // The rows were written behind the window's back, so a new window is opened to list them.
    // Product 2 has an empty matrix, which lets the first template apply without a question.
    reopen().show();
    open(2);
    auto* templates = combo("cbMatrixTemplate");
    ASSERT_EQ(templates->listCount(), 2);
    templates->setFocus();
    QTest::keyClick(templates, Qt::Key_Down);
    ASSERT_EQ(templates->listIndex(), 0);
    EXPECT_EQ(headings(), (QStringList{" ", "S", "M"}));
    EXPECT_EQ(cells(), QStringList{"Red|0|0"});
    // The matrix now has the sizes of the first template, so moving on to the second asks before
    // it replaces them.
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    QTest::keyClick(templates, Qt::Key_Down);
    ASSERT_EQ(templates->listIndex(), 1);
    EXPECT_EQ(headings(), (QStringList{" ", "XL"}));
    EXPECT_EQ(cells(), QStringList{"Grön|0"});
}

// The matrix has one size and one colour, so its only cell is (0, 1), the one each of the rows
// below refers to.
TEST_F(ProductMatrixTest, ATemplateRefusedWhileTheMatrixIsInUseSaysWhy) {
    addSize("S");
    addColor("Red");
    platform::ModalSeam::setDriver(answer("Base"));
    win().pbSaveAsTemple_Action();
    auto* templates = combo("cbMatrixTemplate");
    ASSERT_EQ(templates->listCount(), 1);
    const char* const users[] = {
        "insert into Inventory (ID, ProductID, Balance, sizeColorMatrixEnabled, sizeColorMatrixX, "
        "sizeColorMatrixY) values (90, 1, 2, 1, 0, 1)",
        "insert into InvoiceItem (ID, InvoiceID, ProductID, qty, sizeColorMatrixEnabled, sizeColorMatrixX, "
        "sizeColorMatrixY) values (90, 1, 1, 1, 1, 0, 1)",
        "insert into POItem (ID, ProductID, sizeColorMatrixEnabled, sizeColorMatrixX, sizeColorMatrixY) "
        "values (90, 1, 1, 0, 1)",
    };
    // The rows are inserted one at a time and removed again at the end of each pass, so each table
    // is shown to block the template by itself.
    for (const char* user : users) {
        SCOPED_TRACE(user);
        db().sqlExecute(user);
        db().commit();
        // Stops on a failed insert. Otherwise nothing would use the matrix, and the missing
        // refusal would point to the wrong cause.
        ASSERT_FALSE(db().error()) << db().errorMessage().toStdString();
        templates->setListIndex(-1);
        platform::MessageBoxSeam::clearShown();
        platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
        templates->setListIndex(0);
        EXPECT_EQ(shown(), (QStringList{"Are you sure you want to replace your current matrix with this template?",
                                        "This template cannot be applied while stock, sales or purchase orders "
                                        "use the matrix."}));
        EXPECT_EQ(cells(), QStringList{"Red|0"});
        // The row is deleted from all three tables, so the loop need not know which one this pass
        // wrote to.
        for (const char* table : {"Inventory", "InvoiceItem", "POItem"})
            db().sqlExecute(QString("delete from %1 where ID = 90").arg(table));
        db().commit();
    }
    // Once nothing uses it, the same choice applies the template without a refusal.
    templates->setListIndex(-1);
    platform::MessageBoxSeam::clearShown();
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    templates->setListIndex(0);
    // The one message left is the question itself.
    EXPECT_EQ(shown().size(), 1);
}

TEST_F(ProductMatrixTest, EnableBoxFollowsAndIsStoredWithTheProduct) {
    const char* const controls[] = {"ListboxMatrix", "cbMatrixTemplate", "pbSaveAsTemple", "pbAddSize",
                                    "pbAddColor"};
    // The box starts unticked, so this click ticks it. Unlike a change to the matrix, it counts as
    // an edit of the product and is stored by cmdConfirm_Action.
    QTest::mouseClick(static_cast<QAbstractButton*>(ctl("cbEnableSizeColorMatrix")), Qt::LeftButton);
    EXPECT_TRUE(win().isEditing);
    for (const char* name : controls)
        EXPECT_TRUE(ctl(name)->isEnabled()) << name;
    tick("cbEnableSizeColorMatrix", false);
    for (const char* name : controls)
        EXPECT_FALSE(ctl(name)->isEnabled()) << name;
    tick("cbEnableSizeColorMatrix", true);
    win().cmdConfirm_Action();
    EXPECT_EQ(rows("select sizeColorMatrixEnabled from Product where ID = 1"), QStringList{"1"});
}

// Product 1 has just been given size S and was on screen. If its matrix stayed in hand for the new
// product, the two actions below would change it. The counts at the end must still be one size and
// no colour.
TEST_F(ProductMatrixTest, ANewProductNeverEditsTheMatrixShownBefore) {
    addSize("S");
    win().cmdNewProduct_Action();
    const int boxes = static_cast<int>(platform::ModalSeam::shown().size());
    win().pbAddColor_Action();
    win().pbAddSize_Action();
    EXPECT_EQ(platform::ModalSeam::shown().size(), boxes);
    EXPECT_EQ(count("select count(*) from MatrixColor"), 0);
    EXPECT_EQ(count("select count(*) from MatrixSize"), 1);
}

// A product not saved yet has no matrix of its own: each matrix action, started with the
// enable box ticked, says so, opens no box and stores nothing; once saved, the same actions work.
TEST_F(ProductMatrixTest, MatrixActionsOnAnUnsavedProductAskForASaveFirst) {
    const QString saveFirst = "Please save the product before you work on its size/color matrix.";
    // The template is saved from a matrix with one size and no colours, so applying it at the end
    // gives the single column S.
    addSize("S");
    platform::ModalSeam::setDriver(answer("Basic"));
    win().pbSaveAsTemple_Action();
    const auto press = [this](const char* button) {
        // An answer is ready even where no box may open. A box opened by mistake would be filled
        // in, and the counts of boxes and stored rows would show it.
        platform::ModalSeam::setDriver(answer("XL"));
        QTest::mouseClick(static_cast<QAbstractButton*>(ctl(button)), Qt::LeftButton);
    };
    const struct {
        const char* name;
        std::function<void()> act;
    } actions[] = {
        {"New size", [&] { press("pbAddSize"); }},
        {"New color", [&] { press("pbAddColor"); }},
        {"Save as template", [&] { press("pbSaveAsTemple"); }},
        {"a template chosen", [&] { combo("cbMatrixTemplate")->setListIndex(0); }},
    };
    // The three counts are read as one text, profiles|sizes|colours, so one comparison covers all
    // the tables that an action could write to.
    const QString stored = "select (select count(*) from MatrixProfile) || '|' || "
                           "(select count(*) from MatrixSize) || '|' || (select count(*) from MatrixColor)";
    const QStringList before = rows(stored);
    for (const bool copy : {false, true}) {
        if (copy) {
            // The unsaved new product of the first pass is given up before product 1 is opened to
            // be copied.
            win().cmdCancel_Action();
            open(1);
            win().cmdCopyAsNewProduct_Action();
        } else {
            win().cmdNewProduct_Action();
        }
        win().setTabValue(3);
        // The box is clicked only when it is unticked, as a click on a ticked one would disable
        // the buttons pressed below.
        if (!ticked("cbEnableSizeColorMatrix"))
            QTest::mouseClick(static_cast<QAbstractButton*>(ctl("cbEnableSizeColorMatrix")), Qt::LeftButton);
        for (const auto& a : actions) {
            SCOPED_TRACE(std::string(a.name) + (copy ? " on a copy" : " on a new product"));
            platform::MessageBoxSeam::clearShown();
            const auto boxes = platform::ModalSeam::shown().size();
            a.act();
            EXPECT_EQ(shown(), QStringList{saveFirst});
            EXPECT_EQ(platform::ModalSeam::shown().size(), boxes);
            EXPECT_EQ(rows(stored), before);
            // Not even the column for the colour names is there while the product is unsaved.
            EXPECT_EQ(grid()->columnCount(), 0);
        }
    }

    // Saved, the same product takes a new size, and then the template it was refused.
    field("textProductCode")->setText("TS-NEW");
    // The product saved here is the copy left open by the second pass. Products 1 and 2 exist
    // already, so it gets ID 3.
    win().cmdConfirm_Action();
    ASSERT_EQ(win().CurrentProductID, 3);
    platform::MessageBoxSeam::clearShown();
    press("pbAddSize");
    EXPECT_EQ(headings(), (QStringList{" ", "XL"}));
    // The XL just added makes the matrix non-empty, so the template asks first. Yes then replaces
    // XL with S, in the grid and in the table.
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    combo("cbMatrixTemplate")->setListIndex(0);
    EXPECT_EQ(headings(), (QStringList{" ", "S"}));
    EXPECT_EQ(rows("select s.Size from MatrixSize s join MatrixProfile p on p.id = s.ProfileID "
                   "where p.ProductID = 3"),
              QStringList{"S"});
    EXPECT_FALSE(shown().contains(saveFirst));
}

TEST_F(ProductMatrixTest, InputBoxAnswersAsTypedOrEmpty) {
    WindowInputBox* box = WindowInputBox::instance();
    const auto ask = [&](const platform::ModalSeam::Driver& driver) {
        // The box is shared and used again for each question, so the driver and the default are
        // set anew, and the answer is read after showModal has returned.
        platform::ModalSeam::setDriver(driver);
        box->setDefault("old");
        platform::showModal(box, &win());
        return box->inputValue;
    };
    // Spaces around the text are kept, so any trimming is left to the caller.
    EXPECT_EQ(ask(answer("  Red  ")), "  Red  ");
    EXPECT_EQ(ask(answer("Red", true)), "Red");
    // Starts as "x", so that the empty text checked later must have been read from the box. It
    // shows that the default "old" is not put into the field, and a cancelled box returns neither
    // "old" nor the typed "Red".
    QString startText = "x";
    EXPECT_EQ(ask([&](QWidget*) {
                  startText = box->EditField1()->text();
                  QTest::keyClicks(box->EditField1()->lineEdit(), "Red");
                  QTest::keyClick(box->EditField1()->lineEdit(), Qt::Key_Escape);
              }),
              "");
    EXPECT_EQ(startText, "");
    EXPECT_EQ(ask([&](QWidget*) {
                  QTest::keyClicks(box->EditField1()->lineEdit(), "Red");
                  QTest::mouseClick(box->controlWidget("cmdExit"), Qt::LeftButton);
              }),
              "");
    EXPECT_EQ(ask(answer("")), "");
    EXPECT_TRUE(WindowInputBox::exists()) << "the box hides, it does not close";
    // The hidden box would outlive this test, so it is destroyed here and a later test gets a new
    // one.
    WindowInputBox::destroyInstance();
}
