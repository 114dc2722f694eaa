// GotFocus and LostFocus follow a person moving the focus between controls, not the focus
// stepping aside to a menu or another window and coming back; a window shown again is entered
// anew, and a field left for good while the focus was aside hears LostFocus then.
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "FormWindow.h"
#include "platform/EditField.h"

using namespace platform;

namespace {

class FocusReturnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        a = new EditField(w.surface);
        a->setGeometry(10, 10, 200, 24);
        a->setText("Åsa");
        b = new EditField(w.surface);
        b->setGeometry(10, 50, 200, 24);
        for (auto [field, name] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
            const QString n = name;
            field->GotFocus = [this, n] { heard << "got " + n; };
            field->LostFocus = [this, n] { heard << "lost " + n; };
        }
        other.resize(100, 60);
    }
    void TearDown() override {
        other.close();
        w.close();
    }
    static void activate(QWidget* window) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    platform_test::FormWindow w;
    QWidget other;
    EditField* a = nullptr;
    EditField* b = nullptr;
    QStringList heard;
};

TEST_F(FocusReturnTest, OnlyMovesBetweenControlsAreHeard) {
    a->setFocus();
    activate(&w);
    EXPECT_EQ(heard, QStringList{"got a"}) << "the window's first focus enters the field";

    heard.clear();
    QMenu menu;
    menu.addAction("Paste");
    menu.popup(w.mapToGlobal(QPoint(20, 20)));
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    menu.close();
    EXPECT_EQ(QApplication::focusWidget(), a->editor());
    activate(&other);
    activate(&w);
    EXPECT_EQ(heard, QStringList()) << "a menu and another window only step aside";

    QTest::keyClick(a->editor(), Qt::Key_Tab);
    EXPECT_EQ(heard, (QStringList{"lost a", "got b"}));

    // Left for good while aside: the program moves the focus on while another window is in
    // front; the field hears it left once the window is back.
    heard.clear();
    activate(&other);
    a->setFocus();
    activate(&w);
    EXPECT_TRUE(heard.contains("lost b")) << heard.join(", ").toStdString();
    EXPECT_TRUE(heard.contains("got a")) << heard.join(", ").toStdString();
    EXPECT_EQ(heard.size(), 2) << heard.join(", ").toStdString();

    // A window closed and shown again is entered anew.
    heard.clear();
    w.hide();
    activate(&other);
    activate(&w);
    EXPECT_EQ(heard, (QStringList{"lost a", "got a"}));

    // Minimised (its field stepped aside to another window) and restored, it is only come back to.
    heard.clear();
    activate(&other);
    w.setWindowState(Qt::WindowMinimized);
    w.setWindowState(Qt::WindowNoState);
    activate(&w);
    EXPECT_EQ(heard, QStringList());
}

} // namespace
