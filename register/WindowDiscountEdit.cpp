// The discount preset editor: its four controls, the accepted entries and the write-back to
// the register's preset button and setting.
#include "register/WindowDiscountEdit.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "common/ModUtil.h"
#include "platform/EditField.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBox.h"
#include "platform/StaticText.h"
#include "register/PosWindow.h"

namespace Prefs = ModAppProperties;

WindowDiscountEdit::WindowDiscountEdit() {
    setObjectName("WindowDiscountEdit");
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Escape closes the box here; the customer panel or sale behind it must not also close.
    keepOwnKey(platform::KeyCodes::Escape);
    auto* surface = new QWidget(this);
    setCentralWidget(surface);
    setFixedSize(230, 81);

    auto* field = new platform::EditField(surface);
    field->setGeometry(20, 39, 180, 22);
    field->setText("0");
    // At most three digits (of any script), as the field's mask allows; any other character,
    // typed or pasted, is refused with a beep, and the note below says what a preset takes.
    field->lineEdit()->setValidator(
        new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,3}"), QRegularExpression::UseUnicodePropertiesOption), field));
    registerControl("EditField1", field);
    auto* type = new platform::StaticText(surface);
    type->setGeometry(20, 17, 172, 20);
    type->setText("Type");
    type->setTextColor(QColor("#4C4C4C"));
    registerControl("StaticText1", type);
    auto* note = new platform::StaticText(surface);
    note->setGeometry(20, 62, 180, 16);
    note->setText("A whole percent from 1 to 100");
    note->setTextSize(10);
    note->setTextColor(QColor("#4C4C4C"));
    registerControl("StaticTextNote", note);
    // After a refused character the note turns red, so that the cashier reads why the box beeped.
    connect(field->lineEdit(), &QLineEdit::inputRejected, note, [note] { note->setTextColor(QColor("#D7514C")); });
    const auto glyph = [&](const char* name, int top, const char* caption) {
        auto* st = new platform::StaticText(surface);
        st->setGeometry(204, top, 20, 20);
        st->setText(caption);
        st->setTextSize(14);
        st->setTextColor(QColor("#4C4C4C"));
        st->setTextAlign(Qt::AlignHCenter);
        registerControl(name, st);
        return st;
    };
    auto* add = glyph("cmdAdd", 39, "+");
    add->setHelpTag("add item");
    auto* exit = glyph("cmdExit", 0, "x");

    field->KeyDown = [this](const QString& k) { return EditField1_KeyDown(k); };
    add->MouseDown = [this](int x, int y) { return cmdAdd_MouseDown(x, y); };
    add->MouseEnter = [this] { cmdAdd_MouseEnter(); };
    add->MouseExit = [this] { cmdAdd_MouseExit(); };
    exit->MouseDown = [this](int x, int y) { return cmdExit_MouseDown(x, y); };
    exit->MouseEnter = [this] { cmdExit_MouseEnter(); };
    exit->MouseExit = [this] { cmdExit_MouseExit(); };
}

platform::EditField* WindowDiscountEdit::entry() const {
    return control<platform::EditField>("EditField1");
}

void WindowDiscountEdit::setDiscountID(int id) {
    discountID = id;
}

void WindowDiscountEdit::updateDiscount() {
    const QString text = entry()->text();
    // A preset is a discount: a number in either decimal convention above 0 and never more than
    // the whole price. A refusal beeps, as the register's other refusals do, and leaves the entry
    // for the cashier to correct.
    const std::optional<double> rate =
        ModUtil::readNumber(text, {.name = "Discount", .kind = ModUtil::NumberKind::Percent});
    const double percent = rate.value_or(0.0);
    if (!rate || !(percent > 0)) {
        platform::beep();
        return;
    }
    if (discountID < 0 || discountID > 5)
        return;
    if (auto* button =
            PosWindow::instance()->control<platform::StaticText>("cmdInvoiceDiscount1", discountID))
        button->setText(QString::number(percent) + "%");
    double* presets[] = {&Prefs::Pref_DiscountPreset_1, &Prefs::Pref_DiscountPreset_2,
                         &Prefs::Pref_DiscountPreset_3, &Prefs::Pref_DiscountPreset_4,
                         &Prefs::Pref_DiscountPreset_5, &Prefs::Pref_DiscountPreset_6};
    *presets[discountID] = percent;
    close();
}

bool WindowDiscountEdit::EditField1_KeyDown(const QString& key) {
    const ushort c = key.isEmpty() ? 0 : key.at(0).unicode();
    if (c == 13 || c == 3)
        updateDiscount();
    else if (c == 27)
        close();
    return false;
}

bool WindowDiscountEdit::cmdAdd_MouseDown(int, int) {
    updateDiscount();
    return false;
}

bool WindowDiscountEdit::cmdExit_MouseDown(int, int) {
    close();
    return false;
}

void WindowDiscountEdit::cmdAdd_MouseEnter() {
    control<platform::StaticText>("cmdAdd")->setUnderline(true);
}
void WindowDiscountEdit::cmdAdd_MouseExit() {
    control<platform::StaticText>("cmdAdd")->setUnderline(false);
}
void WindowDiscountEdit::cmdExit_MouseEnter() {
    control<platform::StaticText>("cmdExit")->setUnderline(true);
}
void WindowDiscountEdit::cmdExit_MouseExit() {
    control<platform::StaticText>("cmdExit")->setUnderline(false);
}

void WindowDiscountEdit::Event_Open() {
    // Every opening starts from the form's "0", whatever the last one left.
    entry()->setText("0");
    Event_Activate();
    entry()->setFocus();
    if (QWidget* editor = entry()->editor())
        editor->setFocus();
    entry()->selectAll();
}

void WindowDiscountEdit::Event_Activate() {
    MenuBarMac::showUnlessFullScreen(this);
}

void WindowDiscountEdit::showEvent(QShowEvent* e) {
    platform::Window::showEvent(e);
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
}

void WindowDiscountEdit::hideEvent(QHideEvent* e) {
    // Minimised, the editor is still open and its restore keeps what was typed.
    if (!e->spontaneous())
        opened_ = false;
    platform::Window::hideEvent(e);
}

void WindowDiscountEdit::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    platform::Window::changeEvent(e);
}
