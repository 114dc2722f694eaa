// Tests of the tab panel: pages chosen by tab clicks and from code, the Change event, and
// controls the form builder puts on a given page.
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "FormWindow.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"

// Form rows read as the form tables do, one control per call.
// clang-format off

using namespace platform;
using namespace platform::form;

namespace {

class TabPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        panel = w.form->add<TabPanel>({.name = "TabPanelPane", .left = 20, .top = 30, .width = 600,
                                       .height = 400, .flags = SmallTabs,
                                       .tabs = {"General", "Payment", "Print"}});
        label = w.form->add<StaticText>({.name = "StaticTextPay", .parent = "TabPanelPane", .page = 2,
                                         .left = 50, .top = 80, .width = 100, .height = 20, .text = "Pay"});
        w.form->on<Event::Change>(panel, "TabPanelPane_Change", this, &TabPanelTest::changed);
        w.form->finish();
        w.showReady();
    }
    void TearDown() override { w.close(); }
    void changed() { seen.push_back(panel->value()); }

    platform_test::FormWindow w;
    TabPanel* panel = nullptr;
    StaticText* label = nullptr;
    std::vector<int> seen;
};

TEST_F(TabPanelTest, FormRowsBuildTabsAndPutControlsOnTheirPageAtWindowCoordinates) {
    EXPECT_EQ((QStringList{"General", "Payment", "Print"}), panel->tabs());
    EXPECT_EQ(3, panel->pageCount());
    EXPECT_EQ(0, panel->value());
    EXPECT_EQ(panel->page(1), label->parentWidget());
    EXPECT_EQ(2, w.form->designerPage(label));
    EXPECT_EQ(panel, w.form->logicalParent(label));
    EXPECT_EQ(QRect(50, 80, 100, 20), w.form->windowRect(label));
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(panel->tabBar()->isVisible());
}

TEST_F(TabPanelTest, ClickingATabOrSettingTheValueShowsThePageAndRaisesChangeOnce) {
    QTabBar* bar = panel->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    EXPECT_EQ(1, panel->value());
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(std::vector<int>{1}, seen);

    panel->setValue(2);
    EXPECT_EQ(2, bar->currentIndex());
    EXPECT_FALSE(label->isVisible());
    panel->setValue(2); // the page already shown: no change
    panel->setValue(7); // no such page: ignored
    EXPECT_EQ((std::vector<int>{1, 2}), seen);
}

} // namespace

// clang-format on
