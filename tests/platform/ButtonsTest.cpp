// Tests of the check box, radio button, push button and group box: their values, groups and
// Action events by real clicks and keys and from code, and their form-builder rows.
#include <QTest>
#include <gtest/gtest.h>

#include "FormWindow.h"
#include "platform/CheckBox.h"
#include "platform/GroupBox.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"

// Form rows read as the form tables do, one control per call.
// clang-format off

using namespace platform;
using namespace platform::form;

namespace {

// Each test runs on a fresh fixture object, so it starts with its own window and an empty log. A
// test adds its controls to the form, hooks them with count, shows the window, sends real clicks
// or keys, and then compares the log, in order, with the names it expects.
class ButtonsTest : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order, so actions goes before w. Closing here happens while
    // the log that the handlers append to still exists.
    void TearDown() override { w.close(); }
    // Counts the Action events of a control by its name.
    void count(QWidget* control) {
        // The name is copied when count is called, so the control must have its object name by
        // then.
        const QString name = control->objectName();
        ControlEvents::of(control)->Action = [this, name] { actions << name; };
    }

    platform_test::FormWindow w;
    QStringList actions;
};

TEST_F(ButtonsTest, CheckBoxActionRunsOnEveryChangeOfValueByClickOrCode) {
    auto* cb = w.form->add<CheckBox>({.name = "cbPrintColor", .left = 10, .top = 10, .width = 150,
                                      .height = 20, .text = "Product Color", .size = 12});
    auto* on = w.form->add<CheckBox>(
        {.name = "cbOn", .left = 10, .top = 40, .width = 150, .height = 20, .text = "On", .flags = Checked});
    // Hooked before the window is shown, so an Action raised by showing it would also land in the
    // log and break the comparison below.
    count(cb);
    w.showReady();
    EXPECT_EQ("Product Color", cb->caption());
    EXPECT_FALSE(cb->value());
    EXPECT_TRUE(on->value());

    // The point is near the left edge and halfway down the 20 high control; without it QTest would
    // click the widget's centre.
    QTest::mouseClick(cb, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
    EXPECT_TRUE(cb->value());
    cb->setValue(true); // unchanged: no Action
    cb->setValue(false);
    // One entry is from the click (false to true), the other from setValue(false) (true to false).
    EXPECT_EQ(QStringList({"cbPrintColor", "cbPrintColor"}), actions);

    // A MouseDown handler that takes the press keeps the value.
    ControlEvents::of(cb)->MouseDown = [](int, int) { return true; };
    QTest::mouseClick(cb, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
    // The value was false before the press, so a toggle that slipped through would read true here.
    EXPECT_FALSE(cb->value());
}

TEST_F(ButtonsTest, RadioGroupsUnderOneParentAreExclusiveOnlyWithinTheirGroup) {
    auto* box = w.form->add<GroupBox>(
        {.name = "GroupBox2", .left = 40, .top = 300, .width = 300, .height = 200, .text = "Invoice Type"});
    // The name doubles as the caption. The hook is set after the button is added, and the initial
    // ticks of a1 and b2 leave no entry in the log.
    auto add = [&](const QString& name, int top, int group, unsigned flags) {
        auto* rb = w.form->add<RadioButton>({.name = name, .parent = "GroupBox2", .left = 60, .top = top,
                                             .width = 100, .height = 20, .text = name, .flags = flags,
                                             .group = group});
        count(rb);
        return rb;
    };
    RadioButton* a1 = add("a1", 320, 1, Checked);
    RadioButton* a2 = add("a2", 345, 1, 0);
    RadioButton* b1 = add("b1", 370, 2, 0);
    RadioButton* b2 = add("b2", 395, 2, Checked);
    w.showReady();
    EXPECT_EQ("Invoice Type", box->caption());
    // Rows give positions in the window, not in the parent: the box starts at (40, 300), yet a2
    // reads back as (60, 345), just as its row has it.
    EXPECT_EQ(QRect(60, 345, 100, 20), w.form->windowRect(a2));

    QTest::mouseClick(a2, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
    // Group 1 moves its tick from a1 to a2, while b2 in group 2 keeps its own although all four
    // share a parent.
    EXPECT_EQ((std::vector<bool>{false, true, false, true}),
              (std::vector<bool>{a1->value(), a2->value(), b1->value(), b2->value()}));
    QTest::mouseClick(a2, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10)); // a ticked one stays ticked
    EXPECT_TRUE(a2->value());
    // Only the button that gains the tick logs: a1 losing its tick adds nothing, nor does the
    // second click on a2.
    EXPECT_EQ(QStringList{"a2"}, actions);

    b1->setValue(true); // from code: the group follows and Action runs
    EXPECT_FALSE(b2->value());
    EXPECT_TRUE(a2->value());
    EXPECT_EQ(b1, b1->tickedInGroup());
    b1->setValue(false); // code may untick the whole group
    EXPECT_EQ(nullptr, b2->tickedInGroup());
    // Unticking b1 from code added no entry, unlike the check box, where setValue(false) runs
    // Action.
    EXPECT_EQ(QStringList({"a2", "b1"}), actions);
}

TEST_F(ButtonsTest, PushButtonActionByClickAndDefaultAndCancelKeys) {
    auto* save = w.form->add<PushButton>({.name = "PushButtonSave", .left = 10, .top = 10, .width = 90,
                                          .height = 21, .text = "Save", .flags = DefaultButton});
    auto* close = w.form->add<PushButton>({.name = "PushButtonClose", .left = 110, .top = 10, .width = 90,
                                           .height = 21, .text = "Close", .flags = CancelButton});
    auto* day = w.form->add<BevelButton>(
        {.name = "BevelButton1", .index = 3, .left = 10, .top = 40, .width = 24, .height = 22, .text = "1"});
    auto* plain = w.form->add<PushButton>({.name = "pbPlain", .left = 10, .top = 70, .width = 90,
                                           .height = 21, .text = "Plain", .flags = Disabled});
    // The casts give the braced list a single element type; without them the mixed button pointers
    // would not compile in a range-for.
    for (QWidget* b : {static_cast<QWidget*>(save), static_cast<QWidget*>(close), static_cast<QWidget*>(day),
                       static_cast<QWidget*>(plain)})
        count(b);
    w.showReady();
    EXPECT_TRUE(save->isDefaultButton());
    EXPECT_FALSE(close->isDefaultButton());
    EXPECT_TRUE(close->isCancelButton());
    EXPECT_EQ(Qt::NoFocus, day->focusPolicy());
    EXPECT_EQ(day, w.control<BevelButton>("BevelButton1", 3));

    QTest::mouseClick(day, Qt::LeftButton);
    QTest::mouseClick(plain, Qt::LeftButton); // disabled: nothing
    // Both keys go to the surface rather than to a button, so the window has to find the default
    // and the cancel button itself.
    QTest::keyClick(w.surface, Qt::Key_Return);
    QTest::keyClick(w.surface, Qt::Key_Escape);
    // The disabled button was hooked as well, so its missing name shows that its click had no
    // effect. The indexed button logs its plain name, without the 3.
    EXPECT_EQ(QStringList({"BevelButton1", "PushButtonSave", "PushButtonClose"}), actions);
}

} // namespace

// clang-format on
