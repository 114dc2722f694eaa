// Tests of the diagnostic window: messages listed newest first, and a fresh window after a close.
#include <gtest/gtest.h>

#include "platform/ListBox.h"
#include "register/PosWindow.h"
#include "setup/WindowDebug.h"
#include "support/AppFixture.h"

namespace {

class WindowDebugTest : public AppFixture {
  protected:
    void TearDown() override {
        WindowDebug::destroyInstance();
        AppFixture::TearDown();
    }
    QStringList shown() {
        QStringList out;
        platform::ListBox* list = WindowDebug::instance()->ListBoxDebug();
        for (int r = 0; r < list->rowCount(); ++r)
            out << list->cell(r, 0);
        return out;
    }
};

TEST_F(WindowDebugTest, NewestFirstAndAFreshWindowAfterAClose) {
    EXPECT_FALSE(WindowDebug::exists()) << "no window before the first message";
    for (const char* m : {"a", "b", "", "c"})
        PosWindow::instance()->debug(m);
    EXPECT_TRUE(WindowDebug::instance()->isVisible());
    EXPECT_EQ(shown(), (QStringList{"c", "", "b", "a"}));

    WindowDebug::instance()->close();
    PosWindow::instance()->debug("after");
    EXPECT_TRUE(WindowDebug::instance()->isVisible());
    EXPECT_EQ(shown(), QStringList{"after"});
}

} // namespace
