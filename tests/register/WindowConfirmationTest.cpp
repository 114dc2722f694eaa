// The confirmation dialog: its answers by button, key and frame, the printing flag, the menu
// bar in full screen and a fresh note for each question.
#include <QMenuBar>
#include <QTest>

#include "platform/FullScreen.h"
#include "platform/StaticText.h"
#include "printing/ModPrinting.h"
#include "register/PosWindowBehaviourFixture.h"
#include "register/WindowConfirmation.h"

namespace {

// Asks questions with WindowConfirmation::ask while a driver on the modal seam acts as the user of
// the open dialog. The answer comes out twice, as the return value and in the register's
// confirmationWindowsResult, and the two must agree. That result, the printing flag and the
// full-screen preference are shared state outside the dialog, so a test sets what it depends on
// before it asks. The driver must be set before each ask, and its action has to end the dialog.
class ConfirmationTest : public PosBehaviourTest {};

TEST_F(ConfirmationTest, AnswersByKeyButtonAndFrame) {
    struct Case {
        const char* what;
        std::function<void(WindowConfirmation*)> act;
        bool answer;
    };
    const Case cases[] = {
        {"Return presses Yes", [](WindowConfirmation* d) { QTest::keyClick(d, Qt::Key_Return); }, true},
        {"Return on the focused Yes",
         [](WindowConfirmation* d) { QTest::keyClick(d->controlWidget("pbYes"), Qt::Key_Return); }, true},
        {"Escape answers No", [](WindowConfirmation* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
        {"No button", [](WindowConfirmation* d) { QTest::mouseClick(d->controlWidget("pbNo"), Qt::LeftButton); },
         false},
        {"Yes button", [](WindowConfirmation* d) { QTest::mouseClick(d->controlWidget("pbYes"), Qt::LeftButton); },
         true},
        {"closed by its frame", [](WindowConfirmation* d) { d->close(); }, false},
    };
    for (const Case& c : cases) {
        // Each case runs with the stored result at true and at false, so a leftover value cannot
        // pass for an answer: Escape after true has to write false.
        for (bool before : {true, false}) {
            pos().confirmationWindowsResult = before;
            // Set on purpose, so that the check after ask shows the flag was cleared during the
            // question.
            ModPrinting::isPrinting = true;
            QString note;
            platform::ModalSeam::setDriver([&](QWidget* w) {
                auto* d = qobject_cast<WindowConfirmation*>(w);
                // A failed ASSERT returns from this lambda only, not from the test.
                ASSERT_NE(d, nullptr);
                note = d->control<platform::StaticText>("stNote")->text();
                // Pressed before the real action: the dialog must stay open and the stored result
                // must keep the value it had before the question.
                QTest::keyClick(d, Qt::Key_X);
                EXPECT_TRUE(d->isVisible()) << "other keys change nothing";
                EXPECT_EQ(pos().confirmationWindowsResult, before);
                c.act(d);
            });
            EXPECT_EQ(WindowConfirmation::ask(QString("Question %1?").arg(c.what)), c.answer) << c.what;
            EXPECT_EQ(pos().confirmationWindowsResult, c.answer) << c.what;
            EXPECT_EQ(note, QString("Question %1?").arg(c.what)) << "a fresh note for each question";
            EXPECT_FALSE(ModPrinting::isPrinting) << c.what;
        }
    }
}

// The dialog is made once and asked again: each question starts with no answer, Yes focused
// and default, whatever the question before ended with.
TEST_F(ConfirmationTest, EachQuestionStartsAfreshInTheSameDialog) {
    std::vector<WindowConfirmation*> dialogs;
    const auto answerWith = [&](const std::function<void(WindowConfirmation*)>& act) {
        // act is copied because the driver runs later, inside ask, when the argument of answerWith
        // is already gone. dialogs outlives the driver's use, so a reference is enough.
        platform::ModalSeam::setDriver([&dialogs, act](QWidget* w) {
            auto* d = qobject_cast<WindowConfirmation*>(w);
            ASSERT_NE(d, nullptr);
            dialogs.push_back(d);
            EXPECT_EQ(d->focusWidget(), d->controlWidget("pbYes"));
            act(d);
        });
    };
    answerWith([](WindowConfirmation* d) {
        // Moves the focus away from Yes, so the next question shows whether it is put back.
        QTest::keyClick(d->controlWidget("pbYes"), Qt::Key_Tab);
        EXPECT_EQ(d->focusWidget(), d->controlWidget("pbNo"));
        QTest::mouseClick(d->controlWidget("pbYes"), Qt::LeftButton);
    });
    EXPECT_TRUE(WindowConfirmation::ask("One?"));
    answerWith([](WindowConfirmation* d) { d->close(); });
    EXPECT_FALSE(WindowConfirmation::ask("Two?")) << "closed by its frame after a Yes";
    // The key goes to the dialog itself and not to a button, so Yes must be the default again
    // after a question that ended in No.
    answerWith([](WindowConfirmation* d) { QTest::keyClick(d, Qt::Key_Return); });
    EXPECT_TRUE(WindowConfirmation::ask("Three?"));
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[0], dialogs[2]) << "one dialog for every question";
}

TEST_F(ConfirmationTest, MenuBarFollowsFullScreenAndTheFormMatches) {
    for (bool full : {false, true}) {
        Prefs::Pref_FullScreen = full;
        bool menuShown = !full;
        platform::ModalSeam::setDriver([&](QWidget* w) {
            auto* d = qobject_cast<WindowConfirmation*>(w);
            menuShown = platform::menuBarVisible(d);
            // The designed size is the content's; the bar comes on top of it.
            EXPECT_EQ(d->centralWidget()->size(), QSize(412, 177));
            EXPECT_EQ(d->size(), QSize(412, 177 + (menuShown ? d->menuWidget()->height() : 0)));
            // Yes ends at 312 + 80 = 392, 20 short of the right edge, and at 137 + 20 = 157, 20
            // above the bottom. No ends at 300, which leaves a gap of 12 between them.
            EXPECT_EQ(d->controlWidget("pbYes")->geometry(), QRect(312, 137, 80, 20));
            EXPECT_EQ(d->controlWidget("pbNo")->geometry(), QRect(220, 137, 80, 20));
            EXPECT_TRUE(d->windowTitle().isEmpty());
            d->pbNo_Action();
        });
        WindowConfirmation::ask("Print Invoice?");
        EXPECT_EQ(menuShown, !full);
    }
    // The preference is static and outlives this test, so it is put back for those that follow.
    Prefs::Pref_FullScreen = false;
}

} // namespace
