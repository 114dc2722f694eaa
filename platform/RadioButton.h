// The radio button of the forms. Radio buttons form a group with the others of the same group
// number under the same parent, so one parent can hold several groups; ticking one unticks only
// the others of its group. Its Action event runs whenever it becomes ticked, by a click or from
// code (not when it is already ticked, nor when a neighbour unticks it).
#pragma once

#include <QRadioButton>

#include "platform/ControlEvents.h"

namespace platform {

// All buttons of a group may be unticked (as forms create them); a click only ticks, and code
// may also untick.
class RadioButton : public QRadioButton, public ControlEvents {
    Q_OBJECT
  public:
    explicit RadioButton(QWidget* parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool ticked) { setChecked(ticked); }
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // Group number among the radio buttons of the same parent (0 unless set).
    int group() const { return group_; }
    void setGroup(int group) { group_ = group; }
    // The ticked button of this button's group, or null.
    RadioButton* tickedInGroup() const;

  protected:
    bool event(QEvent* e) override;
    void nextCheckState() override;

  private:
    QList<RadioButton*> groupMembers() const;

    int group_ = 0;
};

} // namespace platform
