// The menu bar: menus and items with their names, texts, access letters and shortcuts, the
// edit commands on the focused field, and Quit through the application's orderly shutdown.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <gtest/gtest.h>

#include "app/Secrets.h"
#include "common/MenuBarMac.h"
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
