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

// Lines appended one by one read back, and count, as the same text appended as text: after a
// line begun by appendText, in other alphabets and beyond the basic plane, and a line longer
// than the view's blocks of storage.
TEST(LineViewTest, AppendedLinesReadAsAppendedText) {
    const QString longLine = QString(600000, QChar(u'ö')) + "end";
    const QList<QPair<QString, QStringList>> cases = {
        {"", {"Smörgåsbord", "", "Ελληνικά  ", "Кириллица", "عربى", "🧣 ull"}},
        {"half", {" line", "", "next"}},
        {"a\n\n", {"b", longLine, "after"}},
    };
    QWidget host;
    for (const auto& [start, lines] : cases) {
        for (const bool lineView : {false, true}) {
            EditField* byText = makeField(&host, lineView);
            EditField* byLine = makeField(&host, lineView);
            byText->appendText(start);
            byLine->appendText(start);
            for (const QString& l : lines) {
                byText->appendText(l + '\n');
                QString copy = l;
                byLine->appendLine(copy);
                copy.fill(QChar('x')); // the caller's copy changes; the view's does not
            }
            byText->appendText("tail");
            byLine->appendText("tail");
            EXPECT_EQ(byLine->text(), byText->text()) << lines.join('|').left(80).toStdString();
            if (lineView) {
                auto* view = byLine->findChild<LineView*>();
                EXPECT_EQ(view->lineCount(), byText->findChild<LineView*>()->lineCount());
                EXPECT_EQ(view->line(view->lineCount() - 1), "tail");
            }
            byLine->setText("x\ny");
            EXPECT_EQ(byLine->text(), "x\ny");
        }
    }
}

TEST(LineViewTest, DragSelectsWholeLinesAndCopyPutsThemOnTheClipboard) {
    QWidget host;
    host.resize(300, 200);
    EditField* f = makeField(&host, true);
    // Filled line by line as a report fills it: the scroll bars follow once the event loop turns.
    QString text;
    for (int i = 0; i < 5000; ++i) {
        const QString line = QStringLiteral("line %1 ").arg(i) + QString(120, QChar('='));
        f->appendLine(line);
        text += line + '\n';
    }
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
