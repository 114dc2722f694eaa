// The small one-field dialogs' shared form, hover underline, keys and placement.
#include "products/SmallEntryDialog.h"

#include <QEvent>

#include "common/MenuBarMac.h"
#include "platform/EditField.h"
#include "platform/KeyCodes.h"
#include "platform/StaticText.h"
#include "platform/WindowFrame.h"

namespace {
const QColor kLabelColor(0x4C, 0x4C, 0x4C);

// A static text used as a button: size 14, centred, underlined while the pointer is over it.
platform::StaticText* linkLabel(QWidget* parent, const QString& text, const QRect& place) {
    // Both hover handlers are stored in the label whose pointer they capture, so they cannot
    // outlast it.
    auto* label = new platform::StaticText(parent);
    label->setText(text);
    label->setGeometry(place);
    label->setTextSize(14);
    label->setTextAlign(Qt::AlignHCenter);
    label->setTextColor(kLabelColor);
    label->MouseEnter = [label] { label->setUnderline(true); };
    label->MouseExit = [label] { label->setUnderline(false); };
    return label;
}
} // namespace

SmallEntryDialog::SmallEntryDialog(const QString& objectName, int width, const QString& actionName,
                                   const QString& actionText, int actionLeft, int actionTop, int actionWidth,
                                   int exitLeft)
    : platform::Window(nullptr) {
    // The controls are registered under names, and the accessors look them up by those same names,
    // so a name changed here must change there too. The handlers call confirm() and cancel() only
    // when an event arrives, after construction, and so reach the subclass's versions.
    setObjectName(objectName);
    setWindowTitle(QString());
    // CustomizeWindowHint with only the title hint asks for a title bar without a close button,
    // which leaves the keys and the labels as the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Escape cancels the dialog; the register must not also answer that press with a beep.
    keepOwnKey(platform::KeyCodes::Escape);
    auto* central = new QWidget(this);
    setCentralWidget(central);
    setFixedSize(width, 81);

    auto* caption = new platform::StaticText(central);
    caption->setText("Type");
    caption->setGeometry(20, 17, 172, 20);
    caption->setTextColor(kLabelColor);
    registerControl("StaticText1", caption);

    auto* field = new platform::EditField(central);
    field->setGeometry(20, 39, 180, 22);
    field->setBorder(true);
    field->setTextColor(Qt::black);
    field->setBackColor(Qt::white);
    field->KeyDown = [this](const QString& key) { return EditField1_KeyDown(key); };
    registerControl("EditField1", field);

    auto* action = linkLabel(central, actionText, QRect(actionLeft, actionTop, actionWidth, 20));
    action->setHelpTag("add item");
    // Press and release go through virtual methods, so a subclass can move the action to the
    // release, as WindowInputBox does by claiming the press.
    action->MouseDown = [this](int, int) { return actionMouseDown(); };
    action->MouseUp = [this](int, int) { actionMouseUp(); };
    registerControl(actionName, action);

    auto* exit = linkLabel(central, "x", QRect(exitLeft, 0, 20, 20));
    // The "x" acts at the press and leaves it unclaimed; it needs no release handler.
    exit->MouseDown = [this](int, int) {
        cancel();
        return false;
    };
    registerControl("cmdExit", exit);
    field->setFocus();
}

platform::StaticText* SmallEntryDialog::StaticText1() const {
    return control<platform::StaticText>("StaticText1");
}

platform::EditField* SmallEntryDialog::EditField1() const {
    return control<platform::EditField>("EditField1");
}

void SmallEntryDialog::placeBeside(QWidget* control) {
    platform::placeBeside(this, control, QPoint(10, 0));
}

EntryKey entryKeyOf(const QString& key) {
    // Only the first character is read. An empty key gives 0 and so counts as Field; "\r" gives 13
    // and so Confirm. The purchase-order boxes use this mapping too.
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code == 13 || code == 3)
        return EntryKey::Confirm;
    return code == 27 ? EntryKey::Cancel : EntryKey::Field;
}

bool SmallEntryDialog::EditField1_KeyDown(const QString& key) {
    const EntryKey asked = entryKeyOf(key);
    // The field goes on handling the key after this returns, so confirm() and cancel() must not
    // delete the dialog on the spot; hiding it, as WindowInputBox does, keeps the field alive.
    if (asked == EntryKey::Confirm)
        confirm();
    else if (asked == EntryKey::Cancel)
        cancel();
    return false;
}

bool SmallEntryDialog::actionMouseDown() {
    confirm();
    return false;
}

void SmallEntryDialog::Event_Activate() {
    MenuBarMac::showUnlessFullScreen(this);
}

void SmallEntryDialog::Event_Open() {
    MenuBarMac::showUnlessFullScreen(this);
    // Runs at each showing, so text put into the field before the dialog is shown is lost.
    EditField1()->setText(QString());
    EditField1()->selectAll();
    EditField1()->setFocus();
}

void SmallEntryDialog::showEvent(QShowEvent* e) {
    // The base class handles the event first, so the field is emptied and focused after the
    // window's own show work.
    platform::Window::showEvent(e);
    // Restored after a minimise it is the same opening, and keeps what was typed.
    if (!e->spontaneous())
        Event_Open();
}

void SmallEntryDialog::changeEvent(QEvent* e) {
    platform::Window::changeEvent(e);
    // Qt sends ActivationChange both when a window gains and when it loses activation;
    // isActiveWindow() keeps only the gain, and isVisible() leaves out a window not yet shown.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        Event_Activate();
}
