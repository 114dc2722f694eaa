// The invoice back-date dialog: its form, the date picker behind the date field, and the save of
// the new date into the invoice and its lines.
#include "register/WindowInvoiceBackDate.h"

#include <QEvent>
#include <QLocale>
#include <QPushButton>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "platform/Database.h"
#include "platform/EditField.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBox.h"
#include "platform/StaticText.h"
#include "register/WindowCalendar.h"

namespace Prefs = ModAppProperties;

WindowInvoiceBackDate::WindowInvoiceBackDate() {
    setObjectName("WindowInvoiceBackDate");
    setWindowModality(Qt::ApplicationModal);
    // Escape neither saves nor cancels the box, and the register must not act on it either: it
    // would close the invoice page the box was opened from while the box still waits.
    keepOwnKey(platform::KeyCodes::Escape);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* surface = new QWidget(this);
    setCentralWidget(surface);
    setFixedSize(300, 205);

    auto* date = new platform::EditField(surface);
    date->setGeometry(82, 99, 136, 22);
    date->setReadOnly(true);
    date->setTextAlign(Qt::AlignCenter);
    date->setBorder(true);
    registerControl("EditFieldFromDate", date);
    date->MouseDown = [this](int x, int y) { return EditFieldFromDate_MouseDown(x, y); };
    date->TextChange = [this] { EditFieldFromDate_TextChange(); };
    const auto centred = [&](const char* name, int top, const QString& text) {
        auto* st = new platform::StaticText(surface);
        st->setGeometry(20, top, 260, 20);
        st->setText(text);
        st->setTextAlign(Qt::AlignCenter);
        registerControl(name, st);
        return st;
    };
    centred("stInvoice", 24, "Untitled");
    const auto button = [&](const char* name, int left, const char* caption) {
        auto* b = new QPushButton(caption, surface);
        b->setGeometry(left, 165, 80, 20);
        b->setAutoDefault(false);
        registerControl(name, b);
        return b;
    };
    connect(button("PushButton1", 159, "Save"), &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(button("PushButton2", 57, "Cancel"), &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    centred("stInvoice1", 72, "Pick a new date")->setTextSize(10);
    Event_Open();
}

void WindowInvoiceBackDate::Event_Open() {
    MenuBarMac::showUnlessFullScreen(this);
}

void WindowInvoiceBackDate::Event_Activate() {
    MenuBarMac::showUnlessFullScreen(this);
}

void WindowInvoiceBackDate::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    platform::Window::changeEvent(e);
}

QString WindowInvoiceBackDate::dateToString(const QDateTime& date) const {
    return QLocale().toString(date.date(), QLocale::ShortFormat);
}

bool WindowInvoiceBackDate::EditFieldFromDate_MouseDown(int, int) {
    // Without a date read from the invoice there is nothing to start the picker from.
    if (!invoiceDate.isValid())
        return false;
    Calendar* picker = Calendar::instance();
    picker->placeBeside(control<platform::EditField>("EditFieldFromDate"));
    // The picked day keeps the invoice's time of day as stored, also a time that the local zone
    // skips (read with the offset before the change).
    const double seconds = picker->GetDate(invoiceDate);
    invoiceDate.setSecsSinceEpoch(static_cast<qint64>(seconds));
    control<platform::EditField>("EditFieldFromDate")->setText(dateToString(invoiceDate));
    return false;
}

void WindowInvoiceBackDate::EditFieldFromDate_TextChange() {}

void WindowInvoiceBackDate::PushButton1_Action() {
    saveInvoiceDate();
    hide();
}

void WindowInvoiceBackDate::PushButton2_Action() {
    close();
}

bool WindowInvoiceBackDate::saveInvoiceDate() {
    App* app = App::instance();
    if (!app || !app->posDB)
        return false;
    platform::Database& db = *app->posDB;
    const auto refuse = [] {
        platform::msgBox("The invoice could not be read, so its date was not changed.");
        return false;
    };
    if (!invoiceDate.isValid())
        return refuse();

    // A failed write is taken back first, then shown once.
    const auto fail = [&] {
        app->DisplayDatabaseError(true);
        return false;
    };
    auto invoice = db.sqlSelect("Select * from Invoice where id = ?", {invoiceID});
    if (!invoice)
        return fail();
    if (invoice->eof())
        return refuse();

    platform::Database::SaveScope scope(db);
    const QString stamp = platform::sqlDateTime(invoiceDate);
    invoice->edit();
    invoice->setField("creationDate", stamp);
    if (!invoice->update() || db.error())
        return fail();
    db.sqlExecute("update InvoiceItem set CreationDate = ? where invoiceID = ?", {stamp, invoiceID});
    if (db.error())
        return fail();
    if (!scope.finish())
        return fail();
    return true;
}
