// Page panel: one container per page, only the current one visible.
#include "platform/PagePanel.h"

namespace platform {

// Stacks one container widget per page in the same rectangle and shows only the one whose index
// equals the current value. The count never drops below one, and a change of value runs the
// virtual hook before the signal.
PagePanel::PagePanel(QWidget* parent) : QWidget(parent) {
    setPageCount(1);
}

void PagePanel::setPageCount(int count) {
    if (count < 1)
        count = 1;
    while (pageCount() < count) {
        auto* p = new QWidget(this);
        p->setObjectName(QStringLiteral("page%1").arg(pageCount()));
        p->setGeometry(rect());
        // The page is not in the list yet, so the count is still its own index.
        p->setVisible(pageCount() == value_);
        pages_.push_back(p);
    }
    while (pageCount() > count)
        delete pages_.takeLast();
    // The old page is already deleted: cutting 5 pages to 2 while 4 shows passes previous 4, for
    // which page() gives null.
    if (value_ >= count)
        setValue(count - 1);
}

void PagePanel::setValue(int value) {
    if (value < 0 || value >= pageCount())
        return;
    const int previous = value_;
    value_ = value;
    for (int i = 0; i < pageCount(); ++i)
        pages_[i]->setVisible(i == value_);
    if (previous != value_) {
        pageChanged(previous);
        emit valueChanged(value_);
    }
}

QWidget* PagePanel::page(int n) const {
    return n >= 0 && n < pageCount() ? pages_[n] : nullptr;
}

int PagePanel::pageOf(const QWidget* w) const {
    for (int i = 0; i < pageCount(); ++i)
        if (pages_[i] == w)
            return i;
    return -1;
}

void PagePanel::resizeEvent(QResizeEvent*) {
    for (QWidget* p : pages_)
        p->setGeometry(rect());
}

} // namespace platform
