// Modal showing: the nested wait ends however the window goes away, and the test seam drives it.
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/Modal.h"
#include "platform/OneInstance.h"
#include "support/ModalSteps.h"

namespace {

// A one-instance box that deletes itself when it closes, as the small boxes of the back office do.
class SelfDeletingBox : public platform::Window, public platform::OneInstance<SelfDeletingBox> {
  public:
    SelfDeletingBox() { setAttribute(Qt::WA_DeleteOnClose); }
    bool refuse = false;

  protected:
    void closeEvent(QCloseEvent* e) override {
        if (refuse)
            e->ignore();
        else
            platform::Window::closeEvent(e);
    }
};

TEST(ModalTest, WaitEndsWhenTheWindowIsHiddenClosedOrDeleted) {
    platform::ModalSeam::deactivate();
    enum class End { Hide, Close, Delete };
    for (End end : {End::Hide, End::Close, End::Delete}) {
        auto* window = new QWidget();
        QPointer<QWidget> guard(window);
        QTimer::singleShot(0, window, [window, end] {
            if (end == End::Hide)
                window->hide();
            else if (end == End::Close)
                window->close();
            else
                window->deleteLater();
        });
        platform::showModal(window);
        if (guard) {
            EXPECT_FALSE(guard->isVisible());
            EXPECT_EQ(guard->windowModality(), Qt::ApplicationModal);
        }
        delete guard.data();
    }
}

// A box closed for good is not handed out again while its deletion is pending: the next
// showing gets a fresh box, whose wait ends at its own answer, not at the old box's deletion.
TEST(ModalTest, AOneInstanceBoxClosedForGoodIsNeverShownAgain) {
    platform::ModalSeam::deactivate();
    SelfDeletingBox* first = SelfDeletingBox::instance();
    // Answered from inside its wait, as a user closes a box: a refused close keeps it, the
    // next one ends it for good.
    QTimer::singleShot(0, first, [first] {
        first->refuse = true;
        first->close();
        EXPECT_EQ(SelfDeletingBox::instance(), first) << "a refused close keeps the box";
        first->refuse = false;
        first->close();
    });
    platform::showModal(first);
    QPointer<SelfDeletingBox> old(first);
    ASSERT_TRUE(old) << "its deletion is still pending";
    EXPECT_FALSE(SelfDeletingBox::exists());
    SelfDeletingBox* second = SelfDeletingBox::instance();
    EXPECT_NE(second, first);
    EXPECT_TRUE(SelfDeletingBox::exists());

    // The answer comes once the old box is gone; a last resort keeps a failure from hanging.
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, second, [&] {
        if (!old) {
            answered = true;
            second->close();
        }
    });
    poll.start(5);
    QTimer::singleShot(10000, second, [second] { second->close(); });
    QPointer<SelfDeletingBox> shown(second);
    platform::showModal(second);
    EXPECT_TRUE(answered) << "the wait ended before the box was answered";
    EXPECT_FALSE(old);
    SelfDeletingBox::destroyInstance();
    delete shown.data();
}

// A box minimised and restored is still waited for, and its wait ends at its answer. The window it
// was opened over then has the keys again in the control that had them, wherever the user went
// meanwhile (another program's window took them, and went away).
TEST(ModalTest, AMinimisedBoxIsWaitedForAndTheWindowUnderItTakesTheKeysBack) {
    platform::ModalSeam::deactivate();
    QWidget under;
    new QLineEdit(&under); // first in the focus chain, where a window entered anew starts
    auto* second = new QLineEdit(&under);
    second->move(0, 40);
    under.show();
    under.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&under));
    second->setFocus(Qt::MouseFocusReason);
    QWidget box;
    auto* typed = new QLineEdit(&box);
    AnotherProgram other;
    bool answered = false;
    ModalSteps steps({
        [&] { QTest::keyClicks(typed, "Åsa 12"); },
        [&] { box.setWindowState(Qt::WindowMinimized); },
        [&] { box.setWindowState(Qt::WindowNoState); },
        [&] { other.visit(); },
        [&] {
            answered = true;
            box.close();
        },
    });
    platform::showModal(&box, &under);
    EXPECT_EQ(steps.done(), steps.count());
    EXPECT_TRUE(answered) << "the wait ended before the box was answered";
    EXPECT_EQ(typed->text(), "Åsa 12");
    EXPECT_TRUE(QTest::qWaitForWindowActive(&under));
    EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST(ModalTest, SeamDriverGetsTheShownWindowAndLeftoversAreClosed) {
    QWidget parent;
    QDialog dialog;
    dialog.setObjectName("DialogUnderTest");
    auto* field = new QLineEdit(&dialog);
    bool sawVisible = false;
    platform::ModalSeam::activate([&](QWidget* w) {
        sawVisible = w->isVisible();
        field->setText("typed");
    });
    platform::showModal(&dialog, &parent);
    EXPECT_TRUE(sawVisible);
    EXPECT_EQ(field->text(), "typed");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(platform::ModalSeam::shown(), QStringList{"DialogUnderTest"});
    platform::ModalSeam::deactivate();
}

} // namespace
