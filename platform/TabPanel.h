// The tab panel of the forms: a page panel with a row of tabs over its pages. The user picks a
// page by its tab; the value (from 0) is also set from code, and every change of page raises
// the Change event.
#pragma once

#include <QStringList>

#include "platform/PagePanel.h"

class QTabBar;

namespace platform {

// The pages cover the whole panel, tabs included, so controls are placed on a page in the
// panel's own coordinates (the form's rows put them below the tabs); the tabs stay on top.
class TabPanel : public PagePanel {
    Q_OBJECT
  public:
    explicit TabPanel(QWidget* parent = nullptr);

    // One page per caption (pages beyond them go, with their controls).
    void setTabs(const QStringList& captions);
    QStringList tabs() const;
    QString tabCaption(int tab) const;
    void setTabCaption(int tab, const QString& caption);
    // Small tabs: the tab captions in a smaller font.
    void setSmallTabs(bool on);
    bool smallTabs() const { return smallTabs_; }
    QTabBar* tabBar() const { return bar_; }

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void pageChanged(int previous) override;

  private:
    void layoutBar();

    QTabBar* bar_;
    bool smallTabs_ = false;
};

} // namespace platform
