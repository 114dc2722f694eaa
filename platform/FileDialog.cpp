// File dialogs over QFileDialog, answered by a queue while tests run.
#include "platform/FileDialog.h"

#include <QFileDialog>
#include <deque>
#include <functional>

namespace platform {

namespace {
struct SeamState {
    bool active = false;
    std::deque<QString> answers;
    QStringList shown;
};
SeamState& seam() {
    static SeamState s;
    return s;
}

// The seam's answer when it is active, otherwise the dialog's.
QString ask(const QString& title, const std::function<QString()>& dialog) {
    if (!seam().active)
        return dialog();
    seam().shown << title;
    if (seam().answers.empty())
        return QString();
    QString a = seam().answers.front();
    seam().answers.pop_front();
    return a;
}
} // namespace

namespace FileDialogSeam {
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
void queueAnswer(const QString& path) {
    seam().answers.push_back(path);
}
QStringList shown() {
    return seam().shown;
}
} // namespace FileDialogSeam

QString getOpenFile(const QString& title, const QString& filter, const QString& folder, QWidget* parent) {
    return ask(title, [&] { return QFileDialog::getOpenFileName(parent, title, folder, filter); });
}

QString getSaveFile(const QString& title, const QString& suggested, const QString& filter, QWidget* parent) {
    return ask(title, [&] { return QFileDialog::getSaveFileName(parent, title, suggested, filter); });
}

QString getFolder(const QString& title, const QString& folder, QWidget* parent) {
    return ask(title, [&] { return QFileDialog::getExistingDirectory(parent, title, folder); });
}

} // namespace platform
