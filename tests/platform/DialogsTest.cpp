// Tests of the file-dialog seam and of the window frame kinds and settings.
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/FileDialog.h"
#include "platform/WindowFrame.h"

using namespace platform;

namespace {

TEST(DialogsTest, FileDialogSeamAnswersInOrderAndCancelsWhenEmpty) {
    FileDialogSeam::activate();
    FileDialogSeam::queueAnswer("/tmp/in/logo.jpg");
    FileDialogSeam::queueAnswer("/tmp/out/export.csv");
    EXPECT_EQ("/tmp/in/logo.jpg", getOpenFile("Open picture", "Pictures (*.jpg *.png)"));
    EXPECT_EQ("/tmp/out/export.csv", getSaveFile("Export", "export.csv"));
    EXPECT_EQ(QString(), getFolder("Folder"));
    EXPECT_EQ(QStringList({"Open picture", "Export", "Folder"}), FileDialogSeam::shown());
    FileDialogSeam::deactivate();
    EXPECT_FALSE(FileDialogSeam::active());
}

TEST(DialogsTest, FrameKindsGiveTitleBarsButtonsAndFixedSizes) {
    struct Case {
        FrameKind frame;
        bool minimize, resizable;
        Qt::WindowFlags has, hasNot;
    };
    const Case cases[] = {
        {FrameKind::MovableModal, true, false,
         Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint,
         Qt::FramelessWindowHint | Qt::WindowMaximizeButtonHint},
        {FrameKind::ModalDialog, false, false, Qt::Dialog | Qt::FramelessWindowHint, Qt::WindowTitleHint},
        {FrameKind::PlainBox, false, false, Qt::FramelessWindowHint, Qt::WindowTitleHint},
        {FrameKind::Document, false, true, Qt::Window | Qt::WindowCloseButtonHint, Qt::FramelessWindowHint},
    };
    for (const Case& c : cases) {
        QWidget w;
        applyWindowSettings(&w, {.frame = c.frame,
                                 .size = QSize(300, 205),
                                 .minSize = QSize(64, 64),
                                 .resizable = c.resizable,
                                 .minimizeBox = c.minimize});
        SCOPED_TRACE(static_cast<int>(c.frame));
        EXPECT_EQ(c.has, w.windowFlags() & c.has);
        EXPECT_EQ(Qt::WindowFlags(), w.windowFlags() & c.hasNot);
        EXPECT_EQ(QSize(300, 205), w.size());
        EXPECT_EQ(c.resizable ? QSize(64, 64) : QSize(300, 205), w.minimumSize());
    }
}

} // namespace
