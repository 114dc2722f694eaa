// Tests of the line view of a read-only multiline edit field: the text read back as a text edit
// gives it, scrolling over long texts, and whole-line selection by mouse and copy by key.
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/EditField.h"
#include "platform/LineView.h"

using namespace platform;

namespace {

EditField* makeField(QWidget* parent, bool lineView) {
    auto* f = new EditField(parent);
    f->setMultiline(true, true);
    f->setReadOnly(true);
    f->setGeometry(0, 0, 300, 200);
    if (lineView)
        f->setLineView();
    return f;
}

TEST(LineViewTest, TextReadsBackAsTheTextEditGivesIt) {
    const QList<QStringList> cases = {
        {},
        {"one\n"},
        {"one\ntwo\n", "three\n"},
        {"half", " line\n", "\n", "end"},
        {"", "a\n\n\nb\n"},
    };
    QWidget host;
    for (const QStringList& pieces : cases) {
        EditField* plain = makeField(&host, false);
        EditField* lines = makeField(&host, true);
        for (const QString& p : pieces) {
            plain->appendText(p);
            lines->appendText(p);
        }
        EXPECT_EQ(lines->text(), plain->text()) << pieces.join('|').toStdString();
        lines->setText("x\ny");
        EXPECT_EQ(lines->text(), "x\ny");
        lines->setText(QString());
        EXPECT_EQ(lines->text(), "");
    }
}

// Whole lines appended at once read back, and count, as the same lines appended as text.
TEST(LineViewTest, AppendedLinesReadAsAppendedText) {
    const QList<QStringList> cases = {
        {"Smörgåsbord", "", "Ελληνικά  ", "Кириллица", "عربى", "🧣 ull"},
        {""},
        {"pasted\ndescription", "after"},
    };
    QWidget host;
    for (const QStringList& lines : cases) {
        for (const bool lineView : {false, true}) {
            EditField* byText = makeField(&host, lineView);
            EditField* byLines = makeField(&host, lineView);
            byText->appendText("half ");
            byLines->appendText("half ");
            byText->appendText(lines.join('\n') + '\n');
            byLines->appendLines(lines);
            byLines->appendLines({});
            EXPECT_EQ(byLines->text(), byText->text()) << lines.join('|').toStdString();
            if (lineView) {
                EXPECT_EQ(byLines->findChild<LineView*>()->lineCount(), byText->findChild<LineView*>()->lineCount());
            }
        }
    }
}

TEST(LineViewTest, DragSelectsWholeLinesAndCopyPutsThemOnTheClipboard) {
    QWidget host;
    host.resize(300, 200);
    EditField* f = makeField(&host, true);
    QString text;
    for (int i = 0; i < 5000; ++i)
        text += QStringLiteral("line %1 ").arg(i) + QString(120, QChar('=')) + '\n';
    f->appendText(text);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    auto* view = qobject_cast<LineView*>(f->editor());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->lineCount(), 5001);
    EXPECT_GT(view->verticalScrollBar()->maximum(), 4900);
    EXPECT_GT(view->horizontalScrollBar()->maximum(), 0); // long lines scroll sideways
    view->verticalScrollBar()->setValue(10);

    const int pitch = QFontMetrics(view->font()).lineSpacing();
    QWidget* vp = view->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(20, pitch / 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 2 * pitch + pitch / 2), vp->mapToGlobal(QPointF(20, 2 * pitch + pitch / 2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(20, 2 * pitch + pitch / 2));
    EXPECT_EQ(f->selText(), QStringList({QStringLiteral("line 10 ") + QString(120, QChar('=')),
                                         QStringLiteral("line 11 ") + QString(120, QChar('=')),
                                         QStringLiteral("line 12 ") + QString(120, QChar('='))})
                                .join('\n'));
    QApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), f->selText());

    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f->selText(), text);
}

} // namespace
