// The application-wide key record: real key events fill it, auto-repeat and lost focus are handled.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/KeyCodes.h"
#include "platform/KeyboardState.h"

namespace {

using platform::KeyboardState;
namespace vk = platform::KeyCodes;

void sendKey(QWidget* w, QEvent::Type type, int key, bool autoRepeat = false) {
    QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
}

class KeyboardStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KeyboardState::instance();
        KeyboardState::clear();
    }
    void TearDown() override { KeyboardState::clear(); }
    QLineEdit field;
};

TEST_F(KeyboardStateTest, PolledKeysMapToTheirVirtualCodes) {
    struct Case {
        int qtKey;
        int code;
    };
    for (const Case& c :
         {Case{Qt::Key_F1, 122}, Case{Qt::Key_F2, 120}, Case{Qt::Key_F3, 99}, Case{Qt::Key_F4, 118},
          Case{Qt::Key_Escape, 53}, Case{Qt::Key_Shift, 56}, Case{Qt::Key_A, -1}}) {
        EXPECT_EQ(vk::fromQtKey(c.qtKey), c.code) << c.qtKey;
    }
}

TEST_F(KeyboardStateTest, KeyEventsOnAnyWidgetSetAndClearTheKey) {
    sendKey(&field, QEvent::KeyPress, Qt::Key_F4);
    EXPECT_TRUE(KeyboardState::asyncKeyDown(vk::F4));
    EXPECT_FALSE(KeyboardState::asyncKeyDown(vk::F1));
    // An auto-repeat pair is not a release: the key is still held.
    sendKey(&field, QEvent::KeyRelease, Qt::Key_F4, true);
    EXPECT_TRUE(KeyboardState::asyncKeyDown(vk::F4));
    sendKey(&field, QEvent::KeyRelease, Qt::Key_F4);
    EXPECT_FALSE(KeyboardState::asyncKeyDown(vk::F4));
}

TEST_F(KeyboardStateTest, LosingTheKeyboardForgetsHeldKeys) {
    sendKey(&field, QEvent::KeyPress, Qt::Key_Escape);
    ASSERT_TRUE(KeyboardState::asyncKeyDown(vk::Escape));
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(KeyboardState::asyncKeyDown(vk::Escape));
}

TEST_F(KeyboardStateTest, EachStrokeIsOnePressEvenWhenItsReleaseWentNowhere) {
    QWidget parent;
    auto* inner = new QLineEdit(&parent);
    const auto press = [](QWidget* w, quint64 time) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        e.setTimestamp(time);
        QApplication::sendEvent(w, &e);
    };
    press(inner, 1000);
    EXPECT_TRUE(KeyboardState::takePress(vk::Escape));
    // The same press passed up to the parent is not a second stroke.
    press(&parent, 1000);
    EXPECT_FALSE(KeyboardState::takePress(vk::Escape));
    // The box that press closed was gone before the release, which reached no window: the
    // next stroke still counts, and so does the one after it.
    press(inner, 1450);
    EXPECT_TRUE(KeyboardState::takePress(vk::Escape));
    press(inner, 1900);
    EXPECT_TRUE(KeyboardState::takePress(vk::Escape));
    sendKey(inner, QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_FALSE(KeyboardState::asyncKeyDown(vk::Escape));
}

TEST_F(KeyboardStateTest, AHeldKeyCountsOnceAlsoWhenItsRepeatsComeUnflagged) {
    QWidget parent;
    auto* inner = new QLineEdit(&parent);
    const auto send = [](QWidget* w, QEvent::Type type, quint64 time, int key = Qt::Key_F4) {
        QKeyEvent e(type, key, Qt::NoModifier);
        e.setTimestamp(time);
        QApplication::sendEvent(w, &e);
    };
    int strokes = 0;
    const auto poll = [&strokes] {
        while (KeyboardState::takePress(vk::F4))
            ++strokes;
    };
    // Held: a busy X server hands on its repeat pairs without the flag, release and press of
    // one moment, each passed up to the parent too.
    send(inner, QEvent::KeyPress, 5000);
    send(&parent, QEvent::KeyPress, 5000);
    poll();
    for (quint64 t = 5500; t <= 6000; t += 33) {
        send(inner, QEvent::KeyRelease, t);
        send(&parent, QEvent::KeyRelease, t);
        send(inner, QEvent::KeyPress, t);
        send(&parent, QEvent::KeyPress, t);
        EXPECT_TRUE(KeyboardState::asyncKeyDown(vk::F4)) << t;
        poll();
    }
    send(inner, QEvent::KeyRelease, 6100);
    EXPECT_FALSE(KeyboardState::asyncKeyDown(vk::F4));
    poll();
    EXPECT_EQ(strokes, 1) << "held down for a second, one stroke";

    // Three strokes of their own, fast ones between two polls, each count.
    send(inner, QEvent::KeyPress, 6140);
    send(inner, QEvent::KeyRelease, 6180);
    send(inner, QEvent::KeyPress, 6181);
    send(inner, QEvent::KeyRelease, 6220);
    send(inner, QEvent::KeyPress, 6250);
    send(inner, QEvent::KeyRelease, 6280);
    poll();
    EXPECT_EQ(strokes, 4);

    // Escape held on a message: its first press is the box's, and the repeats that reach the
    // window behind it once the box is gone are no strokes of their own.
    QMessageBox message(QMessageBox::Warning, "Tillvik", "Please enter the customer's first or last name.");
    message.show();
    send(&message, QEvent::KeyPress, 7000, Qt::Key_Escape);
    message.hide();
    for (quint64 t = 7500; t <= 7800; t += 33) {
        send(inner, QEvent::KeyRelease, t, Qt::Key_Escape);
        send(inner, QEvent::KeyPress, t, Qt::Key_Escape);
    }
    send(inner, QEvent::KeyRelease, 7900, Qt::Key_Escape);
    EXPECT_FALSE(KeyboardState::takePress(vk::Escape)) << "the message's Escape reached the window behind it";
}

// Keys typed as the test toolkit types them: a press, its release and another press between
// two polls are two strokes, and the second, then held down with auto-repeat past several
// polls, stays one.
TEST_F(KeyboardStateTest, EveryStrokeBetweenTwoPollsCountsAndAHeldKeyOnce) {
    QTest::keyClick(&field, Qt::Key_F4);
    QTest::keyPress(&field, Qt::Key_F4);
    EXPECT_TRUE(KeyboardState::takePress(vk::F4));
    EXPECT_TRUE(KeyboardState::takePress(vk::F4)) << "the second stroke was merged into the first";
    for (int i = 0; i < 4; ++i) {
        sendKey(&field, QEvent::KeyRelease, Qt::Key_F4, true);
        sendKey(&field, QEvent::KeyPress, Qt::Key_F4, true);
        EXPECT_FALSE(KeyboardState::takePress(vk::F4)) << "auto-repeat " << i;
    }
    QTest::keyRelease(&field, Qt::Key_F4);
    EXPECT_FALSE(KeyboardState::takePress(vk::F4));
    EXPECT_FALSE(KeyboardState::takePress(vk::Escape)) << "no other key was struck";
}

TEST_F(KeyboardStateTest, SeamSetsKeysDirectly) {
    KeyboardState::setKeyDown(vk::F2, true);
    EXPECT_TRUE(KeyboardState::asyncKeyDown(vk::F2));
    KeyboardState::setKeyDown(vk::F2, false);
    EXPECT_FALSE(KeyboardState::asyncKeyDown(vk::F2));
}

} // namespace
