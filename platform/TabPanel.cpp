// Tab panel: the tab bar follows the shown page and a tab click shows its page.
#include "platform/TabPanel.h"

#include <QTabBar>

#include "platform/SymbolGlyphs.h"

namespace platform {

// Keeps the tab bar and the panel's value in step in both directions. A tab click changes the
// bar's index, and its signal calls setValue(); pageChanged() moves the bar to the value if they
// differ, then raises Change. Code that moves the bar blocks its signals first, so the move does
// not come back as a click.
TabPanel::TabPanel(QWidget* parent) : PagePanel(parent), bar_(new QTabBar(this)) {
    bar_->setExpanding(false);
    bar_->setDrawBase(true);
    bar_->setFocusPolicy(Qt::TabFocus);
    connect(bar_, &QTabBar::currentChanged, this, [this](int tab) {
        // The bar reports -1 when it has no tab left.
        if (tab >= 0)
            setValue(tab);
    });
    layoutBar();
}

void TabPanel::setTabs(const QStringList& captions) {
    // Removing and adding tabs shifts the current index; unblocked, each shift would set the
    // value.
    const QSignalBlocker quiet(bar_);
    while (bar_->count() > 0)
        bar_->removeTab(bar_->count() - 1);
    for (const QString& c : captions)
        bar_->addTab(c);
    setPageCount(static_cast<int>(captions.size()));
    bar_->setCurrentIndex(value());
    layoutBar();
}

QStringList TabPanel::tabs() const {
    QStringList out;
    for (int i = 0; i < bar_->count(); ++i)
        out << bar_->tabText(i);
    return out;
}

QString TabPanel::tabCaption(int tab) const {
    return bar_->tabText(tab);
}

void TabPanel::setTabCaption(int tab, const QString& caption) {
    bar_->setTabText(tab, caption);
    layoutBar();
}

void TabPanel::setSmallTabs(bool on) {
    smallTabs_ = on;
    bar_->setFont(on ? formFont(QString(), 11) : formFont(QString(), 0));
    // A new font changes the bar's size hint, and so its height.
    layoutBar();
}

void TabPanel::resizeEvent(QResizeEvent* e) {
    PagePanel::resizeEvent(e);
    layoutBar();
}

void TabPanel::pageChanged(int) {
    if (bar_->currentIndex() != value()) {
        const QSignalBlocker quiet(bar_);
        bar_->setCurrentIndex(value());
    }
    if (Change)
        Change();
}

void TabPanel::layoutBar() {
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
    // Keeps the tabs above the pages, which cover the same area.
    bar_->raise();
}

} // namespace platform
