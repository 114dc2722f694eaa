// A scan wherever the register's focus stands: the scanned product is sold once, and nothing
// else; a row dragged from the results adds the row pressed, whatever the search does meanwhile.
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <map>

#include "common/MenuBarMac.h"
#include "platform/PagePanel.h"
#include "register/PosSaleFixture.h"

namespace {

const QString kSaucer = "4006381333931";
const QString kTeacup = "4006381333917";

class PosScanFocusTest : public PosSaleTest {
  protected:
    void SetUp() override {
        PosSaleTest::SetUp();
        addProduct({11, "Mug", 3.0, "4006381333900", "MUG"});
        addProduct({12, "Mug blue", 3.5, "4006381333924", "MUGB"});
        addProduct({13, "Teacup", 4.0, kTeacup, "TCP"});
        addProduct({14, "Saucer", 2.0, kSaucer, "SCR"});
        pos().show();
        pos().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    }
    void TearDown() override {
        closePopups();
        pos().hide();
        PosSaleTest::TearDown();
    }
    static void closePopups() {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    // The product IDs on the sale lines with their quantities.
    std::map<int, int> sold() {
        std::map<int, int> out;
        for (int r = 0; r < lines().rowCount(); ++r)
            out[rl().getProductID(r)] += static_cast<int>(rl().getQty(r));
        return out;
    }
    // A scanner's keys: each character and the closing Return go, 3 ms apart, to whatever has
    // the keyboard focus when that key comes, as the window system delivers them.
    void scan(const QString& code) {
        for (const QChar c : code)
            QTest::keyClick(target(), c.toLatin1(), Qt::NoModifier, 3);
        QTest::keyClick(target(), Qt::Key_Return, Qt::NoModifier, 3);
    }
    static QWidget* target() {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        return QApplication::focusWidget();
    }
    // The offscreen platform lets a closed menu take the register's activation with it; a window
    // system gives it back (a menu never takes it there), with the keys where the window has them.
    void registerInFront() {
        QTest::qWait(10);
        if (QApplication::activeWindow() != &pos()) {
            pos().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
        }
    }
    void typeInSearch(const QString& text) {
        focusProductSearch();
        for (const QChar c : text)
            QTest::keyClick(target(), c.toLatin1());
        QTest::keyClick(target(), Qt::Key_Return);
    }
    void focusProductSearch() {
        searchField().editor()->setFocus();
        searchField().selectAll();
    }
    // The middle of a row's cell in a shown column.
    static QPoint rowPoint(platform::ListBox& list, int row, int column = 2) {
        return list.view()->visualRect(list.view()->model()->index(row, column)).center();
    }
    static void clickRow(platform::ListBox& list, int row, int column = 2) {
        QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, rowPoint(list, row, column));
    }
    platform::ListBox& shortcutList() { return *pos().control<platform::ListBox>("ListBoxShortcutList"); }
    QAction* barMenu(const char* name) {
        auto* bar = qobject_cast<QMenuBar*>(pos().menuWidget());
        for (QAction* a : bar->actions())
            if (a->menu() && a->menu()->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }
};

TEST_F(PosScanFocusTest, AScanSellsItsOwnProductOnceWhereverTheFocusStands) {
    struct Case {
        const char* place;
        std::function<void()> setUp; // leaves the focus in the place
        QString code;
        int product;
    };
    const Case cases[] = {
        {"the results, after a word listed two",
         [this] {
             typeInSearch("mug");
             ASSERT_EQ(results().rowCount(), 2);
             ASSERT_EQ(QApplication::focusWidget(), results().view());
         },
         kSaucer, 14},
        {"the results, after Down and Return sold a row",
         [this] {
             typeInSearch("mug");
             QTest::keyClick(target(), Qt::Key_Down);
             QTest::keyClick(target(), Qt::Key_Return);
             ASSERT_EQ(sold()[12], 1) << "Return in the list sells its row";
             ASSERT_EQ(QApplication::focusWidget(), results().view());
         },
         kSaucer, 14},
        {"the shortcut list, after Return sold its row",
         [this] {
             db().sqlExecute("insert into ProductShortCutListView values (1, 11)");
             db().commit();
             pos().setShortcutPanel(5);
             clickRow(shortcutList(), 0, 3);
             QTest::keyClick(target(), Qt::Key_Return);
             ASSERT_EQ(sold()[11], 1) << "Return in the list sells its row";
             ASSERT_EQ(QApplication::focusWidget(), shortcutList().view());
         },
         kTeacup, 13},
        {"a clicked sale line",
         [this] {
             pos().isSearchedProduct = true;
             pos().sellProduct(11);
             clickRow(lines(), 0);
             ASSERT_EQ(QApplication::focusWidget(), lines().view());
         },
         kSaucer, 14},
        {"a sale made directly from a typed word", [this] { typeInSearch("teacup"); }, kSaucer, 14},
        {"a menu of the menu bar closed by one Escape",
         [this] {
             auto* bar = qobject_cast<QMenuBar*>(pos().menuWidget());
             bar->setActiveAction(barMenu("EditMenu"));
             ASSERT_EQ(QApplication::activePopupWidget(), barMenu("EditMenu")->menu());
             QTest::keyClick(target(), Qt::Key_Escape);
             EXPECT_EQ(pos().focusWidget(), searchField().editor()) << "the bar keeps no keys";
             registerInFront();
         },
         kTeacup, 13},
        {"a menu opened by Alt and its letter, closed by Escape",
         [this] {
             QTest::keyClick(target(), Qt::Key_F, Qt::AltModifier);
             ASSERT_EQ(QApplication::activePopupWidget(), barMenu("FileMenu")->menu());
             QTest::keyClick(target(), Qt::Key_Escape);
             EXPECT_EQ(pos().focusWidget(), searchField().editor()) << "the bar keeps no keys";
             registerInFront();
         },
         kSaucer, 14},
    };
    for (const Case& c : cases) {
        focusProductSearch();
        c.setUp();
        std::map<int, int> expected = sold();
        ++expected[c.product];
        const QStringList dialogs = platform::ModalSeam::shown();
        scan(c.code);
        EXPECT_EQ(sold(), expected) << c.place;
        EXPECT_EQ(platform::ModalSeam::shown(), dialogs) << c.place << ": no line dialog opened";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.place;
        // The next scan sells too.
        ++expected[14];
        scan(kSaucer);
        EXPECT_EQ(sold(), expected) << c.place << ", the scan after it";
        closePopups();
        pos().justCheckedOut = true;
        pos().startOver();
    }
}

// While the size/colour grid waits, a scan chooses no cell: its code waits in the search field
// and its Return is refused aloud. The cell chosen after it is the one added, and the code then
// sells with one Return.
TEST_F(PosScanFocusTest, AScanWhileTheGridWaitsChoosesNoCellAndWaitsInTheSearch) {
    addMatrixProduct(5, 2, Inventoried);
    auto* grid = pos().control<platform::ListBox>("ListboxMatrix");
    int pauses = 0;
    int beepsAfterScan = 0;
    platform::EventLoopPauseSeam::setHook([&] {
        if (++pauses == 1) {
            ASSERT_EQ(QApplication::focusWidget(), grid->view());
            const int beeps = platform::MessageBoxSeam::beeps();
            scan(kSaucer);
            beepsAfterScan = platform::MessageBoxSeam::beeps() - beeps;
        } else if (pauses == 2) {
            EXPECT_EQ(lines().rowCount(), 0) << "nothing added while the grid waits";
            EXPECT_EQ(searchField().text(), kSaucer);
            EXPECT_EQ(QApplication::focusWidget(), grid->view()) << "the grid keeps waiting";
            QTest::keyClick(grid->view(), Qt::Key_Return); // the cashier's own choice
        }
    });
    focusProductSearch();
    pos().isSearchedProduct = true;
    pos().sellProduct(5);
    platform::EventLoopPauseSeam::clear();
    EXPECT_EQ(beepsAfterScan, 1) << "the scan's Return is refused aloud";
    ASSERT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(rl().getProductDescription(0), "TEE (RED/S)") << "the cell chosen, not one the scan chose";
    EXPECT_EQ(QApplication::focusWidget(), searchField().editor());
    EXPECT_EQ(searchField().selText(), kSaucer);
    QTest::keyClick(target(), Qt::Key_Return);
    EXPECT_EQ(sold(), (std::map<int, int>{{5, 1}, {14, 1}}));
}

// A result pressed and dragged while the delayed search lists other rows adds the row pressed.
TEST_F(PosScanFocusTest, ADraggedResultIsAddedWhateverTheSearchListsMeanwhile) {
    Prefs::Pref_AutoSearchStart = true;
    pos().setShortcutPanel(5);
    typeInSearch("mug");
    ASSERT_EQ(results().rowCount(), 2);
    const int mugRow = results().cell(0, 0) == "11" ? 0 : 1;
    QTableView* view = results().view();
    const QPoint from = rowPoint(results(), mugRow);
    // " blue" typed after the word, as the delayed search waits to run.
    searchField().editor()->setFocus();
    QTest::keyClick(target(), Qt::Key_End);
    QTest::keyClicks(target(), " blue");
    ASSERT_EQ(searchField().text(), "mug blue");
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    const QPoint to = from + QPoint(0, 3 * QApplication::startDragDistance());
    QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    ASSERT_EQ(platform::DragSeam::started(), QStringList{"PROD1"});
    // The delayed search fires mid-drag and lists only the blue mug.
    pos().TimerStartSearch_Action();
    ASSERT_EQ(results().rowCount(), 1);
    ASSERT_EQ(pos().searchedProduct->id, 12);
    platform::DragItem drop{platform::DragSeam::lastData()};
    pos().ListBoxShortcutList_DropObject(drop, 0);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(rows("select ProductID from ProductShortCutListView"), QStringList{"11"});
}

} // namespace
