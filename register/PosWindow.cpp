// The register window: construction in the system's order (attributes, controls, menu
// handlers, Open), the global accessor, and the routing of the window's own events.
#include "register/PosWindow.h"
#include "register/PosWindow_Behaviour.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWindow>
#include <QPalette>

#include "common/MenuBarMac.h"
#include "model/Product.h"
#include "model/SizeColorMatrix.h"
#include "platform/FormBuilder.h"
#include "platform/MessageBox.h"
#include "platform/PagePanel.h"
#include "platform/Timer.h"
#include "platform/WindowFrame.h"

namespace {
PosWindow* g_posWindow = nullptr;

constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 750;
constexpr int kMaxWidth = 1920;
constexpr int kMaxHeight = 1200;
// The customer panel's page of PagePanelRight.
constexpr int kCustomerPage = 3;
} // namespace

PosWindow::PosWindow(QWidget* parent) : platform::Window(parent), productShortCut(61) {
    g_posWindow = this;
    platform::setMainWindow(this);
    Layout();
    CreateControls();
    form_->finish();
    AddMenuHandlers();
    pollKeyPresses();
    posbehaviour::routeTypedKeys(*this);
    // The customer panel is open exactly while its page is shown: a page that takes its place
    // (the payment page, the find-invoice page, start over, logout) leaves it closed, so F2
    // and the Customer button open it again at once.
    connect(control<platform::PagePanel>("PagePanelRight"), &platform::PagePanel::valueChanged, this,
            [this](int page) { isCustomerInfoEntering = page == kCustomerPage; });
    // The drawer button follows the drawer's port, whichever code opens or closes it.
    control<platform::SerialPortControl>("SerialCashDrawer")->port().setOpenWatcher([this](bool) {
        posbehaviour::showDrawerButton(*this);
    });
    form_->afterResize = [this] {
        Event_Resizing();
        Event_Resized();
    };
    // The window's own opening (Event_Open) reads the database and the settings, so it runs
    // after the application's start-up: main and the test fixture call it then.
}

PosWindow::~PosWindow() {
    if (g_posWindow == this)
        g_posWindow = nullptr;
}

PosWindow* PosWindow::instance() {
    if (!g_posWindow)
        new PosWindow();
    return g_posWindow;
}

void PosWindow::destroyInstance() {
    Window::destroy(g_posWindow);
}

void PosWindow::Layout() {
    MenuBarMac::instance()->showOn(this, true);
    setWindowTitle(QStringLiteral("Tillvik"));
    surface_ = new QWidget(this);
    surface_->setObjectName(QStringLiteral("PosWindowSurface"));
    surface_->setAutoFillBackground(true);
    QPalette pal = surface_->palette();
    pal.setColor(QPalette::Window, QColor(0x29, 0x29, 0x29));
    surface_->setPalette(pal);
    surface_->setMinimumSize(kDesignWidth, kDesignHeight);
    surface_->setMaximumSize(kMaxWidth, kMaxHeight);
    setCentralWidget(surface_);
    // Whatever of the window the form does not cover (a full screen larger than the form's
    // largest size) has the form's colour.
    setAutoFillBackground(true);
    setPalette(pal);
    if (QWidget* bar = menuWidget()) {
        // The menu bar keeps the application's colours rather than the window's dark one.
        QPalette barPalette = bar->palette();
        barPalette.setColor(QPalette::Window, QApplication::palette(bar).color(QPalette::Window));
        bar->setPalette(barPalette);
    }
    posbehaviour::limitWindowSize(*this);
    const int bar = menuWidget() && menuWidget()->isVisibleTo(this) ? menuWidget()->sizeHint().height() : 0;
    resize(kDesignWidth, kDesignHeight + bar);
    surface_->resize(kDesignWidth, kDesignHeight);
    form_ = new platform::FormBuilder(this, surface_);
}

void PosWindow::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    _CreateControls3();
    _CreateControls4();
    _CreateControls5();
    _CreateControls6();
}

void PosWindow::_CreateControls0() {
    buildHiddenControls();
    buildPagePanelRight();
    buildCustomerPage();
}

void PosWindow::_CreateControls1() {
    buildInvoiceServicePage();
}

void PosWindow::_CreateControls2() {
    buildLoginPage();
}

void PosWindow::_CreateControls3() {
    buildPaymentPage();
}

void PosWindow::_CreateControls4() {
    buildShortcutBox();
}

void PosWindow::_CreateControls5() {
    buildSearchBox();
    buildLineFrame();
}

void PosWindow::_CreateControls6() {
    buildAmountPages();
    buildTopBar();
}

// The shared menu bar's commands belong to the front window, or to the register when no window
// of the application is active.
bool PosWindow::menuTargetsThis() const {
    const QWidget* front = QApplication::activeWindow();
    return !front || front == this;
}

// Only the register handles Import and User Guide: while another window is in front (a dialog,
// a back-office window) the commands have no handler there and show greyed, and what that
// window holds is left alone.
void PosWindow::updateMenuCommands() {
    const bool enabled = menuTargetsThis();
    for (const char* name : {"guideItem", "ImportItem"})
        if (QAction* item = MenuBarMac::instance()->item(QString::fromLatin1(name)))
            item->setEnabled(enabled);
}

void PosWindow::AddMenuHandlers() {
    MenuBarMac* bar = MenuBarMac::instance();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { updateMenuCommands(); });
    for (const char* name : {"ToolMenu", "helpMenu"})
        if (QMenu* menu = bar->menu(QString::fromLatin1(name)))
            connect(menu, &QMenu::aboutToShow, this, [this] { updateMenuCommands(); });
    if (QAction* guide = bar->item(QStringLiteral("guideItem")))
        connect(guide, &QAction::triggered, this, [this] {
            if (menuTargetsThis())
                _guideItem_Action();
        });
    if (QAction* import = bar->item(QStringLiteral("ImportItem")))
        connect(import, &QAction::triggered, this, [this] {
            if (menuTargetsThis())
                _ImportItem_Action();
        });
}

void PosWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    platform::Window::changeEvent(event);
}

void PosWindow::closeEvent(QCloseEvent* event) {
    if (Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
}

void PosWindow::keyPressEvent(QKeyEvent* event) {
    if (Event_KeyDown(platform::keyText(event)))
        return;
    // On the payment page a character or a paste that reaches the window itself was meant for
    // a field that takes no input: it is refused aloud rather than lost without a word.
    if (isPaymentBoxOn && (event->matches(QKeySequence::Paste) ||
                           (!event->text().isEmpty() && event->text().at(0).isPrint()))) {
        platform::beep();
        event->accept();
        return;
    }
    platform::Window::keyPressEvent(event);
}
