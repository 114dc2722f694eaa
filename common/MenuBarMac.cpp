// The menu bar's menus and items in their order, the quit command and the edit commands.
#include "common/MenuBarMac.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStringList>

#include <algorithm>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "platform/FullScreen.h"
#include "platform/MessageBox.h"
#include "platform/TypedEdit.h"
#include "platform/Window.h"
#include "platform/WindowFrame.h"

namespace {
QPointer<MenuBarMac> g_menuBar;
constexpr const char* kSharedBar = "tillvikSharedMenuBar";
const QStringList kEditItems{"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"};

// A window's own bar. Qt's bar measures its titles again each time its window shows, though a
// change to a title, the font or the style marks them to be measured anew anyway. The
// register's question dialog shows twice in every sale, and measuring four titles took a good
// part of each showing, so the bar measures them on its first showing and after such changes
// only.
class WindowBar : public QMenuBar {
  public:
    using QMenuBar::QMenuBar;

    // Escape in one of its menus is watched by the bar.
    void watchMenus() {
        for (QAction* a : actions())
            if (QMenu* m = a->menu())
                m->installEventFilter(this);
    }

  protected:
    // One Escape in a menu of the bar closes it and gives the keys back to the field that had
    // them, as a click elsewhere does. The toolkit would leave the bar highlighted with the keys,
    // so that the digits of the next scan went nowhere and its Return opened the menu again.
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
            menu->isVisible() && activeAction() == menu->menuAction()) {
            menu->hide();
            // A menu opened from the keyboard (Alt and its letter) left the keys with the bar:
            // the bar's own Escape gives them back.
            if (hasFocus()) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QMenuBar::keyPressEvent(&escape);
            }
            return true;
        }
        return QMenuBar::eventFilter(watched, e);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Show && measured_)
            return QWidget::event(e);
        if (e->type() == QEvent::Show)
            measured_ = true;
        return QMenuBar::event(e);
    }

  private:
    bool measured_ = false;
};
} // namespace

MenuBarMac* MenuBarMac::instance() {
    if (!g_menuBar)
        g_menuBar = new MenuBarMac();
    return g_menuBar;
}

void MenuBarMac::destroyInstance() {
    delete g_menuBar.data();
}

MenuBarMac::MenuBarMac(QWidget* parent) : QMenuBar(parent) {
    setObjectName("MenuBarMac");
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

QMenu* MenuBarMac::addNamedMenu(const QString& name, const QString& text) {
    QMenu* m = new QMenu(text, this);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    addMenu(m);
    return m;
}

QAction* MenuBarMac::addNamedItem(const QString& menuName, const QString& name, const QString& text,
                                  const QString& shortcut) {
    // "-" names a separator, which shows as a line and carries no text.
    QAction* a = new QAction(text == "-" ? QString() : text, this);
    a->setObjectName(name);
    if (text == "-")
        a->setSeparator(true);
    else if (!shortcut.isEmpty())
        // "Cmd" is the platform's command modifier: Qt's Ctrl, which is Command on macOS.
        a->setShortcut(QKeySequence(QString(shortcut).replace("Cmd+", "Ctrl+")));
    menu(menuName)->addAction(a);
    return a;
}

void MenuBarMac::Untitled0() {
    addNamedMenu("FileMenu", "&File");
    QAction* quit = addNamedItem("FileMenu", "FileQuit", "&Quit", "Cmd+Q");
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, [] { quitApplication(); });
}

void MenuBarMac::Untitled1() {
    addNamedMenu("ToolMenu", "Tool");
    addNamedItem("ToolMenu", "ImportItem", "Import");
}

void MenuBarMac::Untitled2() {
    addNamedMenu("EditMenu", "&Edit");
    addNamedItem("EditMenu", "EditUndo", "&Undo", "Cmd+Z");
    addNamedItem("EditMenu", "UntitledMenu1", "-");
    addNamedItem("EditMenu", "EditCut", "Cu&t", "Cmd+X");
    addNamedItem("EditMenu", "EditCopy", "&Copy", "Cmd+C");
    addNamedItem("EditMenu", "EditPaste", "&Paste", "Cmd+V");
    addNamedItem("EditMenu", "EditClear", "&Delete");
    addNamedItem("EditMenu", "UntitledMenu0", "-");
    addNamedItem("EditMenu", "EditSelectAll", "Select &All", "Cmd+A");
    for (const QString& name : kEditItems)
        connect(item(name), &QAction::triggered, this, [this, name] { editCommand(name); });
    // The open menu greys what the focused field does not offer. Once it closes every item is
    // enabled again, so that a key always reaches the command, which refuses aloud.
    QMenu* edit = menu("EditMenu");
    connect(edit, &QMenu::aboutToShow, this, [this] { updateEditItems(); });
    connect(edit, &QMenu::aboutToHide, this, [this] {
        for (const QString& name : kEditItems)
            item(name)->setEnabled(true);
    });
}

void MenuBarMac::Untitled3() {
    addNamedMenu("helpMenu", "Help");
    addNamedItem("helpMenu", "guideItem", "User Guide");
}

QMenu* MenuBarMac::menu(const QString& name) const {
    return findChild<QMenu*>(name, Qt::FindDirectChildrenOnly);
}

QAction* MenuBarMac::item(const QString& name) const {
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void MenuBarMac::showOn(QMainWindow* window, bool visible) {
    if (!window)
        return;
    QWidget* current = window->menuWidget();
    if (!current || current->objectName() != kSharedBar) {
        auto* bar = new WindowBar(window);
        bar->setObjectName(kSharedBar);
        for (QAction* a : actions())
            bar->addAction(a);
        bar->watchMenus();
        platform::installMenuBar(window, bar);
        // Quit stays at hand in full screen, where the bar is hidden with its shortcuts.
        window->addAction(item("FileQuit"));
    }
    platform::setMenuBarVisible(window, visible);
}

void MenuBarMac::showUnlessFullScreen(QMainWindow* window) {
    instance()->showOn(window, !ModAppProperties::Pref_FullScreen);
}

namespace {

// The method of a text field that carries out each edit command. Delete has none: it removes
// the selection, which a line edit and a text edit each do their own way.
QByteArray editMethod(const QString& name) {
    static const QHash<QString, QByteArray> methods{{"EditUndo", "undo"},
                                                    {"EditCut", "cut"},
                                                    {"EditCopy", "copy"},
                                                    {"EditPaste", "paste"},
                                                    {"EditSelectAll", "selectAll"}};
    return methods.value(name);
}

// Copy and Select All leave the text as it was; every other command changes it.
bool keepsText(const QString& name) {
    return name == QLatin1String("EditCopy") || name == QLatin1String("EditSelectAll");
}

// The widget whose text the command acts on: an editable box's text is its line edit's; a field of
// another kind (a report's line view) offers what its own slots do.
QWidget* commandTarget(QWidget* focus) {
    QWidget* editor = platform::typedit::textEditor(focus);
    return editor ? editor : focus;
}

} // namespace

bool MenuBarMac::editCommandApplies(const QWidget* field, const QString& name) {
    if (!field)
        return false;
    const QWidget* editor = commandTarget(const_cast<QWidget*>(field));
    // A field that only shows its text keeps it, whatever the menu or the keys ask.
    if (!keepsText(name) && platform::typedit::readOnly(editor))
        return false;
    if (name == QLatin1String("EditClear"))
        return true;
    const QByteArray method = editMethod(name);
    return !method.isEmpty() && editor->metaObject()->indexOfMethod(method + "()") >= 0;
}

void MenuBarMac::editCommand(const QString& name) {
    QWidget* focus = QApplication::focusWidget();
    // With no field to take the command (the window itself has the focus), or a field that
    // would not keep its text, the command is refused aloud. The keys end here too: a read-only
    // field leaves Ctrl+X, Ctrl+V and Ctrl+Z to the window's shortcuts.
    if (!editCommandApplies(focus, name)) {
        platform::beep();
        return;
    }
    // What changes the text is heard by the field's key filter as typing would be.
    QWidget* editor = commandTarget(focus);
    if (name == QLatin1String("EditPaste"))
        platform::typedit::pasteClipboard(editor);
    else if (name == QLatin1String("EditCut"))
        platform::typedit::cut(editor);
    else if (name == QLatin1String("EditClear"))
        platform::typedit::erase(editor);
    else if (name == QLatin1String("EditUndo"))
        platform::typedit::undo(editor);
    else
        QMetaObject::invokeMethod(editor, editMethod(name).constData());
}

void MenuBarMac::updateEditItems() {
    QWidget* focus = QApplication::focusWidget();
    // While the menus are walked by keys the bar holds the focus, and the field it came from is
    // the bar's own to know: the items stay as they are and the command checks for itself.
    if (qobject_cast<QMenuBar*>(focus))
        return;
    for (const QString& name : kEditItems)
        item(name)->setEnabled(editCommandApplies(focus, name));
}

bool MenuBarMac::quitApplication() {
    // The register's close handler asks for the quit itself: the quit under way goes on.
    static bool quitting = false;
    if (quitting)
        return true;
    // The register window first: its close handler logs out and stores the register settings.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow())
            windows.push_back(w);
    std::stable_partition(windows.begin(), windows.end(), [](const QPointer<QWidget>& w) {
        return w->objectName() == "PosWindow" || w->inherits("PosWindow");
    });
    // A window that would refuse (the manager-only quit, an import or report under way) keeps
    // every window open: nothing the user could lose is closed before the refusal.
    for (const QPointer<QWidget>& w : windows)
        if (auto* window = qobject_cast<platform::Window*>(w.data()); window && window->closeRefused()) {
            platform::beep();
            return false;
        }
    const QScopedValueRollback<bool> guard(quitting, true);
    // Each window closes through its own close handler, as its close box would close it: a
    // dialog stores nothing it was not asked to store.
    for (const QPointer<QWidget>& w : windows)
        if (w && w->isVisible() && !w->close())
            return false;
    if (App* app = App::instance())
        app->Event_Close();
    // Every wait of a modal window ends with the event loop, the nested ones included.
    QCoreApplication::quit();
    return true;
}

void MenuBarWindow::changeEvent(QEvent* e) {
    platform::Window::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}
