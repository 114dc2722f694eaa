// The password dialog: its controls, the check against the user table and its keys.
#include "register/WindowPassword.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/App.h"
#include "app/Secrets.h"

WindowPassword::WindowPassword(QWidget* parent) : platform::Window(parent) {
    setObjectName("WindowPassword");
    setWindowTitle(QString());
    auto* central = new QWidget(this);
    setCentralWidget(central);
    setFixedSize(360, 170);

    auto* message = new QLabel(central);
    message->setGeometry(20, 12, 320, 20);
    registerControl("stMessage", message);
    auto* prompt = new QLabel("Please enter adminstrator password", central);
    prompt->setGeometry(20, 40, 320, 20);
    registerControl("StaticText1", prompt);
    auto* edit = new QLineEdit(central);
    edit->setEchoMode(QLineEdit::Password);
    edit->setGeometry(20, 68, 320, 26);
    edit->installEventFilter(this);
    registerControl("EditField1", edit);
    auto* ok = new QPushButton("OK", central);
    ok->setGeometry(250, 116, 90, 30);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { pbOk_Action(); });
    registerControl("pbOk", ok);
    auto* cancel = new QPushButton("Cancel", central);
    cancel->setGeometry(150, 116, 90, 30);
    connect(cancel, &QPushButton::clicked, this, [this] { pbCancel_Action(); });
    registerControl("pbCancel", cancel);
    auto* exit = new QPushButton(QString::fromUtf8("\u2715"), central);
    exit->setFlat(true);
    exit->setGeometry(330, 2, 26, 22);
    connect(exit, &QPushButton::clicked, this, [this] { pbCancel_Action(); });
    registerControl("cmdExit", exit);
}

QLineEdit* WindowPassword::field() const {
    return control<QLineEdit>("EditField1");
}

void WindowPassword::setMessage(const QString& text) {
    control<QLabel>("stMessage")->setText(text);
}

void WindowPassword::Event_Activate() {
    field()->clear();
    field()->setFocus();
    validPassword = false;
}

void WindowPassword::checkPassword() {
    // The typed text only ever reaches SQL as a bound value; deleted users no longer count.
    validPassword = false;
    App* app = App::instance();
    if (!app || !app->posDB)
        return;
    auto rs =
        app->posDB->sqlSelect("Select  count(*) as num from User where pwd = ? and coalesce(deleted, 0) <> 1",
                              {Secrets::passwordHash(typed_)});
    validPassword = rs && !rs->eof() && rs->field("num").integerValue() > 0;
}

void WindowPassword::pbOk_Action() {
    typed_ = field()->text();
    checkPassword();
    typed_.clear();
    field()->clear();
    hide();
}

void WindowPassword::pbCancel_Action() {
    field()->clear();
    hide();
}

bool WindowPassword::EditField1_KeyDown(const QString& key) {
    if (key.isEmpty())
        return false;
    const ushort code = key.at(0).unicode();
    if (code == 13 || code == 3) {
        pbOk_Action();
        return true;
    }
    if (code == 27) {
        pbCancel_Action();
        return true;
    }
    return false;
}

void WindowPassword::showEvent(QShowEvent* e) {
    platform::Window::showEvent(e);
    Event_Activate();
}

void WindowPassword::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    platform::Window::changeEvent(e);
}

bool WindowPassword::eventFilter(QObject* watched, QEvent* e) {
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
