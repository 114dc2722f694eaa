// A greyed control of every kind the forms use takes no press, double-click, key or drop, whether
// it is greyed itself or inside a greyed box, by real clicks, keys and drops: no handler hears
// them and nothing in the control changes. A control a window lets take presses while greyed does.
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "FormWindow.h"
#include "platform/CheckBox.h"
#include "platform/EditField.h"
#include "platform/ImageWell.h"
#include "platform/ListBox.h"
#include "platform/Shapes.h"
#include "platform/StaticText.h"
#include "support/GreyedRoads.h"

using namespace platform;

namespace {

using greyedroads::Road;

class GreyedControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        box = new QWidget(w.surface);
        box->setGeometry(0, 0, 600, 500);
    }
    void TearDown() override { w.close(); }

    // Wires every slot a road could reach so that each counts what it hears.
    void listen(ControlEvents* ce) {
        ce->MouseDown = [this](int, int) {
            heard << "MouseDown";
            return true;
        };
        ce->MouseUp = [this](int, int) { heard << "MouseUp"; };
        ce->DoubleClick = [this] { heard << "DoubleClick"; };
        ce->KeyDown = [this](const QString&) {
            heard << "KeyDown";
            return true;
        };
        ce->DropObject = [this](DragItem&, int) { heard << "DropObject"; };
    }
    void listen(ListBox* lb) {
        lb->onMouseDown = [this](int, int) {
            heard << "MouseDown";
            return false;
        };
        lb->onDoubleClick = [this] { heard << "DoubleClick"; };
        lb->onKeyDown = [this](const QString&) {
            heard << "KeyDown";
            return true;
        };
        lb->onDropObject = [this](int, const QMimeData&) { heard << "DropObject"; };
        lb->onChange = [this] { heard << "Change"; };
    }

    platform_test::FormWindow w;
    QWidget* box = nullptr;
    QStringList heard;
};

// Each kind of control, greyed itself or by the box it sits in, by each road.
TEST_F(GreyedControlTest, AGreyedControlHearsNothingAndKeepsItsState) {
    struct Kind {
        const char* name;
        std::function<QWidget*()> make;           // the control, wired
        std::function<QWidget*(QWidget*)> target; // where the road's events land
        std::function<QString(QWidget*)> state;   // what a road could change
    };
    const auto self = [](QWidget* c) { return c; };
    const Kind kinds[] = {
        {"static text",
         [&] {
             auto* t = new StaticText(box);
             t->setText("Family");
             listen(t);
             return t;
         },
         self, [](QWidget* c) { return static_cast<StaticText*>(c)->text(); }},
        {"rectangle",
         [&] {
             auto* r = new RoundRectangle(box);
             listen(r);
             return r;
         },
         self, [](QWidget*) { return QString(); }},
        {"check box",
         [&] {
             auto* cb = new CheckBox(box);
             cb->setText("Discountable");
             listen(cb);
             return cb;
         },
         self, [](QWidget* c) { return QString::number(static_cast<CheckBox*>(c)->isChecked()); }},
        {"picture well",
         [&] {
             auto* iw = new ImageWell(box);
             listen(iw);
             iw->setAcceptDrops(true);
             return iw;
         },
         self, [](QWidget* c) { return QString::number(static_cast<ImageWell*>(c)->hasImage()); }},
        {"edit field",
         [&] {
             auto* ef = new EditField(box);
             ef->setText("Call before ");
             listen(ef);
             ef->DisabledPress = [] {}; // silent: the count is the test's
             return ef;
         },
         [](QWidget* c) { return static_cast<EditField*>(c)->editor(); },
         [](QWidget* c) { return static_cast<EditField*>(c)->text(); }},
        {"list",
         [&] {
             auto* lb = new ListBox(box);
             lb->setColumnCount(1);
             lb->addRow("MUG");
             lb->addRow("PLATE");
             listen(lb);
             return lb;
         },
         [](QWidget* c) { return static_cast<ListBox*>(c)->view()->viewport(); },
         [](QWidget* c) {
             auto* lb = static_cast<ListBox*>(c);
             return QString("%1 rows, row %2").arg(lb->rowCount()).arg(lb->listIndex());
         }},
    };
    const Road roads[] = {Road::Press, Road::DoubleClick, Road::Return, Road::Typed, Road::Drop};
    w.showReady();
    for (const Kind& kind : kinds) {
        for (const bool byBox : {false, true}) {
            for (const Road road : roads) {
                QWidget* control = kind.make();
                control->setGeometry(10, 10, 200, 60);
                control->show();
                QApplication::processEvents();
                const QString before = kind.state(control);
                (byBox ? box : control)->setEnabled(false);
                ASSERT_FALSE(control->isEnabled());
                heard.clear();
                QWidget* target = kind.target(control);
                // A list's keys go to its table.
                if (road == Road::Return || road == Road::Typed)
                    if (auto* lb = qobject_cast<ListBox*>(control))
                        target = lb->view();
                greyedroads::take(road, target, target, QPoint(5, 5));
                const QString where =
                    QString("%1 greyed %2, %3")
                        .arg(kind.name, byBox ? "by its box" : "itself", greyedroads::roadName(road));
                EXPECT_EQ(heard, QStringList()) << where.toStdString();
                EXPECT_EQ(kind.state(control), before) << where.toStdString();
                box->setEnabled(true);
                delete control;
            }
        }
    }
}

// A control the window lets answer presses while greyed (a field label renaming its field on a
// greyed form) hears its press and double-click; its greyed neighbours still hear nothing, and
// it takes no key.
TEST_F(GreyedControlTest, OnlyAControlOptedInTakesPressesWhileGreyed) {
    auto* label = new StaticText(box);
    label->setGeometry(10, 10, 120, 20);
    label->setText("Product Code");
    listen(label);
    label->takesGreyedPress = true;
    auto* other = new StaticText(box);
    other->setGeometry(10, 40, 120, 20);
    other->setText("Description");
    other->MouseDown = [this](int, int) {
        heard << "other";
        return true;
    };
    w.showReady();
    box->setEnabled(false);

    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(heard, (QStringList{"MouseDown", "MouseUp"}));
    heard.clear();
    QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(heard.contains("DoubleClick")) << heard.join(",").toStdString();
    heard.clear();
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(heard, QStringList());

    // Enabled again, the other label hears its press as before.
    box->setEnabled(true);
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(heard, QStringList{"other"});
}

// A list greyed while a press it took is held still hears the release, so the press ends; the
// next press after it is greyed is refused, and one after it is enabled again is heard.
TEST_F(GreyedControlTest, AListGreyedBetweenPressAndReleaseEndsThePressAndTakesNoMore) {
    auto* lb = new ListBox(box);
    lb->setGeometry(10, 10, 300, 200);
    lb->setColumnCount(1);
    lb->addRow("MUG");
    lb->addRow("PLATE");
    QStringList log;
    lb->onMouseDown = [&](int, int) {
        log << "down";
        lb->setEnabled(false);
        return true;
    };
    lb->onMouseUp = [&](int, int) { log << "up"; };
    w.showReady();
    QWidget* vp = lb->view()->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(log, (QStringList{"down", "up"}));
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(log, (QStringList{"down", "up"}));
    lb->setEnabled(true);
    lb->onMouseDown = [&](int, int) {
        log << "down";
        return false;
    };
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(log, (QStringList{"down", "up", "down"}));
    EXPECT_EQ(lb->listIndex(), 0);
}

} // namespace
