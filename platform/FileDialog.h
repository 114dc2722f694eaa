// File dialogs (open a file, save a file, choose a folder), with a seam through which tests
// supply the answers and read the titles that were asked.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// Each returns the chosen path, or an empty text when the user cancels. `filter` takes Qt's
// form ("Pictures (*.jpg *.png);;All files (*)"); an empty folder starts in the last one used.
QString getOpenFile(const QString& title, const QString& filter = QString(),
                    const QString& folder = QString(), QWidget* parent = nullptr);
// `suggested` is the file name (or path) proposed to the user.
QString getSaveFile(const QString& title, const QString& suggested = QString(),
                    const QString& filter = QString(), QWidget* parent = nullptr);
QString getFolder(const QString& title, const QString& folder = QString(), QWidget* parent = nullptr);

// Test seam: while active, no dialog is shown; each call records its title and returns the
// next queued answer (an empty queue answers as a cancel).
namespace FileDialogSeam {
void activate();
void deactivate();
bool active();
void queueAnswer(const QString& path);
// Titles of the dialogs asked since activation, in order.
QStringList shown();
} // namespace FileDialogSeam

} // namespace platform
