// The application's one menu bar: File, Tool, Edit and Help with their named items. Windows
// show it through a bar of their own holding the same menus, so a handler installed on an item
// answers from every window. The bar installs no command handlers except Quit and the
// standard edit commands, which act on the focused text field.
#pragma once

#include <QMenuBar>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

class MenuBarMac : public QMenuBar {
    Q_OBJECT
  public:
    // The one bar of the application, made on first use.
    static MenuBarMac* instance();
    static void destroyInstance();

    explicit MenuBarMac(QWidget* parent = nullptr);

    // A menu ("FileMenu", "ToolMenu", "EditMenu", "helpMenu") or an item ("FileQuit",
    // "ImportItem", "EditUndo", ..., "guideItem", separators "UntitledMenu0/1") by name.
    QMenu* menu(const QString& name) const;
    QAction* item(const QString& name) const;

    // Gives the window a bar with these menus (once) and shows or hides it.
    void showOn(QMainWindow* window, bool visible);

    // The quit command: closes every open window (each runs its close handler; one that
    // refuses stops the quit), then runs the application's shutdown and ends the event loop.
    // False when a window refused to close.
    static bool quitApplication();

  private:
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    QMenu* addNamedMenu(const QString& name, const QString& text);
    QAction* addNamedItem(const QString& menuName, const QString& name, const QString& text,
                          const QString& shortcut = {});
    void editCommand(const QString& name);
};
