// The menu bar: menus and items with their names, texts, access letters and shortcuts, the
// edit commands on the focused field (none changes a read-only one), and Quit through the
// application's orderly shutdown.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "app/Secrets.h"
#include "common/MenuBarMac.h"
#include "platform/EditField.h"
#include "platform/MessageBox.h"
#include "register/PosWindow.h"
#include "support/AppFixture.h"

namespace {

struct Entry {
    const char* menu;
    const char* name;
    const char* text;
    const char* shortcut; // as Qt writes it on Linux; "" for none
};

TEST(MenuBarMac, MenusAndItemsInOrder) {
    MenuBarMac bar;
    const std::pair<const char*, const char*> menus[] = {
        {"FileMenu", "&File"}, {"ToolMenu", "Tool"}, {"EditMenu", "&Edit"}, {"helpMenu", "Help"}};
    ASSERT_EQ(bar.actions().size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bar.actions()[i]->menu(), bar.menu(menus[i].first));
        EXPECT_EQ(bar.actions()[i]->text(), menus[i].second);
    }
    const Entry entries[] = {
        {"FileMenu", "FileQuit", "&Quit", "Ctrl+Q"},   {"ToolMenu", "ImportItem", "Import", ""},
        {"EditMenu", "EditUndo", "&Undo", "Ctrl+Z"},   {"EditMenu", "UntitledMenu1", "-", ""},
        {"EditMenu", "EditCut", "Cu&t", "Ctrl+X"},     {"EditMenu", "EditCopy", "&Copy", "Ctrl+C"},
        {"EditMenu", "EditPaste", "&Paste", "Ctrl+V"}, {"EditMenu", "EditClear", "&Delete", ""},
        {"EditMenu", "UntitledMenu0", "-", ""},        {"EditMenu", "EditSelectAll", "Select &All", "Ctrl+A"},
        {"helpMenu", "guideItem", "User Guide", ""}};
    std::map<std::string, int> position;
    for (const Entry& e : entries) {
        QMenu* menu = bar.menu(e.menu);
        QAction* item = bar.item(e.name);
        ASSERT_NE(item, nullptr) << e.name;
        EXPECT_EQ(menu->actions().value(position[e.menu]++), item) << e.name;
        const bool separator = QString(e.text) == "-";
        EXPECT_EQ(item->text(), separator ? QString() : QString(e.text)) << e.name << ": a separator shows no text";
        EXPECT_EQ(item->isSeparator(), separator) << e.name;
        EXPECT_EQ(item->shortcut().toString(), e.shortcut) << e.name;
        EXPECT_TRUE(item->isEnabled()) << e.name;
    }
    EXPECT_EQ(bar.menu("EditMenu")->actions().size(), 8);
    EXPECT_EQ(bar.item("FileQuit")->menuRole(), QAction::QuitRole);
    // Access letters follow the ampersands; Tool, Help, Import and User Guide have none.
    EXPECT_EQ(QKeySequence::mnemonic("&File").toString(), "Alt+F");
    EXPECT_EQ(QKeySequence::mnemonic(bar.item("EditCut")->text()).toString(), "Alt+T");
    EXPECT_EQ(QKeySequence::mnemonic(bar.item("EditSelectAll")->text()).toString(), "Alt+A");
    EXPECT_TRUE(QKeySequence::mnemonic("Tool").isEmpty());
    EXPECT_TRUE(QKeySequence::mnemonic(bar.item("guideItem")->text()).isEmpty());
}

TEST(MenuBarMac, AHandlerInstalledByNameAnswersFromEveryWindow) {
    MenuBarMac* bar = MenuBarMac::instance();
    int guides = 0;
    QObject receiver;
    QObject::connect(bar->item("guideItem"), &QAction::triggered, &receiver, [&guides] { ++guides; });
    QMainWindow a, b;
    bar->showOn(&a, true);
    bar->showOn(&b, false);
    bar->showOn(&a, true); // a second call keeps the window's bar
    EXPECT_FALSE(a.menuWidget()->isHidden());
    EXPECT_TRUE(b.menuWidget()->isHidden());
    auto* barA = qobject_cast<QMenuBar*>(a.menuWidget());
    ASSERT_NE(barA, nullptr);
    ASSERT_EQ(barA->actions().size(), 4);
    barA->actions()[3]->menu()->actions()[0]->trigger();
    EXPECT_EQ(guides, 1);
}

// A window shown, closed and shown again, as the register's question is for every sale: its
// bar still opens its menus by click and by access key, and a title renamed while the window
// was closed is measured anew as it shows.
TEST(MenuBarMac, AWindowsBarWorksEachTimeItsWindowShowsAgain) {
    MenuBarMac* bar = MenuBarMac::instance();
    QMainWindow w;
    w.setCentralWidget(new QLineEdit(&w));
    w.resize(412, 177);
    bar->showOn(&w, true);
    auto* own = qobject_cast<QMenuBar*>(w.menuWidget());
    ASSERT_NE(own, nullptr);
    QAction* tool = bar->menu("ToolMenu")->menuAction();
    for (int showing = 0; showing < 3; ++showing) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(own, Qt::LeftButton, {}, own->actionGeometry(bar->menu("EditMenu")->menuAction()).center());
        EXPECT_EQ(QApplication::activePopupWidget(), bar->menu("EditMenu")) << showing;
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QTest::keyClick(w.centralWidget(), Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), bar->menu("FileMenu")) << showing;
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        w.close();
    }
    const int toolWidth = own->actionGeometry(tool).width();
    bar->menu("ToolMenu")->setTitle("Tool and a much longer title");
    w.show();
    EXPECT_GT(own->actionGeometry(tool).width(), toolWidth + 40);
    bar->menu("ToolMenu")->setTitle("Tool");
    EXPECT_EQ(own->actionGeometry(tool).width(), toolWidth);
    w.close();
}

TEST(MenuBarMac, EditCommandsActOnTheFocusedField) {
    MenuBarMac* bar = MenuBarMac::instance();
    QMainWindow w;
    auto* field = new QLineEdit("Coffee beans", &w);
    w.setCentralWidget(field);
    w.show();
    QApplication::setActiveWindow(&w);
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    bar->item("EditSelectAll")->trigger();
    EXPECT_EQ(field->selectedText(), "Coffee beans");
    bar->item("EditClear")->trigger();
    EXPECT_EQ(field->text(), "");
    bar->item("EditUndo")->trigger();
    EXPECT_EQ(field->text(), "Coffee beans");
    field->setSelection(0, 6);
    bar->item("EditCut")->trigger();
    EXPECT_EQ(field->text(), " beans");
    field->setCursorPosition(6);
    bar->item("EditPaste")->trigger();
    EXPECT_EQ(field->text(), " beansCoffee");
    // With the window itself focused there is no field to paste into: the paste is refused aloud.
    w.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &w);
    platform::MessageBoxSeam::activate();
    bar->item("EditPaste")->trigger();
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), 1);
    platform::MessageBoxSeam::deactivate();
    EXPECT_EQ(field->text(), " beansCoffee");
    w.close();
}

// An edit command on one kind of field, from the menu and from its key with the window's
// shortcuts in place. A read-only field (a report's date, a report's text filled line by line,
// the line view of a long report) keeps its text and gives only Copy and Select All; an
// editable one takes every command as before.
struct EditCase {
    const char* name;
    enum Kind { Line, Text, Lines } kind;
    bool readOnly;
    const char* item;
    Qt::Key key; // with Ctrl; Qt::Key_unknown for an item without a key
    const char* after;     // the text afterwards ("=" for unchanged)
    const char* clipboard; // afterwards; it holds "clip" before
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditCommandTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditCommandTest, ReadOnlyFieldsKeepTheirText) {
    const EditCase& c = GetParam();
    const QString text = c.kind == EditCase::Line ? QStringLiteral("2008-01-01") : QStringLiteral("Sales\nTotal 12,50\n");
    const QString after = QString::fromUtf8(c.after) == "=" ? text : QString::fromUtf8(c.after);
    const bool refused = c.readOnly && QByteArray(c.item) != "EditCopy" && QByteArray(c.item) != "EditSelectAll";
    MenuBarMac* bar = MenuBarMac::instance();
    for (const bool byKey : {false, true}) {
        if (byKey && c.key == Qt::Key_unknown)
            continue;
        SCOPED_TRACE(byKey ? "key" : "menu");
        QMainWindow w;
        auto* field = new platform::EditField(&w);
        if (c.kind != EditCase::Line)
            field->setMultiline(true);
        if (c.kind == EditCase::Lines)
            field->setLineView();
        field->setReadOnly(c.readOnly);
        w.setCentralWidget(field);
        bar->showOn(&w, true);
        // Filled as a report fills its view: appended text is what an undo would take away.
        field->appendText(text);
        w.show();
        QApplication::setActiveWindow(&w);
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field->editor());
        field->selectAll();
        QApplication::clipboard()->setText("clip");

        // The open menu greys what the field does not offer; closed, every item is enabled.
        QMenu* menu = bar->menu("EditMenu");
        menu->popup(w.mapToGlobal(QPoint(10, 10)));
        EXPECT_EQ(bar->item(c.item)->isEnabled(), !refused);
        EXPECT_TRUE(bar->item("EditCopy")->isEnabled());
        menu->hide();
        EXPECT_TRUE(bar->item(c.item)->isEnabled());

        platform::MessageBoxSeam::activate();
        if (byKey)
            QTest::keyClick(field->editor(), c.key, Qt::ControlModifier);
        else
            bar->item(c.item)->trigger();
        EXPECT_EQ(field->text(), after);
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.clipboard));
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), refused ? 1 : 0) << "a refused command beeps";
        platform::MessageBoxSeam::deactivate();
        w.close();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EditCommandTest,
    ::testing::Values(
        EditCase{"ReadOnlyLineCut", EditCase::Line, true, "EditCut", Qt::Key_X, "=", "clip"},
        EditCase{"ReadOnlyLinePaste", EditCase::Line, true, "EditPaste", Qt::Key_V, "=", "clip"},
        EditCase{"ReadOnlyLineDelete", EditCase::Line, true, "EditClear", Qt::Key_unknown, "=", "clip"},
        EditCase{"ReadOnlyLineCopy", EditCase::Line, true, "EditCopy", Qt::Key_C, "=", "2008-01-01"},
        EditCase{"ReadOnlyTextUndo", EditCase::Text, true, "EditUndo", Qt::Key_Z, "=", "clip"},
        EditCase{"ReadOnlyTextDelete", EditCase::Text, true, "EditClear", Qt::Key_unknown, "=", "clip"},
        EditCase{"ReadOnlyTextPaste", EditCase::Text, true, "EditPaste", Qt::Key_V, "=", "clip"},
        EditCase{"ReadOnlyTextCopy", EditCase::Text, true, "EditCopy", Qt::Key_C, "=",
                 "Sales\nTotal 12,50\n"},
        EditCase{"LineViewCut", EditCase::Lines, true, "EditCut", Qt::Key_X, "=", "clip"},
        EditCase{"LineViewCopy", EditCase::Lines, true, "EditCopy", Qt::Key_C, "=", "Sales\nTotal 12,50\n"},
        EditCase{"LineViewSelectAll", EditCase::Lines, true, "EditSelectAll", Qt::Key_A, "=", "clip"},
        EditCase{"EditableLineCut", EditCase::Line, false, "EditCut", Qt::Key_X, "", "2008-01-01"},
        EditCase{"EditableLinePaste", EditCase::Line, false, "EditPaste", Qt::Key_V, "clip", "clip"},
        EditCase{"EditableLineDelete", EditCase::Line, false, "EditClear", Qt::Key_unknown, "", "clip"},
        EditCase{"EditableTextCut", EditCase::Text, false, "EditCut", Qt::Key_X, "", "Sales\nTotal 12,50\n"}),
    [](const ::testing::TestParamInfo<EditCase>& p) { return p.param.name; });

// A window whose close handler refuses, like the register with a level-0 user.
class RefusingWindow : public QWidget {
  protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

class MenuBarQuitTest : public AppFixture {};

TEST_F(MenuBarQuitTest, QuitClosesTheWindowsThenRunsTheShutdown) {
    PosWindow::instance()->show();
    MenuBarMac::instance()->item("FileQuit")->trigger();
    EXPECT_FALSE(PosWindow::instance()->isVisible());
    // The shutdown logged "Quitting Tillvik" and closed the database.
    EXPECT_FALSE(db().isConnected());
    platform::Database check;
    check.setDatabaseFile(databasePath());
    check.setEncryptionKey(Secrets::dbKey());
    ASSERT_TRUE(check.connect());
    auto rs = check.sqlSelect("select count(*) from UserEvent where EventType = 12");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->idxField(1).integerValue(), 1);
}

TEST_F(MenuBarQuitTest, AWindowThatRefusesToCloseStopsTheQuit) {
    RefusingWindow stubborn;
    stubborn.show();
    EXPECT_FALSE(MenuBarMac::quitApplication());
    EXPECT_TRUE(stubborn.isVisible());
    EXPECT_TRUE(db().isConnected());
    stubborn.hide();
}

// A window with work under way (an import, a report) that a close would cut off.
class BusyWindow : public platform::Window {
  public:
    bool closeRefused() override { return true; }
};

TEST_F(MenuBarQuitTest, AWindowThatWouldRefuseKeepsEveryWindowOpen) {
    PosWindow::instance()->show();
    BusyWindow busy;
    busy.show();
    platform::MessageBoxSeam::activate();
    EXPECT_FALSE(MenuBarMac::quitApplication());
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), 1);
    platform::MessageBoxSeam::deactivate();
    EXPECT_TRUE(PosWindow::instance()->isVisible()) << "the register was not closed before the refusal";
    EXPECT_TRUE(busy.isVisible());
    EXPECT_TRUE(db().isConnected());
    busy.hide();
}

} // namespace
