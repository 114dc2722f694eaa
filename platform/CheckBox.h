// The check box of the forms: a caption and a ticked value. Its Action event runs whenever the
// value changes, by a click or from code, and not when code sets the value it already has.
#pragma once

#include <QCheckBox>

#include "platform/ControlEvents.h"

namespace platform {

class CheckBox : public QCheckBox, public ControlEvents {
    Q_OBJECT
  public:
    explicit CheckBox(QWidget* parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool ticked) { setChecked(ticked); }
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

  protected:
    bool event(QEvent* e) override;
};

} // namespace platform
