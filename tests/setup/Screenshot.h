// Saves a window's picture under the test artifacts folder when one is named (scripts/
// setup-screenshots.sh runs the grabbing tests on a virtual X display).
#pragma once

#include <QDir>
#include <QImage>
#include <QWidget>

namespace screenshot {

// The window as drawn now; kept as name.png when TILLVIK_TEST_ARTIFACTS names a folder.
inline QImage grab(QWidget& window, const QString& name) {
    const QImage image = window.grab().toImage();
    const QString folder = qEnvironmentVariable("TILLVIK_TEST_ARTIFACTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(QDir(folder).filePath(name + ".png"));
    return image;
}

} // namespace screenshot
