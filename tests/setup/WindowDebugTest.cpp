// Tests of the diagnostic window: messages listed newest first, and a fresh window after a close;
// and the striped rows that it shares with the user list and the import previews.
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

#include "platform/ListBox.h"
#include "register/PosWindow.h"
#include "setup/WindowDebug.h"
#include "setup/WindowImport.h"
#include "setup/WindowUser.h"
#include "support/AppFixture.h"

namespace {

// Destroying the window after each test lets the next one start with no diagnostic window, which
// the exists() check in the first test depends on; rows left over from an earlier test would also
// upset the exact lists compared here.
class WindowDebugTest : public AppFixture {
  protected:
    void TearDown() override {
        WindowDebug::destroyInstance();
        AppFixture::TearDown();
    }
    QStringList shown() {
        QStringList out;
        platform::ListBox* list = WindowDebug::instance()->ListBoxDebug();
        for (int r = 0; r < list->rowCount(); ++r)
            out << list->cell(r, 0);
        return out;
    }
};

TEST_F(WindowDebugTest, NewestFirstAndAFreshWindowAfterAClose) {
    EXPECT_FALSE(WindowDebug::exists()) << "no window before the first message";
    // The empty message has to take a row of its own: a, b, "", c must come back as c, "", b, a.
    for (const char* m : {"a", "b", "", "c"})
        PosWindow::instance()->debug(m);
    EXPECT_TRUE(WindowDebug::instance()->isVisible());
    EXPECT_EQ(shown(), (QStringList{"c", "", "b", "a"}));

    // Nothing is destroyed here: close() by itself must make the next message show a list that
    // holds that message and none of the four before it.
    WindowDebug::instance()->close();
    PosWindow::instance()->debug("after");
    EXPECT_TRUE(WindowDebug::instance()->isVisible());
    EXPECT_EQ(shown(), QStringList{"after"});
}

TEST_F(WindowDebugTest, ListsPaintStripedRowsAndAGreySelection) {
    struct Case {
        const char* name;
        QWidget* window;
        const char* list;
        std::function<bool(QPainter&, int, int)> paint;
        QColor selected;
    };
    WindowDebug* debug = WindowDebug::instance();
    WindowUser* user = WindowUser::instance();
    WindowImport* import = WindowImport::instance();
    // The lambdas capture the window pointers by reference, so the table must not outlive this
    // test body. They call the paint handlers directly, without waiting for a repaint.
    const Case cases[] = {
        {"debug", debug, "ListBoxDebug",
         [&](QPainter& g, int r, int c) { return debug->ListBoxDebug_CellBackgroundPaint(g, r, c); },
         QColor(200, 200, 200)},
        {"users", user, "ListBoxUser",
         [&](QPainter& g, int r, int c) { return user->ListBoxUser_CellBackgroundPaint(g, r, c); },
         QColor(200, 200, 200)},
        {"products", import, "ListboxProduct",
         [&](QPainter& g, int r, int c) { return import->ListboxProduct_CellBackgroundPaint(g, r, c); },
         QColor(150, 150, 150)},
        {"customers", import, "ListboxCustomer",
         [&](QPainter& g, int r, int c) { return import->ListboxCustomer_CellBackgroundPaint(g, r, c); },
         QColor(150, 150, 150)},
    };
    for (const Case& c : cases) {
        auto* list = static_cast<platform::Window*>(c.window)->control<platform::ListBox>(c.list);
        ASSERT_NE(list, nullptr) << c.name;
        for (int r = 0; r < 3; ++r)
            list->addRow(QStringList{"x", "y"});
        // Row 2 is selected because the stripe would otherwise make it white like row 0; its grey
        // shows that the selection wins over the stripe.
        list->setListIndex(2);
        const QColor expected[] = {QColor(255, 255, 255), QColor(238, 244, 254), c.selected};
        const int column = list->columnCount() - 1; // a shown column in every list
        for (int r = 0; r < 3; ++r) {
            QImage cell(list->columnWidth(column), list->defaultRowHeight(), QImage::Format_RGB32);
            ASSERT_FALSE(cell.isNull()) << c.name;
            // Black is none of the expected colours, so a pixel the handler leaves alone fails the
            // comparison. Two opposite corners are sampled to show that the fill spans the cell.
            cell.fill(Qt::black);
            QPainter g(&cell);
            EXPECT_TRUE(c.paint(g, r, column)) << c.name << " reports the background as painted";
            g.end();
            EXPECT_EQ(cell.pixelColor(0, 0).name(), expected[r].name()) << c.name << " row " << r;
            EXPECT_EQ(cell.pixelColor(cell.width() - 1, cell.height() - 1).name(), expected[r].name())
                << c.name << " row " << r;
        }
    }
    // TearDown destroys WindowDebug alone, so the other two windows go here.
    WindowUser::destroyInstance();
    WindowImport::destroyInstance();
}

} // namespace
