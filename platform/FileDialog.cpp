// File dialogs over QFileDialog, answered by a queue while tests run.
#include "platform/FileDialog.h"

#include <QFileDialog>
#include <functional>

#include "platform/AnswerSeam.h"

namespace platform {

namespace {
// Runs Qt's static file and folder pickers through ask(), which opens a picker while the
// AnswerSeam is inactive and otherwise takes the seam's reply. The seam is one function-local
// static, so the queue and the recorded titles are shared by all three getters.
AnswerSeam<QString, QString>& seam() {
    static AnswerSeam<QString, QString> s;
    return s;
}

// The seam's answer when it is active, otherwise the dialog's.
QString ask(const QString& title, const std::function<QString()>& dialog) {
    if (!seam().active)
        return dialog();
    // An empty optional becomes an empty QString, the same value QFileDialog's static functions
    // return on cancel, so callers handle both with one isEmpty() test.
    return seam().ask(title).value_or(QString());
}
} // namespace

namespace FileDialogSeam {
void activate() {
    seam().activate();
}
void deactivate() {
    seam().deactivate();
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
