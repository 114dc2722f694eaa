// The confirmation dialog: its three controls, the answer written to the register and the
// keys that answer it.
#include "register/WindowConfirmation.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "common/MenuBarMac.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include <QPushButton>
#include "platform/StaticText.h"
#include "printing/ModPrinting.h"
#include "register/PosWindow.h"

WindowConfirmation::WindowConfirmation(QWidget* parent) : platform::Window(parent) {
    setObjectName("WindowConfirmation");
    setWindowTitle(QString());
    // Closing hides the dialog; ask() shows the same one again for the next question.
    // Escape answers No here; the register must not also act on that press.
    keepOwnKey(platform::KeyCodes::Escape);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    setFixedSize(412, 177);

    auto* yes = new QPushButton("Yes", central);
    yes->setGeometry(312, 137, 80, 20);
    connect(yes, &QPushButton::clicked, this, [this] { pbYes_Action(); });
    registerControl("pbYes", yes);
    auto* no = new QPushButton("No", central);
    no->setGeometry(220, 137, 80, 20);
    connect(no, &QPushButton::clicked, this, [this] { pbNo_Action(); });
    registerControl("pbNo", no);
    auto* note = new platform::StaticText(central);
    note->setGeometry(20, 56, 372, 69);
    note->setMultiline(true);
    note->setTextSize(14);
    note->setTextColor(Qt::black);
    note->setText("Untitled");
    registerControl("stNote", note);
    Event_Open();
}

void WindowConfirmation::Event_Open() {
    MenuBarMac::showUnlessFullScreen(this);
    auto* yes = control<QPushButton>("pbYes");
    yes->setFocus();
    yes->setDefault(true);
    yes->setAutoDefault(true);
}

void WindowConfirmation::setNote(const QString& note) {
    control<platform::StaticText>("stNote")->setText(note);
}

void WindowConfirmation::answer(bool yes) {
    answered_ = true;
    if (PosWindow* pos = PosWindow::instance())
        pos->confirmationWindowsResult = yes;
    closeMe();
}

void WindowConfirmation::closeMe() {
    ModPrinting::isPrinting = false;
    answered_ = true;
    close();
}

void WindowConfirmation::pbYes_Action() {
    answer(true);
}

void WindowConfirmation::pbNo_Action() {
    answer(false);
}

bool WindowConfirmation::Event_KeyDown(const QString& key) {
    if (!key.isEmpty() && key.at(0).unicode() == 27) {
        answer(false);
    }
    return false;
}

void WindowConfirmation::keyPressEvent(QKeyEvent* e) {
    QString key = e->text();
    if (e->key() == Qt::Key_Escape)
        key = QString(QChar(27));
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Return presses the default button, Yes.
        pbYes_Action();
        return;
    }
    Event_KeyDown(key);
}

void WindowConfirmation::closeEvent(QCloseEvent* e) {
    // A close through the frame is an answer too: No, so the register never acts on the
    // answer to an earlier question.
    if (!answered_) {
        answered_ = true;
        if (PosWindow* pos = PosWindow::instance())
            pos->confirmationWindowsResult = false;
        ModPrinting::isPrinting = false;
    }
    platform::Window::closeEvent(e);
}

bool WindowConfirmation::ask(const QString& question) {
    // One dialog serves every question: making its window and menu bar anew took longer than a
    // sale's checkout spends on anything but its writes. Nothing of an earlier question is kept:
    // the answer, the note, the focus and the default button are set afresh. A question asked
    // while another still shows replaces that one, which ends unanswered.
    if (WindowConfirmation::exists() && WindowConfirmation::instance()->isVisible())
        WindowConfirmation::destroyInstance();
    WindowConfirmation* dialog = WindowConfirmation::instance();
    dialog->answered_ = false;
    dialog->setNote(question);
    dialog->Event_Open();
    PosWindow* pos = PosWindow::instance();
    platform::showModal(dialog);
    return pos && pos->confirmationWindowsResult;
}
