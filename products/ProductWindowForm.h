// Helpers shared by the builders of the product window's form: the register's list box looks,
// edit field rows and the macro that wires a control's event to the window method of the same name.
#pragma once

#include "platform/EditField.h"
#include "platform/FormBuilder.h"
#include "platform/ListBox.h"
#include "products/ProductWindow.h"
#include "register/PosWindowForm_Pages.h"

namespace productform {

using posform::addList;
using posform::ListLook;

// An edit field with a border and focus ring, as every field of the window has.
inline platform::EditField* addField(platform::FormBuilder& b, platform::FormRow row) {
    row.flags |= platform::form::Border | platform::form::FocusRing;
    return b.add<platform::EditField>(row);
}

} // namespace productform

// Wires event Ev of a control variable to ProductWindow::<control>_<Ev>.
#define PW_WIRE(control, Ev)                                                                                 \
    form().on<platform::Event::Ev>(control, QStringLiteral(#control "_" #Ev), this,                          \
                                   &ProductWindow::control##_##Ev)
// The same for a member of the control array `array`, whose handler gets the member first.
#define PW_WIRE_ELEMENT(array, element, Ev)                                                                  \
    form().onElement<platform::Event::Ev>(element, QStringLiteral(#array "_" #Ev), this,                     \
                                          &ProductWindow::array##_##Ev)
