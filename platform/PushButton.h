// The push button of the forms: a caption and an Action event on click. A default button is
// also pressed by Return or Enter anywhere in its window, a cancel button by Escape. The bevel
// button is a flat variant that takes no keyboard focus.
#pragma once

#include <QPushButton>

#include "platform/ControlEvents.h"

class QShortcut;

namespace platform {

class PushButton : public QPushButton, public ControlEvents {
    Q_OBJECT
  public:
    explicit PushButton(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool isDefaultButton() const { return returnKey_ != nullptr; }
    void setDefaultButton(bool on);
    bool isCancelButton() const { return escapeKey_ != nullptr; }
    void setCancelButton(bool on);
    // Presses the button as a click does (when it is enabled): raises Action.
    void push();

  protected:
    bool event(QEvent* e) override;

  private:
    QShortcut* returnKey_ = nullptr;
    QShortcut* enterKey_ = nullptr;
    QShortcut* escapeKey_ = nullptr;
};

class BevelButton : public PushButton {
    Q_OBJECT
  public:
    explicit BevelButton(QWidget* parent = nullptr);
};

} // namespace platform
