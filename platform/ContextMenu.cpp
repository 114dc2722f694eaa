// Contextual menus over QMenu, answered by a queue of item texts while tests run.
#include "platform/ContextMenu.h"

#include <QAction>
#include <QMenu>

#include "platform/AnswerSeam.h"

namespace platform {

namespace {
// Answers are item texts; each menu is recorded by its item texts.
AnswerSeam<QString, QStringList>& seam() {
    static AnswerSeam<QString, QStringList> s;
    return s;
}
} // namespace

namespace ContextMenuSeam {
void activate() {
    seam().activate();
}
void deactivate() {
    seam().deactivate();
}
bool active() {
    return seam().active;
}
void queueChoice(const QString& itemText) {
    seam().answers.push_back(itemText);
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
    const std::optional<QString> choice = seam().ask(items);
    if (!choice)
        return nullptr;
    for (QAction* a : menu.actions())
        if (!a->isSeparator() && a->isEnabled() && a->text() == *choice)
            return a;
    return nullptr;
}

} // namespace platform
