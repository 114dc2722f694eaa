// The register's menu commands (the user guide and the import window) and its diagnostic
// messages to the debug window.
#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "register/PosWindow.h"
#include "setup/WindowDebug.h"
#include "setup/WindowImport.h"

namespace Prefs = ModAppProperties;

// Looks for the PDF in the application's folder and hands it to the desktop's own viewer; a
// missing file, or no App instance, ends in the message instead.
bool PosWindow::_guideItem_Action() {
    const QString folder = App::instance() ? App::instance()->appFolder() : QString();
    const QFileInfo guide(QDir(folder).filePath("Tillvik User's Guide.pdf"));
    // The empty check matters because a QDir made from an empty path means the current directory,
    // so a PDF of that name there would pass isFile().
    if (!folder.isEmpty() && guide.isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(guide.absoluteFilePath()));
    else
        platform::msgBox("User's Guide not found");
    return true;
}

// Without a login, or with a level below 1, the command does nothing and shows no message; logout
// sets the level to -1, which fails both tests.
bool PosWindow::_ImportItem_Action() {
    if (Prefs::isPosLogin && Prefs::UserLevel >= 1)
        platform::showModal(WindowImport::instance(), this);
    return true;
}

// Each message goes in at row 0, so the newest stands on top; with no list box the text is
// dropped.
void PosWindow::debug(const QString& text) {
    if (platform::ListBox* list = WindowDebug::instance()->ListBoxDebug())
        list->insertRow(0, text);
}

// Every menu and item of the bar can be reached by its name; a menu stands as its title item.
static QAction* menuBarEntry(const QString& name) {
    MenuBarMac* bar = MenuBarMac::instance();
    // Menus are tried before items, so a name held by both gives the menu. Its menuAction() lets
    // callers treat menu and item alike as a QAction.
    if (QMenu* menu = bar->menu(name))
        return menu->menuAction();
    return bar->item(name);
}

// These accessors keep no pointer: each call looks the entry up again by its literal name, which
// must match the bar's.
QAction* PosWindow::helpMenu() const { return menuBarEntry("helpMenu"); }
QAction* PosWindow::guideItem() const { return menuBarEntry("guideItem"); }
QAction* PosWindow::UntitledSeparator() const { return menuBarEntry("UntitledSeparator"); }
QAction* PosWindow::EditMenu() const { return menuBarEntry("EditMenu"); }
QAction* PosWindow::EditSelectAll() const { return menuBarEntry("EditSelectAll"); }
QAction* PosWindow::UntitledMenu0() const { return menuBarEntry("UntitledMenu0"); }
QAction* PosWindow::EditClear() const { return menuBarEntry("EditClear"); }
QAction* PosWindow::EditPaste() const { return menuBarEntry("EditPaste"); }
QAction* PosWindow::EditCopy() const { return menuBarEntry("EditCopy"); }
QAction* PosWindow::EditCut() const { return menuBarEntry("EditCut"); }
QAction* PosWindow::UntitledMenu1() const { return menuBarEntry("UntitledMenu1"); }
QAction* PosWindow::EditUndo() const { return menuBarEntry("EditUndo"); }
QAction* PosWindow::ToolMenu() const { return menuBarEntry("ToolMenu"); }
QAction* PosWindow::ImportItem() const { return menuBarEntry("ImportItem"); }
QAction* PosWindow::FileMenu() const { return menuBarEntry("FileMenu"); }
QAction* PosWindow::FileQuit() const { return menuBarEntry("FileQuit"); }
