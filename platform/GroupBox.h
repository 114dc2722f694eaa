// The group box of the forms: a frame with an optional caption that holds other controls.
#pragma once

#include <QGroupBox>

#include "platform/ControlEvents.h"

namespace platform {

class GroupBox : public QGroupBox, public ControlEvents {
    Q_OBJECT
  public:
    explicit GroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}

    QString caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
};

} // namespace platform
