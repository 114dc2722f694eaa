// The password dialog: its controls, the check against the user table and its keys.
#include "register/WindowPassword.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "common/MenuBarMac.h"
#include "model/ModDatabase.h"
#include "platform/KeyCodes.h"
#include "platform/StaticText.h"

WindowPassword::WindowPassword(QWidget* parent) : platform::Window(parent) {
    setObjectName("WindowPassword");
    setWindowTitle(QString());
    setWindowFlag(Qt::FramelessWindowHint, true);
    // Escape cancels the prompt here; the register must not also act on that press.
    keepOwnKey(platform::KeyCodes::Escape);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    setFixedSize(405, 179);

    const QString grey = QStringLiteral("color: rgb(98, 100, 100); font-weight: bold;");
    auto* edit = new QLineEdit(central);
    // The password never shows on screen, whatever someone behind the cashier can see.
    edit->setEchoMode(QLineEdit::Password);
    edit->setGeometry(46, 88, 313, 28);
    edit->installEventFilter(this);
    registerControl("EditField1", edit);
    auto* prompt = new QLabel("Please enter adminstrator password", central);
    prompt->setGeometry(46, 56, 313, 20);
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setStyleSheet(grey);
    registerControl("StaticText1", prompt);
    auto* exit = new platform::StaticText(central);
    exit->setText("x");
    exit->setGeometry(384, 0, 20, 20);
    exit->setTextSize(14);
    exit->setTextAlign(Qt::AlignHCenter);
    exit->setTextColor(QColor(76, 76, 76));
    exit->installEventFilter(this);
    registerControl("cmdExit", exit);
    auto* ok = new QPushButton("Ok", central);
    ok->setGeometry(208, 142, 80, 20);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { pbOk_Action(); });
    registerControl("pbOk", ok);
    auto* cancel = new QPushButton("Cancel", central);
    cancel->setGeometry(116, 142, 80, 20);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { pbCancel_Action(); });
    registerControl("pbCancel", cancel);
    auto* message = new QLabel("Message", central);
    message->setGeometry(46, 14, 313, 20);
    message->setAlignment(Qt::AlignCenter);
    message->setStyleSheet(grey);
    registerControl("stMessage", message);
}

QLineEdit* WindowPassword::field() const {
    return control<QLineEdit>("EditField1");
}

void WindowPassword::setMessage(const QString& text) {
    control<QLabel>("stMessage")->setText(text);
}

void WindowPassword::Event_Activate() {
    MenuBarMac::showUnlessFullScreen(this);
}

void WindowPassword::checkPassword() {
    // The typed text is checked against the stored hashes and never reaches SQL. Only a user
    // who may manage the shop (access level 1 or more) and is not deleted opens the drawer by hand.
    validPassword = false;
    App* app = App::instance();
    if (!app || !app->posDB)
        return;
    validPassword =
        ModDatabase::checkUserPassword("AccessLevel >= 1 and coalesce(deleted, 0) <> 1", {}, typed_) >= 0;
}

void WindowPassword::pbOk_Action() {
    typed_ = field()->text();
    checkPassword();
    typed_.clear();
    field()->clear();
    hide();
}

void WindowPassword::pbCancel_Action() {
    typed_.clear();
    field()->clear();
    hide();
}

bool WindowPassword::EditField1_KeyDown(const QString& key) {
    if (key.isEmpty())
        return false;
    const ushort code = key.at(0).unicode();
    if (code == 13 || code == 3)
        pbOk_Action();
    else if (code == 27)
        pbCancel_Action();
    return false;
}

void WindowPassword::showEvent(QShowEvent* e) {
    platform::Window::showEvent(e);
    // Every asking starts empty; coming back to it from another window, or restoring it after a
    // minimise, keeps what was typed.
    if (e->spontaneous()) {
        Event_Activate();
        return;
    }
    field()->clear();
    typed_.clear();
    validPassword = false;
    field()->setFocus();
    field()->selectAll();
    Event_Activate();
}

void WindowPassword::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    platform::Window::changeEvent(e);
}

bool WindowPassword::eventFilter(QObject* watched, QEvent* e) {
    if (watched == controlWidget("cmdExit")) {
        auto* exit = control<platform::StaticText>("cmdExit");
        if (e->type() == QEvent::Enter)
            exit->setUnderline(true);
        else if (e->type() == QEvent::Leave)
            exit->setUnderline(false);
        else if (e->type() == QEvent::MouseButtonPress)
            pbCancel_Action();
    }
    if (watched == field() && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        QString key = k->text();
        if (k->key() == Qt::Key_Return)
            key = QString(QChar(13));
        else if (k->key() == Qt::Key_Enter)
            key = QString(QChar(3));
        else if (k->key() == Qt::Key_Escape)
            key = QString(QChar(27));
        if (EditField1_KeyDown(key))
            return true;
    }
    return platform::Window::eventFilter(watched, e);
}
