// Tests of the file-dialog seam, the window frame kinds and settings, and the width of real
// message boxes.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/FileDialog.h"
#include "platform/LayoutStyle.h"
#include "platform/MessageBox.h"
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

// Real boxes, answered by a click on their button: however short the text, the frame has
// room for the whole title; a long text keeps the box as wide as the text needs.
// A window with a menu bar, shown again and again as the register's question is, has its bar
// and contents in place as it shows, and leaves nothing for a later turn of the event loop:
// the platform's style moved them through an animation object made at each showing.
TEST(DialogsTest, AWindowIsLaidOutAtOnceEachTimeItShows) {
    settleLayoutsAtOnce();
    QMainWindow w;
    w.setMenuBar(new QMenuBar(&w));
    w.menuBar()->addMenu("&File");
    w.setCentralWidget(new QLabel("Bekräfta köpet?", &w));
    w.setFixedSize(412, 177);
    for (int showing = 0; showing < 3; ++showing) {
        w.show();
        const QRect bar = w.menuBar()->geometry();
        const QRect central = w.centralWidget()->geometry();
        EXPECT_EQ(bar.width(), 412) << showing;
        EXPECT_GT(bar.height(), 0) << showing;
        EXPECT_EQ(central, QRect(0, bar.bottom() + 1, 412, 177 - bar.height())) << showing;
        EXPECT_TRUE(w.findChildren<QPropertyAnimation*>().isEmpty()) << showing;
        w.close();
    }
}

TEST(DialogsTest, MessageBoxIsWideEnoughForItsTitle) {
    struct Case {
        QString text;
        const char* title; // empty: the program's name
        int buttons;
        QMessageBox::StandardButton click;
        int answer;
    };
    const QString longText = QString("Kunden har fortfarande en öppen faktura. ").repeated(8);
    const Case cases[] = {
        {"OK", "", 0, QMessageBox::Ok, MsgOK},
        {"Company Saved", "", 0, QMessageBox::Ok, MsgOK},
        {"Ta bort?", "Tillvik – Kundregister och tillgodohavanden", 36, QMessageBox::No, MsgNo},
        {QString::fromUtf8("حذف؟"), "", 4, QMessageBox::Yes, MsgYes},
        {longText, "", 0, QMessageBox::Ok, MsgOK},
    };
    MessageBoxSeam::deactivate();
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    for (const Case& c : cases) {
        const QString title = *c.title ? QString::fromUtf8(c.title) : QStringLiteral("Tillvik");
        SCOPED_TRACE((title + " / " + c.text.left(20)).toStdString());
        // Icon and three buttons at the least, beside the whole title.
        EXPECT_GE(titleBarWidth(title), QFontMetrics(titleFont).horizontalAdvance(title) + 4 * bar);
        int width = 0;
        QString shownTitle;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            shownTitle = box->windowTitle();
            QTest::mouseClick(box->button(c.click), Qt::LeftButton);
        });
        EXPECT_EQ(msgBox(c.text, c.buttons, QString::fromUtf8(c.title)), c.answer);
        EXPECT_EQ(shownTitle, title);
        EXPECT_GE(width, titleBarWidth(title));
        if (c.text == longText) {
            EXPECT_GT(width, titleBarWidth(title)) << "the text sets the width";
        }
    }
}

} // namespace
