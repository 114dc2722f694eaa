// The page panel of the forms: several pages at one place, one shown at a time, chosen by its
// value counted from 0. Each page is a container for the controls placed on it.
#pragma once

#include <QVector>
#include <QWidget>

#include "platform/ControlEvents.h"

namespace platform {

class PagePanel : public QWidget, public ControlEvents {
    Q_OBJECT
  public:
    explicit PagePanel(QWidget* parent = nullptr);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Adds or removes pages at the end (the controls of removed pages go with them).
    void setPageCount(int count);
    // The page shown, from 0; a value outside the pages is ignored.
    int value() const { return value_; }
    void setValue(int value);
    // The container of page n (from 0), or null.
    QWidget* page(int n) const;
    // The page (from 0) whose container is `w`, or -1.
    int pageOf(const QWidget* w) const;

  signals:
    // The shown page changed to `value`, whoever changed it.
    void valueChanged(int value);

  protected:
    void resizeEvent(QResizeEvent* e) override;
    // Called after the shown page changed from `previous`.
    virtual void pageChanged(int previous) { Q_UNUSED(previous); }

  private:
    QVector<QWidget*> pages_;
    int value_ = 0;
};

} // namespace platform
