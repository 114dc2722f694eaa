// The application's one menu bar: File, Tool, Edit and Help with their named items. Windows
// show it through a bar of their own holding the same menus, so a handler installed on an item
// answers from every window. The bar installs no command handlers except Quit and the
// standard edit commands, which act on the focused text field and never change a read-only one.
#pragma once

#include <QMenuBar>
#include <QString>

#include "platform/Window.h"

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

    // Gives the window a bar with these menus (once) and shows or hides it. Ctrl+Q quits from
    // the window with the bar hidden too.
    void showOn(QMainWindow* window, bool visible);
    // The step of every window that carries the bar: the bar shows unless the register runs
    // full screen, in which case no window shows it.
    static void showUnlessFullScreen(QMainWindow* window);

    // The quit command, from any window: closes every open window (each runs its close
    // handler), then runs the application's shutdown and ends every event loop, the waits of
    // nested modal windows included. False, with a beep and nothing closed, when a window would
    // refuse (or, with what was closed before it, when one refuses after all).
    static bool quitApplication();

    // Whether the edit command ("EditUndo", "EditCut", ...) can act on the field: the field
    // offers it, and a read-only field offers Copy and Select All only.
    static bool editCommandApplies(const QWidget* field, const QString& name);

  private:
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    QMenu* addNamedMenu(const QString& name, const QString& text);
    QAction* addNamedItem(const QString& menuName, const QString& name, const QString& text,
                          const QString& shortcut = {});
    void editCommand(const QString& name);
    void updateEditItems();
};

// A window that carries the menu bar from its opening and sets it again each time it becomes
// the active window. A window whose opening does more shows the bar from its own Event_Open.
class MenuBarWindow : public platform::Window {
    Q_OBJECT
  public:
    using platform::Window::Window;
    // The bar as the full-screen setting wants it.
    void Event_Open() { MenuBarMac::showUnlessFullScreen(this); }
    void Event_Activate() { MenuBarMac::showUnlessFullScreen(this); }

  protected:
    void changeEvent(QEvent* e) override;
};
