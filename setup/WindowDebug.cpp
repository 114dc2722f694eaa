// The diagnostic window and its message list.
#include "setup/WindowDebug.h"

#include <QCloseEvent>
#include <QShowEvent>

#include "common/MenuBarMac.h"
#include "platform/FormBuilder.h"
#include "platform/ListBox.h"
#include "platform/WindowFrame.h"
#include "setup/StripedRows.h"

using namespace platform;

// Builds a fixed-size floating window around a single list box, whose cells StripedRows paints.
// Callers go through instance(), which shows the window when it is hidden; that runs showEvent and
// from there Event_Open. closeEvent empties the list before the base class handles the close. The
// list is found by the name given to it here, so that name and the one in ListBoxDebug() must stay
// equal.
WindowDebug::WindowDebug(QWidget* parent) : platform::Window(parent) {
    setObjectName("WindowDebug");
    setWindowTitle("Debug");
    setCentralWidget(new QWidget(this));
    applyWindowSettings(this, {.frame = FrameKind::Floating,
                               .size = {1271, 300},
                               .resizable = false,
                               .closeBox = true,
                               .minimizeBox = true});
    form_ = new FormBuilder(this, centralWidget());
    auto* list = form_->add<ListBox>({.name = "ListBoxDebug", .left = 20, .top = 24, .width = 1217, .height = 238});
    list->setColumnCount(1);
    list->setDefaultRowHeight(20);
    list->setScrollBarVertical(true);
    form_->on<Event::CellBackgroundPaint>(list, "ListBoxDebug_CellBackgroundPaint", this,
                                          &WindowDebug::ListBoxDebug_CellBackgroundPaint);
    form_->finish();
}

WindowDebug* WindowDebug::instance() {
    WindowDebug* w = OneInstance<WindowDebug>::instance();
    // Qt counts a minimized window as visible, so a call made then leaves it minimized.
    if (!w->isVisible())
        w->show();
    return w;
}

ListBox* WindowDebug::ListBoxDebug() const {
    return control<ListBox>("ListBoxDebug");
}

void WindowDebug::showEvent(QShowEvent* e) {
    platform::Window::showEvent(e);
    // A spontaneous show comes from the window system, as when a minimized window is restored, and
    // is not an opening.
    if (!e->spontaneous())
        Event_Open();
}

void WindowDebug::Event_Open() {
    MenuBarMac::showUnlessFullScreen(this);
}

void WindowDebug::closeEvent(QCloseEvent* e) {
    // A closed window keeps nothing: the next message starts a fresh list.
    ListBoxDebug()->deleteAllRows();
    platform::Window::closeEvent(e);
}

bool WindowDebug::ListBoxDebug_CellBackgroundPaint(QPainter& g, int row, int column) {
    return StripedRows::paint(g, *ListBoxDebug(), row, column, StripedRows::SelectedGrey);
}
