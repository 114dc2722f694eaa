// The application-wide key record: real key events fill it, auto-repeat and lost focus are handled.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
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

TEST_F(KeyboardStateTest, SeamSetsKeysDirectly) {
    KeyboardState::setKeyDown(vk::F2, true);
    EXPECT_TRUE(KeyboardState::asyncKeyDown(vk::F2));
    KeyboardState::setKeyDown(vk::F2, false);
    EXPECT_FALSE(KeyboardState::asyncKeyDown(vk::F2));
}

} // namespace
