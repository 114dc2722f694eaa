// The register window's activation, its own key event, the close rule and closing, which ends
// the program.
#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "model/Product.h"
#include "platform/EditField.h"
#include "register/PosWindow_Behaviour.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

void PosWindow::Event_Activate() {
    setControlText(*this, "StaticTextPaymentCustom", Prefs::Pref_CustomPaymentMethod);
    setControlText(*this, "StaticTextPaymentCustom2", Prefs::Pref_CustomPaymentMethod2);
    // While nobody is logged in the search field is hidden and disabled; the focus then stays
    // on the login field. The focus comes back with the window, as the toolkit gives it back: a
    // search the cashier left keeps its text, caret and selection (its focus handler runs only
    // when the focus enters it from another control).
    auto* search = control<platform::EditField>("EditFieldSearchTerm");
    if (!search || !search->isVisible() || !search->isEnabled())
        return;
    QWidget* editor = search->editor() ? search->editor() : search;
    editor->setFocus(Qt::ActiveWindowFocusReason);
}

// The function keys and Escape are polled by the keyboard monitor, not taken here.
bool PosWindow::Event_KeyDown(const QString&) {
    return false;
}

bool PosWindow::Event_CancelClose(bool) {
    // Once anybody has logged in, only a manager may end the program when the shop asks so.
    return hasLoggedIn && Prefs::Pref_ManagerQuitProgram && Prefs::UserLevel < 1;
}

void PosWindow::Event_Close() {
    // Ends a pending size/colour choice as cancelled, so no line is added behind our back.
    if (sellingProduct)
        sellingProduct->sizeColorCancelled = true;
    if (Prefs::isPosLogin)
        logout();
    savePOSSetting();
    // The application's own close (user event 12, the database closed) follows; closing the
    // other windows through the quit command is a no-op for the register itself, which is
    // already closing.
    MenuBarMac::quitApplication();
}
