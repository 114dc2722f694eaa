// The product form's fields as the user works in them: the focus ring of the product info
// fields (Return, Enter, Tab; Shift goes back), the money-key filter, the duplicate-code mark,
// edit tracking, and the option tab's boxes that switch their fields on and off.
#include <QGuiApplication>

#include "common/ModUtil.h"
#include "platform/CaseFold.h"
#include "platform/ComboBox.h"
#include "platform/EditField.h"
#include "platform/KeyCodes.h"
#include "platform/KeyboardState.h"
#include "platform/StaticText.h"
#include "products/ProductWindow.h"

namespace {

// Only the first character counts: 13 is Return, 3 Enter and 9 Tab. An empty key becomes 0 and is
// no navigation key.
bool isNavigationKey(const QString& key) {
    const ushort c = key.isEmpty() ? 0 : key.at(0).unicode();
    return c == 13 || c == 3 || c == 9;
}

// Either source is enough: the platform's key state or the modifiers Qt reports at this moment.
bool shiftDown() {
    return platform::KeyboardState::asyncKeyDown(platform::KeyCodes::Shift) ||
           (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

// One field of the ring: where a forward and a backward move go, and whether the target's
// caret is put after its text.
struct RingStep {
    const char* field;
    const char* forward;
    const char* backward;
    // Read for backward moves only. A forward move decides by the target's name instead, in
    // moveInRing.
    bool caretBackward;
};

// Each name must be spelled exactly as the control's name and as the string its handler passes to
// moveInRing. A new field needs a row of its own and a change in the rows of both neighbours, or
// the ring passes it by.
const RingStep kRing[] = {
    {"textProductCode", "textDescription", "ComboBoxCustomize1", false},
    {"textDescription", "textBarcode", "textProductCode", true},
    {"textBarcode", "textCost", "textDescription", true},
    {"textCost", "textSellingPrice", "textBarcode", true},
    {"textSellingPrice", "ComboBoxColor", "textBarcode", true},
    {"ComboBoxColor", "ComboBoxSize", "textSellingPrice", false},
    {"ComboBoxSize", "ComboBoxCustomize2", "ComboBoxColor", false},
    {"ComboBoxCustomize2", "ComboBoxCustomize5", "ComboBoxSize", false},
    {"ComboBoxCustomize5", "ComboBoxFamily", "ComboBoxCustomize2", false},
    {"ComboBoxFamily", "ComboBoxCategory", "ComboBoxCustomize5", false},
    {"ComboBoxCategory", "ComboBoxCustomize1", "ComboBoxFamily", false},
    {"ComboBoxCustomize1", "textProductCode", "ComboBoxCategory", false},
};

} // namespace

// A greyed form holds no product, so input there sets no flag. isEditing is what later makes
// askToSaveCurrentProduct ask its question.
void ProductWindow::markEdited() {
    if (formOpen())
        isEditing = true;
}

// Always returns false, so a handler can return this call directly: the edit is noted and the key
// or press still reaches the control.
bool ProductWindow::markEditing() {
    markEdited();
    return false;
}

// True keeps a refused key out of the field, and since nothing changes then, it returns before the
// edit is marked.
bool ProductWindow::moneyKey(const QString& key) {
    if (ModUtil::refuseNonCurrencyKey(key))
        return true;
    // Escape closes the window; it changes nothing in the field.
    if (key != QStringLiteral("\x1b"))
        markEdited();
    return false;
}

// Returns true on every path, so the navigation key is used up even when the field has no row or
// the target control is missing; the focus then stays where it is.
bool ProductWindow::moveInRing(const char* from) {
    const bool back = shiftDown();
    for (const RingStep& step : kRing) {
        if (qstrcmp(step.field, from) != 0)
            continue;
        const char* target = back ? step.backward : step.forward;
        QWidget* w = controlWidget(target);
        if (!w)
            return true;
        w->setFocus(Qt::OtherFocusReason);
        // Return in textDescription leads to textBarcode, whose name starts with "text", so its
        // caret is placed. Shift+Return in ComboBoxColor leads to textSellingPrice, but that row
        // says false and the caret is left alone.
        const bool caret = back ? step.caretBackward : qstrncmp(target, "text", 4) == 0;
        // A selection of length 0 starting at the text's length is a bare caret after the last
        // character. For a combo box the cast gives null and nothing is placed.
        if (auto* ef = qobject_cast<platform::EditField*>(w); ef && caret)
            ef->setSelection(static_cast<int>(ef->text().size()), 0);
        return true;
    }
    return true;
}

// Shows or clears the duplicate mark for the code as it now stands. A code whose nameKey is empty
// is never looked up and clears the mark, and a missing field counts as an empty code.
void ProductWindow::checkProductCode() {
    auto* field = editField("textProductCode");
    const QString code = field ? field->text() : QString();
    if (platform::nameKey(code).isEmpty()) {
        setControlVisible("stProductCodeError", false);
        return;
    }
    setControlVisible("stProductCodeError", isProductCodeExist(code));
}

// ---- identity fields ----

bool ProductWindow::textProductCode_KeyDown(const QString& key) {
    if (!isNavigationKey(key))
        return markEditing();
    // Shift is read before the focus moves, since the user may release it meanwhile. The check can
    // follow the move because checkProductCode finds the field by name, not by focus.
    const bool forward = !shiftDown();
    moveInRing("textProductCode");
    if (forward)
        checkProductCode();
    return true;
}

// Covers leaving the field by mouse as well, where no navigation key runs the check.
void ProductWindow::textProductCode_LostFocus() {
    checkProductCode();
}

void ProductWindow::textProductCode_GotFocus() {
    checkProductCode();
}

// Moving through the ring is no edit; any other key marks one and goes on to the field.
bool ProductWindow::textDescription_KeyDown(const QString& key) {
    return isNavigationKey(key) ? moveInRing("textDescription") : markEditing();
}

bool ProductWindow::textBarcode_KeyDown(const QString& key) {
    return isNavigationKey(key) ? moveInRing("textBarcode") : markEditing();
}

// The update comes before the move because it may rewrite textSellingPrice with its cents, and
// moveInRing then puts the caret after that text. In the other order the caret would be placed by
// the old length. A backward move recalculates nothing.
bool ProductWindow::textCost_KeyDown(const QString& key) {
    if (!isNavigationKey(key))
        return moneyKey(key);
    if (!shiftDown())
        updateTaxedPriceAndProfits();
    return moveInRing("textCost");
}

// Return, Enter or Tab refreshes the margin and taxed price before the focus goes on to
// ComboBoxColor, while Shift goes back without recalculating.
bool ProductWindow::textSellingPrice_KeyDown(const QString& key) {
    if (!isNavigationKey(key))
        return moneyKey(key);
    if (!shiftDown())
        updateTaxedPriceAndProfits();
    return moveInRing("textSellingPrice");
}

// ---- combo boxes: every key and change is an edit ----

#define PRODUCT_COMBO_HANDLERS(Combo)                                                                        \
    bool ProductWindow::Combo##_KeyDown(const QString& key) {                                                \
        markEdited();                                                                                        \
        return isNavigationKey(key) ? moveInRing(#Combo) : false;                                            \
    }                                                                                                        \
    void ProductWindow::Combo##_Change() {                                                                   \
        if (!fillingForm_)                                                                                   \
            markEdited();                                                                                    \
    }
// The press takes the focus explicitly, then returns false so that the combo still handles it. The
// argument serves as both method prefix and control name, so the two must match.
#define PRODUCT_COMBO_MOUSEDOWN(Combo)                                                                       \
    bool ProductWindow::Combo##_MouseDown(int, int) {                                                        \
        if (QWidget* w = controlWidget(#Combo))                                                              \
            w->setFocus(Qt::MouseFocusReason);                                                               \
        return false;                                                                                        \
    }

// The Change handlers generated here stay quiet while fillingForm_ is set. Without that,
// fillProductFields putting a stored colour into the combo would count as the user's edit.
// ComboBoxColor gets no press handler below, unlike the other six.
PRODUCT_COMBO_HANDLERS(ComboBoxColor)
PRODUCT_COMBO_HANDLERS(ComboBoxSize)
PRODUCT_COMBO_HANDLERS(ComboBoxCustomize2)
PRODUCT_COMBO_HANDLERS(ComboBoxCustomize5)
PRODUCT_COMBO_HANDLERS(ComboBoxFamily)
PRODUCT_COMBO_HANDLERS(ComboBoxCategory)
PRODUCT_COMBO_HANDLERS(ComboBoxCustomize1)
PRODUCT_COMBO_MOUSEDOWN(ComboBoxSize)
PRODUCT_COMBO_MOUSEDOWN(ComboBoxCustomize2)
PRODUCT_COMBO_MOUSEDOWN(ComboBoxCustomize5)
PRODUCT_COMBO_MOUSEDOWN(ComboBoxFamily)
PRODUCT_COMBO_MOUSEDOWN(ComboBoxCategory)
PRODUCT_COMBO_MOUSEDOWN(ComboBoxCustomize1)

// ---- option tab ----

bool ProductWindow::CheckBoxDiscountable_MouseDown(int, int) {
    // The edit is marked on the press, not in the box's Action method, because followOptionBoxes
    // also calls the Action methods when code fills or clears the form.
    return markEditing();
}
bool ProductWindow::CheckBoxAllowMarkDown_MouseDown(int, int) {
    return markEditing();
}
bool ProductWindow::CheckBoxAllowMarkUp_MouseDown(int, int) {
    return markEditing();
}
bool ProductWindow::CheckBoxIsConsignment_MouseDown(int, int) {
    return markEditing();
}
bool ProductWindow::CheckBoxWatchList_MouseDown(int, int) {
    return markEditing();
}
bool ProductWindow::CheckBoxInventoried_MouseDown(int, int) {
    return markEditing();
}
bool ProductWindow::CheckBoxDiscontinued_MouseDown(int, int) {
    return markEditing();
}
bool ProductWindow::cbTax1Exempt_MouseDown(int, int) {
    return markEditing();
}
bool ProductWindow::cbTax2Exempt_MouseDown(int, int) {
    return markEditing();
}
bool ProductWindow::cbDeleted_MouseDown(int, int) {
    return markEditing();
}

// Only enables or greys the controls to match the box; the number typed in the field stays.
// followOptionBoxes relies on this after setting the boxes in code, so nothing here may mark an
// edit.
void ProductWindow::CheckBoxDiscountable_Action() {
    const bool on = checked("CheckBoxDiscountable");
    setControlEnabled("StaticTextMaxDiscRate", on);
    setControlEnabled("EditFieldMaxDiscountRate", on);
}
void ProductWindow::CheckBoxAllowMarkDown_Action() {
    const bool on = checked("CheckBoxAllowMarkDown");
    setControlEnabled("StaticTextMaxMarkDownValue", on);
    setControlEnabled("EditFieldMaxMarkDownValue", on);
}
void ProductWindow::CheckBoxAllowMarkUp_Action() {
    const bool on = checked("CheckBoxAllowMarkUp");
    setControlEnabled("StaticTextMaxMarkUpValue", on);
    setControlEnabled("EditFieldMaxMarkUpValue", on);
}
void ProductWindow::CheckBoxIsConsignment_Action() {
    const bool on = checked("CheckBoxIsConsignment");
    setControlEnabled("StaticTextConsignerShare", on);
    setControlEnabled("EditFieldConsignerShare", on);
}
// Switches the level field alone; unlike the four boxes above, no label follows it.
void ProductWindow::CheckBoxWatchList_Action() {
    setControlEnabled("EditFieldWatchListLevel", checked("CheckBoxWatchList"));
}

// The option tab's number fields are not in kRing, so their handlers pass every key to moneyKey,
// with no test for Return or Tab.
bool ProductWindow::EditFieldMaxDiscountRate_KeyDown(const QString& key) {
    return moneyKey(key);
}
bool ProductWindow::EditFieldMaxMarkDownValue_KeyDown(const QString& key) {
    return moneyKey(key);
}
bool ProductWindow::EditFieldMaxMarkUpValue_KeyDown(const QString& key) {
    return moneyKey(key);
}
bool ProductWindow::EditFieldConsignerShare_KeyDown(const QString& key) {
    return moneyKey(key);
}
bool ProductWindow::EditFieldWatchListLevel_KeyDown(const QString& key) {
    return moneyKey(key);
}
