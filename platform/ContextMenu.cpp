// Contextual menus over QMenu, answered by a queue of item texts while tests run.
#include "platform/ContextMenu.h"

#include <QAction>
#include <QMenu>
#include <deque>

namespace platform {

namespace {
struct SeamState {
    bool active = false;
    std::deque<QString> choices;
    QList<QStringList> shown;
};
SeamState& seam() {
    static SeamState s;
    return s;
}
} // namespace

namespace ContextMenuSeam {
void activate() {
    seam() = SeamState{};
    seam().active = true;
}
void deactivate() {
    seam() = SeamState{};
}
bool active() {
    return seam().active;
}
void queueChoice(const QString& itemText) {
    seam().choices.push_back(itemText);
}
QList<QStringList> shown() {
    return seam().shown;
}
} // namespace ContextMenuSeam

QAction* popUpMenu(QMenu& menu, const QPoint& globalPos) {
    if (!seam().active)
        return menu.exec(globalPos);
    QStringList items;
    for (QAction* a : menu.actions())
        if (!a->isSeparator())
            items << a->text();
    seam().shown << items;
    if (seam().choices.empty())
        return nullptr;
    const QString choice = seam().choices.front();
    seam().choices.pop_front();
    for (QAction* a : menu.actions())
        if (!a->isSeparator() && a->isEnabled() && a->text() == choice)
            return a;
    return nullptr;
}

} // namespace platform
